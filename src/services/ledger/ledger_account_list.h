#pragma once

#include "core/row.h"

#include <QString>

namespace torvane {

class ChartCategories;

// Which accounts of getAllAccountsBalance the ledger account list shows, and the sums of what
// it shows.
class LedgerAccountList
{
public:
    // The rows of `group` and its sub-groups in `chart`; "All" stands for the party groups
    // "Sundry Creditors" and "Sundry Debtors". The service's order is kept.
    static RowList inGroup(
        const RowList &accounts, const QString &group, const ChartCategories &chart);
    // The rows whose name holds `query` (ignoring case, blanks as typed); without
    // `withoutEntries` accounts with no entries are left out, without `zeroBalances` accounts
    // whose balance, debits and credits are all 0.
    static RowList shown(
        const RowList &accounts, const QString &query, bool withoutEntries, bool zeroBalances);

    struct Summary
    {
        int accounts = 0;
        double debitBalance = 0.0; // the debit balances summed
        double creditBalance = 0.0; // the credit balances summed, as a positive amount
    };
    static Summary summary(const RowList &shown);
};

} // namespace torvane

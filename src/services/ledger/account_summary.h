#pragma once

#include "core/money.h"
#include "core/row.h"

#include <QString>

namespace torvane {

// One account's entry totals over the whole books and its stored balance, as
// AccountLedgerService::summary reads them; zeros when there is nothing to read.
struct AccountSummary
{
    QString accountName; // as asked for
    Money totalDebits;
    Money totalCredits;
    int totalTransactions = 0; // entries with a debit or a credit above zero
    Money closingBalance; // the stored balance, not the entries' sum

    // The map of AccountLedgerService::getAccountSummary: the figures above, fromDate and toDate
    // null.
    Row toRow() const;
};

} // namespace torvane

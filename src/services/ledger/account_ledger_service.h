#pragma once

#include "core/row.h"
#include "core/row_table.h"

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace torvane {

// Stored and computed account balances and the account statement. Balances are debit minus
// credit. Entries belong to an account by the one rule of AccountResolver. Reads give the
// empty value on failure; the two balance writers raise.
class AccountLedgerService
{
public:
    // Adds each line's debit minus credit (`account`, optional `account_id`, `debitAmount`,
    // `creditAmount`) to its account's stored balance, all lines or none. `kind` and
    // `voucherNo` name the posting in the log.
    static void updateMultipleAccountBalances(
        const RowList &lines, const QString &kind, const QString &voucherNo);
    // Sets each named account's stored balance to its entry balance.
    static void recalculateAccountBalances(const QStringList &names);

    // Each given name, spelled as given, to its entry balance; a later name that reaches the
    // same account as an earlier one gets 0.
    static QMap<QString, double> getBatchAccountBalances(const QStringList &names);
    // One record per named account (accountName, groupAccount, closingBalance, totalDebits,
    // totalCredits, totalTransactions), by lower-cased name. `dataPath` only names the
    // organization in the console.
    static RowList getAllAccountsBalance(const QString &dataPath);
    static double getAccountBalance(const QString &name);
    static Row getAccountSummary(const QString &name);

    // The account's entries, oldest first, with particulars and a running balance that starts
    // at 0 at the first row in the range.
    static RowTable getAccountLedger(const QString &name,
        const std::optional<QDateTime> &fromDate = std::nullopt,
        const std::optional<QDateTime> &toDate = std::nullopt);
    static QString exportLedgerToCsv(const QString &name, const std::optional<QDateTime> &from,
        const std::optional<QDateTime> &to);

private:
    struct NameTotals
    {
        double debits = 0.0;
        double credits = 0.0;
        int transactions = 0;
        double balance = 0.0;
    };
    static QList<NameTotals> totalsOfNames(const QStringList &names, const QString &userId);
};

} // namespace torvane

#pragma once

#include "core/date_range.h"
#include "core/models/account_model.h"
#include "core/row.h"

#include <QDate>
#include <QList>
#include <QString>

namespace torvane {

// The bank figures of a period, from the books.
struct BankAnalyticsFigures
{
    bool signedIn = false;
    // The accounts of "Bank Accounts" and its sub-groups, each with its balance from the books,
    // highest balance first (A to Z among equals).
    QList<AccountModel> accounts;
    // The newest bank lines (at most kRecentLines), newest first, as a bank's statement writes
    // them: `credit_amount` what came in (the ledger's debit), `debit_amount` what went out;
    // with `transaction_date`, `description`, `bank_account_name` and `reference_number`.
    RowList recentTransactions;
    double totalBalance = 0.0;
    // The period's debits, credits and credits to "Interest Income" (of one account: in the
    // vouchers that move it).
    double deposits = 0.0;
    double withdrawals = 0.0;
    double interest = 0.0;
    // The same over the period of equal length just before, and the total balance before the
    // period's first day: what the figures' changes compare with.
    double previousDeposits = 0.0;
    double previousWithdrawals = 0.0;
    double previousInterest = 0.0;
    double balanceBefore = 0.0;
    // The total balance at the end of each of the last kTrendDays days, oldest first.
    QList<double> balanceTrend;
};

// The bank analytics of the signed-in owner, read from the books and summed by the store.
class BankAnalyticsService
{
public:
    static inline const QString kGroup = QStringLiteral("Bank Accounts");
    static inline const QString kInterestAccount = QStringLiteral("Interest Income");
    static constexpr int kTrendDays = 30;
    static constexpr int kRecentLines = 10;

    // Nothing but `signedIn` false when signed out; raises on a failed read. With `account`
    // (a bank account's name) every figure but the list of accounts is that account's alone;
    // an account the group does not hold counts as none.
    static BankAnalyticsFigures load(
        const DateRange &period, const QDate &today, const QString &account = {});
    // The period of equal length that ends the day before `period` starts.
    static DateRange previousOf(const DateRange &period);
};

} // namespace torvane

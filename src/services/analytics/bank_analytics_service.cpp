/*
 * Builds the bank figures of the signed-in user from the books of one account group. `load` first
 * reads the all-time totals and the full account list, then narrows the books if an account was
 * chosen, and only then reads the period, the one before it, the opening balance and the daily
 * trend. Sums are kept in `Money` and turned into doubles when they are stored in the result.
 */
#include "bank_analytics_service.h"

#include "cloud/client/supabase_service.h"
#include "group_books.h"
#include "services/banking/bank_account_service.h"
#include "services/ledger/account_service.h"

#include <QDateTime>

#include <algorithm>

namespace torvane {

namespace {

using Totals = GroupBooks::Totals;

struct PeriodFigures
{
    double deposits = 0.0;
    double withdrawals = 0.0;
    double interest = 0.0;
};

// `account`: the one account the books are narrowed to, whose interest is what its own
// vouchers credit to the interest account.
PeriodFigures periodFigures(
    const GroupBooks &books, const DateRange &period, const QString &account)
{
    // An invalid period gives zeros without reading the books.
    if (!period.isValid())
        return {};
    // The interest account is named as an extra so that its credits can be looked up in the same
    // totals.
    const Totals totals
        = books.totals(period.from, period.to, {BankAnalyticsService::kInterestAccount});
    const GroupBooks::Flow flow = books.flowOf(totals);
    const QString interest = books.resolver().keyOfName(BankAnalyticsService::kInterestAccount);
    Money credited = totals.value(interest).credits;
    // For a single account the group-wide interest is replaced by a second query limited to that
    // account.
    if (!account.isEmpty()) {
        QVariantMap params = GroupBooks::periodParams(period.from, period.to);
        params.insert(QStringLiteral("p_account"), account);
        credited = AccountBalanceKeeper::totalsByKey(
            db().rpcRows(QStringLiteral("account_voucher_totals"), params), books.resolver())
                       .value(interest)
                       .credits;
    }
    return {flow.in.toDouble(), flow.out.toDouble(), credited.toDouble()};
}

// Sets each account's balance from `totals`, replacing whatever the converted row held. The key is
// built from the id, or from the name alone when there is no id.
QList<AccountModel> accountsWithBalances(const GroupBooks &books, const Totals &totals)
{
    QList<AccountModel> accounts
        = BankAccountService::convertRows(books.accounts(), QDateTime::currentDateTime());
    for (AccountModel &account : accounts) {
        const QString key = books.resolver().keyOf(
            account.id ? QVariant(*account.id) : QVariant(), account.accountName);
        account.balance = totals.value(key).balance().toDouble();
    }
    // Sorting by name first and by balance second, both stable, leaves equal balances in name
    // order. Swapping the two sorts would make the name the main order.
    std::stable_sort(accounts.begin(), accounts.end(),
        [](const AccountModel &a, const AccountModel &b) { return a.accountName < b.accountName; });
    std::stable_sort(
        accounts.begin(), accounts.end(), [](const AccountModel &a, const AccountModel &b) {
            // Compares as `Money` so that tiny differences between doubles do not break a tie.
            return Money::fromDouble(a.balance) > Money::fromDouble(b.balance);
        });
    return accounts;
}

// Debit and credit change places on purpose: the ledger's debit is money coming in, which a bank
// statement calls a credit. A line without narration shows its voucher type.
RowList recentRows(const GroupBooks &books, const Totals &totals)
{
    RowList rows;
    for (const Row &line :
        books.newestLines(BankAnalyticsService::kRecentLines, books.flowOf(totals).lines)) {
        const QString narration = line.value(QStringLiteral("narration")).toString();
        rows.append({{QStringLiteral("transaction_date"), line.value("transaction_date")},
            {QStringLiteral("description"),
                narration.isEmpty() ? line.value(QStringLiteral("voucher_type")) : narration},
            {QStringLiteral("bank_account_name"), line.value("account")},
            {QStringLiteral("reference_number"), line.value("voucher_no")},
            {QStringLiteral("credit_amount"), line.value("debit_amount")},
            {QStringLiteral("debit_amount"), line.value("credit_amount")}});
    }
    return rows;
}

} // namespace

DateRange BankAnalyticsService::previousOf(const DateRange &period)
{
    if (!period.isValid())
        return {};
    // Both end days count, hence the + 1. For 1 to 30 June this is 30 days, giving 2 to 31 May.
    const qint64 days = period.from.daysTo(period.to) + 1;
    return {period.from.addDays(-days), period.from.addDays(-1)};
}

BankAnalyticsFigures BankAnalyticsService::load(
    const DateRange &period, const QDate &today, const QString &account)
{
    BankAnalyticsFigures figures;
    const auto userId = AccountService::getCurrentUserId();
    if (!userId)
        return figures;
    figures.signedIn = true;
    GroupBooks books(kGroup, *userId);
    // Must be read before `narrowTo` below, because the account list needs the balances of the
    // whole group.
    const Totals all = books.totals(std::nullopt, std::nullopt);
    figures.accounts = accountsWithBalances(books, all);
    // The account list stays whole: it is what the selector offers.
    const QString chosen = !account.isEmpty() && books.narrowTo(account) ? account : QString();
    Money total;
    for (const AccountModel &model : figures.accounts)
        if (chosen.isEmpty() || model.accountName == chosen)
            total += Money::fromDouble(model.balance);
    figures.totalBalance = total.toDouble();
    const PeriodFigures now = periodFigures(books, period, chosen);
    // Uses the same narrowed books as the line above, so both periods cover the same accounts.
    const PeriodFigures before = periodFigures(books, previousOf(period), chosen);
    figures.deposits = now.deposits;
    figures.withdrawals = now.withdrawals;
    figures.interest = now.interest;
    figures.previousDeposits = before.deposits;
    figures.previousWithdrawals = before.withdrawals;
    figures.previousInterest = before.interest;
    if (period.isValid()) {
        // All flow up to the day before the period, in less out, is the balance it opens with.
        const GroupBooks::Flow opening
            = books.flowOf(books.totals(std::nullopt, period.from.addDays(-1)));
        figures.balanceBefore = (opening.in - opening.out).toDouble();
    }
    // Starting 29 days back and including today gives 30 days.
    for (const Money &balance : books.dayBalances(today.addDays(1 - kTrendDays), today))
        figures.balanceTrend.append(balance.toDouble());
    figures.recentTransactions = recentRows(books, all);
    return figures;
}

} // namespace torvane

/*
 * Builds the cash figures of the signed-in user from one account group. One all-time read supplies
 * the account balances and the recent lines; the period's totals and monthly flows are read
 * separately. The two ratio helpers work on plain amounts and read nothing.
 */
#include "cash_analytics_service.h"

#include "group_books.h"
#include "services/ledger/account_service.h"

#include <algorithm>

namespace torvane {

namespace {

RowList accountRows(const GroupBooks &books, const GroupBooks::Totals &totals)
{
    RowList rows;
    for (const Row &account : books.accounts())
        rows.append({{QStringLiteral("account_name"), account.value("account_name")},
            {QStringLiteral("balance"), totals.value(books.keyOf(account)).balance().toDouble()}});
    return rows;
}

// Gives each ledger line a direction and a single amount in place of its debit and credit columns.
RowList cashRecentRows(const GroupBooks &books, const GroupBooks::Totals &totals)
{
    RowList rows;
    for (const Row &line :
        books.newestLines(CashAnalyticsService::kRecentLines, books.flowOf(totals).lines)) {
        const double debit = line.value(QStringLiteral("debit_amount")).toDouble();
        const double credit = line.value(QStringLiteral("credit_amount")).toDouble();
        // A debit decides first. A line with neither amount counts as an inflow of 0, so only a
        // line with a credit and no debit is an outflow.
        const bool in = debit > 0 || credit <= 0;
        const QString narration = line.value(QStringLiteral("narration")).toString();
        rows.append({{QStringLiteral("transaction_date"), line.value("transaction_date")},
            {QStringLiteral("voucher_no"), line.value("voucher_no")},
            {QStringLiteral("account"), line.value("account")},
            {QStringLiteral("description"),
                narration.isEmpty() ? line.value(QStringLiteral("voucher_type")) : narration},
            {QStringLiteral("type"), in ? QStringLiteral("Inflow") : QStringLiteral("Outflow")},
            {QStringLiteral("amount"), in ? debit : credit}});
    }
    return rows;
}

} // namespace

CashAnalyticsFigures CashAnalyticsService::load(const DateRange &period)
{
    CashAnalyticsFigures figures;
    const auto userId = AccountService::getCurrentUserId();
    // Signed out, the result keeps its defaults and no books are opened.
    if (!userId)
        return figures;
    figures.signedIn = true;
    const GroupBooks books(kGroup, *userId);
    const GroupBooks::Totals all = books.totals(std::nullopt, std::nullopt);
    figures.cashAccounts = accountRows(books, all);
    // With an invalid period the three totals stay at their defaults.
    if (period.isValid()) {
        const GroupBooks::Flow flow = books.flowOf(books.totals(period.from, period.to));
        figures.totalCashIn = flow.in.toDouble();
        figures.totalCashOut = flow.out.toDouble();
        figures.netCashFlow = (flow.in - flow.out).toDouble();
    }
    for (const auto &[month, flow] : books.monthlyFlows(period))
        figures.cashFlowData.append(
            {{QStringLiteral("month"), month}, {QStringLiteral("cash_in"), flow.in.toDouble()},
                {QStringLiteral("cash_out"), flow.out.toDouble()}});
    figures.recentTransactions = cashRecentRows(books, all);
    return figures;
}

// Maps the ratio of in to out onto 0 to 1: 150 in and 100 out give 1.5 and so 0.75, equal amounts
// give 0.5, and twice the outflow or more gives 1. No outflow gives 0.
double CashAnalyticsService::efficiency(double cashIn, double cashOut)
{
    if (cashOut <= 0)
        return 0.0;
    return std::clamp(cashIn / cashOut, 0.0, 2.0) / 2.0;
}

// Unlike `efficiency`, the ratio is not capped: 500 in and 100 out read "5.00". Without outflow it
// reads "0.00" instead of dividing by zero.
QString CashAnalyticsService::ratioText(double cashIn, double cashOut)
{
    return QString::number(cashOut > 0 ? cashIn / cashOut : 0.0, 'f', 2);
}

} // namespace torvane

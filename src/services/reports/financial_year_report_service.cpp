/*
 * Computes revenue, expenses, net profit, assets and liabilities of a date range for the signed-in
 * user. getPeriodFigures reads the accounts and groups once, then asks the account_totals
 * procedure twice, bounded at both ends for income and expenses and only by the last day for
 * assets and liabilities. byCategory folds each answer into one sum per category, and stock comes
 * from two separate valuations. A standard exception on the way is logged and gives an empty row,
 * so no partial figures are returned.
 */
#include "financial_year_report_service.h"

#include "cloud/client/supabase_service.h"
#include "core/console.h"
#include "core/money.h"
#include "services/base/account_resolver.h"
#include "services/base/signed_in_owner.h"
#include "services/ledger/account_balance_keeper.h"
#include "services/ledger/chart_categories.h"
#include "services/stock/centralized_stock_service.h"

#include <exception>

namespace torvane {

namespace {

using Totals = QHash<QString, AccountBalanceKeeper::Totals>;

// Debit minus credit per category over the accounts, from totals by resolver key.
QHash<AccountCategory, Money> byCategory(
    const RowList &accounts, const ChartCategories &chart, const Totals &totals)
{
    QHash<AccountCategory, Money> sums;
    for (const Row &account : accounts) {
        // An account whose id does not convert is left out of the sums. One that has an id but no
        // totals adds the balance of a default-constructed Totals.
        const auto id = AccountResolver::toId(account.value(QStringLiteral("id")));
        if (id)
            sums[chart.ofAccount(account)] += totals.value(AccountResolver::keyOfId(*id)).balance();
    }
    return sums;
}

// The period's keys are passed on as the procedure's arguments, so a map without p_from asks for
// totals with no lower bound.
Totals totalsOver(const AccountResolver &resolver, const QVariantMap &period)
{
    return AccountBalanceKeeper::totalsByKey(
        db().rpcRows(QStringLiteral("account_totals"), period), resolver);
}

} // namespace

Row FinancialYearReportService::getPeriodFigures(const QDate &from, const QDate &to)
{
    const auto userId = SupabaseService::getCurrentUserId();
    if (!userId || !from.isValid() || !to.isValid())
        return {};
    try {
        const RowList accounts = SignedInOwner::from(QStringLiteral("accounts"), *userId)
                                     .select(QStringLiteral("id, account_name, group_account"))
                                     .execute();
        const ChartCategories chart(SignedInOwner::from(QStringLiteral("group_accounts"), *userId)
                                        .select(QStringLiteral("group_name, parent_group"))
                                        .execute());
        const AccountResolver resolver(accounts);
        const auto inPeriod = byCategory(accounts, chart,
            totalsOver(resolver,
                {{QStringLiteral("p_from"), from.toString(Qt::ISODate)},
                    {QStringLiteral("p_to"), to.toString(Qt::ISODate)}}));
        const auto atEnd = byCategory(accounts, chart,
            totalsOver(resolver, {{QStringLiteral("p_to"), to.toString(Qt::ISODate)}}));
        // Sums are debit minus credit, so credits come out negative: debits of 200 and credits of
        // 1,000 give -800, shown as revenue of 800.
        const Money revenue = -inPeriod.value(AccountCategory::Income);
        const Money expenses = inPeriod.value(AccountCategory::Expenses);
        // Stock at cost at both ends; opening stock brought in during the period came without a
        // voucher, as the owner's, so it is no profit.
        const auto before = CentralizedStockService::valuationAt(*userId, from.addDays(-1));
        const auto after = CentralizedStockService::valuationAt(*userId, to);
        // With stock going from 500 to 900 and its opening value from 100 to 250, the gain is 400
        // - 150 = 250. The earlier valuation is dated the day before the period, so that stock
        // moved on the first day counts within it.
        const Money stockGain
            = after.value - before.value - (after.openingValue - before.openingValue);
        return Row {
            {QStringLiteral("totalRevenue"), revenue.toDouble()},
            {QStringLiteral("totalExpenses"), expenses.toDouble()},
            {QStringLiteral("netProfit"), (revenue - expenses + stockGain).toDouble()},
            {QStringLiteral("totalAssets"),
                (atEnd.value(AccountCategory::Assets) + after.value).toDouble()},
            {QStringLiteral("totalLiabilities"),
                (-atEnd.value(AccountCategory::Liabilities)).toDouble()},
        };
    } catch (const std::exception &error) {
        Console::failure(
            QStringLiteral("Error reading the financial-year figures: %1").arg(error.what()));
        return {};
    }
}

} // namespace torvane

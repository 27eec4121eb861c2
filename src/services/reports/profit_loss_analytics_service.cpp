#include "profit_loss_analytics_service.h"

#include "cloud/supabase_service.h"
#include "core/console.h"
#include "services/ledger/account_resolver.h"
#include "services/ledger/account_service.h"
#include "services/reports/profit_loss_rule.h"
#include "services/stock/centralized_stock_service.h"

#include <QMap>

#include <algorithm>
#include <exception>

namespace torvane {

namespace {

using Line = ProfitLossRule::Line;
using Balances = QHash<QString, Money>;

QVariantMap periodParams(const DateRange &period)
{
    return {{QStringLiteral("p_from"), period.from.toString(Qt::ISODate)},
        {QStringLiteral("p_to"), period.to.toString(Qt::ISODate)}};
}

// Debit minus credit by account name of store totals rows; lines of no known account are left
// out, as the balance sheet leaves them.
void addTo(Balances &balances, const Row &row, const AccountResolver &resolver)
{
    const auto id = AccountResolver::idFromKey(resolver.keyOfEntry(row));
    const Row *account = id ? resolver.account(*id) : nullptr;
    if (!account)
        return;
    balances[account->value(QStringLiteral("account_name")).toString()]
        += Money::fromDouble(row.value(QStringLiteral("debit_amount")).toDouble())
        - Money::fromDouble(row.value(QStringLiteral("credit_amount")).toDouble());
}

// What the stock gained at cost between two valuations, less the opening stock brought in
// between them, which came without a voucher.
Money stockGain(const CentralizedStockService::Valuation &before,
    const CentralizedStockService::Valuation &after)
{
    return after.value - before.value - (after.openingValue - before.openingValue);
}

Money netOf(const ProfitLossRule::Totals &t, Money gain)
{
    return t.sales - t.purchases + gain + t.otherIncome - t.expenses;
}

QList<ProfitLossAnalytics::Account> linesOf(
    const ProfitLossRule &rule, const Balances &balances, Line line)
{
    QList<ProfitLossAnalytics::Account> out;
    for (auto it = balances.cbegin(); it != balances.cend(); ++it)
        if (rule.lineOf(it.key()) == line)
            out.append({it.key(), ProfitLossRule::shown(line, it.value())});
    std::stable_sort(out.begin(), out.end(), [](const auto &a, const auto &b) {
        return a.amount != b.amount ? a.amount > b.amount : a.name < b.name;
    });
    return out;
}

QList<ProfitLossAnalytics::Product> topProducts(const DateRange &period)
{
    QList<ProfitLossAnalytics::Product> sold;
    for (const Row &row :
        db().rpcRows(QStringLiteral("trade_product_totals"), periodParams(period))) {
        if (row.value(QStringLiteral("kind")).toString() != QLatin1String("sales"))
            continue;
        const QString name = row.value(QStringLiteral("product")).toString();
        sold.append({name.isEmpty() ? QStringLiteral("Unnamed") : name,
            Money::fromDouble(row.value(QStringLiteral("amount")).toDouble())});
    }
    std::stable_sort(sold.begin(), sold.end(), [](const auto &a, const auto &b) {
        return a.amount != b.amount ? a.amount > b.amount : a.name < b.name;
    });
    if (sold.size() <= 4)
        return sold;
    ProfitLossAnalytics::Product rest {QString::fromLatin1(ProfitLossAnalytics::others), {}};
    for (qsizetype i = 3; i < sold.size(); ++i)
        rest.amount += sold.at(i).amount;
    return sold.mid(0, 3) << rest;
}

ProfitLossAnalytics compute(const QString &userId, const DateRange &period)
{
    ProfitLossAnalytics out;
    out.period = period;
    const RowList accounts = AccountService::getAccounts();
    const ProfitLossRule rule(accounts, AccountService::loadGroupAccounts());
    const AccountResolver resolver(accounts);

    Balances whole;
    QMap<QString, Balances> byMonth;
    for (const Row &row :
        db().rpcRows(QStringLiteral("account_monthly_totals"), periodParams(period))) {
        addTo(whole, row, resolver);
        addTo(byMonth[row.value(QStringLiteral("month")).toString()], row, resolver);
    }
    const ProfitLossRule::Totals totals = rule.totals(whole);
    out.revenue = totals.sales;
    out.purchases = totals.purchases;
    out.otherIncome = totals.otherIncome;
    out.expenses = totals.expenses;
    out.salesAccounts = linesOf(rule, whole, Line::Sales);
    out.purchaseAccounts = linesOf(rule, whole, Line::Purchases);
    out.incomeAccounts = linesOf(rule, whole, Line::OtherIncome);
    out.expenseAccounts = linesOf(rule, whole, Line::Expenses);

    // Month by month, each valued at its own end (the period's end for the last).
    const auto start = CentralizedStockService::valuationAt(userId, period.from.addDays(-1));
    auto before = start;
    for (QDate month(period.from.year(), period.from.month(), 1); month <= period.to;
         month = month.addMonths(1)) {
        const QDate end = std::min(month.addMonths(1).addDays(-1), period.to);
        const auto after = CentralizedStockService::valuationAt(userId, end);
        const ProfitLossRule::Totals t = rule.totals(byMonth.value(month.toString("yyyy-MM")));
        out.months.append({month, t.sales, netOf(t, stockGain(before, after))});
        before = after;
    }
    out.openingStock = start.value + (before.openingValue - start.openingValue);
    out.closingStock = before.value;

    const DateRange previous = ProfitLossAnalyticsService::previousPeriod(period);
    Balances earlier;
    for (const Row &row : db().rpcRows(QStringLiteral("account_totals"), periodParams(previous)))
        addTo(earlier, row, resolver);
    const ProfitLossRule::Totals past = rule.totals(earlier);
    const auto pastStart = CentralizedStockService::valuationAt(userId, previous.from.addDays(-1));
    out.revenueGrowth = ProfitLossAnalytics::growth(out.revenue, past.sales);
    out.profitGrowth
        = ProfitLossAnalytics::growth(out.netProfit(), netOf(past, stockGain(pastStart, start)));
    out.products = topProducts(period);
    return out;
}

} // namespace

DateRange ProfitLossAnalyticsService::previousPeriod(const DateRange &period)
{
    const qint64 days = period.from.daysTo(period.to) + 1;
    return {period.from.addDays(-days), period.from.addDays(-1)};
}

ProfitLossAnalytics ProfitLossAnalyticsService::getAnalytics(const DateRange &period)
{
    ProfitLossAnalytics empty;
    empty.period = period;
    const auto userId = SupabaseService::getCurrentUserId();
    if (!userId || !SupabaseService::isAuthenticated() || !period.isValid())
        return empty;
    try {
        return compute(*userId, period);
    } catch (const std::exception &error) {
        Console::failure(
            QStringLiteral("Error reading the profit and loss figures: %1").arg(error.what()));
        return empty;
    }
}

} // namespace torvane

/*
 * Splits the balances of the cash group into inflow, outflow and net, and carries the result
 * through the dashboard cache as JSON. When a fresh figure is needed, forDashboard's loader runs
 * load, which gathers the balances and leaves the summing to of.
 */
#include "cash_position.h"

#include "services/organization/dashboard_cache.h"
#include "services/reports/group_ledger_service.h"

namespace torvane {

CashPosition CashPosition::of(const QList<Money> &balances)
{
    CashPosition out;
    for (const Money &balance : balances) {
        out.net += balance;
        // Subtracting a negative balance makes outflow positive: 500 and -200 give inflow 500,
        // outflow 200, net 300. A zero balance changes nothing.
        if (balance > Money())
            out.inflow += balance;
        else
            out.outflow -= balance;
    }
    return out;
}

CashPosition CashPosition::load()
{
    QList<Money> balances;
    for (const AccountBalanceKeeper::Totals &totals : GroupLedgerService::totalsInGroup(kCashGroup))
        balances.append(totals.balance());
    return of(balances);
}

CashPosition CashPosition::forDashboard(const QString &organizationId, const QDateTime &now)
{
    return DashboardCache::readOrLoad<CashPosition>(
        DashboardCache::kAccounts, organizationId, now, kCacheMinutes, [] { return load(); });
}

QJsonObject CashPosition::toJson() const
{
    // Paise as whole numbers, so the figures read back exactly.
    return {{"inflow_paise", qint64(inflow.paise())}, {"outflow_paise", qint64(outflow.paise())},
        {"net_paise", qint64(net.paise())}};
}

CashPosition CashPosition::fromJson(const QJsonObject &json)
{
    const auto paise = [&json](const char *key) {
        return Money::fromPaise(json.value(QLatin1String(key)).toInteger());
    };
    // Filled by position, so the order must follow the fields' declaration; a missing key reads as
    // 0.
    return {paise("inflow_paise"), paise("outflow_paise"), paise("net_paise")};
}

} // namespace torvane

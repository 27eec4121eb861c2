/*
 * Adds up the debits and credits of the cash accounts into one position, loads it directly or
 * through the dashboard cache, and turns it to and from JSON.
 */
#include "cash_position.h"

#include "services/base/dashboard_cache.h"
#include "services/reports/group_ledger_service.h"

namespace torvane {

CashPosition CashPosition::of(const QList<AccountBalanceKeeper::Totals> &accounts)
{
    CashPosition out;
    for (const AccountBalanceKeeper::Totals &totals : accounts) {
        out.inflow += totals.debits;
        out.outflow += totals.credits;
    }
    // Negative when more went out than came in: 500 in and 700 out give -200.
    out.net = out.inflow - out.outflow;
    return out;
}

CashPosition CashPosition::load()
{
    return of(GroupLedgerService::totalsInGroup(kCashGroup));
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
    // A missing key reads as 0.
    const auto paise = [&json](const char *key) {
        return Money::fromPaise(json.value(QLatin1String(key)).toInteger());
    };
    // Filled by position, so the order must stay that of the fields: inflow, outflow, net.
    return {paise("inflow_paise"), paise("outflow_paise"), paise("net_paise")};
}

} // namespace torvane

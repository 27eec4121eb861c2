#include "services/analytics/voucher_flow_service.h"

#include "cloud/client/supabase_service.h"

#include <algorithm>
#include <cmath>

namespace torvane {

QVariantMap VoucherFlowService::Filter::params() const
{
    QVariantMap params;
    if (from)
        params.insert("p_from", from->toString(Qt::ISODate));
    if (to)
        params.insert("p_to", to->toString(Qt::ISODate));
    if (!kind.isEmpty())
        params.insert("p_kind", kind);
    if (!account.isEmpty())
        params.insert("p_account", account);
    if (minAmount)
        params.insert("p_min", *minAmount);
    if (maxAmount)
        params.insert("p_max", *maxAmount);
    return params;
}

double VoucherFlowService::Totals::of(const QString &kind) const
{
    for (const auto &part : kinds)
        if (part.name == kind)
            return part.amount;
    return 0.0;
}

int VoucherFlowService::Totals::countOf(const QString &kind) const
{
    for (const auto &part : kinds)
        if (part.name == kind)
            return part.count;
    return 0;
}

VoucherFlowService::Totals VoucherFlowService::totals(const Filter &filter)
{
    return totals(filter, Parts {});
}

VoucherFlowService::Totals VoucherFlowService::totals(const Filter &filter, Parts parts)
{
    QVariantMap params = filter.params();
    if (!parts.days || !parts.accounts) {
        QStringList named;
        if (parts.days)
            named.append(QStringLiteral("day"));
        if (parts.accounts)
            named.append(QStringLiteral("account"));
        params.insert("p_parts", named);
    }
    Totals totals;
    QList<AnalyticsShare> kinds, accounts;
    for (const Row &row : db().rpcRows(QStringLiteral("voucher_flow_totals"), params)) {
        const QString part = row.value("part").toString();
        const QString key = row.value("key").toString();
        const double amount = row.value("amount").toDouble();
        const int count = row.value("vouchers").toInt();
        if (part == QLatin1String("kind")) {
            kinds.append({key, amount, count, 0.0});
            totals.vouchers += count;
            totals.amount += amount;
            if (key == QLatin1String("Sale") || key == QLatin1String("Receipt"))
                totals.inflow += amount;
            else if (key == QLatin1String("Purchase") || key == QLatin1String("Payment"))
                totals.outflow += amount;
            totals.cgst += row.value("cgst").toDouble();
            totals.sgst += row.value("sgst").toDouble();
            totals.igst += row.value("igst").toDouble();
        } else if (part == QLatin1String("day")) {
            const QDate day = QDate::fromString(key, Qt::ISODate);
            if (day.isValid())
                totals.days.append({day, amount});
        } else if (part == QLatin1String("account")) {
            accounts.append({key, amount, count, 0.0});
        }
    }
    std::stable_sort(kinds.begin(), kinds.end(), [](const auto &a, const auto &b) {
        return kKinds.indexOf(a.name) < kKinds.indexOf(b.name);
    });
    double total = 0.0;
    for (const auto &kind : kinds)
        total += kind.amount;
    for (auto &kind : kinds)
        kind.percent = total > 0 ? kind.amount / total * 100.0 : 0.0;
    totals.kinds = kinds;
    std::sort(totals.days.begin(), totals.days.end());
    totals.accounts = AnalyticsShare::of(accounts, total);
    return totals;
}

RowList VoucherFlowService::rows(const Filter &filter, int limit, int offset)
{
    QVariantMap params = filter.params();
    params.insert("p_limit", limit);
    params.insert("p_offset", offset);
    return db().rpcRows(QStringLiteral("voucher_flow_rows"), params);
}

std::optional<QPair<QDate, QDate>> VoucherFlowService::timeframe(
    const QString &name, const QDate &today)
{
    if (name == QLatin1String("Today"))
        return std::pair {today, today};
    if (name == QLatin1String("This Week")) {
        const QDate monday = today.addDays(1 - today.dayOfWeek());
        return std::pair {monday, monday.addDays(6)};
    }
    if (name == QLatin1String("This Month")) {
        const QDate first(today.year(), today.month(), 1);
        return std::pair {first, first.addMonths(1).addDays(-1)};
    }
    if (name == QLatin1String("This Quarter")) {
        const QDate first(today.year(), (today.month() - 1) / 3 * 3 + 1, 1);
        return std::pair {first, first.addMonths(3).addDays(-1)};
    }
    if (name == QLatin1String("This Year"))
        return std::pair {QDate(today.year(), 1, 1), QDate(today.year(), 12, 31)};
    return std::nullopt;
}

QPair<QDate, QDate> VoucherFlowService::previous(const QPair<QDate, QDate> &period)
{
    const auto [from, to] = period;
    if (from.day() == 1 && to.addDays(1).day() == 1) {
        const int months = (to.year() - from.year()) * 12 + to.month() - from.month() + 1;
        return {from.addMonths(-months), from.addDays(-1)};
    }
    const qint64 days = from.daysTo(to) + 1;
    return {from.addDays(-days), from.addDays(-1)};
}

std::optional<QString> VoucherFlowService::changeText(double now, double before)
{
    if (std::abs(before) < 0.005)
        return std::nullopt;
    const double change = (now - before) / std::abs(before) * 100.0;
    return (change >= 0 ? QStringLiteral("+") : QString()) + QString::number(change, 'f', 1) + u'%';
}

} // namespace torvane

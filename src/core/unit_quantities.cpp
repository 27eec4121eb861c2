/*
 * Keeps one entry for each unit in a sorted list. Merging another object and reading a list back
 * both go through add(unit, quantity), so order and uniqueness hold however the entries arrive.
 */
#include "core/unit_quantities.h"

#include <QStringBuilder>

namespace torvane {

void UnitQuantities::add(const QString &unit, double quantity)
{
    const QString name = unit.trimmed();
    auto at = m_entries.begin();
    for (; at != m_entries.end(); ++at) {
        const int order = at->unit.compare(name, Qt::CaseInsensitive);
        // Equality is tested first, so a quantity without a unit finds its own entry before the
        // test below would stop at it.
        if (order == 0) {
            at->quantity += quantity;
            return;
        }
        // Named units in the order of their names, the quantity without a unit last.
        if (at->unit.isEmpty() || (!name.isEmpty() && order > 0))
            break;
    }
    // Here the iterator is at the first entry that belongs after the new one, or at the end. With
    // "m" and the unnamed entry held, "PCS" goes between them.
    m_entries.insert(at, {name, quantity});
}

void UnitQuantities::add(const UnitQuantities &other)
{
    for (const Entry &entry : other.m_entries)
        add(entry.unit, entry.quantity);
}

double UnitQuantities::total() const
{
    double sum = 0.0;
    for (const Entry &entry : m_entries)
        sum += entry.quantity;
    return sum;
}

QString UnitQuantities::text(
    const std::function<QString(double)> &number, const QString &empty) const
{
    if (m_entries.isEmpty())
        return empty;
    QStringList parts;
    for (const Entry &entry : m_entries)
        parts << (entry.unit.isEmpty() ? number(entry.quantity)
                                       : number(entry.quantity) % QLatin1Char(' ') % entry.unit);
    return parts.join(QStringLiteral(", "));
}

QVariantList UnitQuantities::toList() const
{
    QVariantList list;
    for (const Entry &entry : m_entries)
        list.append(QVariantMap {
            {QStringLiteral("unit"), entry.unit}, {QStringLiteral("quantity"), entry.quantity}});
    return list;
}

UnitQuantities UnitQuantities::fromList(const QVariant &list)
{
    UnitQuantities out;
    for (const QVariant &entry : list.toList()) {
        // Repeated units in the list are summed, and a missing quantity counts as 0.
        const QVariantMap map = entry.toMap();
        out.add(map.value(QStringLiteral("unit")).toString(),
            map.value(QStringLiteral("quantity")).toDouble());
    }
    return out;
}

} // namespace torvane

/*
 * Turns a query into the map the list procedures take, and makes re-sorted copies of it. A field
 * left empty or unset puts no key in the map, so the empty query gives an empty map. The methods
 * are const: a new sort yields a new query and leaves the old one as it was.
 */
#include "services/trade/trade_list_query.h"

#include <QVariantList>

namespace torvane {

bool TradeListQuery::isEmpty() const
{
    return search.isEmpty() && sorts.isEmpty() && !filters();
}

bool TradeListQuery::filters() const
{
    // A bound counts by being set, not by its value, so a minimum total of 0 is a filter too.
    return from || through || minimumTotal || maximumTotal || !parties.isEmpty()
        || !gstNatures.isEmpty() || !materialCentres.isEmpty();
}

TradeListQuery TradeListQuery::sortedBy(const QString &key, bool ascending) const
{
    TradeListQuery sorted = *this;
    // Removing before prepending keeps the key from standing twice: sorts by amount, then
    // voucher_date, become voucher_date, then amount when voucher_date is chosen.
    sorted.sorts.removeIf([&key](const Sort &sort) { return sort.key == key; });
    sorted.sorts.prepend({key, ascending});
    return sorted;
}

QVariantMap TradeListQuery::toParam() const
{
    QVariantMap param;
    if (!search.isEmpty())
        param.insert(QStringLiteral("search"), search);
    if (!sorts.isEmpty()) {
        QVariantList list;
        for (const Sort &sort : sorts)
            list.append(QVariantMap {
                {QStringLiteral("key"), sort.key}, {QStringLiteral("ascending"), sort.ascending}});
        param.insert(QStringLiteral("sorts"), list);
    }
    // Moments as the list writes local times, so both stores read them alike.
    const auto moment = [&param](const char *name, const std::optional<QDateTime> &time) {
        // The text carries no zone offset, so the time is sent as it reads in its own zone.
        if (time)
            param.insert(QString::fromLatin1(name),
                time->toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")));
    };
    moment("from", from);
    moment("through", through);
    if (minimumTotal)
        param.insert(QStringLiteral("minimum_total"), *minimumTotal);
    if (maximumTotal)
        param.insert(QStringLiteral("maximum_total"), *maximumTotal);
    const auto texts = [&param](const char *name, const QStringList &list) {
        if (!list.isEmpty())
            param.insert(QString::fromLatin1(name), list);
    };
    texts("parties", parties);
    texts("gst_natures", gstNatures);
    texts("material_centres", materialCentres);
    return param;
}

} // namespace torvane

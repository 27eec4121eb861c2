#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace torvane {

// What a long trade voucher list asks the store for beyond the list's own order: the text
// searched, the sorts the user chose (the latest first: its ties fall to the sort before it,
// and the last ties to the list's order) and the purchase list's filters. The empty query is
// every voucher in the list's order.
struct TradeListQuery
{
    struct Sort
    {
        QString key; // a list column's key: "voucher_date", "amount", ...
        bool ascending = true;
    };

    QString search;
    QList<Sort> sorts;
    std::optional<QDateTime> from;
    std::optional<QDateTime> through;
    std::optional<double> minimumTotal;
    std::optional<double> maximumTotal;
    QStringList parties;
    QStringList gstNatures;
    QStringList materialCentres;

    bool isEmpty() const;
    bool filters() const;
    // The query with a sort by `key` first; an earlier sort by the same key goes, as its order
    // can no longer show.
    TradeListQuery sortedBy(const QString &key, bool ascending) const;
    // The query as the list procedures take it (p_query).
    QVariantMap toParam() const;
};

} // namespace torvane

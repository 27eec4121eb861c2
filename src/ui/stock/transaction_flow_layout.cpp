/*
 * Groups movements by product, sorts each group by date and gives every band and node a fixed
 * place. build() only ever moves y down, so both lists come out sorted by y. The two range lookups
 * depend on that, as they are binary searches.
 */
#include "ui/stock/transaction_flow_layout.h"

#include <QHash>

#include <algorithm>

namespace torvane {

TransactionFlowLayout TransactionFlowLayout::build(
    const QList<StockTransactionModel> &movements, double width)
{
    TransactionFlowLayout layout;
    layout.m_width = width;
    if (movements.isEmpty())
        return layout;
    // The hash has no fixed order of its own, so the order of first appearance is kept beside it.
    QList<QString> order;
    QHash<QString, QList<int>> groups;
    for (int i = 0; i < movements.size(); ++i) {
        const QString &product = movements.at(i).productId;
        if (!groups.contains(product))
            order.append(product);
        groups[product].append(i);
    }
    // With one node per product, the first band is at 50, its node at 90 and the next band at 190.
    double y = 50;
    for (const QString &product : order) {
        QList<int> group = groups.value(product);
        // Stable, so movements with equal dates keep their order in the list.
        std::stable_sort(group.begin(), group.end(), [&movements](int a, int b) {
            return movements.at(a).transactionDate < movements.at(b).transactionDate;
        });
        layout.m_bands.append({QPointF(20, y), movements.at(group.first()).productName});
        y += 40;
        double x = 50;
        std::optional<QPointF> previous;
        for (int index : group) {
            const QPointF centre(x, y);
            layout.m_nodes.append({centre, index, previous});
            previous = centre;
            x += 150;
            // At width 500 the limit is 400: nodes go at 50, 200 and 350, and the next, at 500,
            // wraps to 50. A very narrow canvas still gets one node per row.
            if (x > width - 100) {
                x = 50;
                y += 80;
            }
        }
        y += 100;
    }
    layout.m_height = y;
    return layout;
}

// The range is half open: the second position is one past the last match, and equal positions mean
// no match.
std::pair<qsizetype, qsizetype> TransactionFlowLayout::nodesBetween(double top, double bottom) const
{
    const auto first = std::lower_bound(m_nodes.cbegin(), m_nodes.cend(), top,
        [](const Node &n, double y) { return n.centre.y() < y; });
    const auto last = std::upper_bound(
        first, m_nodes.cend(), bottom, [](double y, const Node &n) { return y < n.centre.y(); });
    return {first - m_nodes.cbegin(), last - m_nodes.cbegin()};
}

std::pair<qsizetype, qsizetype> TransactionFlowLayout::bandsBetween(double top, double bottom) const
{
    const auto first = std::lower_bound(m_bands.cbegin(), m_bands.cend(), top,
        [](const Band &b, double y) { return b.topLeft.y() < y; });
    const auto last = std::upper_bound(
        first, m_bands.cend(), bottom, [](double y, const Band &b) { return y < b.topLeft.y(); });
    return {first - m_bands.cbegin(), last - m_bands.cbegin()};
}

} // namespace torvane

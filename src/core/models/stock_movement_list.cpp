/*
 * Picks the stock movements a query asks for and puts them in its order. filteredAndSorted copies
 * what keeps lets through, then sorts the copies by the key that sortKey takes from a movement and
 * compare weighs. The kind filter and the sort by type both go through kindOf, so a rental counts
 * by its direction in either. No state is held between calls, and the list passed in is left as it
 * was.
 */
#include "core/models/stock_movement_list.h"

#include <algorithm>

namespace torvane {

using T = StockTransactionType;

StockTransactionType StockMovementList::kindOf(const StockTransactionModel &movement)
{
    const T stored = movement.transactionType;
    if (stored != T::rent && stored != T::rental_return)
        return stored;
    if (movement.quantity < 0)
        return T::rent;
    // A rental of quantity 0 has no direction, so it stays the kind it was stored under.
    return movement.quantity > 0 ? T::rental_return : stored;
}

bool StockMovementList::keeps(const StockTransactionModel &movement, const Query &query)
{
    if (query.kind && kindOf(movement) != *query.kind)
        return false;
    const QString needle = query.search.toLower();
    return needle.isEmpty() || movement.productName.toLower().contains(needle)
        || movement.referenceNumber.value_or(QString()).toLower().contains(needle);
}

StockMovementList::SortKey StockMovementList::sortKey(
    const StockTransactionModel &movement, const Query &query)
{
    const QString &key = query.sortKey;
    if (key == u"productName")
        return movement.productName;
    if (key == u"quantity")
        return movement.quantity;
    if (key == u"rate")
        return movement.rate;
    if (key == u"amount")
        return movement.amount;
    if (key == u"transactionType")
        return query.kindRank ? query.kindRank(kindOf(movement)) : int(kindOf(movement));
    if (key == u"referenceNumber")
        return movement.referenceNumber.value_or(QString());
    return movement.transactionDate;
}

int StockMovementList::compare(const SortKey &a, const SortKey &b)
{
    return std::visit(
        [&b](const auto &x) -> int {
            using K = std::decay_t<decltype(x)>;
            // std::get throws if the two keys hold different types. sortKey chooses the type by
            // query.sortKey alone, so keys made with one query match.
            const K &y = std::get<K>(b);
            if constexpr (std::is_same_v<K, QString>)
                return QString::compare(x, y, Qt::CaseSensitive);
            else
                return x < y ? -1 : (y < x ? 1 : 0);
        },
        a);
}

QList<StockTransactionModel> StockMovementList::filteredAndSorted(
    const QList<StockTransactionModel> &movements, const Query &query)
{
    QList<StockTransactionModel> out;
    for (const StockTransactionModel &m : movements)
        if (keeps(m, query))
            out.append(m);
    // Descending order turns the test round instead of reversing the list, so movements with equal
    // keys stay in their incoming order both ways.
    std::stable_sort(out.begin(), out.end(), [&query](const auto &a, const auto &b) {
        const int c = compare(sortKey(a, query), sortKey(b, query));
        return query.ascending ? c < 0 : c > 0;
    });
    return out;
}

} // namespace torvane

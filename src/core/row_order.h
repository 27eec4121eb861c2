#pragma once

#include "core/row.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace torvane {

// Sorts rows by a key worked out once per row; rows with equal keys keep their order. The key
// type's operator< must be a total order.
//
//   RowOrder::sortBy(rows, [](const Row &r) { return r.value("amount").toDouble(); }, true);
class RowOrder
{
public:
    template <typename KeyOf> static void sortBy(RowList &rows, KeyOf keyOf, bool ascending)
    {
        using Key = decltype(keyOf(rows.first()));
        std::vector<Key> keys;
        keys.reserve(rows.size());
        for (const Row &row : rows)
            keys.push_back(keyOf(row));
        std::vector<qsizetype> order(rows.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
            return ascending ? keys[a] < keys[b] : keys[b] < keys[a];
        });
        RowList sorted;
        sorted.reserve(rows.size());
        for (qsizetype index : order)
            sorted.append(rows.at(index));
        rows = std::move(sorted);
    }
};

} // namespace torvane

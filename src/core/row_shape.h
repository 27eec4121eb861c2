#pragma once

#include "row.h"

#include <QString>

#include <initializer_list>
#include <map>
#include <utility>
#include <vector>

namespace torvane {

// Rows that all have the same keys, each made by copying one blank row: a copied tree keeps its
// shape, so putting the values in compares no key and rebalances nothing, which is most of what
// filling a fresh map costs on a read of many rows.
//
//   RowShape shape({{"name", 0}, {"id", 1}});           // key and where its value comes from
//   Row row = shape.make([&](int i) { return values[i]; });
//   RowShape::inOrder({"name", "id"}).make([&](int i) { return std::move(values[i]); });
//   shape.filled([&](QVariant &value, int i) { value = values[i]; });
class RowShape
{
public:
    RowShape() = default;
    // Keys in any order; of equal keys the later one's source wins, as in a map filled in turn.
    explicit RowShape(const std::vector<std::pair<QString, int>> &keys);
    // Keys whose values come in the order the keys are listed.
    static RowShape inOrder(std::initializer_list<QString> keys);

    template <typename ValueAt> Row make(const ValueAt &valueAt) const
    {
        return filled([&](QVariant &value, int source) { value = valueAt(source); });
    }

    // The same with `fill(value, source)` writing each value in its place, so a value read
    // straight into the row needs no copy between; a value left alone stays null.
    template <typename Fill> Row filled(const Fill &fill) const
    {
        std::map<QString, QVariant> row = m_blank;
        auto it = row.begin();
        for (const int source : m_sources)
            fill((it++)->second, source);
        return Row(std::move(row));
    }

    // How many sources the rows are made from, repeated keys counted once.
    size_t size() const { return m_sources.size(); }

private:
    std::map<QString, QVariant> m_blank;
    std::vector<int> m_sources; // for each key of m_blank in its order
};

} // namespace torvane

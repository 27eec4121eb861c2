/*
 * Prepares the blank map and the source list that filled() walks side by side; both are filled in
 * one pass over a sorted map, so their orders agree.
 */
#include "row_shape.h"

namespace torvane {

RowShape::RowShape(const std::vector<std::pair<QString, int>> &keys)
{
    std::map<QString, int> sources;
    for (const auto &[key, source] : keys)
        sources.insert_or_assign(key, source);
    for (const auto &[key, source] : sources) {
        m_blank.emplace_hint(m_blank.end(), key, QVariant());
        m_sources.push_back(source);
    }
}

RowShape RowShape::inOrder(std::initializer_list<QString> keys)
{
    std::vector<std::pair<QString, int>> sources;
    // The size before the append is the key's position, so three keys get 0, 1 and 2.
    for (const QString &key : keys)
        sources.emplace_back(key, int(sources.size()));
    return RowShape(sources);
}

} // namespace torvane

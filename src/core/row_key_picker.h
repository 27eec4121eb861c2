#pragma once

#include "row.h"

#include <QStringList>

#include <array>
#include <span>
#include <vector>

namespace torvane {

// The values of a few keys of a row, found in one walk over it: rows of long lists are read
// key after key, and a walk that places each key by its length costs less than a search of the
// row's tree for each.
class RowKeyPicker
{
public:
    // Distinct keys, each shorter than kLongestKey.
    explicit RowKeyPicker(QStringList keys);

    static constexpr qsizetype kLongestKey = 32;

    qsizetype size() const { return m_keys.size(); }
    // found[k] points at the row's value of the k-th key, or is null when the row lacks it;
    // found holds size() places.
    void find(const Row &row, std::span<const QVariant *> found) const;
    // A found value, invalid where the row lacks the key.
    static const QVariant &valueOf(const QVariant *found);

private:
    QStringList m_keys;
    // The keys' positions ordered by length; the keys of length n take the places
    // m_firstOfLength[n] up to m_firstOfLength[n + 1].
    std::vector<int> m_byLength;
    std::array<int, kLongestKey + 1> m_firstOfLength {};
};

} // namespace torvane

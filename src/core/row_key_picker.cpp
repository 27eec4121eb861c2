/*
 * Orders the wanted keys by length once; find() then walks a row and compares each row key only
 * with the wanted keys of its own length. Results stand in the order the keys were given, and they
 * point into the row, so the row must outlive them unchanged.
 */
#include "row_key_picker.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace torvane {

RowKeyPicker::RowKeyPicker(QStringList keys)
    : m_keys(std::move(keys))
    , m_byLength(size_t(m_keys.size()))
{
    std::iota(m_byLength.begin(), m_byLength.end(), 0);
    std::stable_sort(m_byLength.begin(), m_byLength.end(),
        [this](int a, int b) { return m_keys[a].size() < m_keys[b].size(); });
    for (const QString &key : m_keys) {
        Q_ASSERT(key.size() < kLongestKey);
        Q_ASSERT(m_keys.count(key) == 1);
        // Counting one place up lets the running sum below give start positions: lengths 2, 2 and
        // 4 make entries 2 to 5 read 0, 2, 2, 3.
        ++m_firstOfLength[size_t(key.size() + 1)];
    }
    std::partial_sum(m_firstOfLength.begin(), m_firstOfLength.end(), m_firstOfLength.begin());
}

void RowKeyPicker::find(const Row &row, std::span<const QVariant *> found) const
{
    Q_ASSERT(qsizetype(found.size()) == m_keys.size());
    std::fill(found.begin(), found.end(), nullptr);
    for (auto it = row.cbegin(); it != row.cend(); ++it) {
        const QString &key = it.key();
        // This also bounds the index: the longest key let through, 31, reads entry 32, the last
        // one.
        if (key.size() >= kLongestKey)
            continue;
        const size_t length = size_t(key.size());
        const QChar *text = key.constData();
        for (int at = m_firstOfLength[length]; at < m_firstOfLength[length + 1]; ++at) {
            const int slot = m_byLength[size_t(at)];
            const QChar *wanted = m_keys[slot].constData();
            // The first letters part most keys of one length without a call.
            if (text[0] == wanted[0] && std::memcmp(text, wanted, length * sizeof(QChar)) == 0) {
                found[size_t(slot)] = &it.value();
                break;
            }
        }
    }
}

const QVariant &RowKeyPicker::valueOf(const QVariant *found)
{
    static const QVariant none;
    return found ? *found : none;
}

} // namespace torvane

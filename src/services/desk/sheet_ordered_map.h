#pragma once

#include <QHash>
#include <QString>

#include <cstdint>
#include <map>

namespace torvane {

// A map from cell address that walks its entries in the order they entered it: the order a file
// listed them, then the order of filling; a key removed and set again comes last.
template <typename V> class SheetOrderedMap
{
public:
    void set(const QString &key, V value)
    {
        const auto found = m_sequence.constFind(key);
        if (found != m_sequence.constEnd()) {
            m_entries[*found].second = std::move(value);
            return;
        }
        m_sequence.insert(key, m_next);
        m_entries.emplace(m_next++, std::pair<QString, V>(key, std::move(value)));
    }
    void remove(const QString &key)
    {
        const auto found = m_sequence.find(key);
        if (found == m_sequence.end())
            return;
        m_entries.erase(*found);
        m_sequence.erase(found);
    }
    const V *find(const QString &key) const
    {
        const auto found = m_sequence.constFind(key);
        return found == m_sequence.constEnd() ? nullptr : &m_entries.at(*found).second;
    }
    qsizetype size() const { return m_sequence.size(); }
    bool isEmpty() const { return m_sequence.isEmpty(); }

    // Visits key and value in insertion order.
    template <typename F> void forEach(F visit) const
    {
        for (const auto &[order, entry] : m_entries)
            visit(entry.first, entry.second);
    }

private:
    QHash<QString, std::int64_t> m_sequence;
    std::map<std::int64_t, std::pair<QString, V>> m_entries;
    std::int64_t m_next = 0;
};

} // namespace torvane

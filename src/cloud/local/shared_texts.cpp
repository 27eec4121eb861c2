#include "cloud/local/shared_texts.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>

namespace torvane::cloud {

QString SharedTexts::text(sqlite3_stmt *statement, int index)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, index));
    return shared(text, sqlite3_column_bytes(statement, index));
}

QString SharedTexts::text(sqlite3_value *value)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(value));
    return shared(text, sqlite3_value_bytes(value));
}

QString SharedTexts::shared(const char *text, int size)
{
    if (!sharing())
        return QString::fromUtf8(text, size);
    // A column often repeats its text row after row (the owner on every row) or takes turns
    // among a few (voucher types): comparing the last few finds them again without hashing.
    if (const QString *found = recent(text, size))
        return *found;
    auto known = m_texts.constFind(QByteArray::fromRawData(text, size));
    if (known == m_texts.constEnd()) {
        ++m_misses;
        known = m_texts.insert(QByteArray(text, size), QString::fromUtf8(text, size));
    }
    Recent &slot = m_recent[size_t(m_nextRecent)];
    slot = {known.key(), *known};
    m_nextRecent = (m_nextRecent + 1) % kRecent;
    m_recentCount = std::max(m_recentCount, m_nextRecent == 0 ? kRecent : m_nextRecent);
    return slot.text;
}

const QString *SharedTexts::recent(const char *text, int size) const
{
    for (int i = 0; i < m_recentCount; ++i) {
        const Recent &slot = m_recent[size_t(i)];
        if (slot.key.size() == size && std::memcmp(slot.key.constData(), text, size_t(size)) == 0)
            return &slot.text;
    }
    return nullptr;
}

} // namespace torvane::cloud

#include "cloud/local/shared_texts.h"

#include <sqlite3.h>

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
    // A column often repeats its text row after row (the owner on every row): one comparison
    // finds it again without hashing it.
    if (m_hasLast && m_lastKey.size() == size
        && std::memcmp(m_lastKey.constData(), text, size_t(size)) == 0)
        return m_lastText;
    auto known = m_texts.constFind(QByteArray::fromRawData(text, size));
    if (known == m_texts.constEnd()) {
        ++m_misses;
        known = m_texts.insert(QByteArray(text, size), QString::fromUtf8(text, size));
    }
    m_hasLast = true;
    m_lastKey = known.key();
    m_lastText = *known;
    return m_lastText;
}

} // namespace torvane::cloud

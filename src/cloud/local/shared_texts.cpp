#include "cloud/local/shared_texts.h"

#include <sqlite3.h>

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
    const auto known = m_texts.constFind(QByteArray::fromRawData(text, size));
    if (known != m_texts.constEnd())
        return *known;
    ++m_misses;
    const QString value = QString::fromUtf8(text, size);
    m_texts.insert(QByteArray(text, size), value);
    return value;
}

} // namespace torvane::cloud

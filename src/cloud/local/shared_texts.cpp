#include "cloud/local/shared_texts.h"

#include <sqlite3.h>

namespace torvane::cloud {

QString SharedTexts::text(sqlite3_stmt *statement, int index)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, index));
    const int size = sqlite3_column_bytes(statement, index);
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

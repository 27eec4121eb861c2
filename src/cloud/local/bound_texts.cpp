#include "cloud/local/bound_texts.h"

#include <SQLiteCpp/SQLiteCpp.h>

namespace torvane::cloud {

void BoundTexts::prepare(const std::vector<SqlValue> &values)
{
    size_t room = 0;
    for (const SqlValue &value : values)
        if (const auto *text = std::get_if<QString>(&value))
            room += 3 * size_t(text->size()) + 1; // the most UTF-8 takes, and the end mark
    m_bytes.clear();
    m_bytes.reserve(room);
}

void BoundTexts::bind(SQLite::Statement &statement, int index, const SqlValue &value)
{
    const auto *text = std::get_if<QString>(&value);
    // The text is bound up to its end mark, so one holding a null character is copied whole.
    if (!text || text->contains(QChar(u'\0'))) {
        LocalValues::bind(statement, index, value);
        return;
    }
    const size_t start = m_bytes.size();
    const QChar *units = text->constData();
    const qsizetype size = text->size();
    qsizetype ascii = 0;
    while (ascii < size && units[ascii].unicode() < 0x80)
        m_bytes.push_back(char(units[ascii++].unicode()));
    if (ascii < size) {
        const QByteArray rest = QStringView(units + ascii, size - ascii).toUtf8();
        m_bytes.append(rest.constData(), size_t(rest.size()));
    }
    m_bytes.push_back('\0');
    statement.bindNoCopy(index, m_bytes.data() + start);
}

} // namespace torvane::cloud

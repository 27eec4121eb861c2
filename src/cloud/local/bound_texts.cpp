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
    if (!text) {
        LocalValues::bind(statement, index, value);
        return;
    }
    // Within the room `prepare` made, so the buffer does not move.
    const size_t start = m_bytes.size();
    const ushort *units = text->utf16();
    const size_t size = size_t(text->size());
    m_bytes.resize(start + size);
    char *out = m_bytes.data() + start;
    size_t ascii = 0;
    for (; ascii < size && units[ascii] < 0x80 && units[ascii] != 0; ++ascii)
        out[ascii] = char(units[ascii]);
    m_bytes.resize(start + ascii);
    if (ascii < size) {
        const QByteArray rest
            = QStringView(text->constData() + ascii, qsizetype(size - ascii)).toUtf8();
        // The text is bound up to its end mark, so one holding a null character is copied whole.
        if (rest.contains('\0')) {
            m_bytes.resize(start);
            LocalValues::bind(statement, index, value);
            return;
        }
        m_bytes.append(rest.constData(), size_t(rest.size()));
    }
    m_bytes.push_back('\0');
    statement.bindNoCopy(index, m_bytes.data() + start);
}

} // namespace torvane::cloud

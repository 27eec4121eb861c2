#include "services/desk/table_row_search.h"

#include "services/desk/table_display_forms.h"

#include <algorithm>

namespace torvane {

namespace {

QString asQString(const std::u16string &text)
{
    return QString(reinterpret_cast<const QChar *>(text.data()), qsizetype(text.size()));
}

// Lower case as QString::toLower gives it, with ASCII letters lowered in place (nearly every
// row has no other cased letter): the full Unicode mapping is most of what building the texts
// of a long table costs. A block of characters is lowered and checked without a branch, so the
// compiler does it in vectors; only a block holding a sign beyond ASCII (₹, dashes) is looked at
// a character at a time.
QString lowered(std::u16string &text)
{
    constexpr size_t kBlock = 32;
    bool cased = false;
    for (size_t start = 0; start < text.size() && !cased; start += kBlock) {
        const size_t end = std::min(text.size(), start + kBlock);
        char16_t beyondAscii = 0;
        for (size_t i = start; i < end; ++i) {
            const char16_t c = text[i];
            beyondAscii |= c & 0xff80;
            text[i] = char16_t(c + (char16_t(c - u'A') < 26 ? u'a' - u'A' : 0));
        }
        for (size_t i = start; beyondAscii && i < end && !cased; ++i) {
            const char16_t c = text[i];
            cased = c >= 0x80 && (QChar::isSurrogate(c) || QChar::toLower(char32_t(c)) != c);
        }
    }
    // ASCII letters already lowered lower no further, so the full mapping gives the same text.
    return cased ? asQString(text).toLower() : asQString(text);
}

// `buffer` is scratch space kept between the rows of one table, so it grows only once.
QString textInto(std::u16string &buffer, const Row &row)
{
    buffer.clear();
    for (const QVariant &value : row) {
        TableDisplayForms::appendTextForm(buffer, value);
        buffer += u'\n';
    }
    return lowered(buffer);
}

// A row of a table, its values in the order of their columns' names as a row map keeps them.
QString textInto(std::u16string &buffer, const RowTable &rows, qsizetype row)
{
    buffer.clear();
    for (const int c : rows.keyOrder()) {
        if (rows.parents(c))
            TableDisplayForms::appendTextForm(buffer, rows.value(row, c));
        else
            TableDisplayForms::appendTextForm(buffer, rows.at(row, c));
        buffer += u'\n';
    }
    return lowered(buffer);
}

} // namespace

QString TableRowSearch::textOf(const Row &row)
{
    std::u16string buffer;
    return textInto(buffer, row);
}

QStringList TableRowSearch::texts(const RowList &rows)
{
    QStringList out;
    out.reserve(rows.size());
    std::u16string buffer;
    for (const Row &row : rows)
        out << textInto(buffer, row);
    return out;
}

QStringList TableRowSearch::texts(const RowTable &rows)
{
    QStringList out;
    out.reserve(rows.size());
    std::u16string buffer;
    for (qsizetype r = 0; r < rows.size(); ++r)
        out << textInto(buffer, rows, r);
    return out;
}

QList<int> TableRowSearch::filter(const QStringList &texts, const QString &query)
{
    const QString needle = query.toLower();
    QList<int> out;
    out.reserve(texts.size());
    for (int i = 0; i < texts.size(); ++i)
        if (needle.isEmpty() || texts.at(i).contains(needle))
            out << i;
    return out;
}

} // namespace torvane

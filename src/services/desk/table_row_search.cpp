#include "services/desk/table_row_search.h"

#include "services/desk/table_display_forms.h"

namespace torvane {

namespace {

// Lower case as QString::toLower gives it, with ASCII letters lowered in place (nearly every
// row has no other cased letter): the full Unicode mapping is most of what building the texts
// of a long table costs.
QString lowered(std::u16string &text)
{
    for (char16_t &c : text) {
        // Signs without a case (₹, dashes) stay; anything with one takes the full mapping.
        if (c >= 0x80 && (QChar::isSurrogate(c) || QChar::toLower(char32_t(c)) != c))
            return QString(reinterpret_cast<const QChar *>(text.data()), qsizetype(text.size()))
                .toLower();
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c + (u'a' - u'A'));
    }
    return QString(reinterpret_cast<const QChar *>(text.data()), qsizetype(text.size()));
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

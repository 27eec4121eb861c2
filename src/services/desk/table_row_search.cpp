#include "services/desk/table_row_search.h"

#include "services/desk/table_display_forms.h"

namespace torvane {

namespace {

// Lower case as QString::toLower gives it, with ASCII letters lowered in place (nearly every
// row has no other cased letter): the full Unicode mapping is most of what building the texts
// of a long table costs.
QString lowered(QString text)
{
    for (QChar &c : text) {
        const char16_t u = c.unicode();
        // Signs without a case (₹, dashes) stay; anything with one takes the full mapping.
        if (u >= 0x80 && (QChar::isSurrogate(u) || QChar::toLower(char32_t(u)) != u))
            return text.toLower();
        if (u >= u'A' && u <= u'Z')
            c = QChar(char16_t(u + (u'a' - u'A')));
    }
    return text;
}

} // namespace

QString TableRowSearch::textOf(const Row &row)
{
    QString out;
    out.reserve(256);
    for (const QVariant &value : row) {
        TableDisplayForms::appendTextForm(out, value);
        out += QLatin1Char('\n');
    }
    return lowered(std::move(out));
}

QStringList TableRowSearch::texts(const RowList &rows)
{
    QStringList out;
    out.reserve(rows.size());
    for (const Row &row : rows)
        out << textOf(row);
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

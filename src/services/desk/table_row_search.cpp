#include "services/desk/table_row_search.h"

#include "services/desk/table_display_forms.h"

namespace torvane {

QString TableRowSearch::textOf(const Row &row)
{
    QString out;
    out.reserve(256);
    for (const QVariant &value : row) {
        TableDisplayForms::appendTextForm(out, value);
        out += QLatin1Char('\n');
    }
    return out.toLower();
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

#pragma once

#include "core/row.h"
#include "core/row_table.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace torvane {

// The table browser's row search: a row matches when any of its values, the hidden ones
// included, holds the query without regard to case. A row's searchable text is made once and
// kept beside it, so a keystroke only scans texts.
//
//   QStringList texts = TableRowSearch::texts(rows);
//   QList<int> shown = TableRowSearch::filter(texts, "sale");
class TableRowSearch
{
public:
    // Every value of `row` in its text form, lower-cased, one value a line.
    static QString textOf(const Row &row);
    static QStringList texts(const RowList &rows);
    // The text of each row of `rows`, as textOf gives it for the row's map.
    static QStringList texts(const RowTable &rows);
    // The positions of the texts holding `query`; every position for an empty query.
    static QList<int> filter(const QStringList &texts, const QString &query);
};

} // namespace torvane

#include "services/imports/spreadsheet_sample.h"

#include <algorithm>

namespace torvane {

SpreadsheetSample SpreadsheetSample::ofWorkbookRows(
    const QStringList &sheetNames, const QList<QStringList> &sheetRows)
{
    SpreadsheetSample sample;
    sample.sheetNames = sheetNames;
    if (sheetRows.isEmpty())
        return sample;
    QList<qsizetype> columns;
    const QStringList &headerRow = sheetRows.first();
    for (qsizetype column = 0; column < headerRow.size(); ++column) {
        if (!headerRow[column].isEmpty()) {
            columns.append(column);
            sample.headers.append(headerRow[column]);
        }
    }
    for (qsizetype r = 1; r < sheetRows.size() && r <= kSampleRows; ++r) {
        QStringList row;
        for (qsizetype column : columns)
            row.append(sheetRows[r].value(column));
        if (std::any_of(row.cbegin(), row.cend(), [](const QString &c) { return !c.isEmpty(); }))
            sample.rows.append(row);
    }
    return sample;
}

} // namespace torvane

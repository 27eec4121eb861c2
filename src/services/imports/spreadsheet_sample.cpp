/*
 * Reduces the first rows of a sheet to the columns and rows worth showing. It first picks the
 * columns to keep, then copies each row through that list, so headers and cells stay aligned.
 */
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
    const QList<QStringList> below = sheetRows.mid(1, kSampleRows);
    qsizetype width = sheetRows.first().size();
    // A row may be longer than the header row, and its extra cells need columns too.
    for (const QStringList &row : below)
        width = std::max(width, row.size());
    // Positions in the sheet, not in the sample: headers "Name", "", "" above "A", "", "5" keep 0
    // and 2, giving the headers "Name" and "Column 3".
    QList<qsizetype> columns;
    for (qsizetype column = 0; column < width; ++column) {
        const QString header = sheetRows.first().value(column);
        const bool filled = std::any_of(below.cbegin(), below.cend(),
            [column](const QStringList &row) { return !row.value(column).isEmpty(); });
        if (header.isEmpty() && !filled)
            continue;
        columns.append(column);
        sample.headers.append(
            header.isEmpty() ? QStringLiteral("Column %1").arg(column + 1) : header);
    }
    for (const QStringList &sheetRow : below) {
        QStringList row;
        for (qsizetype column : columns)
            row.append(sheetRow.value(column));
        if (std::any_of(row.cbegin(), row.cend(), [](const QString &c) { return !c.isEmpty(); }))
            sample.rows.append(row);
    }
    return sample;
}

} // namespace torvane

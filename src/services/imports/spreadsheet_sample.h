#pragma once

#include <QList>
#include <QStringList>

#include <optional>

namespace torvane {

// What an import shows of a spreadsheet before mapping: its header row and up to five rows
// below it. `sheetNames` is set for workbooks only.
struct SpreadsheetSample
{
    static constexpr int kSampleRows = 5;

    std::optional<QStringList> sheetNames;
    QStringList headers;
    QList<QStringList> rows;

    // A workbook sheet's first rows: columns whose header is empty leave the headers and the
    // samples alike, so every sample cell stays under its own header; empty rows are skipped.
    static SpreadsheetSample ofWorkbookRows(
        const QStringList &sheetNames, const QList<QStringList> &sheetRows);
};

} // namespace torvane

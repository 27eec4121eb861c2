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

    // A workbook sheet's first rows: a column without a header but with data below is named by
    // its place ("Column 3"), one with neither is left out, so every sample cell stays under a
    // header of its own; empty rows are skipped.
    static SpreadsheetSample ofWorkbookRows(
        const QStringList &sheetNames, const QList<QStringList> &sheetRows);
};

} // namespace torvane

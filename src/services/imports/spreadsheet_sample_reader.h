#pragma once

#include "services/imports/spreadsheet_sample.h"

#include <QString>

namespace torvane {

// Reads a spreadsheet's sample by the ending of its path: ".csv" as CSV text, ".xlsx" as a
// zipped workbook, ".xls" as a legacy workbook; any other file gives an empty sample.
class SpreadsheetSampleReader
{
public:
    // Throws SpreadsheetError with the reader's message.
    static SpreadsheetSample read(const QString &path);
    // The most a workbook may unpack to, and the largest .xls file read: the setting
    // import_unpack_limit_mb, 64 MB by default.
    static qint64 unpackLimit();
};

} // namespace torvane

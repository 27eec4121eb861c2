#pragma once

#include "services/imports/spreadsheet_sample.h"

#include <QString>

namespace torvane {

// The header line and the five lines below it of a UTF-8 CSV file, every cell trimmed; empty
// headers and blank lines are kept as they stand in the file.
class CsvSampleReader
{
public:
    // Throws SpreadsheetError for a file that cannot be read or is not well-formed UTF-8 CSV.
    static SpreadsheetSample read(const QString &path);
};

} // namespace torvane

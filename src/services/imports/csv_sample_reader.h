#pragma once

#include "services/imports/spreadsheet_sample.h"

#include <QString>

namespace torvane {

// The header line and the five lines below it of a UTF-8 CSV file, every cell trimmed; empty
// headers and blank lines are kept as they stand in the file. A field in double quotes may hold
// commas, line breaks and doubled quotes; a field whose quote never closes or goes on after it
// is taken as it stands, up to the next comma or line end. Nothing past those lines is used,
// and they may take up to kMaxSampleBytes of the file.
class CsvSampleReader
{
public:
    static constexpr qint64 kMaxSampleBytes = 4LL * 1024 * 1024;

    // Throws SpreadsheetError for a file that cannot be read, whose sample lines are not UTF-8
    // or take more than kMaxSampleBytes.
    static SpreadsheetSample read(const QString &path);
};

} // namespace torvane

#pragma once

#include "services/imports/spreadsheet_sample.h"

#include <QString>

namespace torvane {

// The header line and the five lines below it of a UTF-8 CSV file, every cell trimmed; empty
// headers and blank lines are kept as they stand in the file. Nothing past those lines is read,
// and they may take up to kMaxSampleBytes of the file.
class CsvSampleReader
{
public:
    static constexpr qint64 kMaxSampleBytes = 4LL * 1024 * 1024;

    // Throws SpreadsheetError for a file that cannot be read, is not UTF-8 or whose sample lines
    // hold a broken quoted field.
    static SpreadsheetSample read(const QString &path);
};

} // namespace torvane

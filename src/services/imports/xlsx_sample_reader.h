#pragma once

#include "services/imports/spreadsheet_sample.h"

#include <QString>

namespace torvane {

// The sheet names and the first sheet's first rows of a zipped (.xlsx) workbook. The sheet is
// streamed and left after its sixth row; the bytes unpacked are counted as they are read, and
// a workbook that unpacks to more than `unpackLimit` bytes (one part or all together), or with a
// part that unpacks to more than 100 times its size in the file, is refused.
class XlsxSampleReader
{
public:
    static constexpr qint64 kDefaultUnpackLimit = 64LL * 1024 * 1024;

    // Throws SpreadsheetError for a file that is not a zipped workbook, one that unpacks too
    // large, carries a document type declaration or cannot be parsed.
    static SpreadsheetSample read(const QString &path, qint64 unpackLimit = kDefaultUnpackLimit);
};

} // namespace torvane

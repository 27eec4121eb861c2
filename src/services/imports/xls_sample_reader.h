#pragma once

#include "services/imports/spreadsheet_sample.h"

#include <QString>

namespace torvane {

// The sheet names and the first sheet's first rows of a legacy binary (.xls) workbook.
class XlsSampleReader
{
public:
    // Throws SpreadsheetError for a file that is not a readable .xls workbook.
    static SpreadsheetSample read(const QString &path);
};

} // namespace torvane

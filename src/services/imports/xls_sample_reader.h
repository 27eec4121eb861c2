#pragma once

#include "services/imports/spreadsheet_sample.h"

#include <QString>

namespace torvane {

// The sheet names and the first sheet's first rows of a legacy binary (.xls) workbook. The file
// is read by torvane-xls-reader beside the application, a process of its own with limited memory
// and time and no environment, so a crafted file can neither read the application's memory nor
// stop it; the process is killed when it takes longer than `timeoutMs`.
class XlsSampleReader
{
public:
    static constexpr int kTimeoutMs = 20'000;
    static constexpr qint64 kDefaultMaxBytes = 64LL * 1024 * 1024;

    // Throws SpreadsheetError for a file that is not a readable .xls workbook, is larger than
    // `maxBytes` or takes too long to read.
    static SpreadsheetSample read(
        const QString &path, qint64 maxBytes = kDefaultMaxBytes, int timeoutMs = kTimeoutMs);
};

} // namespace torvane

#pragma once

#include <QString>

namespace torvane {

// The text a spreadsheet cell shows in an import: trimmed, numbers in their shortest exact
// form, dates and times in ISO form.
class SpreadsheetCellText
{
public:
    enum class Serial { Number, DateTime, Time };

    // Without leading and trailing white space (no-break spaces too) and byte-order marks.
    static QString trimmed(const QString &text);
    // 42, 12.5, -3, 1e+21, 1e-7.
    static QString number(double value);
    // A serial day number counted from 1899-12-30, or from 1904-01-01 in 1904 workbooks.
    static QString serial(double value, Serial kind, bool date1904 = false);
    // "2024-04-01" or "2024-04-01 10:30:00" -> "2024-04-01T10:30:00.000Z".
    static QString isoDateTime(const QString &dateTime);
};

} // namespace torvane

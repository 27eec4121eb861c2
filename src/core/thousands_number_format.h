#pragma once

#include <QString>

namespace torvane {

// Numbers in thousands grouping with a fixed count of decimals ("#,##0", "#,##0.0",
// "#,##0.00"): 1234.5 with one decimal is "1,234.5". Halves round away from zero; a value that
// rounds to zero has no sign.
class ThousandsNumberFormat
{
public:
    static QString format(double value, int decimals = 0);
    // "₹" directly before the number, so a negative amount reads "₹-1,234".
    static QString rupees(double value, int decimals = 0);
};

} // namespace torvane

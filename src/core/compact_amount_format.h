#pragma once

#include <QString>

namespace torvane {

// Amounts in thousands, lakhs and crores with one decimal and the suffix right after it
// ("1.0K", "2.5L", "1.2Cr"), no digit grouping; below a thousand, and every negative amount,
// the whole number ("999", "-5000").
class CompactAmountFormat
{
public:
    static QString format(double value);
    // "₹" before format's text: "₹1.0L", "₹-5000".
    static QString rupees(double value);
    // "₹" and the short English compact notation of chart axes: "₹950", "₹1.5K", "₹15K",
    // "₹1.2M", "₹3B", "₹-2K"; one decimal below ten of a unit, none from ten up.
    static QString axisRupees(double value);
};

} // namespace torvane

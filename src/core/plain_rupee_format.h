#pragma once

#include <QString>

namespace torvane {

// Rupees as import previews show them: "₹" and the plain number without digit grouping, with
// two decimals or none, halves of the decimal value rounded away from zero, the minus sign
// after "₹" ("₹1250.50", "₹1251", "₹-250.00").
class PlainRupeeFormat
{
public:
    static QString twoDecimals(double value);
    // The minus sign before "₹": "-₹12.50", "₹12.50".
    static QString minusFirst(double value);
    static QString whole(double value);
};

} // namespace torvane

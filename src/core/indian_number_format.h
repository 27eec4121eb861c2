#pragma once

#include <QString>

namespace torvane {

// Whole rupees in Indian digit grouping (1,00,000), halves rounded away from zero.
class IndianNumberFormat
{
public:
    static QString format(double value);
    static QString formatWithCurrency(double value); // "₹" + format, so "₹-1,234"

    // Groups a plain run of digits: the last three, then twos ("1234567" -> "12,34,567").
    static QString groupDigits(const QString &digits);
};

} // namespace torvane

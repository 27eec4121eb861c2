#pragma once

#include <QString>
#include <QVariant>

namespace torvane {

// Whole rupees in Indian digit grouping (1,00,000), halves rounded away from zero.
class IndianNumberFormat
{
public:
    static QString format(double value);
    static QString formatWithCurrency(double value); // "₹" + format, so "₹-1,234"

    // Rupees and paise in Indian grouping, rounded to paise halves away from zero:
    // "12,34,567.50", "0.50", "-2,500.00".
    static QString twoDecimals(double value);
    // The same for a value held as a number or as numeric text; anything else ("abc", absent,
    // not finite) reads as 0.
    static QString twoDecimalsOf(const QVariant &value);
    // The number a value holds, as twoDecimalsOf reads it.
    static double numberOf(const QVariant &value);

    // Indian grouping with at most two decimals, none for whole rupees, rounded to paise:
    // "1,23,456.5", "1,000", "1,234.57", "-250.5".
    static QString upToTwoDecimals(double value);

    // Whole rupees grouped in threes (150,000), as some printed tables show them.
    static QString groupedInThousands(double value);

    // Groups a plain run of digits: the last three, then twos ("1234567" -> "12,34,567").
    static QString groupDigits(const QString &digits);
};

} // namespace torvane

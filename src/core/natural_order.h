#pragma once

#include <QString>

namespace torvane {

// The orders voucher numbers are listed in, where "PUV_9" comes before "PUV_10".
class NaturalOrder
{
public:
    // Digit runs compare by value, the rest by code unit; a total order.
    static bool less(const QString &a, const QString &b);

    // A number by all its digits together: numbers with digits first, by the value of their
    // digits (compared as digit strings, so no length overflows), then by text; a total order.
    struct DigitsKey
    {
        bool noDigits = true;
        QString digits;
        QString text;

        bool operator<(const DigitsKey &other) const;
        bool operator==(const DigitsKey &other) const = default;
    };
    static DigitsKey digitsKey(const QString &number);
};

} // namespace torvane

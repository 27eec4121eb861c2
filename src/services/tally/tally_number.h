#pragma once

#include <QString>

#include <optional>

namespace torvane {

// How the Tally client reads the figures in a reply's texts.
class TallyNumber
{
public:
    // The whole text as a decimal number (sign, point and exponent allowed, white space around
    // it too); nothing when any of it is not part of the number.
    static std::optional<double> decimal(const QString &text);
    static double decimalOr(const QString &text, double fallback);
    // The number at the start of the text, whatever unit follows it: "2 Nos" and "500.00/Nos"
    // give 2 and 500; nothing when the text does not start with one.
    static std::optional<double> leading(const QString &text);
    // A whole number with an optional sign, white space around it allowed.
    static std::optional<int> whole(const QString &text);
};

} // namespace torvane

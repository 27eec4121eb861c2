#pragma once

#include <QString>

#include <cstdint>

namespace torvane {

// An amount of rupees in Indian English words, with lakh and crore and no "and" inside a
// number: 150000 gives "One Lakh Fifty Thousand Rupees Only", 1234.5 gives "One Thousand Two
// Hundred Thirty Four Rupees and Fifty Paise Only". The amount is rounded to paise first, so
// 0.995 reads "One Rupees Only"; under a rupee only the paise are named, and a negative amount
// reads "Minus ...".
class AmountInWords
{
public:
    static QString rupees(double amount);
    // The words of a whole number; empty for 0.
    static QString wholeNumber(std::int64_t number);
};

} // namespace torvane

#pragma once

#include <QString>

namespace torvane {

// The amount in words of the credit and debit note forms: Indian scales (crore, lakh,
// thousand), no "and" inside a number, "Rupees" always plural and a scale word that closes the
// number leaving two blanks before "Rupees", as the printed notes have always read.
//
//   NoteAmountInWords::convertNumberToWords(1000);  // "One Thousand  Rupees Only"
//   NoteAmountInWords::convertNumberToWords(12.5);  // "Twelve Rupees and Fifty Paise Only"
//
// A crore count above 999 is itself read with lakh and thousand ("One Thousand Crore ..."), a
// negative amount reads "Minus ...", and an amount that is not finite or too large to count in
// whole rupees has no words (the empty text).
class NoteAmountInWords
{
public:
    static QString convertNumberToWords(double amount);
    // The words of a whole number from 0 to 999; empty for 0 and outside that range.
    static QString convertHundreds(int number);
};

} // namespace torvane

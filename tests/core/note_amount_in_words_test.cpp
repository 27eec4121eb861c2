/*
 * Checks how an amount is spelled out in words with crore, lakh and thousand. convertNumberToWords
 * handles the sign, scales and paise of a full amount, and convertHundreds handles one group from
 * 0 to 999. The exact blanks are part of the expected text.
 */
#include "core/note_amount_in_words.h"

#include <gtest/gtest.h>

#include <limits>

namespace torvane {
namespace {

TEST(NoteAmountInWords, ReadsAmountsWithIndianScalesAndTheNotesBlanks)
{
    struct Case
    {
        double amount;
        const char *words;
    };
    // 12345678 splits into 1 crore (10^7), 23 lakh (10^5), 45 thousand and 678. When nothing
    // follows a scale word, two blanks stand before Rupees, as for 1000, but 2124 has one. "and"
    // appears just before the paise, and One Rupees has no singular form.
    const Case cases[] = {
        {0, "Zero Rupees Only"},
        {1, "One Rupees Only"},
        {12.5, "Twelve Rupees and Fifty Paise Only"},
        {115, "One Hundred Fifteen Rupees Only"},
        {120, "One Hundred Twenty Rupees Only"},
        {1000, "One Thousand  Rupees Only"},
        {100000, "One Lakh  Rupees Only"},
        {2124, "Two Thousand One Hundred Twenty Four Rupees Only"},
        {12345678,
            "One Crore Twenty Three Lakh Forty Five Thousand Six Hundred Seventy Eight "
            "Rupees Only"},
        {9990000000.0, "Nine Hundred Ninety Nine Crore  Rupees Only"},
        // Beyond 999 crore the crore count is read with the same scales.
        {10000000000.0, "One Thousand Crore  Rupees Only"},
        {123456700000000.0,
            "One Crore Twenty Three Lakh Forty Five Thousand Six Hundred "
            "Seventy Crore  Rupees Only"},
        {-50, "Minus Fifty Rupees Only"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NoteAmountInWords::convertNumberToWords(c.amount), QString::fromUtf8(c.words))
            << c.amount;
}

TEST(NoteAmountInWords, HasNoWordsForAmountsItCannotCount)
{
    // The result is an empty text and not an error. 1e300 is finite but far beyond a 64-bit
    // integer, so its size must be tested before any conversion to one.
    for (double amount :
        {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
            std::numeric_limits<double>::quiet_NaN(), 1e300})
        EXPECT_EQ(NoteAmountInWords::convertNumberToWords(amount), QString()) << amount;
}

TEST(NoteAmountInWords, HundredsCoverZeroToNineHundredNinetyNine)
{
    // Zero gives no words here, so the word Zero of a whole amount has to come from
    // convertNumberToWords. 1000 is outside the range and gives nothing, not a partial reading.
    EXPECT_EQ(NoteAmountInWords::convertHundreds(0), QString());
    EXPECT_EQ(NoteAmountInWords::convertHundreds(21), QStringLiteral("Twenty One"));
    EXPECT_EQ(NoteAmountInWords::convertHundreds(999), QStringLiteral("Nine Hundred Ninety Nine"));
    EXPECT_EQ(NoteAmountInWords::convertHundreds(1000), QString());
}

} // namespace
} // namespace torvane

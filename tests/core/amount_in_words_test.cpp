/*
 * Compares the spoken form of amounts with exact sentences, from paise alone up to a hundred
 * crore, with rounding, zero and a negative amount among them.
 */
#include "core/amount_in_words.h"

#include <gtest/gtest.h>

using torvane::AmountInWords;

TEST(AmountInWords, SaysRupeesAndPaiseInLakhsAndCrores)
{
    struct Case
    {
        double amount;
        const char *words;
    };
    // Rounding to paise comes before the split: 0.995 becomes 100 paise and so one rupee. Zero
    // rupees are named only when there are no paise either, hence "Fifty Paise Only" for 0.5. The
    // crore count is itself spelled out, so 1000000000 is a hundred crore.
    const Case cases[] = {
        {1, "One Rupees Only"},
        {21, "Twenty One Rupees Only"},
        {105, "One Hundred Five Rupees Only"},
        {10001, "Ten Thousand One Rupees Only"},
        {150000, "One Lakh Fifty Thousand Rupees Only"},
        {1005000, "Ten Lakh Five Thousand Rupees Only"},
        {1234.50, "One Thousand Two Hundred Thirty Four Rupees and Fifty Paise Only"},
        {2.07, "Two Rupees and Seven Paise Only"},
        {987654321,
            "Ninety Eight Crore Seventy Six Lakh Fifty Four Thousand Three Hundred Twenty One "
            "Rupees Only"},
        {1000000000, "One Hundred Crore Rupees Only"},
        {0, "Zero Rupees Only"},
        {0.5, "Fifty Paise Only"},
        {0.995, "One Rupees Only"},
        {19.999, "Twenty Rupees Only"},
        {-250, "Minus Two Hundred Fifty Rupees Only"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AmountInWords::rupees(c.amount), QString::fromUtf8(c.words)) << c.amount;
}

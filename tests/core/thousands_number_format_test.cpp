/*
 * Compares ThousandsNumberFormat output with expected texts, for plain numbers and for rupee
 * amounts, which are shown without decimals.
 */
#include "core/thousands_number_format.h"

#include <gtest/gtest.h>

using torvane::ThousandsNumberFormat;

TEST(ThousandsNumberFormat, GroupsThousandsWithTheDecimalsAsked)
{
    struct Case
    {
        double value;
        int decimals;
        const char *expected;
    };
    // Rounding comes before grouping, so 999.95 with one decimal turns into 1,000.0 and gains a
    // comma. The exact half 2.25 rounds up to 2.3, and -0.04 rounds to zero and loses its minus.
    const Case cases[] = {
        {999, 0, "999"},
        {1234.5, 1, "1,234.5"},
        {1234567.891, 2, "1,234,567.89"},
        {999.95, 1, "1,000.0"},
        {2.25, 1, "2.3"},
        {-1234.4, 0, "-1,234"},
        {-0.04, 1, "0.0"},
        {0, 2, "0.00"},
        {-120, 1, "-120.0"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ThousandsNumberFormat::format(c.value, c.decimals), QString::fromUtf8(c.expected))
            << c.value << " with " << c.decimals;
}

TEST(ThousandsNumberFormat, PutsTheRupeeSignBeforeTheMinus)
{
    EXPECT_EQ(ThousandsNumberFormat::rupees(-2500), QStringLiteral("₹-2,500"));
    EXPECT_EQ(ThousandsNumberFormat::rupees(1800.4), QStringLiteral("₹1,800"));
}

/*
 * Checks two short ways of writing amounts: lakh and crore units for figures, and K, M and B for
 * chart axes. They differ in how they treat negative amounts and a trailing ".0".
 */
#include "core/compact_amount_format.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

TEST(CompactAmountFormat, NamesThousandsLakhsAndCroresButNotNegativeAmounts)
{
    struct Case
    {
        double value;
        const char *text;
    };
    // The unit is chosen before rounding: 999.6 is below 1000 and shows as "1000", and 99999 is
    // below a lakh and shows as "100.0K".
    const Case cases[] {{999, "999"}, {999.6, "1000"}, {1000, "1.0K"}, {99999, "100.0K"},
        {1e5, "1.0L"}, {9999999, "100.0L"}, {1e7, "1.0Cr"}, {2.5e8, "25.0Cr"}, {-5000, "-5000"},
        {-0.4, "0"}, {0, "0"}};
    for (const Case &c : cases)
        EXPECT_EQ(CompactAmountFormat::format(c.value), QString::fromUtf8(c.text)) << c.value;
    EXPECT_EQ(CompactAmountFormat::rupees(150000), QStringLiteral("₹1.5L"));
    EXPECT_EQ(CompactAmountFormat::rupees(-5000), QStringLiteral("₹-5000"));
}

TEST(CompactAmountFormat, AxisRupeesUseTheShortEnglishUnits)
{
    // Here -2000 does get its unit, and a zero decimal is dropped, so 15000 is "15K".
    const struct Case
    {
        double value;
        const char *text;
    } cases[] {{950, "₹950"}, {1500, "₹1.5K"}, {15000, "₹15K"}, {1.2e6, "₹1.2M"}, {1.26e6, "₹1.3M"},
        {3e9, "₹3B"}, {-2000, "₹-2K"}, {0, "₹0"}};
    for (const Case &c : cases)
        EXPECT_EQ(CompactAmountFormat::axisRupees(c.value), QString::fromUtf8(c.text)) << c.value;
}

} // namespace
} // namespace torvane

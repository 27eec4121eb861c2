/*
 * Checks the rupee texts written without digit grouping, both with the minus after the rupee sign
 * and before it.
 */
#include "core/plain_rupee_format.h"

#include <gtest/gtest.h>

#include <limits>

namespace torvane {
namespace {

TEST(PlainRupeeFormat, WritesRupeesUngroupedWithHalvesAwayFromZero)
{
    struct Case
    {
        double value;
        const char *twoDecimals;
        const char *whole;
    };
    // The double nearest 2.675 lies just below it, yet the text must be ₹2.68. A negative amount
    // that rounds to zero loses its minus, so -0.4 gives ₹0 as a whole, and a NaN is written as
    // zero.
    const Case cases[] {{1250.5, "₹1250.50", "₹1251"}, {125000.4, "₹125000.40", "₹125000"},
        {-250, "₹-250.00", "₹-250"}, {2.675, "₹2.68", "₹3"}, {-0.4, "₹-0.40", "₹0"},
        {0, "₹0.00", "₹0"}, {1234567.891, "₹1234567.89", "₹1234568"},
        {std::numeric_limits<double>::quiet_NaN(), "₹0.00", "₹0"}};
    for (const Case &c : cases) {
        EXPECT_EQ(PlainRupeeFormat::twoDecimals(c.value), QString::fromUtf8(c.twoDecimals))
            << c.value;
        EXPECT_EQ(PlainRupeeFormat::whole(c.value), QString::fromUtf8(c.whole)) << c.value;
    }
}

TEST(PlainRupeeFormat, MinusFirstPutsTheSignBeforeTheRupee)
{
    struct Case
    {
        double value;
        const char *text;
    };
    const Case cases[] {{-12.5, "-₹12.50"}, {75, "₹75.00"}, {-0.001, "₹0.00"}, {2.675, "₹2.68"}};
    for (const Case &c : cases)
        EXPECT_EQ(PlainRupeeFormat::minusFirst(c.value), QString::fromUtf8(c.text)) << c.value;
    // The same kind of amount through twoDecimals keeps its minus behind the rupee sign.
    EXPECT_EQ(PlainRupeeFormat::twoDecimals(-12.5), QStringLiteral("₹-12.50"));
}

} // namespace
} // namespace torvane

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
    const Case cases[] {{999, "999"}, {999.6, "1000"}, {1000, "1.0K"}, {99999, "100.0K"},
        {1e5, "1.0L"}, {9999999, "100.0L"}, {1e7, "1.0Cr"}, {2.5e8, "25.0Cr"}, {-5000, "-5000"},
        {-0.4, "0"}, {0, "0"}};
    for (const Case &c : cases)
        EXPECT_EQ(CompactAmountFormat::format(c.value), QString::fromUtf8(c.text)) << c.value;
    EXPECT_EQ(CompactAmountFormat::rupees(150000), QStringLiteral("₹1.5L"));
    EXPECT_EQ(CompactAmountFormat::rupees(-5000), QStringLiteral("₹-5000"));
}

} // namespace
} // namespace torvane

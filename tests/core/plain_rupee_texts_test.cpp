#include "core/plain_rupee_format.h"
#include "core/plain_rupee_texts.h"

#include <gtest/gtest.h>

#include <limits>

namespace torvane {
namespace {

// Amounts in the order a table writes them: repeats, amounts that round alike, and amounts whose
// keys fall on one slot (5 and 69 rupees, -1 and 63, 0.05 and 0.69 rupees in paise).
const double kAmountsInTableOrder[] {5, 69, 5, 4.6, 69.4, -1, 63, -1, 1250.5, 1250.5, -0.4, 0, -0.0,
    0.05, 0.69, 0.05, 2.675, 2.675, 1e20, 1e20, std::numeric_limits<double>::quiet_NaN(),
    std::numeric_limits<double>::infinity(), 63};

TEST(PlainRupeeTexts, WriteWhatPlainRupeeFormatWritesForEveryAmountInTurn)
{
    PlainRupeeTexts texts;
    for (const double amount : kAmountsInTableOrder) {
        EXPECT_EQ(texts.whole(amount), PlainRupeeFormat::whole(amount)) << amount;
        EXPECT_EQ(texts.twoDecimals(amount), PlainRupeeFormat::twoDecimals(amount)) << amount;
    }
}

TEST(PlainRupeeTexts, AnAmountWrittenAgainSharesItsText)
{
    PlainRupeeTexts texts;
    const QString whole = texts.whole(1250.5);
    const QString twoDecimals = texts.twoDecimals(1250.5);
    EXPECT_EQ(texts.whole(1250.7).constData(), whole.constData());
    EXPECT_EQ(texts.twoDecimals(1250.5).constData(), twoDecimals.constData());
    // Another amount of the same slot takes it over and the first is written anew, alike.
    EXPECT_EQ(texts.whole(1251 + 64), QStringLiteral("₹1315"));
    EXPECT_EQ(texts.whole(1251), whole);
}

} // namespace
} // namespace torvane

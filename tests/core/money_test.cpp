/*
 * Checks an amount type that counts whole paise in a 64-bit integer. Amounts enter through
 * fromDouble, fromPaise or parse, are added and compared as integers, and leave as a double or as
 * text with two decimals. Rounding happens on the way in, so sums stay exact. Two limits are kept
 * apart: parse refuses what a money column cannot hold, while arithmetic fails just when the
 * integer would overflow.
 */
#include "core/money.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

using torvane::Money;

TEST(Money, RoundsTheDecimalValueHalfAwayFromZero)
{
    struct Case
    {
        double value;
        std::int64_t paise;
    };
    // The decimal as written is rounded, not the nearest double behind it. 1.005 times 100 is
    // 100.49999999999999 in doubles, which would round to 100, but 101 is expected. Halves go away
    // from zero on both sides: -0.125 is -12.5 paise and becomes -13.
    const Case cases[] = {
        {2.675, 268},
        {-0.125, -13},
        {1.005, 101},
        {0.004, 0},
        {-0.005, -1},
        {1500.5, 150050},
        {0.0, 0},
        {99999999.99, 9999999999},
        // Whole rupees on both sides of where they are taken as integers.
        {-50.0, -5000},
        {999999999999999.0, 99999999999999900},
        {1e15, 100000000000000000},
        // Whole paise on both sides of where they are taken without a text, and values whose
        // hundredfold is only nearly whole.
        {12.5, 1250},
        {-0.07, -7},
        {0.29, 29},
        {9999999999999.99, 999999999999999},
        {10000000000000.01, 1000000000000001},
        {1.15, 115},
        {-2.675, -268},
        {0.015, 2},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Money::fromDouble(c.value).paise(), c.paise) << c.value;
}

TEST(Money, SumsExactlyInPaise)
{
    // In doubles 0.1 + 0.2 is 0.30000000000000004 and differs from 0.3. In paise it is 10 + 20 =
    // 30.
    EXPECT_EQ(Money::fromDouble(0.1) + Money::fromDouble(0.2), Money::fromDouble(0.3));
    Money total;
    // A thousand additions of one paisa must give exactly 1000, with none of the drift that
    // repeated adding of 0.01 as a double builds up.
    for (int i = 0; i < 1000; ++i)
        total += Money::fromDouble(0.01);
    EXPECT_EQ(total, Money::fromPaise(1000));
    EXPECT_LT(Money::fromDouble(-1), Money());
    EXPECT_EQ((Money::fromPaise(5) - Money::fromPaise(12)).abs(), Money::fromPaise(7));
    EXPECT_DOUBLE_EQ(Money::fromPaise(268).toDouble(), 2.68);
}

// A failed comparison names the amounts, not their bytes.
TEST(Money, PrintsAsItsDecimalTextInTestMessages)
{
    EXPECT_EQ(::testing::PrintToString(Money::fromPaise(150050)), "1500.50");
    EXPECT_EQ(::testing::PrintToString(Money::fromPaise(-13)), "-0.13");
}

TEST(Money, ParsesPlainDecimalsAndRefusesEverythingElse)
{
    struct Case
    {
        const char *text;
        std::optional<std::int64_t> paise;
    };
    // Blanks around the number, a leading sign and a point without digits on one side are
    // accepted, and halves round as in fromDouble. Grouping commas, a currency sign and exponents
    // are refused, not skipped. Leading zeros do not count towards the size limit, so the long
    // text still reads as 12.34.
    const Case cases[] = {
        {"1500.50", 150050},
        {" 42 ", 4200},
        {"-0.125", -13},
        {"+3", 300},
        {".5", 50},
        {"7.", 700},
        {"1,500.50", std::nullopt},
        {"₹100", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"1.2.3", std::nullopt},
        {"abc", std::nullopt},
        {"1e3", std::nullopt},
        {"99999999999999999999", std::nullopt},
        // Other digits, spaces of other scripts and texts longer than most.
        {"١٢", std::nullopt},
        {"\u00a012.5\u00a0", 1250},
        {"000000000000000000000000000000000000000000000000000000000000000000000012.34", 1234},
    };
    for (const Case &c : cases) {
        const auto parsed = Money::parse(QString::fromUtf8(c.text));
        if (c.paise) {
            // The assertion ends the test here on failure, because the next line dereferences the
            // optional, which is undefined when it is empty.
            ASSERT_TRUE(parsed.has_value()) << c.text;
            EXPECT_EQ(parsed->paise(), *c.paise) << c.text;
        } else {
            EXPECT_FALSE(parsed.has_value()) << c.text;
        }
    }
}

TEST(Money, WritesTwoDecimals)
{
    // The sign needs care below one rupee: -13 / 100 is 0 in integers, so a minus taken from the
    // rupee part would be lost. 7 paise need the padding zero to read 0.07 and not 0.7.
    EXPECT_EQ(Money::fromPaise(150050).toString(), QStringLiteral("1500.50"));
    EXPECT_EQ(Money::fromPaise(-13).toString(), QStringLiteral("-0.13"));
    EXPECT_EQ(Money::fromPaise(7).toString(), QStringLiteral("0.07"));
}

TEST(Money, RefusesValuesThatAreNotAmounts)
{
    // NaN and infinity have no integer value, and 1e30 rupees are 1e32 paise, far above the 64-bit
    // limit of about 9.22e18. Converting such doubles to an integer is undefined in C++, so they
    // must be caught first.
    EXPECT_THROW(Money::fromDouble(std::nan("")), std::invalid_argument);
    EXPECT_THROW(Money::fromDouble(std::numeric_limits<double>::infinity()), std::invalid_argument);
    EXPECT_THROW(Money::fromDouble(1e30), std::invalid_argument);
}

TEST(Money, RefusesAmountsBeyondAMoneyColumnAndSumsThatOverflow)
{
    struct Case
    {
        const char *text;
        std::optional<std::int64_t> paise;
    };
    // The limit is applied to the rounded amount, just below 10^13 rupees on either side of zero.
    // 92233720368547758.07 would be exactly the largest 64-bit count of paise and is still
    // refused, because the column limit is far lower.
    const Case cases[] = {
        {"9999999999999.99", 999'999'999'999'999},
        {"-9999999999999.99", -999'999'999'999'999},
        {"9999999999999.995", std::nullopt}, // rounds to 10^13
        {"10000000000000", std::nullopt},
        {"92233720368547759", std::nullopt},
        {"92233720368547758.07", std::nullopt},
    };
    for (const Case &c : cases) {
        const auto parsed = Money::parse(QString::fromUtf8(c.text));
        EXPECT_EQ(parsed.has_value(), c.paise.has_value()) << c.text;
        if (parsed && c.paise) {
            EXPECT_EQ(parsed->paise(), *c.paise) << c.text;
        }
    }
    // 5e16 rupees are 5e18 paise: too many for the column, which fromDouble lets pass and
    // fitsColumn reports, yet within 64 bits. Twice that, 1e19, is beyond the maximum of about
    // 9.22e18, and the negative sum falls below the minimum likewise.
    const Money big = Money::fromDouble(5e16);
    EXPECT_FALSE(big.fitsColumn());
    EXPECT_THROW(big + big, std::overflow_error);
    EXPECT_THROW(-big - big, std::overflow_error);
    Money sum = big;
    // A failed addition must leave the left side as it was, so the overflow has to be found before
    // the sum is stored.
    EXPECT_THROW(sum += big, std::overflow_error);
    EXPECT_EQ(sum, big);
    // The smallest 64-bit value is -2^63, and its positive counterpart is one more than the type
    // can hold.
    EXPECT_THROW(
        Money::fromPaise(std::numeric_limits<std::int64_t>::min()).abs(), std::overflow_error);
}

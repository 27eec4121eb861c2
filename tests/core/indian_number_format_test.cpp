/*
 * Checks how amounts are grouped and rounded in each number form: whole rupees, two fixed
 * decimals, up to two decimals, and groups of three. Most expect the Indian grouping, with three
 * digits at the end and pairs before them.
 */
#include "core/indian_number_format.h"

#include <gtest/gtest.h>

#include <limits>

using torvane::IndianNumberFormat;

TEST(IndianNumberFormat, FormatsWholeRupeesInIndianGrouping)
{
    struct Case
    {
        double value;
        const char *expected;
    };
    // Rounding comes before grouping, with halves going away from zero, so 99999.5 gains a digit
    // and a second comma. -0.3 keeps its minus though it rounds to zero, while -0.0 shows none.
    const Case cases[] = {
        {999, "999"},
        {1000, "1,000"},
        {100000, "1,00,000"},
        {7654321.5, "76,54,322"},
        {0.4, "0"},
        {0.5, "1"},
        {-0.3, "-0"},
        {-1500.5, "-1,501"},
        {99999.5, "1,00,000"},
        {0.0, "0"},
        {-0.0, "0"},
        {123456789012.0, "1,23,45,67,89,012"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IndianNumberFormat::format(c.value), QString::fromUtf8(c.expected)) << c.value;
}

TEST(IndianNumberFormat, PutsTheRupeeSignBeforeTheMinus)
{
    EXPECT_EQ(IndianNumberFormat::formatWithCurrency(1234), QStringLiteral("₹1,234"));
    EXPECT_EQ(IndianNumberFormat::formatWithCurrency(-1234), QStringLiteral("₹-1,234"));
    EXPECT_EQ(IndianNumberFormat::formatWithCurrency(0), QStringLiteral("₹0"));
}

TEST(IndianNumberFormat, WritesRupeesAndPaiseWithALeadingZero)
{
    struct Case
    {
        QVariant value;
        const char *expected;
    };
    // Text is trimmed and read as a number; other text, an empty variant, a bool and infinity all
    // give "0.00". As a double 2.675 lies slightly below its written value, yet "2.68" is
    // expected, so rounding the exact binary value would fail. Unlike whole rupees, -0.004 loses
    // its minus.
    const Case cases[] = {
        {1234567.5, "12,34,567.50"},
        {1000, "1,000.00"},
        {-2500, "-2,500.00"},
        {0.5, "0.50"},
        {0, "0.00"},
        {QString("abc"), "0.00"},
        {QVariant(), "0.00"},
        {99999.999, "1,00,000.00"},
        {2.675, "2.68"},
        {-0.004, "0.00"},
        {QString(" 99.9 "), "99.90"},
        {true, "0.00"},
        {std::numeric_limits<double>::infinity(), "0.00"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IndianNumberFormat::twoDecimalsOf(c.value), QString::fromUtf8(c.expected))
            << c.value.toString().toStdString();
}

TEST(IndianNumberFormat, GroupsWholeRupeesInThreesForTablesThatAskForIt)
{
    EXPECT_EQ(IndianNumberFormat::groupedInThousands(150000), QStringLiteral("150,000"));
    // Rounds up to 1000 first and so needs a comma.
    EXPECT_EQ(IndianNumberFormat::groupedInThousands(999.5), QStringLiteral("1,000"));
    EXPECT_EQ(IndianNumberFormat::groupedInThousands(0), QStringLiteral("0"));
}

TEST(IndianNumberFormat, UpToTwoDecimalsDropsTrailingZerosAndKeepsTheSignInFront)
{
    struct Case
    {
        double value;
        const char *text;
    };
    // With no decimals left the point goes too, as in "1,000", but the zero inside 0.05 stays.
    const Case cases[]
        = {{123456.5, "1,23,456.5"}, {1000, "1,000"}, {1234.567, "1,234.57"}, {-250.5, "-250.5"},
            {-1500, "-1,500"}, {0, "0"}, {0.05, "0.05"}, {1234567.1, "12,34,567.1"}};
    for (const Case &c : cases)
        EXPECT_EQ(torvane::IndianNumberFormat::upToTwoDecimals(c.value), c.text) << c.value;
}

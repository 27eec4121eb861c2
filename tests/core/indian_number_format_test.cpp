#include "core/indian_number_format.h"

#include <gtest/gtest.h>

using torvane::IndianNumberFormat;

TEST(IndianNumberFormat, FormatsWholeRupeesInIndianGrouping)
{
    struct Case
    {
        double value;
        const char *expected;
    };
    const Case cases[] = {
        {999, "999"},           {1000, "1,000"},
        {100000, "1,00,000"},   {7654321.5, "76,54,322"},
        {0.4, "0"},             {0.5, "1"},
        {-0.3, "-0"},           {-1500.5, "-1,501"},
        {99999.5, "1,00,000"},  {0.0, "0"},
        {-0.0, "0"},            {123456789012.0, "1,23,45,67,89,012"},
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

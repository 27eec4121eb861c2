#include "core/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

using torvane::NumberText;

TEST(NumberText, ReadsDecimalNumbersAndCountsAnythingElseAsZero)
{
    struct Case
    {
        const char *text;
        double value;
        bool isNumber;
    };
    const Case cases[] = {
        {"12", 12, true},
        {" 2.5 ", 2.5, true},
        {"-4", -4, true},
        {"+3", 3, true},
        {".5", 0.5, true},
        {"7.", 7, true},
        {"1e3", 1000, true},
        {"2.5E-1", 0.25, true},
        {"", 0, false},
        {"abc", 0, false},
        {"1,000", 0, false},
        {"12abc", 0, false},
        {"1e400", 0, false},
        {"inf", 0, false},
        {"nan", 0, false},
        {"0x10", 0, false},
        {"-", 0, false},
        {"1.2.3", 0, false},
    };
    for (const Case &c : cases) {
        EXPECT_DOUBLE_EQ(NumberText::read(c.text), c.value) << c.text;
        EXPECT_EQ(NumberText::isNumber(c.text), c.isNumber) << c.text;
    }
}

TEST(NumberText, ReadsPlainDecimalsToTheNearestDouble)
{
    // Up to 15 digits and beyond, with their point anywhere.
    const char *const texts[] = {"0.1", "0.3", "12.5", "-2.675", "3.14159265358979",
        "314159265358979.3", "999999999999999", "9999999999999999", "0.000000000000001",
        "0.0000000000000001", "1234567.891", "\t0.7\n"};
    for (const char *text : texts)
        EXPECT_EQ(NumberText::read(text), std::strtod(text, nullptr)) << text;
    EXPECT_TRUE(std::signbit(NumberText::read("-0.0")));
}

TEST(NumberText, WritesTheShortFormAndTwoDecimals)
{
    struct Case
    {
        double value;
        const char *shortForm;
        const char *rupees;
    };
    const Case cases[] = {
        {0, "0.0", "₹0.00"},
        {9, "9.0", "₹9.00"},
        {2.5, "2.5", "₹2.50"},
        {0.1 + 0.2, "0.30000000000000004", "₹0.30"},
        {-50, "-50.0", "₹-50.00"},
        {1234.5, "1234.5", "₹1234.50"},
        {2.675, "2.675", "₹2.68"},
        {125000.5, "125000.5", "₹125000.50"},
        {99999999999999.0, "99999999999999.0", "₹99999999999999.00"},
        {1e15, "1000000000000000.0", "₹1000000000000000.00"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(NumberText::shortForm(c.value), c.shortForm) << c.value;
        EXPECT_EQ(NumberText::rupees(c.value), c.rupees) << c.value;
    }
}

TEST(NumberText, CalculatesAQuantityExpressionWithOneOperator)
{
    struct Case
    {
        const char *typed;
        double result;
    };
    const Case cases[] = {
        {"10 + 5", 15},
        {"20*2", 40},
        {"7.5/2", 3.75},
        {"-4+10", 6},
        {"1+2+3", 0},
        {"2*3+4", 4},
        {"2*-3", -3},
        {"10/0", 0},
        {"abc", 0},
        {"1e3", 1000},
        {"5-10", -5},
        {"", 0},
        {"1e308*1e308", 0},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(NumberText::calculateExpression(c.typed), c.result) << c.typed;
}

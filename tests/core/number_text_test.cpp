/*
 * Checks the reading of typed numbers and the many ways a figure is written on screens. Texts go
 * through read, isNumber and calculateExpression, and doubles go through writers that differ in
 * grouping, decimals, place of the minus and treatment of values that round to zero. Tables put
 * the writers side by side because their small differences are intended to stay. SharedRupees is
 * the one part with state: it keeps texts already written and must agree with the plain functions.
 */
#include "core/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

using torvane::NumberText;

TEST(NumberText, ReadsDecimalNumbersAndCountsAnythingElseAsZero)
{
    struct Case
    {
        const char *text;
        double value;
        bool isNumber;
    };
    // read gives 0 both for a real zero and for an unreadable text, so isNumber is what tells them
    // apart. inf, nan and 0x10 are forms that strtod accepts and are refused here, as is 1e400,
    // which is too large for a double.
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
    // strtod serves as the reference. EXPECT_EQ demands the identical double, where
    // EXPECT_DOUBLE_EQ would let a result a few last places off go by.
    for (const char *text : texts)
        EXPECT_EQ(NumberText::read(text), std::strtod(text, nullptr)) << text;
    // -0.0 == 0.0 is true, so just the sign bit can show that the minus was kept.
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
    // The short form keeps as many digits as the double needs, seventeen for 0.1 + 0.2, and has at
    // least one decimal. The rupee form rounds the decimal value, so 2.675 becomes 2.68, and it
    // puts no grouping commas in.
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
    // One operator is supported. With more signs the figures match a split at the plus or minus in
    // which a side that is not a number counts as 0: "2*3+4" gives 0 + 4 and "2*-3" gives 0 - 3.
    // Division by zero and an overflowing product give 0, not infinity.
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

// One figure through every form, as the screens beside each other show it.
TEST(NumberText, WritesOneFigureInEachFormTheScreensShow)
{
    struct Case
    {
        const char *form;
        // A plain function pointer, which a lambda without captures also converts to.
        QString (*write)(double);
        const char *positive; // 1234567.891
        const char *negative; // -1234.5
    };
    // The two thousands writers are wrapped in lambdas because they take a number of decimals as
    // well, and a function pointer carries no default argument. The negative figure shows where
    // writers part: compact leaves -1234.5 unscaled as -1235, while axisRupees shortens it to
    // -1.2K.
    const Case cases[] = {
        {"indian", &NumberText::indian, "12,34,568", "-1,235"},
        {"indianRupees", &NumberText::indianRupees, "₹12,34,568", "₹-1,235"},
        {"indianTwoDecimals", &NumberText::indianTwoDecimals, "12,34,567.89", "-1,234.50"},
        {"indianRupeesTwoDecimals", &NumberText::indianRupeesTwoDecimals, "₹12,34,567.89",
            "₹-1,234.50"},
        {"indianUpToTwoDecimals", &NumberText::indianUpToTwoDecimals, "12,34,567.89", "-1,234.5"},
        {"thousands", [](double v) { return NumberText::thousands(v); }, "1,234,568", "-1,235"},
        {"thousandsRupees", [](double v) { return NumberText::thousandsRupees(v, 2); },
            "₹1,234,567.89", "₹-1,234.50"},
        {"twoDecimals", &NumberText::twoDecimals, "1234567.89", "-1234.50"},
        {"rupees", &NumberText::rupees, "₹1234567.89", "₹-1234.50"},
        {"rupeesMinusFirst", &NumberText::rupeesMinusFirst, "₹1234567.89", "-₹1234.50"},
        {"wholeRupees", &NumberText::wholeRupees, "₹1234568", "₹-1235"},
        {"compact", &NumberText::compact, "12.3L", "-1235"},
        {"compactRupees", &NumberText::compactRupees, "₹12.3L", "₹-1235"},
        {"axisRupees", &NumberText::axisRupees, "₹1.2M", "₹-1.2K"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.write(1234567.891), QString::fromUtf8(c.positive)) << c.form;
        EXPECT_EQ(c.write(-1234.5), QString::fromUtf8(c.negative)) << c.form;
    }
}

TEST(NumberTextIndian, FormatsWholeRupeesInIndianGrouping)
{
    struct Case
    {
        double value;
        const char *expected;
    };
    // The last three digits form one group and those before go in pairs: 7654321.5 rounds to
    // 7654322 and reads 76,54,322. Rounding comes before grouping, since 99999.5 gains a digit and
    // needs another comma. A small negative such as -0.3 keeps its minus as "-0", but -0.0 does
    // not.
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
        EXPECT_EQ(NumberText::indian(c.value), QString::fromUtf8(c.expected)) << c.value;
}

TEST(NumberTextIndian, PutsTheRupeeSignBeforeTheMinus)
{
    EXPECT_EQ(NumberText::indianRupees(1234), QStringLiteral("₹1,234"));
    EXPECT_EQ(NumberText::indianRupees(-1234), QStringLiteral("₹-1,234"));
    EXPECT_EQ(NumberText::indianRupees(0), QStringLiteral("₹0"));
}

TEST(NumberTextIndian, WritesRupeesAndPaiseWithALeadingZero)
{
    struct Case
    {
        QVariant value;
        const char *expected;
    };
    // Numbers and numeric texts are written, while an unreadable text, a null, a boolean and
    // infinity all give 0.00. true is therefore not taken as 1. In contrast to the whole-rupee
    // form, -0.004 loses its minus when it rounds to zero.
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
        EXPECT_EQ(NumberText::indianTwoDecimalsOf(c.value), QString::fromUtf8(c.expected))
            << c.value.toString().toStdString();
}

TEST(NumberTextIndian, GroupsWholeRupeesInThreesForTablesThatAskForIt)
{
    EXPECT_EQ(NumberText::thousands(150000), QStringLiteral("150,000"));
    // 999.5 is rounded first and grouped afterwards, otherwise the comma would be missing.
    EXPECT_EQ(NumberText::thousands(999.5), QStringLiteral("1,000"));
    EXPECT_EQ(NumberText::thousands(0), QStringLiteral("0"));
}

TEST(NumberTextIndian, UpToTwoDecimalsDropsTrailingZerosAndKeepsTheSignInFront)
{
    struct Case
    {
        double value;
        const char *text;
    };
    // The value is rounded to two decimals and then loses its trailing zeros, along with the point
    // if nothing is left behind it. Zeros before the point must stay, as in 1,000, and so must the
    // inner zero of 0.05.
    const Case cases[]
        = {{123456.5, "1,23,456.5"}, {1000, "1,000"}, {1234.567, "1,234.57"}, {-250.5, "-250.5"},
            {-1500, "-1,500"}, {0, "0"}, {0.05, "0.05"}, {1234567.1, "12,34,567.1"}};
    for (const Case &c : cases)
        EXPECT_EQ(NumberText::indianUpToTwoDecimals(c.value), c.text) << c.value;
}

TEST(NumberTextPlainRupees, WritesRupeesUngroupedWithHalvesAwayFromZero)
{
    struct Case
    {
        double value;
        const char *twoDecimals;
        const char *whole;
    };
    // Each form decides about the minus after its own rounding: -0.4 is ₹-0.40 with two decimals
    // but ₹0 as a whole amount. NaN is written as zero.
    const Case cases[] {{1250.5, "₹1250.50", "₹1251"}, {125000.4, "₹125000.40", "₹125000"},
        {-250, "₹-250.00", "₹-250"}, {2.675, "₹2.68", "₹3"}, {-0.4, "₹-0.40", "₹0"},
        {0, "₹0.00", "₹0"}, {1234567.891, "₹1234567.89", "₹1234568"},
        {std::numeric_limits<double>::quiet_NaN(), "₹0.00", "₹0"}};
    for (const Case &c : cases) {
        EXPECT_EQ(NumberText::rupees(c.value), QString::fromUtf8(c.twoDecimals)) << c.value;
        EXPECT_EQ(NumberText::wholeRupees(c.value), QString::fromUtf8(c.whole)) << c.value;
    }
}

// Ratios and quantities keep the double's own rounding; rupees of forecasts round the decimal.
TEST(NumberTextPlainRupees, HeldDecimalsRoundTheDoubleAndFixedRupeesTheDecimal)
{
    struct Case
    {
        double value;
        const char *held;
        const char *fixedRupees;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // heldDecimals rounds the stored double: 1.005 lies slightly below its decimal text and gives
    // 1.00, while 0.125 is stored exactly and its half goes up to 0.13. It also keeps the minus of
    // -0.001, which fixedRupees drops at zero. Both let nan and inf show, where rupees writes zero
    // for nan.
    const Case cases[] {{0, "0.00", "₹0"}, {1.005, "1.00", "₹1"}, {0.125, "0.13", "₹0"},
        {-0.001, "-0.00", "₹0"}, {-0.4, "-0.40", "₹0"}, {-2.5, "-2.50", "₹-3"},
        {1234.4999999999998, "1234.50", "₹1235"}, {1234567.891, "1234567.89", "₹1234568"},
        {1e17, "100000000000000000.00", "₹100000000000000000"}, {nan, "nan", "₹nan"},
        {-inf, "-inf", "₹-inf"}};
    for (const Case &c : cases) {
        EXPECT_EQ(NumberText::heldDecimals(c.value, 2), QString::fromUtf8(c.held)) << c.value;
        EXPECT_EQ(NumberText::fixedRupees(c.value), QString::fromUtf8(c.fixedRupees)) << c.value;
    }
    // The same value gives ₹1235 from fixedRupees in the table above, so the two whole-rupee
    // writers cannot be exchanged for each other.
    EXPECT_EQ(NumberText::wholeRupees(1234.4999999999998), QStringLiteral("₹1234"));
    EXPECT_EQ(NumberText::fixedRupees(2.25, 1), QStringLiteral("₹2.3"));
}

TEST(NumberTextPlainRupees, MinusFirstPutsTheSignBeforeTheRupee)
{
    struct Case
    {
        double value;
        const char *text;
    };
    // The minus goes in front of the rupee sign, and just when something is left after rounding:
    // -0.001 is written ₹0.00.
    const Case cases[] {{-12.5, "-₹12.50"}, {75, "₹75.00"}, {-0.001, "₹0.00"}, {2.675, "₹2.68"}};
    for (const Case &c : cases)
        EXPECT_EQ(NumberText::rupeesMinusFirst(c.value), QString::fromUtf8(c.text)) << c.value;
    EXPECT_EQ(NumberText::rupees(-12.5), QStringLiteral("₹-12.50"));
}

// Amounts in the order a table writes them: repeats, amounts that round alike, and amounts whose
// keys fall on one slot (5 and 69 rupees, -1 and 63, 0.05 and 0.69 rupees in paise).
const double kAmountsInTableOrder[] {5, 69, 5, 4.6, 69.4, -1, 63, -1, 1250.5, 1250.5, -0.4, 0, -0.0,
    0.05, 0.69, 0.05, 2.675, 2.675, 1e20, 1e20, std::numeric_limits<double>::quiet_NaN(),
    std::numeric_limits<double>::infinity(), 63};

TEST(NumberTextSharedRupees, WriteWhatRupeesWritesForEveryAmountInTurn)
{
    // One object serves the whole list, so texts kept from earlier amounts are in place when later
    // ones arrive. With a new object for each amount, a text handed out for the wrong amount could
    // not show up.
    NumberText::SharedRupees texts;
    for (const double amount : kAmountsInTableOrder) {
        EXPECT_EQ(texts.wholeRupees(amount), NumberText::wholeRupees(amount)) << amount;
        EXPECT_EQ(texts.rupees(amount), NumberText::rupees(amount)) << amount;
    }
}

TEST(NumberTextSharedRupees, AnAmountWrittenAgainSharesItsText)
{
    NumberText::SharedRupees texts;
    const QString whole = texts.wholeRupees(1250.5);
    const QString twoDecimals = texts.rupees(1250.5);
    // Equal constData pointers mean that both strings share one buffer, which equal text alone
    // would not prove. 1250.5 and 1250.7 both round to 1251, so the rounded amount is what is
    // looked up, not the double.
    EXPECT_EQ(texts.wholeRupees(1250.7).constData(), whole.constData());
    EXPECT_EQ(texts.rupees(1250.5).constData(), twoDecimals.constData());
    // Another amount of the same slot takes it over and the first is written anew, alike.
    EXPECT_EQ(texts.wholeRupees(1251 + 64), QStringLiteral("₹1315"));
    // 1251 and 1315 are 64 apart and fall on one slot, so the text is written again and compared
    // by content. The copy in whole stays valid meanwhile, because a QString holds its own share
    // of the data.
    EXPECT_EQ(texts.wholeRupees(1251), whole);
}

TEST(NumberTextThousands, GroupsThousandsWithTheDecimalsAsked)
{
    struct Case
    {
        double value;
        int decimals;
        const char *expected;
    };
    // Rounding to the decimals asked comes first: 999.95 with one decimal becomes 1000.0 and then
    // gets its comma. -0.04 rounds to zero and loses its minus, and the decimals are padded, as in
    // 0.00.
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
        EXPECT_EQ(NumberText::thousands(c.value, c.decimals), QString::fromUtf8(c.expected))
            << c.value << " with " << c.decimals;
}

TEST(NumberTextThousands, PutsTheRupeeSignBeforeTheMinus)
{
    // Without a second argument no decimals are written, so 1800.4 becomes 1,800.
    EXPECT_EQ(NumberText::thousandsRupees(-2500), QStringLiteral("₹-2,500"));
    EXPECT_EQ(NumberText::thousandsRupees(1800.4), QStringLiteral("₹1,800"));
}

TEST(NumberTextCompact, NamesThousandsLakhsAndCroresButNotNegativeAmounts)
{
    struct Case
    {
        double value;
        const char *text;
    };
    // The unit is chosen from the value before rounding. 999.6 is below 1000 and is written
    // "1000", and 99999 is still counted in thousands, 99.999, which rounds to 100.0K and not to
    // 1.0L. Negative amounts get no unit.
    const Case cases[] {{999, "999"}, {999.6, "1000"}, {1000, "1.0K"}, {99999, "100.0K"},
        {1e5, "1.0L"}, {9999999, "100.0L"}, {1e7, "1.0Cr"}, {2.5e8, "25.0Cr"}, {-5000, "-5000"},
        {-0.4, "0"}, {0, "0"}};
    for (const Case &c : cases)
        EXPECT_EQ(NumberText::compact(c.value), QString::fromUtf8(c.text)) << c.value;
    EXPECT_EQ(NumberText::compactRupees(150000), QStringLiteral("₹1.5L"));
    EXPECT_EQ(NumberText::compactRupees(-5000), QStringLiteral("₹-5000"));
}

TEST(NumberTextCompact, AxisRupeesUseTheShortEnglishUnits)
{
    // A decimal that would be zero is dropped, so 15000 gives 15K while 1500 gives 1.5K, and
    // 1.26e6 rounds to 1.3M. Negative values are shortened too, unlike in compact: -2000 becomes
    // ₹-2K.
    const struct Case
    {
        double value;
        const char *text;
    } cases[] {{950, "₹950"}, {1500, "₹1.5K"}, {15000, "₹15K"}, {1.2e6, "₹1.2M"}, {1.26e6, "₹1.3M"},
        {3e9, "₹3B"}, {-2000, "₹-2K"}, {0, "₹0"}};
    for (const Case &c : cases)
        EXPECT_EQ(NumberText::axisRupees(c.value), QString::fromUtf8(c.text)) << c.value;
}

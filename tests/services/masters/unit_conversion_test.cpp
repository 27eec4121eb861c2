/*
 * Runs tables of inputs through static helpers that judge a conversion factor, convert between two
 * units, check typed factor text and write a factor back as text. No test sets anything up or
 * leaves anything behind, so they can run in any order.
 */
#include "services/masters/unit_conversion.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

// The gram rows put the reference at 1000: 15 percent either way gives 850 to 1150, and both ends
// are accepted.
TEST(UnitConversion, KeepsFactorsWithinFifteenPercentOfTheReference)
{
    struct Case
    {
        const char *type;
        const char *symbol;
        double factor;
        bool compatible;
    } cases[] = {
        {"weight", "g", 850, true}, {"weight", "g", 1150, true}, {"weight", "g", 849.9, false},
        {"weight", "g", 1150.01, false},
        {"weight", "G", 1000, true}, // symbols are looked up lower-cased
        {"area", "acre", 0.000247105, true},
        {"packaging", "bag", 0.5, true}, // outside the list: any positive factor
        {"packaging", "bag", 0, false}, {"Standard", "kg", 1, false}, // not one of the six types
    };
    for (const Case &c : cases)
        EXPECT_EQ(UnitConversion::isCompatible(c.type, c.symbol, c.factor), c.compatible)
            << c.type << " " << c.symbol << " " << c.factor;
}

// The result is how many target units one source unit makes: a dozen is 12/144 of a gross, 0.0833,
// shown as 0.08. The last two rows give 1, the answer when the type has no conversion for the
// pair.
TEST(UnitConversion, ConvertsInTheDirectionEachTypeCounts)
{
    struct Case
    {
        const char *from;
        const char *to;
        const char *type;
        const char *shown;
    } cases[] = {
        {"dozen", "gross", "count", "0.08"},
        {"dozen", "pcs", "count", "12.00"},
        {"kg", "g", "weight", "1000.00"},
        {"KG", "lb", "weight", "2.20"},
        {"carton", "box", "packaging", "12.00"},
        {"bag", "pcs", "count", "1.00"},
        {"kg", "g", "Standard", "1.00"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(QString::number(UnitConversion::convert(c.from, c.to, c.type), 'f', 2), c.shown)
            << c.from << " -> " << c.to;
}

TEST(UnitConversion, ChecksTheTypedFactorAndReadsAnEmptyOneAsOne)
{
    // "inf" can be read as a number, so being positive is not enough: the factor must be finite
    // too.
    for (const char *bad : {"0", "-2", "abc", "inf"})
        EXPECT_EQ(UnitConversion::factorError(bad), "Enter a valid positive number") << bad;
    EXPECT_EQ(UnitConversion::factorError("  "), "");
    EXPECT_EQ(UnitConversion::factorError(" 2.5 "), "");
    EXPECT_DOUBLE_EQ(UnitConversion::factorValue(""), 1.0);
    EXPECT_DOUBLE_EQ(UnitConversion::factorValue("12"), 12.0);
}

TEST(UnitConversion, WritesFactorsInTheirShortestFormWithADecimal)
{
    // A whole number still gets its decimal, so 1000 becomes "1000.0".
    EXPECT_EQ(UnitConversion::shortestText(1000), "1000.0");
    EXPECT_EQ(UnitConversion::shortestText(2.20462), "2.20462");
    EXPECT_EQ(UnitConversion::shortestText(0.000247105), "0.000247105");
    EXPECT_EQ(
        UnitConversion::referenceSymbols("volume"), QStringList({"l", "ml", "gal", "qt", "cup"}));
}

} // namespace
} // namespace torvane

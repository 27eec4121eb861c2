/*
 * Checks two ways of reading a number from text: decimal wants the whole text to be a number,
 * blanks around it aside, while leading also accepts figures followed by a unit.
 */
#include "services/tally/tally_number.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

TEST(TallyNumber, ReadsOnlyFiniteDecimalsAndLeadingFiguresBeforeAUnit)
{
    struct Case
    {
        const char *text;
        std::optional<double> decimal;
        std::optional<double> leading;
    };
    // A double ends near 1.8e308, so 1e400 overflows and gives no value instead of infinity.
    const Case cases[] {
        {" 12.50 ", 12.5, 12.5},
        {"+3", 3.0, 3.0},
        {"-1.5e3", -1500.0, -1500.0},
        {".25", 0.25, 0.25},
        {"2 Nos", std::nullopt, 2.0},
        {"500.00/Nos", std::nullopt, 500.0},
        {"", std::nullopt, std::nullopt},
        {"+-1", std::nullopt, std::nullopt},
        {"1e400", std::nullopt, std::nullopt},
        {"inf", std::nullopt, std::nullopt},
        {"nan", std::nullopt, std::nullopt},
        {"१२", std::nullopt, std::nullopt},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(TallyNumber::decimal(text), c.decimal) << c.text;
        EXPECT_EQ(TallyNumber::leading(text), c.leading) << c.text;
    }
}

} // namespace
} // namespace torvane

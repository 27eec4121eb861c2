#include "core/natural_order.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

TEST(NaturalOrder, DigitRunsCompareByValueAndAllDigitsByTheirValueTogether)
{
    struct Case
    {
        const char *first;
        const char *second;
        bool byRuns; // NaturalOrder::less(first, second)
        bool byDigits; // digitsKey(first) < digitsKey(second)
    };
    const Case cases[] = {
        {"PUV_9", "PUV_10", true, true},
        {"PUV_10", "PUV_9", false, false},
        {"A1B2", "A12", true, false}, // runs 1 < 12; digits 12 = 12, then "A12" < "A1B2"
        {"A01", "A1", true, true}, // equal values: the texts decide
        {"PUV_A", "PUV_1", false, false}, // a number with digits comes first
        {"B", "A", false, false},
        {"7", "7", false, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(NaturalOrder::less(c.first, c.second), c.byRuns) << c.first << " " << c.second;
        EXPECT_EQ(NaturalOrder::digitsKey(c.first) < NaturalOrder::digitsKey(c.second), c.byDigits)
            << c.first << " " << c.second;
    }
}

} // namespace
} // namespace torvane

/*
 * Checks that TextScale::clamp limits a factor to the range 0.8 to 1.2, so 1.5 gives 1.2, while
 * 0.0 gives 1.0 and not the lower limit.
 */
#include "ui/foundation/text_scale.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

TEST(TextScale, ClampsTheDesktopFactorToPointEightToOnePointTwo)
{
    struct Case
    {
        double factor;
        double shown;
    } cases[] = {{1.5, 1.2}, {0.5, 0.8}, {1.0, 1.0}, {1.1, 1.1}, {0.0, 1.0}};
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(TextScale::clamp(c.factor), c.shown) << c.factor;
}

} // namespace
} // namespace torvane

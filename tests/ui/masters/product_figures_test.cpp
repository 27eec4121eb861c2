/*
 * Pins down the small calculations behind the product form with tables of inputs and results:
 * profit and margin, the value of the opening stock, and the merging of picked images.
 */
#include "ui/masters/product_figures.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

TEST(ProductFigures, ProfitAndMarginNeedBothPricesAboveZero)
{
    // The margin is the profit divided by the sale price, so 80 against 100 gives -20 / 80 =
    // -25.0%. The minus comes after the rupee sign, and large amounts are grouped the Indian way,
    // as in 1,24,999.50.
    const struct
    {
        double sale, cost;
        const char *profit, *margin;
    } cases[] = {
        {120, 100, "₹20.00", "16.7%"},
        {80, 100, "₹-20.00", "-25.0%"},
        {200, 150, "₹50.00", "25.0%"},
        {150000, 25000.5, "₹1,24,999.50", "83.3%"},
        {0, 100, "--", "--"},
        {120, 0, "--", "--"},
        {-5, 3, "--", "--"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ProductFigures::profitText(c.sale, c.cost), QString::fromUtf8(c.profit));
        EXPECT_EQ(ProductFigures::marginText(c.sale, c.cost), QString::fromUtf8(c.margin));
    }
}

TEST(ProductFigures, ValuesOpeningStockAtTheCostElseTheSalePrice)
{
    // Ten units at a cost of 45 give 450.00. A cost of 0 or below falls back to the sale price,
    // and without units or a usable price the text is empty.
    const struct
    {
        double units, cost, sale;
        const char *value;
    } cases[] = {
        {10, 45, 60, "450.00"},
        {10, 0, 60, "600.00"},
        {10, -1, 60, "600.00"},
        {0, 45, 60, ""},
        {10, 0, 0, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ProductFigures::stockValueText(c.units, c.cost, c.sale), QString(c.value))
            << c.units << " at " << c.cost << " / " << c.sale;
}

TEST(ProductFigures, KeepsAtMostThreeImagesInPickingOrderWithoutRepeats)
{
    // Held images come first and are never pushed out by new ones.
    const struct
    {
        QStringList held, picked, kept;
    } cases[] = {
        {{}, {"a", "b", "c", "d"}, {"a", "b", "c"}},
        {{"a", "b", "c"}, {"d"}, {"a", "b", "c"}},
        {{"a"}, {"a", "b", "b"}, {"a", "b"}},
        {{"c"}, {"b", "a"}, {"c", "b", "a"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ProductFigures::mergeImages(c.held, c.picked), c.kept);
}

} // namespace
} // namespace torvane

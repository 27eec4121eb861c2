/*
 * Checks how ProductDraft turns the text typed into a product form into numbers, works out the
 * opening rate from them, and writes numbers back as text.
 */
#include "services/stock/product_draft.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

TEST(ProductDraft, ReadsTypedNumbersAsDecimalsOrZero)
{
    // Outer spaces are allowed. Text that is not a number, a decimal comma and a number too large
    // for a double all give 0 instead of an error.
    const struct
    {
        QString text;
        double value;
    } cases[] = {{"", 0}, {"abc", 0}, {" 12.5 ", 12.5}, {"-3", -3}, {"1e400", 0}, {"7,5", 0}};
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(ProductDraft::number(c.text), c.value) << qPrintable(c.text);
}

TEST(ProductDraft, OpeningRateIsValuePerUnitElseMrpElseZero)
{
    // 600 / 10 = 60 and 10 / 4 = 2.5. A value of 0 counts as not given, so the MRP of 50 is used.
    const struct
    {
        QString quantity, value, mrp;
        double rate;
    } cases[] = {
        {"10", "600.00", "50", 60},
        {"10", "", "50", 50},
        {"10", "0", "50", 50},
        {"10", "", "", 0},
        {"4", "10", "abc", 2.5},
    };
    for (const auto &c : cases) {
        ProductDraft d;
        d.openingStock = c.quantity;
        d.openingStockValue = c.value;
        d.price = c.mrp;
        EXPECT_DOUBLE_EQ(d.openingRate(), c.rate) << qPrintable(c.value + "/" + c.mrp);
    }
}

TEST(ProductDraft, WritesDecimalsInShortestFormWithAPoint)
{
    // Whole numbers still get ".0", and large ones are written without an exponent.
    const struct
    {
        double value;
        const char *text;
    } cases[] = {{250, "250.0"}, {99.5, "99.5"}, {0, "0.0"}, {0.1, "0.1"}, {-20, "-20.0"},
        {1234567.25, "1234567.25"}};
    for (const auto &c : cases)
        EXPECT_EQ(ProductDraft::decimalText(c.value), c.text);
}

} // namespace
} // namespace torvane

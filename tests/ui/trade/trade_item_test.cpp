/*
 * Checks how a SaleItem fills its text boxes from the numbers it is built with, and which values
 * its equality and hash cover.
 */
#include "ui/trade/trade_item.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

TEST(SaleItem, BoxesShowTheShortFormAndTheAmountWithTwoDecimals)
{
    struct Case
    {
        double qty, price, amount;
        const char *qtyText, *priceText, *amountText;
    };
    // Quantity and price keep the decimals they have, with at least one shown, while the amount is
    // rounded to two. So 33.333 stays as it is and 99.999 reads 100.00.
    const Case cases[] = {
        {0, 0, 0, "0.0", "0.0", "0.00"},
        {2.5, 40, 100, "2.5", "40.0", "100.00"},
        {3, 33.333, 99.999, "3.0", "33.333", "100.00"},
    };
    for (const Case &c : cases) {
        const SaleItem row(1, "Soap", c.qty, "PCS", c.price, c.amount);
        EXPECT_EQ(row.itemController.text(), "Soap");
        EXPECT_EQ(row.qtyController.text(), c.qtyText);
        EXPECT_EQ(row.priceController.text(), c.priceText);
        EXPECT_EQ(row.amountController.text(), c.amountText);
    }
    EXPECT_EQ(SaleItem(2, "Soap", 2, "PCS", 10, 20).toString(),
        "SaleItem(sn: 2, item: Soap, qty: 2.0, unit: PCS, price: 10.0, amount: 20.0)");
}

TEST(SaleItem, EqualityIsOverTheSixFiguresOnly)
{
    SaleItem a(1, "Soap", 2, "PCS", 10, 20);
    SaleItem b(1, "Soap", 2, "PCS", 10, 20);
    // The typed expression and the box text may differ without making the rows unequal.
    b.quantityExpression = "1+1";
    b.qtyController.setText("1+1");
    EXPECT_TRUE(a == b);
    EXPECT_EQ(qHash(a), qHash(b));
    // Each row below changes one value: the serial number, the unit, then the amount by 0.01.
    EXPECT_FALSE(a == SaleItem(2, "Soap", 2, "PCS", 10, 20));
    EXPECT_FALSE(a == SaleItem(1, "Soap", 2, "KG", 10, 20));
    EXPECT_FALSE(a == SaleItem(1, "Soap", 2, "PCS", 10, 20.01));
}

} // namespace
} // namespace torvane

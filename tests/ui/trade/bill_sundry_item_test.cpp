/*
 * Checks the texts a BillSundryItem builds from its numbers, such as 50 shown as 50.00 in the
 * amount box, and which values count towards equality.
 */
#include "ui/trade/bill_sundry_item.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

TEST(BillSundryItem, ShowsItsFiguresAndComparesWithoutItsSign)
{
    const BillSundryItem freight("Freight", 5, 50, 2, true);
    EXPECT_EQ(
        freight.toString(), "BillSundryItem(label: Freight, percent: 5.0, amount: 50.0, sn: 2)");
    EXPECT_EQ(freight.percentController.text(), "5.0");
    EXPECT_EQ(freight.amountController.text(), "50.00");
    EXPECT_EQ(BillSundryItem("CGST Output", 2.5, 0, 1).percentController.text(), "2.5");

    // The two rows differ in the last argument alone. Equal rows must also hash alike, or a QHash
    // lookup could miss one.
    const BillSundryItem deducted("Freight", 5, 50, 2, false);
    EXPECT_TRUE(freight == deducted);
    EXPECT_EQ(qHash(freight), qHash(deducted));
    EXPECT_FALSE(freight == BillSundryItem("Freight", 5, 50, 3));
    EXPECT_FALSE(freight == BillSundryItem("Freight", 9, 50, 2));
}

} // namespace
} // namespace torvane

/*
 * Checks that a charge word counts only as a whole word: Freight Charges is a bill sundry, while
 * Transporter Bag and Accessories stay goods.
 */
#include "services/imports/busy/busy_sales_import.h"

#include <gtest/gtest.h>

using namespace torvane;

TEST(BusySalesImport, TellsChargesFromGoodsByWholeWords)
{
    struct Case
    {
        const char *name;
        bool sundry;
    } cases[] = {{"Freight Charges", true}, {"TCS 0.1%", true}, {"Round Off", true},
        {"Accessories", false}, {"Processor", false}, {"Cement", false}, {"Discount", true},
        {"Transporter Bag", false}};
    for (const Case &c : cases)
        EXPECT_EQ(BusySalesImport::isBillSundry(c.name), c.sundry) << c.name;
}

/*
 * Checks how a product is judged low on stock, how far down it is, and what the badge shows. The
 * rules are first tried on plain numbers, then on product rows with a separate map of quantities
 * on hand. The last test writes products and ledger movements and lets the service load and
 * combine them itself.
 */
#include "services/notifications/low_stock_alerts.h"

#include "cloud/client/supabase_service.h"
#include "services/stock/centralized_stock_service.h"
#include "support/ledger_books.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

// Low means at or below a minimum above zero, so 10 of 10 is low and 0 of 0 is not. Critical
// starts below 30 percent: 29 of 100 is, 3 of 10 is not. The percent is capped at 100 and cut, not
// rounded: 29 / 100 * 100 falls just short of 29 in floating point and gives 28.
TEST(LowStockAlerts, StatusAndPercentOfAProduct)
{
    struct Case
    {
        double current;
        double minimum;
        bool low;
        const char *status;
        int percent;
    };
    const Case cases[] = {
        {2, 10, true, "Critical Level", 20},
        {3, 10, true, "Low Stock", 30},
        {0, 10, true, "Out of Stock", 0},
        {10, 10, true, "Low Stock", 100},
        {4.7, 10, true, "Low Stock", 47},
        {29, 100, true, "Critical Level", 28},
        {11, 10, false, "Low Stock", 100},
        {0, 0, false, "Out of Stock", 0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(LowStockAlerts::isLow(c.current, c.minimum), c.low)
            << c.current << "/" << c.minimum;
        EXPECT_EQ(LowStockAlerts::status(c.current, c.minimum), c.status) << c.current;
        EXPECT_EQ(LowStockAlerts::percent(c.current, c.minimum), c.percent) << c.current;
    }
}

TEST(LowStockAlerts, BadgeShowsTheCountUpToNinetyNine)
{
    struct Case
    {
        int count;
        const char *text;
    };
    const Case cases[] = {{0, ""}, {1, "1"}, {99, "99"}, {100, "99+"}, {250, "99+"}};
    for (const auto &c : cases)
        EXPECT_EQ(LowStockAlerts::badgeText(c.count), c.text);
}

TEST(LowStockAlerts, StockOnHandComesFromTheLedgerNotTheProductRow)
{
    // The rows' own stock contradicts the map on purpose: Rice claims 50 but has 2, Dal claims 0
    // but has 40. Salt's null minimum counts as none, and Oil, absent from the map, counts as
    // zero.
    const RowList products = {
        {{"product_name", "Rice"}, {"minimum_stock", 10}, {"current_stock_units", 50}},
        {{"product_name", "Dal"}, {"minimum_stock", 10}, {"current_stock_units", 0}},
        {{"product_name", "Salt"}, {"minimum_stock", QVariant()}},
        {{"product_name", "Oil"}, {"minimum_stock", 5}},
    };
    const QHash<QString, double> onHand = {{"Rice", 2}, {"Dal", 40}, {"Salt", 0}};
    const RowList low = LowStockAlerts::collect(products, onHand);
    ASSERT_EQ(low.size(), 2);
    EXPECT_EQ(low.at(0).value("product_name"), "Rice");
    EXPECT_EQ(low.at(0).value("current_stock").toDouble(), 2);
    EXPECT_EQ(low.at(1).value("product_name"), "Oil"); // nothing on hand
    // A minimum that is not a number raises an error instead of passing as zero, which would hide
    // the product.
    EXPECT_THROW(LowStockAlerts::collect({{{"minimum_stock", "ten"}}}, {}), std::runtime_error);
}

class LowStockAlertsLedgerTest : public test::LedgerBooks
{
};

TEST_F(LowStockAlertsLedgerTest, ReadsStockOnHandFromTheStockLedger)
{
    for (const char *name : {"Bolt", "Nut"})
        db().from("products")
            .insert(Row {{"product_name", name}, {"minimum_stock", 5},
                {"enable_low_stock_reminder", 1}, {"current_stock_units", 100}})
            .execute();
    // Bolt ends at 10 - 8 = 2, under its minimum of 5, while Nut stays at 10. Both product rows
    // say 100.
    CentralizedStockService::addOpeningStockTransaction("Bolt", 10, "Opening", 2);
    CentralizedStockService::addOpeningStockTransaction("Nut", 10, "Opening", 1);
    CentralizedStockService::addSaleTransaction(
        "", "Bolt", "S1", "INV-1", "", QDateTime::currentDateTime(), 8, 3);

    const RowList low = LowStockAlerts::load();
    ASSERT_EQ(low.size(), 1);
    EXPECT_EQ(low.first().value("product_name").toString(), QStringLiteral("Bolt"));
    EXPECT_DOUBLE_EQ(low.first().value("current_stock").toDouble(), 2.0);
}

} // namespace
} // namespace torvane

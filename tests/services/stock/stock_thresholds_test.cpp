/*
 * Checks how stock is rated against minimum levels, for single products, for groups of products
 * and for the whole set of books. The rating tests pass hand-made rows straight to the rating
 * functions. The last test stores products, categories and a centre, loads them as records and
 * sums those up, so it also covers how members are matched to their groups.
 */
#include "cloud/client/supabase_service.h"
#include "services/stock/centralized_stock_service.h"
#include "services/stock/stock_thresholds.h"
#include "support/ledger_books.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

// The minimum is a QVariant so that a test can pass a missing value or text as well as a number.
Row thresholdProduct(const QVariant &minimum, double stock, const QString &category = {})
{
    return {{"product_name", "Bolt"}, {"minimum_stock", minimum}, {"currentStock", stock},
        {"category", category}, {"created_at", "2026-04-01T08:00:00"}};
}

TEST(StockThresholds, RateAProductByItsStockAgainstItsMinimum)
{
    struct Case
    {
        QVariant minimum;
        double stock;
        const char *status;
        const char *trend;
        double efficiency;
    };
    // Stock at or below the minimum is critical. The maximum is ten times the minimum, and stock
    // from 80% of it counts as above target: with a minimum of 10 the maximum is 100, so 79 is
    // optimal and 80 is above. A missing minimum counts as 0, which makes 0 in stock critical and
    // 5 above target.
    const Case cases[] = {
        {10, 10, "Critical Alert", "down", 30},
        {10, 79, "Optimal", "stable", 75},
        {10, 80, "Above Target", "up", 95},
        {QVariant(), 0, "Critical Alert", "down", 30},
        {QVariant(), 5, "Above Target", "up", 95},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stock);
        const ThresholdRecord r
            = StockThresholds::productRecord(thresholdProduct(c.minimum, c.stock));
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.trend, c.trend);
        EXPECT_DOUBLE_EQ(r.efficiency, c.efficiency);
        EXPECT_DOUBLE_EQ(r.maxThreshold, c.minimum.toDouble() * 10);
    }
    EXPECT_EQ(StockThresholds::productRecord(thresholdProduct(10, 1)).unit, "PCS");
    EXPECT_THROW(StockThresholds::productRecord(thresholdProduct("ten", 1)), std::exception);
}

TEST(StockThresholds, RateAGroupByItsMembersStockAgainstTheirMinimums)
{
    struct Case
    {
        RowList members;
        const char *status;
        const char *trend;
        double efficiency;
    };
    // A group is rated on the sums of its members, not on the mean of their ratings: 4 of 4 and 5
    // of 6 make 9 of 10, hence 90. Efficiency is capped, so 25 of 10 gives 100 and not 250. The
    // trend is up at 90 but only stable at 80, and a group without members gets 0 and down.
    const Case cases[] = {
        {{thresholdProduct(4, 4), thresholdProduct(6, 5)}, "Critical Alert", "up", 90},
        {{thresholdProduct(10, 25)}, "Optimal", "up", 100},
        {{thresholdProduct(10, 8)}, "Critical Alert", "stable", 80},
        {{thresholdProduct(10, 5)}, "Critical Alert", "stable", 50},
        {{}, "Critical Alert", "down", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.efficiency);
        const ThresholdRecord r = StockThresholds::groupRecord("Hardware", c.members, 5);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.trend, c.trend);
        EXPECT_DOUBLE_EQ(r.efficiency, c.efficiency);
    }
    EXPECT_FALSE(StockThresholds::groupRecord("Empty", {}, 8).lastUpdated.has_value());
}

TEST(StockThresholds, CountWholeHoursSinceTheLastChange)
{
    const QDateTime now(QDate(2026, 4, 1), QTime(12, 0));
    // Part hours are dropped, not rounded, so 90 minutes count as 1 and 59 as 0.
    EXPECT_EQ(StockThresholds::hoursAgo(now.addSecs(-90 * 60), now), "1 hours ago");
    EXPECT_EQ(StockThresholds::hoursAgo(now.addSecs(-59 * 60), now), "0 hours ago");
}

// Needs a name of its own, since GoogleTest does not allow TEST and TEST_F to share a suite.
class StockThresholdsTest : public test::LedgerBooks
{
};

TEST_F(StockThresholdsTest, LoadMembersByTheirCategoryAndCentreAndSumUpTheRecords)
{
    db().from("categories").insert(Row {{"category_name", "Hardware"}}).execute();
    db().from("categories").insert(Row {{"category_name", "Paint"}}).execute();
    db().from("material_centers").insert(Row {{"center_name", "Main"}}).execute();
    const struct
    {
        const char *name;
        const char *category;
        const char *center;
        double minimum;
        double stock;
        const char *updated;
    } products[] = {{"Bolt", "Hardware", "Main", 4, 4, "2026-04-01T08:00:00.000"},
        {"Nut", "Hardware", "Main", 6, 5, "2026-04-02T08:00:00.000"},
        {"Brush", "Paint", "", 0, 3, nullptr}};
    for (const auto &p : products) {
        Row row {{"product_name", p.name}, {"category", p.category}, {"material_center", p.center},
            {"minimum_stock", p.minimum}};
        // Brush gets no updated_at at all, which sets up the check on its creation time below.
        if (p.updated)
            row.insert("updated_at", p.updated);
        db().from("products").insert(row).execute();
        CentralizedStockService::addOpeningStockTransaction(p.name, p.stock, "", 1);
    }
    const StockThresholds::Records records = StockThresholds::load();
    ASSERT_EQ(records.products.size(), 3);
    ASSERT_EQ(records.categories.size(), 2);
    ASSERT_EQ(records.centers.size(), 1);
    const ThresholdRecord &hardware = records.categories.at(0);
    // The minimums 4 and 6 add up to 10. A category's maximum is five times that, 50, and a
    // centre's eight times, 80. The group takes the later of its members' change times, that of
    // Nut.
    EXPECT_DOUBLE_EQ(hardware.minThreshold, 10);
    EXPECT_DOUBLE_EQ(hardware.maxThreshold, 50);
    EXPECT_DOUBLE_EQ(hardware.currentStock, 9);
    EXPECT_EQ(hardware.status, "Critical Alert");
    EXPECT_EQ(
        hardware.lastUpdated, QDateTime::fromString("2026-04-02T08:00:00.000", Qt::ISODateWithMs));
    EXPECT_DOUBLE_EQ(records.centers.at(0).maxThreshold, 80);
    // Never changed since it was made: its making counts.
    EXPECT_TRUE(records.products.at(2).lastUpdated.has_value());

    const StockThresholds::Summary summary = StockThresholds::summarize(records);
    EXPECT_EQ(summary.records, 6);
    // Bolt (4 of 4), Nut (5 of 6), Hardware and Main (9 of 10) are critical; Brush and Paint are
    // above their minimum of none.
    EXPECT_EQ(summary.criticalAlerts, 4);
    // In order: Bolt, Nut, Brush, Hardware, Paint, Main. Paint has 3 in stock against a minimum of
    // 0, so there is no ratio to take and its efficiency is 0, although it is not critical.
    EXPECT_DOUBLE_EQ(summary.meanEfficiency, (30 + 30 + 95 + 90 + 0 + 90) / 6.0);
    EXPECT_EQ(summary.centers, 1);

    signOut();
    EXPECT_EQ(StockThresholds::summarize(StockThresholds::load()).records, 0);
}

} // namespace
} // namespace torvane

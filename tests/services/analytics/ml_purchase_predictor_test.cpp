/*
 * Runs the four forecasts of MLPurchasePredictor on purchase rows built in memory, so neither
 * books nor a signed-in user are needed. The expected numbers come from simple statistics: a
 * straight line through monthly totals, averages by calendar month, averages by product and a
 * score for each vendor. Many rows have a missing date or a differently written name, to fix which
 * of them still count.
 */
#include "services/analytics/ml_purchase_predictor.h"

#include <gtest/gtest.h>

#include <cmath>

namespace torvane {
namespace {

// One purchase on `date` of one item worth `amount`.
Row predictorPurchase(const QString &date, double amount, const QString &party = "ACME")
{
    return {{"voucher_date", date}, {"party", party},
        {"items", QVariantList {Row {{"item", "Cable"}, {"qty", 1.0}, {"amount", amount}}}}};
}

// Makes one purchase on the 10th of each month from January 2025, one for each total. The list
// can't be longer than twelve, or the month would not exist.
RowList predictorMonths(const QList<double> &totals)
{
    RowList rows;
    for (qsizetype i = 0; i < totals.size(); ++i)
        rows.append(
            predictorPurchase(QDate(2025, 1 + int(i), 10).toString(Qt::ISODate), totals[i]));
    return rows;
}

// The least number of rows is three, counted before dates are looked at. Two months with one row
// each are too few, while three rows in a single month are enough and forecast that month's own
// total.
TEST(MLPurchasePredictor, ForecastsNextMonthFromTheLineThroughMonthlyTotals)
{
    struct Case
    {
        const char *name;
        RowList rows;
        double amount, confidence;
        const char *trend;
        double growth;
        const char *recommendation;
    };
    const char *stable = "Purchase pattern is stable. Maintain current procurement strategy.";
    // All of one month, 100 + 50 + 25 = 175, the last with a time after its date.
    RowList oneMonth {predictorPurchase("2025-03-01", 100), predictorPurchase("2025-03-09", 50),
        predictorPurchase("2025-03-20T10:00:00", 25)};
    RowList twoMonths = predictorMonths({100, 200});
    twoMonths.append(predictorPurchase("", 999)); // counts as a row, not as a month
    RowList falling = predictorMonths({300, 100});
    // Like an empty date, one that can't be read adds to the row count but gives no month.
    falling.append(predictorPurchase("not a date", 1));
    // Confidence is 1 less the standard deviation over the mean: totals of 100 and 200 give 1 - 50
    // / 150. Falling from 300 to 100 the line reaches -100, which is held at 0. For 100, 105 and
    // 108 the slope is 4, so the next point is 104.33 + 2 × 4 = 112.33. Growth compares the last
    // month with the first and stays 0 when the first is 0, though the trend may still be
    // increasing.
    const Case cases[] = {
        {"two rows", predictorMonths({100, 200}), 0, 0, "insufficient_data", 0,
            "Need at least 3 months of data for accurate predictions"},
        {"one month", oneMonth, 175, 0, "stable", 0, stable},
        {"rising", twoMonths, 300, 1 - 50.0 / 150, "increasing", 100,
            "Purchase trend is increasing by 100.0%. Consider negotiating better rates with "
            "vendors."},
        {"falling below nothing", falling, 0, 0.5, "decreasing", -100.0 * 2 / 3,
            "Purchase trend is decreasing. Good cost control, but monitor for potential supply "
            "issues."},
        {"a little up", predictorMonths({100, 105, 108}), 112.3333333,
            1 - std::sqrt(10.8889) / 104.3333, "stable", 8, stable},
        {"from nothing", predictorMonths({0, 50, 80}), 123.3333333,
            1 - std::sqrt(1088.8889) / 43.3333, "increasing", 0,
            "Purchase trend is increasing by 0.0%. Consider negotiating better rates with "
            "vendors."},
        {"every month empty", predictorMonths({0, 0, 0}), 0, 0, "stable", 0, stable},
        {"no dates", {predictorPurchase("", 1), predictorPurchase("", 2), predictorPurchase("", 3)},
            0, 0, "no_data", 0, "No purchase data available"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto p = MLPurchasePredictor::predictNextMonthPurchases(c.rows);
        // A loose tolerance, because the expected values are written with rounded decimals.
        EXPECT_NEAR(p.predictedAmount, c.amount, 1e-4);
        EXPECT_NEAR(p.confidence, c.confidence, 1e-4);
        EXPECT_EQ(p.trend, c.trend);
        EXPECT_NEAR(p.growthRate, c.growth, 1e-9);
        EXPECT_EQ(p.recommendation, c.recommendation);
    }
}

TEST(MLPurchasePredictor, SeasonsShareTheCalendarMonthAcrossYears)
{
    const RowList rows {predictorPurchase("2024-03-05", 100), predictorPurchase("2025-03-05", 300),
        predictorPurchase("2025-05-01", 50), predictorPurchase("2025-07-01", 200)};
    // March averages 100 and 300 to 200. Months without purchases are left out, so the lowest is
    // May with 50, and the variation is (200 - 50) / 200 = 75%.
    const auto s = MLPurchasePredictor::predictSeasonalTrends(rows);
    EXPECT_EQ(
        s.monthlyAverages, (QList<std::pair<int, double>> {{3, 200.0}, {5, 50.0}, {7, 200.0}}));
    EXPECT_EQ(s.peakMonth, 3); // July ties and March was met first
    EXPECT_EQ(s.lowMonth, 5);
    EXPECT_DOUBLE_EQ(s.variation, 75);
    EXPECT_EQ(s.recommendation,
        "Peak purchases in Mar, lowest in May. Plan inventory and cash flow accordingly.");

    // With only zero amounts no month rises above nothing, so the peak stays at January, which has
    // no purchase here, while the low month is the first one met, February.
    const auto empty = MLPurchasePredictor::predictSeasonalTrends(
        {predictorPurchase("2025-02-01", 0), predictorPurchase("2025-04-01", 0)});
    EXPECT_EQ(empty.peakMonth, 1);
    EXPECT_EQ(empty.lowMonth, 2);
    EXPECT_EQ(empty.variation, 0); // no spread of nothing
}

TEST(MLPurchasePredictor, NeedsComeFromProductsBoughtOnTwoLinesOrMoreAtTheirOwnRates)
{
    // Wrapped in a QVariant because a purchase holds its items as a QVariantList.
    auto line = [](const QString &item, double qty, double amount) {
        return QVariant(Row {{"item", item}, {"qty", qty}, {"amount", amount}});
    };
    const RowList rows {
        {{"voucher_date", "2025-01-01"},
            {"items", QVariantList {line("Cable", 10, 500), line("Fan", 3, 900)}}},
        {{"voucher_date", ""}, {"items", QVariantList {line("Cable", 20, 1200)}}},
    };
    // The cable's second line has no date and still counts. Its average of 10 and 20 is 15; the
    // monthly need is a fifth more, 18, and the reorder point half of it, 7.5.
    const auto need = MLPurchasePredictor::predictInventoryNeeds(rows);
    ASSERT_EQ(need.products.size(), 1); // the fan was bought once
    const auto &cable = need.products.first();
    EXPECT_EQ(cable.productName, "Cable");
    EXPECT_DOUBLE_EQ(cable.monthlyNeed, 18);
    EXPECT_DOUBLE_EQ(cable.reorderPoint, 7.5);
    EXPECT_DOUBLE_EQ(cable.avgConsumption, 15);
    // The mean of the two line rates, not total value over total quantity, which would be 1700 /
    // 30 = 56.67.
    EXPECT_DOUBLE_EQ(cable.avgRate, 55); // 50 and 60 a unit
    EXPECT_DOUBLE_EQ(need.predictedStockValue, 18 * 55);
}

TEST(MLPurchasePredictor, VendorRiskGrowsWithFewLargeOrders)
{
    struct Case
    {
        int purchases;
        double amount;
        const char *level;
        double score;
    };
    // The scores fit two parts added together: 0.6 for two or four orders, 0.3 for five or eleven,
    // none for twelve, and 0.4 more when orders average 200000. So four large orders reach 1.0,
    // and eleven reach 0.7. A single order is too little to judge and stays unknown.
    const Case cases[] = {{1, 500, "unknown", 0}, {2, 500, "medium", 0.6}, {4, 200000, "high", 1.0},
        {5, 500, "low", 0.3}, {11, 200000, "medium", 0.7}, {12, 500, "low", 0},
        {12, 200000, "low", 0.4}};
    for (const Case &c : cases) {
        // Another party's huge purchase, which would wreck the average if the rows were not
        // narrowed to the vendor.
        RowList rows {predictorPurchase("2025-01-01", 1e9, "Other")};
        for (int i = 0; i < c.purchases; ++i)
            rows.append(predictorPurchase("2025-01-02", c.amount, "acme"));
        const auto risk = MLPurchasePredictor::predictVendorRisk("ACME", rows);
        EXPECT_EQ(risk.riskLevel, c.level) << c.purchases << " of " << c.amount;
        EXPECT_NEAR(risk.riskScore, c.score, 1e-9);
        // For an unknown vendor the average is 0 even though one order of 500 exists. The QString
        // makes this a comparison of text, not of pointers.
        EXPECT_DOUBLE_EQ(risk.avgOrderValue, c.level == QString("unknown") ? 0 : c.amount);
    }
    // Letter case is ignored in party names but a trailing space is not, so neither row belongs to
    // "acme".
    const RowList spaced {
        predictorPurchase("2025-01-01", 5, "acme "), predictorPurchase("2025-01-01", 5, "acme ")};
    EXPECT_EQ(MLPurchasePredictor::predictVendorRisk("acme", spaced).riskLevel, "unknown");
}

} // namespace
} // namespace torvane

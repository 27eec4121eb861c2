#include "services/analytics/purchase_analytics_figures.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

const QDate kFiguresToday(2026, 3, 31);

Row figuresPurchase(const QDate &date, double amount, const QString &item = "Cable",
    const QString &party = "ACME", const QVariantList &sundries = {})
{
    return {{"voucher_date", date.toString(Qt::ISODate)}, {"party", party},
        {"items", QVariantList {Row {{"item", item}, {"qty", 2.0}, {"amount", amount}}}},
        {"bill_sundry_items", sundries}};
}

TEST(PurchaseAnalyticsFigures, NoPurchasesReadAsZeroAndDrawNoCharts)
{
    const auto f = PurchaseAnalyticsFigures::compute({}, {}, kFiguresToday);
    EXPECT_EQ(f.orders, 0);
    EXPECT_EQ(f.totalValue, 0);
    EXPECT_EQ(f.pastTwelveMonthsValue, 0);
    EXPECT_EQ(f.averageOrder, 0);
    EXPECT_EQ(f.growthRate, 0);
    EXPECT_TRUE(f.vendors.isEmpty());
    EXPECT_TRUE(f.trend.isEmpty());
    EXPECT_TRUE(f.predictionCurve.isEmpty());
    EXPECT_TRUE(f.insights.isEmpty());
    EXPECT_EQ(f.purchasesPerDay, QList<int>(35, 0));
}

TEST(PurchaseAnalyticsFigures, HeadlineCountsTheLastTwelveMonthsOnlyInTheirValue)
{
    PurchaseAnalyticsFigures::Books books;
    books.purchases = {figuresPurchase(kFiguresToday.addMonths(-13), 1000),
        figuresPurchase(kFiguresToday.addMonths(-2), 300, "Fan", "Ravi"),
        figuresPurchase(kFiguresToday, 200)};
    const auto f = PurchaseAnalyticsFigures::compute(books, {}, kFiguresToday);
    EXPECT_EQ(f.orders, 3);
    EXPECT_DOUBLE_EQ(f.totalValue, 1500);
    EXPECT_DOUBLE_EQ(f.pastTwelveMonthsValue, 500);
    EXPECT_DOUBLE_EQ(f.averageOrder, 500);
    EXPECT_DOUBLE_EQ(f.growthRate, -80);
    EXPECT_EQ(f.vendors, QStringList({"ACME", "Ravi"}));
    EXPECT_EQ(f.purchasesPerDay.last(), 1);
    EXPECT_EQ(f.topProducts.first().name, "Cable");
    EXPECT_DOUBLE_EQ(f.topProducts.first().amount, 1200);
}

TEST(PurchaseAnalyticsFigures, TrendsShowTheLatestTwelveWindowsByTheirLastPurchasesDate)
{
    PurchaseAnalyticsFigures::Books books;
    for (int i = 0; i < 14; ++i)
        books.purchases.append(figuresPurchase(QDate(2026, 1, 1).addDays(i), 1000.0 * (i + 1)));
    auto f = PurchaseAnalyticsFigures::compute(books, {}, kFiguresToday);
    ASSERT_EQ(f.trend.size(), 12);
    EXPECT_DOUBLE_EQ(f.trend.first().value, 2); // purchases 1-3, in thousands
    EXPECT_EQ(f.trend.first().label, "3 Jan");
    EXPECT_EQ(f.trend.last().label, "14 Jan");
    EXPECT_EQ(f.comparison.size(), 10);
    ASSERT_EQ(f.predictionCurve.size(), 13);
    EXPECT_NEAR(f.predictionCurve.last().value, 15, 1e-9);

    books.purchases = books.purchases.mid(0, 2);
    f = PurchaseAnalyticsFigures::compute(books, {}, kFiguresToday);
    EXPECT_TRUE(f.trend.isEmpty());
    EXPECT_TRUE(f.comparison.isEmpty());
}

TEST(PurchaseAnalyticsFigures, TableRowsCarryTheirOwnBillSundriesAndProductCategories)
{
    PurchaseAnalyticsFigures::Books books;
    books.categoryOfProduct = {{"Cable", "Electricals"}};
    books.purchases = {
        figuresPurchase(QDate(2026, 3, 2), 1000, "Cable", "A Vendor Of Long Name",
            {Row {{"label", "Freight"}, {"amount", 50.0}, {"is_positive", true}},
                Row {{"label", "Discount"}, {"amount", 20.0}, {"is_positive", false}}}),
        figuresPurchase(QDate(2026, 3, 3), 500, "Bolt"),
        {{"voucher_date", "2026-03-04T10:30:00"}, {"items", QVariantList {}}},
    };
    const auto f = PurchaseAnalyticsFigures::compute(books, {}, kFiguresToday);
    ASSERT_EQ(f.table.size(), 3);
    EXPECT_DOUBLE_EQ(f.table[0].billSundry, 30);
    EXPECT_EQ(f.table[0].category, "Electricals");
    EXPECT_EQ(f.table[1].category, "Uncategorised");
    EXPECT_EQ(f.table[2].date, "2026-03-04");
    EXPECT_EQ(f.table[2].product, "No Product");
    ASSERT_EQ(f.categories.size(), 2);
    EXPECT_EQ(f.categories[0].name, "Electricals");
    EXPECT_DOUBLE_EQ(f.categories[0].amount, 1000);
}

TEST(PurchaseAnalyticsFigures, TimeframeAndCategoryNarrowThePurchases)
{
    PurchaseAnalyticsFigures::Books books;
    books.categoryOfProduct = {{"Cable", "Electricals"}, {"Desk", "Furniture"}};
    books.purchases = {figuresPurchase(kFiguresToday.addDays(-40), 100, "Desk"),
        figuresPurchase(kFiguresToday.addDays(-10), 200, "Cable"),
        figuresPurchase(kFiguresToday.addDays(-2), 300, "Desk"),
        figuresPurchase(kFiguresToday, 400, "Cable")};
    struct Case
    {
        const char *timeframe, *category;
        int orders;
        double value;
    };
    const Case cases[] = {{"All", "All", 4, 1000}, {"Daily", "All", 1, 400},
        {"Weekly", "All", 2, 700}, {"Monthly", "All", 3, 900}, {"Monthly", "Furniture", 1, 300},
        {"All", "Electricals", 2, 600}, {"Yearly", "Toys", 0, 0}};
    for (const Case &c : cases) {
        const auto f = PurchaseAnalyticsFigures::compute(
            books, {.timeframe = c.timeframe, .category = c.category}, kFiguresToday);
        EXPECT_EQ(f.orders, c.orders) << c.timeframe << " " << c.category;
        EXPECT_DOUBLE_EQ(f.totalValue, c.value) << c.timeframe << " " << c.category;
    }
    EXPECT_EQ(
        PurchaseAnalyticsFigures::categoryNames(books), QStringList({"Electricals", "Furniture"}));
}

TEST(PurchaseAnalyticsFigures, ForecastsAndRulesAreThePredictorsOverTheSameRows)
{
    // Totals and dates read once must line up with their own rows: a vendor buys big on one day,
    // a purchase has no readable date, one has no items and one two lines.
    PurchaseAnalyticsFigures::Books books;
    for (int i = 0; i < 9; ++i)
        books.purchases.append(figuresPurchase(
            QDate(2025, 1 + i % 6, 3 + i), 100.0 * (i + 1), "Cable", i % 3 ? "ACME" : "Ravi"));
    books.purchases[4].insert("voucher_date", "not a date");
    books.purchases[5].remove("items");
    books.purchases[6].insert("items",
        QVariantList {Row {{"item", "Fan"}, {"qty", 1.0}, {"amount", 90000.0}},
            Row {{"item", "Cable"}, {"qty", 3.0}, {"amount", 900000.0}}});
    books.purchases.append(figuresPurchase(QDate(2025, 8, 1), 50, "Fan", "acme"));
    for (const char *vendor : {"ACME", "Ravi", "Nobody"}) {
        SCOPED_TRACE(vendor);
        const auto f = PurchaseAnalyticsFigures::compute(books, {.vendor = vendor}, kFiguresToday);
        const RowList &rows = books.purchases;
        const auto prediction = MLPurchasePredictor::predictNextMonthPurchases(rows);
        EXPECT_EQ(f.prediction.predictedAmount, prediction.predictedAmount);
        EXPECT_EQ(f.prediction.confidence, prediction.confidence);
        EXPECT_EQ(f.prediction.recommendation, prediction.recommendation);
        const auto seasonal = MLPurchasePredictor::predictSeasonalTrends(rows);
        EXPECT_EQ(f.seasonal.monthlyAverages, seasonal.monthlyAverages);
        EXPECT_EQ(f.seasonal.recommendation, seasonal.recommendation);
        const auto risk = MLPurchasePredictor::predictVendorRisk(vendor, rows);
        ASSERT_TRUE(f.vendorRisk);
        EXPECT_EQ(f.vendorRisk->riskLevel, risk.riskLevel);
        EXPECT_EQ(f.vendorRisk->avgOrderValue, risk.avgOrderValue);
        QStringList titles, expected;
        for (const auto &insight : f.insights)
            titles.append(insight.sample ? insight.title : insight.description);
        for (const auto &insight : AdvancedMLEngine::generateInsights(rows))
            expected.append(insight.sample ? insight.title : insight.description);
        EXPECT_EQ(titles, expected);
    }
}

} // namespace
} // namespace torvane

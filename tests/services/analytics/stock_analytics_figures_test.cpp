/*
 * Runs the stock figures against real books: products and sales are stored through their services,
 * then loaded for a period, a category and a fixed day. The cases separate what belongs to the
 * period (sales, cost, change) from what belongs to the present (stock value) and from the
 * six-month series, which does not depend on the period. The expected sums follow from the
 * quantities and prices written at the top of each case.
 */
#include "services/analytics/stock_analytics_figures.h"

#include "services/organization/default_system_data_service.h"
#include "services/stock/product_draft.h"
#include "services/stock/product_service.h"
#include "services/trade/sales_service.h"
#include "support/ledger_books.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

// A fixed day keeps the month labels and the comparison period the same whenever the tests run.
const QDate kStockToday(2025, 12, 20);

class StockAnalyticsFiguresTest : public test::LedgerBooks
{
protected:
    void SetUp() override
    {
        LedgerBooks::SetUp();
        DefaultSystemDataService::insertDefaultSystemData();
        account("Rao Stores", 0, "Sundry Debtors");
    }
    // The value is for the whole opening quantity, not for one unit: 200 for 20 pieces makes a
    // unit cost of 10.
    static void stocked(const QString &name, const QString &category, double qty, double value)
    {
        ProductDraft draft;
        draft.productName = name;
        draft.category = category;
        draft.openingStock = QString::number(qty);
        draft.openingStockValue = QString::number(value);
        ProductService::insertProduct(draft, {}, "");
    }
    void sold(const QString &name, double qty, double price, const QDate &day)
    {
        const Row item {
            {"product_name", name}, {"qty", qty}, {"price", price}, {"amount", qty * price}};
        // The assertion sits in a helper, so a failed save ends the helper and not the test that
        // called it.
        ASSERT_TRUE(SalesService::saveSale("Rao Stores", {}, {}, {}, {}, "GST", {item}, "Main", "",
            {}, QDateTime(day, QTime(11, 0)), QStringLiteral("S-%1").arg(++m_number), std::nullopt)
                        .value("success")
                        .toBool());
    }
    // A missing key reads as 0, the same as a stored zero.
    static double summary(const StockAnalyticsFigures &f, const char *key)
    {
        return f.analytics.value("summary").toMap().value(key).toDouble();
    }
    int m_number = 0;
};

TEST_F(StockAnalyticsFiguresTest, APeriodKeepsItsOwnSalesAndCostAndTheStockOfToday)
{
    stocked("Tea", "Beverages", 20, 200); // at 10
    stocked("Cumin", "Spices", 10, 300);
    sold("Tea", 2, 15, QDate(2025, 11, 15));
    sold("Tea", 3, 15, QDate(2025, 12, 5));
    sold("Cumin", 1, 50, QDate(2025, 12, 6));
    const DateRange december {QDate(2025, 12, 1), kStockToday};
    auto f = StockAnalyticsFigures::load(december, {}, kStockToday);
    // Sales are 3 × 15 + 1 × 50 = 95, and their cost is 3 × 10 + 1 × 30 = 60. The November sale
    // counts in neither.
    EXPECT_DOUBLE_EQ(summary(f, "totalSales"), 95);
    EXPECT_DOUBLE_EQ(summary(f, "totalCOGS"), 60);
    // Stock takes off the sales of both months: 15 Tea at 10 and 9 Cumin at 30.
    EXPECT_DOUBLE_EQ(summary(f, "totalStockValue"), 150 + 270);
    ASSERT_TRUE(f.salesChange);
    // The period has 20 days, so it is compared with the 20 days before it, where the sale of 2 ×
    // 15 = 30 falls.
    EXPECT_NEAR(*f.salesChange, (95.0 - 30) / 30 * 100, 1e-9); // against 11-30 November
    EXPECT_EQ(f.categories, QStringList({"Beverages", "Spices"}));

    f = StockAnalyticsFigures::load(
        DateRange {QDate(2025, 11, 1), QDate(2025, 11, 30)}, "Beverages", kStockToday);
    EXPECT_DOUBLE_EQ(summary(f, "totalSales"), 30);
    EXPECT_DOUBLE_EQ(summary(f, "totalCOGS"), 20);
    EXPECT_EQ(summary(f, "totalProducts"), 1);
    EXPECT_DOUBLE_EQ(summary(f, "totalStockValue"), 150); // as of now
    EXPECT_FALSE(f.salesChange); // nothing sold in October
}

TEST_F(StockAnalyticsFiguresTest, MonthsHoldTheOutwardQuantitiesOfTheLastSix)
{
    stocked("Tea", "Beverages", 20, 200);
    sold("Tea", 2, 15, QDate(2025, 11, 10));
    sold("Tea", 3, 15, QDate(2025, 12, 5));
    sold("Tea", 4, 15, QDate(2025, 6, 5)); // seven months back
    const auto f = StockAnalyticsFigures::load(std::nullopt, {}, kStockToday);
    ASSERT_EQ(f.months.size(), 6);
    EXPECT_EQ(f.months.first().label, "Jul");
    EXPECT_EQ(f.months.last().label, "Dec");
    QList<double> outward;
    for (const auto &month : f.months)
        outward << month.outward;
    // July to December in order, with zeros for months without sales. The 4 sold in June lie
    // before the window and must not slip into July.
    EXPECT_EQ(outward, QList<double>({0, 0, 0, 0, 2, 3}));
    ASSERT_TRUE(f.outwardChange);
    // December against November: (3 - 2) / 2 is 50%.
    EXPECT_DOUBLE_EQ(*f.outwardChange, 50);
}

TEST_F(StockAnalyticsFiguresTest, SignedOutGivesTheEmptyAnalyticsAndNoChange)
{
    stocked("Tea", "Beverages", 20, 200);
    // The product is stored before signing out, so the empty result comes from the missing user
    // and not from empty books. The month list keeps its six entries even so.
    signOut();
    const auto f
        = StockAnalyticsFigures::load(DateRange {QDate(2025, 12, 1), kStockToday}, {}, kStockToday);
    EXPECT_EQ(summary(f, "totalProducts"), 0);
    EXPECT_TRUE(f.analytics.value("productAnalytics").toList().isEmpty());
    EXPECT_EQ(f.months.size(), 6);
    EXPECT_FALSE(f.salesChange);
}

} // namespace
} // namespace torvane

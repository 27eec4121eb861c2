/*
 * Tests the yearly analytics chart on real widgets over an in-memory cloud: bills are stored, the
 * chart loads them for a financial year, and the combo boxes change the figure or the year. The
 * load counter tells apart a change that redraws from one that reads again.
 */
#include "ui/dashboard/enhanced_analytics_chart.h"

#include "cloud/client/supabase_service.h"
#include "support/insert_id.h"
#include "support/test_cloud.h"
#include "ui/foundation/app_chart.h"

#include <QComboBox>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace torvane {
namespace {

// Uses the label without a null check, so name only labels that exist in the chart.
QString chartText(const EnhancedAnalyticsChart &chart, const char *name)
{
    return chart.findChild<QLabel *>(name)->text();
}

TEST(EnhancedAnalyticsChart, ShowsTheFinancialYearsMonthsAndSwitchesFigureWithoutReading)
{
    test::TestCloud cloud;
    cloud.signUp("asha@example.in");
    // The financial year runs from April to March. The sales of 30 April and 1 May give 1000 + 500
    // = 1500, and less the 1800 of purchases the profit is -300. The sale of 31 March belongs to
    // 2025-26.
    test::insertId("sales",
        {{"voucher_date", "2026-04-30T18:00:00"}, {"total_item_amount", 1000},
            {"total_amount", 1000}});
    test::insertId("sales",
        {{"voucher_date", "2026-05-01"}, {"total_item_amount", 500}, {"total_amount", 500}});
    test::insertId("purchases",
        {{"voucher_date", "2026-06-15"}, {"total_item_amount", 1800}, {"total_amount", 1800}});
    test::insertId("sales",
        {{"voucher_date", "2026-03-31"}, {"total_item_amount", 70},
            {"total_amount", 70}}); // the year before

    EnhancedAnalyticsChart chart(QDate(2026, 12, 15), QDate(2024, 4, 1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !chart.isLoading(); }));
    auto *years = chart.findChild<QComboBox *>("analyticsYear");
    EXPECT_EQ(years->itemText(0), "Financial Year 2026-27");
    EXPECT_EQ(years->count(), 5);
    EXPECT_EQ(chartText(chart, "analyticsYearPill"), "FY 2026-27");
    EXPECT_EQ(chartText(chart, "analyticsTitle"), "Sales Trend - 2026-27");
    EXPECT_EQ(chartText(chart, "analyticsTotal"), "₹1500");
    EXPECT_EQ(chartText(chart, "analyticsTotalPurchase"), "₹1800");
    EXPECT_EQ(chartText(chart, "analyticsNetProfit"), "₹-300");
    EXPECT_FALSE(chart.findChild<AppChart *>("analyticsChart")->isEmpty());

    // Index 2 selects profit. The counter stays at 1 because the new title and total come from
    // figures already loaded.
    chart.findChild<QComboBox *>("analyticsMetric")->setCurrentIndex(2);
    EXPECT_EQ(chart.loads(), 1);
    EXPECT_EQ(chartText(chart, "analyticsTitle"), "Profit Trend - 2026-27");
    EXPECT_EQ(chartText(chart, "analyticsTotal"), "₹-300");

    // Index 1 is the year before, which needs a new read. The counter rises as soon as the load
    // starts, so the labels must wait for it to end.
    years->setCurrentIndex(1);
    EXPECT_EQ(chart.loads(), 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !chart.isLoading(); }));
    EXPECT_EQ(chartText(chart, "analyticsTotalSales"), "₹70");
    // Profit is still the selected figure: 70 of sales with no purchases gives 70.
    EXPECT_EQ(chartText(chart, "analyticsTotal"), "₹70");
}

TEST(EnhancedAnalyticsChart, AYearWithoutBillsDrawsNothing)
{
    test::TestCloud cloud;
    cloud.signUp("asha@example.in");
    // The second date is a null QDate, and the chart must still finish loading with it.
    EnhancedAnalyticsChart chart(QDate(2026, 12, 15), QDate());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !chart.isLoading(); }));
    EXPECT_TRUE(chart.findChild<AppChart *>("analyticsChart")->isEmpty());
    // An empty chart still shows a total of zero, not a blank label.
    EXPECT_EQ(chartText(chart, "analyticsTotal"), "₹0");
}

} // namespace
} // namespace torvane

/*
 * Checks the sales analytics screen from inserted sales to the texts, rows and axis limits it
 * shows. Sales go in first, then the screen is opened and its load awaited; a change of timeframe
 * loads again and is awaited the same way, while a change of view is not. The delay before the
 * full list appears follows the manual clock, but queued events and database reads need
 * processEvents or a real wait as well. To show sales added later, a test pops the screen and
 * opens a new one.
 */
#include "ui/analytics/sales_analytics.h"

#include "app/screen_catalog.h"
#include "cloud/client/supabase_service.h"
#include "support/screen_load.h"
#include "support/sheet_window.h"
#include "support/test_cloud.h"
#include "ui/analytics/sales_recent_row.h"
#include "ui/foundation/app_chart.h"
#include "ui/foundation/page_rows.h"
#include "ui/navigation/destination_registry.h"

#include <QChart>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QValueAxis>

#include <gtest/gtest.h>

#include <memory>

namespace torvane {
namespace {

// A signed-in account whose sales the screen reads, on a manual clock (5 Jan 2026).
class SalesAnalyticsScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cloud.signUp("sales@example.in");
        w.window.resize(1400, 900);
        w.navigator->setGeometry(0, 0, 1400, 900);
    }
    // The date is text, so a test can add a time of day. Numbers run S-1, S-2 and on in order of
    // insertion and start anew in each test, because the counter belongs to the fixture.
    void sale(const QString &date, double amount, const QString &party = "Rao Stores")
    {
        db().from("sales")
            .insert(Row {{"voucher_number", QStringLiteral("S-%1").arg(++number)},
                {"voucher_date", date}, {"account", party}, {"total_amount", amount},
                {"total_item_amount", amount}})
            .execute();
    }
    // The push is handed over as the action whose load is waited for, so the screen returned
    // already has its figures.
    SalesAnalytics *open()
    {
        auto *screen = new SalesAnalytics({{"organizationId", "ORG-S"}}, &w.clock);
        test::waitForLoad(screen, [&] { w.navigator->push(screen); });
        return screen;
    }
    // Joins a row's cells with single spaces, so one prefix can check several columns. Rows not
    // made yet are absent, which lets a test tell how much of the list has been drawn.
    static QStringList rowTexts(QWidget *screen)
    {
        QStringList out;
        for (SalesRecentRow *row : screen->findChildren<SalesRecentRow *>("saleRow"))
            out << row->texts().join(' ');
        return out;
    }
    static void pick(QWidget *screen, const char *box, const QString &value)
    {
        auto *combo = screen->findChild<QComboBox *>(box);
        ASSERT_NE(combo, nullptr) << box;
        const int index = combo->findData(value);
        ASSERT_GE(index, 0) << value.toStdString();
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }

    test::TestCloud cloud;
    test::SheetWindow w;
    int number = 0;
};

TEST_F(SalesAnalyticsScreen, HeaderFiguresAreWholeRupeesWithoutGrouping)
{
    // The first case gives 1000 + 2600 = 3600 over two orders, 1800 on average, and one customer
    // because both sales share the default party. 1750.4 loses its fraction on display, and no
    // sales must give a zero average although there is nothing to divide by.
    struct Case
    {
        QList<double> amounts;
        const char *orders, *revenue, *customers, *average;
    } cases[] = {{{1000, 2600}, "2", "₹3600", "1", "₹1800"}, {{1750.4}, "1", "₹1750", "1", "₹1750"},
        {{}, "0", "₹0", "0", "₹0"}};
    for (const Case &c : cases) {
        // No sale has the id -1, so this filter matches them all and empties the table for the
        // next case.
        db().from("sales").remove().neq("id", -1).execute();
        for (double amount : c.amounts)
            sale("2026-01-03", amount);
        SalesAnalytics *screen = open();
        EXPECT_EQ(test::labelText(screen, "metricOrders"), QString::fromUtf8(c.orders));
        EXPECT_EQ(test::labelText(screen, "metricRevenue"), QString::fromUtf8(c.revenue));
        EXPECT_EQ(test::labelText(screen, "metricCustomers"), QString::fromUtf8(c.customers));
        EXPECT_EQ(test::labelText(screen, "metricAverage"), QString::fromUtf8(c.average));
        EXPECT_EQ(test::labelText(screen, "statRevenueValue"), QString::fromUtf8(c.revenue));
        w.navigator->pop();
    }
}

TEST_F(SalesAnalyticsScreen, StatsShowMarginAndGrowthOnlyWhereTheBooksGiveThem)
{
    SalesAnalytics *screen = open();
    EXPECT_EQ(test::labelText(screen, "statMarginValue"), "—");
    EXPECT_EQ(test::labelText(screen, "statGrowthValue"), "—");
    // isHidden reports the badge's own state, so a parent that is not on screen cannot make this
    // pass.
    EXPECT_TRUE(screen->findChild<QLabel *>("statGrowthBadge")->isHidden());
    EXPECT_NE(screen->findChild<QWidget *>("recentSalesEmpty"), nullptr);
    w.navigator->pop();

    sale("2025-12-10", 1000);
    sale("2026-01-02", 1500);
    screen = open();
    // January's 1500 is set against December's 1000: (1500 - 1000) / 1000 = +50%.
    test::waitForLoad(screen, [&] { pick(screen, "timeframeSelector", "Monthly"); });
    EXPECT_EQ(test::labelText(screen, "statGrowthValue"), "+50.0%");
    EXPECT_EQ(test::labelText(screen, "statGrowthBadge"), "STRONG");
    EXPECT_EQ(test::labelText(screen, "statRevenueBadge"), "+50.0%");
    EXPECT_EQ(test::labelText(screen, "statMarginValue"), "100.0%"); // nothing cost anything
}

TEST_F(SalesAnalyticsScreen, RecentSalesShowFiveNewestFirstThenAllAfterOneSecond)
{
    // Five sales just fill the short list, so no button offers more; the sixth one below brings
    // it.
    for (int day = 1; day <= 5; ++day)
        sale(QStringLiteral("2026-01-0%1").arg(day), 100.0 * day);
    SalesAnalytics *screen = open();
    EXPECT_EQ(rowTexts(screen).size(), 5);
    EXPECT_EQ(screen->findChild<QPushButton *>("showAllSales"), nullptr);
    w.navigator->pop();

    // With its time of day it sorts after S-5 of 5 January but ahead of S-4, which has the bare
    // date of the 4th. The name is cut to its first 20 characters plus three dots.
    sale("2026-01-04T18:00:00", 60, "Krishna General Stores"); // 22 characters
    screen = open();
    QStringList rows = rowTexts(screen);
    ASSERT_EQ(rows.size(), 5);
    EXPECT_TRUE(rows[0].startsWith("S-5 2026-01-05 Rao Stores ₹500 Credit ₹500 Completed"))
        << rows[0].toStdString();
    EXPECT_TRUE(rows[1].contains("Krishna General Stor... ₹60")) << rows[1].toStdString();
    auto *more = screen->findChild<QPushButton *>("showAllSales");
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(more->text(), "Show All 6 Records");
    QTest::mouseClick(more, Qt::LeftButton);
    QCoreApplication::processEvents();
    // Placeholders stand in until the second is over: at 999 ms no sale is shown, at 1000 all six
    // are.
    EXPECT_EQ(screen->findChildren<QWidget *>("shimmerRow").size(), 5);
    w.clock.advance(999);
    EXPECT_TRUE(rowTexts(screen).isEmpty());
    w.clock.advance(1);
    rows = rowTexts(screen);
    ASSERT_EQ(rows.size(), 6);
    EXPECT_TRUE(rows[5].startsWith("S-1 2026-01-01")) << rows[5].toStdString();
    EXPECT_EQ(screen->findChild<QPushButton *>("showAllSales"), nullptr);
}

// All of a long list is reachable, its rows made as the page is scrolled towards them rather
// than all at the click.
TEST_F(SalesAnalyticsScreen, ShowingAllOfALongListMakesItsRowsAsThePageNearsThem)
{
    constexpr int count = 80;
    // The dates cycle through 1 to 5 January, so S-80 (i = 79, 79 % 5 = 4) falls on the 5th and
    // S-1 on the 1st. Sixteen sales share each date, and S-80 must lead those of the 5th.
    for (int i = 0; i < count; ++i)
        sale(QStringLiteral("2026-01-0%1").arg(1 + i % 5), 10.0 + i);
    SalesAnalytics *screen = open();
    QTest::mouseClick(screen->findChild<QPushButton *>("showAllSales"), Qt::LeftButton);
    QCoreApplication::processEvents();
    w.clock.advance(1000);
    QCoreApplication::processEvents();
    const qsizetype first = rowTexts(screen).size();
    EXPECT_GE(first, PageRows::kBatch);
    EXPECT_LT(first, count);
    QScrollBar *bar = screen->findChild<QScrollArea *>()->verticalScrollBar();
    // Each jump to the bottom brings the page near its missing rows. New rows can move the
    // maximum, so it is read again at every step. The step limit ends the loop if no rows come,
    // and the size check then fails.
    for (int step = 0; step < count && rowTexts(screen).size() < count; ++step) {
        bar->setValue(bar->maximum());
        QCoreApplication::processEvents();
    }
    const QStringList rows = rowTexts(screen);
    ASSERT_EQ(rows.size(), count);
    EXPECT_TRUE(rows.first().startsWith("S-80 2026-01-05")) << rows.first().toStdString();
    EXPECT_TRUE(rows.last().startsWith("S-1 2026-01-01")) << rows.last().toStdString();
}

// A list longer than the figures bring is read when all of it is asked for, shimmering meanwhile.
TEST_F(SalesAnalyticsScreen, ShowingAllOfAListLongerThanTheFiguresBringReadsTheRest)
{
    const int count = SalesAnalyticsFigures::kListedAtOnce + 20;
    RowList rows;
    for (int i = 1; i <= count; ++i)
        rows.append({{"voucher_number", QStringLiteral("S-%1").arg(i)},
            {"voucher_date", QStringLiteral("2026-01-0%1").arg(1 + i % 5)}, {"account", "Rao"},
            {"total_amount", 10.0}, {"total_item_amount", 10.0}});
    db().from("sales").insert(rows).execute();
    SalesAnalytics *screen = open();
    // The list stops at the limit while the button and the order count give the full number, so
    // neither can be taken from the list's size.
    EXPECT_EQ(screen->figures().sales.size(), SalesAnalyticsFigures::kListedAtOnce);
    auto *more = screen->findChild<QPushButton *>("showAllSales");
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(more->text(), QStringLiteral("Show All %1 Records").arg(count));
    QTest::mouseClick(more, Qt::LeftButton);
    QCoreApplication::processEvents();
    w.clock.advance(1000);
    // The clock ends the one-second delay, but the rest of the list is read in real time, hence a
    // wait on the rows themselves. figures() then holds every sale, even if fewer rows have been
    // made.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !rowTexts(screen).isEmpty(); }));
    EXPECT_EQ(screen->figures().sales.size(), count);
    EXPECT_TRUE(screen->findChildren<QWidget *>("shimmerRow").isEmpty());
    EXPECT_EQ(test::labelText(screen, "metricOrders"), QString::number(count));
}

TEST_F(SalesAnalyticsScreen, TheTrendBarsEndTenAboveTheLargestMonth)
{
    SalesAnalytics *screen = open();
    // Captures screen by reference, so after the reassignment below it reads the new screen. The
    // limit is read as a property because axes() returns the base class, which has no max(). A
    // result of -1 marks a chart without a vertical axis.
    const auto barTop = [&] {
        QCoreApplication::processEvents();
        auto *chart = screen->findChild<AppChart *>("salesTrendChart");
        const auto axes = chart->chart()->axes(Qt::Vertical);
        return axes.isEmpty() ? -1.0 : axes.first()->property("max").toDouble();
    };
    auto *bar = screen->findChild<QPushButton *>("chartTypeBar");
    ASSERT_NE(bar, nullptr);
    QTest::mouseClick(bar, Qt::LeftButton);
    // The axis counts in thousands: no sales give 0 + 10 = 10, and 25000 gives 25 + 10 = 35.
    EXPECT_DOUBLE_EQ(barTop(), 10);
    w.navigator->pop();
    sale("2026-01-02", 25000);
    screen = open();
    QTest::mouseClick(screen->findChild<QPushButton *>("chartTypeBar"), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(barTop(), 35);
}

TEST_F(SalesAnalyticsScreen, ViewsTimeframeAndCategoryChangeWhatIsShown)
{
    // Monthly keeps only the sale of 2 January, Yearly adds the one of June 2025, and the one of
    // February 2024 counts under All alone.
    sale("2025-06-10", 400);
    sale("2026-01-02", 100);
    sale("2024-02-01", 50);
    SalesAnalytics *screen = open();
    EXPECT_EQ(screen->findChild<QComboBox *>("timeframeSelector")->currentText(), "All");
    EXPECT_EQ(test::labelText(screen, "metricOrders"), "3");
    EXPECT_EQ(test::labelText(screen, "salesHeaderPeriod"),
        "From your books • All time • Multi-dimensional Analysis");
    test::waitForLoad(screen, [&] { pick(screen, "timeframeSelector", "Monthly"); });
    EXPECT_EQ(test::labelText(screen, "metricOrders"), "1");
    test::waitForLoad(screen, [&] { pick(screen, "timeframeSelector", "Yearly"); });
    EXPECT_EQ(test::labelText(screen, "metricOrders"), "2"); // the year from 1 April 2025
    pick(screen, "viewSelector", "Trends");
    EXPECT_EQ(test::labelText(screen, "placeholderTitle"), "📈 Trend Analysis");
    // findChild also finds hidden widgets, so null means the dashboard is gone and not merely out
    // of sight.
    EXPECT_EQ(screen->findChild<QWidget *>("salesDashboard"), nullptr);
    pick(screen, "viewSelector", "Dashboard");
    EXPECT_NE(screen->findChild<QWidget *>("salesDashboard"), nullptr);
    QTest::mouseClick(screen->findChild<QPushButton *>("chipRealTime"), Qt::LeftButton);
    EXPECT_FALSE(screen->findChild<QPushButton *>("chipRealTime")->isChecked());
    EXPECT_FALSE(w.messages().isEmpty());
}

TEST_F(SalesAnalyticsScreen, TheSidebarNameOpensIt)
{
    ScreenCatalog::registerAll();
    const std::unique_ptr<QWidget> page(
        DestinationRegistry::build("SalesAnalytics", "Sales Analytics", {}));
    EXPECT_NE(qobject_cast<SalesAnalytics *>(page.get()), nullptr);
}

} // namespace
} // namespace torvane

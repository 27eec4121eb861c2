/*
 * Runs the purchase analytics screen from stored rows to visible result: purchases go into the
 * test account's database, the screen is pushed onto a navigator and loads them, and the checks
 * read labels, charts and the table by object name. Purchases must be inserted before the screen
 * is opened, because it reads them while loading. That load runs in real time and is awaited
 * through a signal, whereas the chat's delays follow a manual clock that moves when a test
 * advances it.
 */
#include "ui/analytics/purchase_analytics.h"

#include "app/screen_catalog.h"
#include "cloud/client/supabase_service.h"
#include "services/analytics/purchase_analytics_ffi.h"
#include "support/insert_id.h"
#include "support/sheet_window.h"
#include "support/test_cloud.h"
#include "ui/analytics/chart_type_selector.h"
#include "ui/analytics/purchase_chat_box.h"
#include "ui/analytics/purchase_insights_view.h"
#include "ui/foundation/app_chart.h"
#include "ui/navigation/destination_registry.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSplineSeries>
#include <QStackedBarSeries>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace torvane {
namespace {

// A signed-in account whose purchases the screen reads, in a window on a manual clock
// (5 Jan 2026).
class PurchaseAnalyticsScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cloud.signUp("purchases@example.in");
        w.window.resize(1400, 900);
        w.navigator->setGeometry(0, 0, 1400, 900);
    }
    // Inserts the voucher first, because its item row needs the returned id to point back to it;
    // the amount is stored on the item alone. The counter is static, so voucher numbers keep
    // rising across the tests of one run.
    static void purchase(const QDate &day, double amount, const QString &party = "ACME",
        const QString &item = "Cable")
    {
        static int number = 0;
        const qint64 id = test::insertId("purchases",
            {{"voucher_number", QString::number(++number)},
                {"voucher_date", day.toString(Qt::ISODate)}, {"party", party}});
        db().from("purchase_items")
            .insert(Row {{"purchase_id", id}, {"item", item}, {"qty", 2.0}, {"amount", amount}})
            .execute();
    }
    // The spy is attached before the push, so a signal sent from then on is recorded. The 400 ms
    // afterwards let clock work due by then run before a test looks.
    PurchaseAnalytics *open()
    {
        auto *screen = new PurchaseAnalytics({{"organizationId", "ORG-P"}}, &w.clock);
        QSignalSpy loaded(screen, &PurchaseAnalytics::loaded);
        w.navigator->push(screen);
        EXPECT_TRUE(loaded.wait(10000));
        w.clock.advance(400);
        return screen;
    }
    static QString textOf(QWidget *screen, const QString &name)
    {
        auto *label = screen->findChild<QLabel *>(name);
        EXPECT_NE(label, nullptr) << name.toStdString();
        return label ? label->text() : QString();
    }
    // Finds the entry by its data, not its visible text. Qt keeps activated for choices made by
    // the user, so setCurrentIndex does not send it and it is emitted by hand. A failed ASSERT
    // leaves this helper alone; the calling test goes on.
    static void pick(QWidget *screen, const char *box, const QString &value)
    {
        auto *combo = screen->findChild<QComboBox *>(box);
        ASSERT_NE(combo, nullptr) << box;
        const int index = combo->findData(value);
        ASSERT_GE(index, 0) << value.toStdString();
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    static AppChart *trendChart(QWidget *screen)
    {
        return screen->findChild<AppChart *>("purchaseTrendChart");
    }
    // Counts the points of each spline in series order and passes over other series types, so {12,
    // 10} means two curves.
    static QList<int> curveSizes(AppChart *chart)
    {
        QList<int> sizes;
        for (QAbstractSeries *series : chart->chart()->series())
            if (auto *curve = qobject_cast<QSplineSeries *>(series))
                sizes.append(curve->count());
        return sizes;
    }

    // Declared before the window, so it is built first and destroyed last and is still there while
    // the window's screens are torn down.
    test::TestCloud cloud;
    test::SheetWindow w;
};

TEST_F(PurchaseAnalyticsScreen, WithoutPurchasesEveryFigureIsZeroAndNoChartIsInvented)
{
    PurchaseAnalytics *screen = open();
    EXPECT_EQ(textOf(screen, "metricOrders"), "0");
    EXPECT_EQ(textOf(screen, "metricPastYear"), "₹0");
    EXPECT_EQ(textOf(screen, "metricVendors"), "0");
    EXPECT_EQ(textOf(screen, "metricAverage"), "₹0");
    EXPECT_EQ(textOf(screen, "metricTrend"), "0.0%");
    EXPECT_EQ(textOf(screen, "statDeliveryTag"), "Sample");
    EXPECT_EQ(textOf(screen, "purchaseTableEmpty"), "No purchase data available");
    EXPECT_TRUE(trendChart(screen)->isEmpty());
    EXPECT_EQ(textOf(screen, "predictionCardEmpty"), "No purchases to forecast from");
    EXPECT_EQ(screen->findChild<QComboBox *>("vendorSelector")->count(), 1);
}

TEST_F(PurchaseAnalyticsScreen, FourteenPurchasesDrawTheLatestTwelveWindowsAndTheirComparison)
{
    purchase(QDate(2024, 12, 1), 100000, "Old Vendor"); // 13 months back
    // These amounts run from 1000 to 13000 and add up to 91000; with the old 100000 the total is
    // 191000. The old voucher lies outside the past year, so it counts in orders, vendors and
    // total spend but not in metricPastYear.
    for (int i = 0; i < 13; ++i)
        purchase(QDate(2025, 12, 1).addDays(i), 1000.0 * (i + 1), i % 2 ? "Ravi" : "ACME");
    PurchaseAnalytics *screen = open();
    EXPECT_EQ(textOf(screen, "metricOrders"), "14");
    EXPECT_EQ(textOf(screen, "metricPastYear"), "₹91000");
    EXPECT_EQ(textOf(screen, "metricVendors"), "3");
    EXPECT_EQ(textOf(screen, "statSpendValue"), "₹191000");
    EXPECT_EQ(curveSizes(trendChart(screen)), QList<int>({12}));
    EXPECT_EQ(screen->findChild<QTableWidget *>("purchaseTable")->rowCount(), 8);

    screen->findChild<QPushButton *>("chipComparison")->click();
    EXPECT_EQ(curveSizes(trendChart(screen)), QList<int>({12, 10}));

    trendChart(screen)->parentWidget()->findChild<ChartTypeSelector *>()->button("Bar")->click();
    // Lets a redraw queued by the click finish before the series are read.
    QCoreApplication::processEvents();
    ASSERT_EQ(trendChart(screen)->chart()->series().size(), 1);
    EXPECT_NE(qobject_cast<QBarSeries *>(trendChart(screen)->chart()->series().first()), nullptr);

    // Every purchase falls in December: its bar alone, in the peak's red.
    pick(screen, "viewSelector", "Forecasting");
    auto *seasons = qobject_cast<QStackedBarSeries *>(
        screen->findChild<AppChart *>("seasonalChart")->chart()->series().value(0));
    ASSERT_NE(seasons, nullptr);
    QBarSet *peak = seasons->barSets().at(1);
    EXPECT_EQ(peak->color(), QColor(0xF4, 0x43, 0x36));
    // Index 11 is December, counting from 0. The bar is the mean per purchase in thousands: 191000
    // / 14 / 1000, about 13.64.
    EXPECT_NEAR(peak->at(11), 191.0 / 14, 1e-9);
    EXPECT_EQ(seasons->barSets().at(0)->sum(), 0);
}

TEST_F(PurchaseAnalyticsScreen, ControlsWithoutEffectSaySoAndFiltersNarrowThePurchases)
{
    purchase(QDate(2025, 6, 1), 500);
    purchase(QDate(2026, 1, 3), 300, "Ravi");
    PurchaseAnalytics *screen = open();
    screen->findChild<QToolButton *>("tableDownload")->click();
    pick(screen, "currencySelector", "USD");
    EXPECT_EQ(screen->findChild<QComboBox *>("currencySelector")->currentData(), "INR");
    const QString shown = w.messages().join('|');
    EXPECT_TRUE(shown.contains("Downloading the table is not available; nothing was done."));
    EXPECT_TRUE(shown.contains("Showing amounts in USD (amounts stay in rupees)"));

    pick(screen, "timeframeSelector", "Weekly");
    EXPECT_EQ(textOf(screen, "metricOrders"), "1");
    // Back to All first, so that the vendor filter alone narrows the list, here to Ravi's single
    // purchase.
    pick(screen, "timeframeSelector", "All");
    pick(screen, "vendorSelector", "Ravi");
    EXPECT_EQ(textOf(screen, "vendorRiskLevel"), "UNKNOWN");
}

TEST_F(PurchaseAnalyticsScreen, ChatRepliesHalfASecondLaterInTheOrderAsked)
{
    purchase(QDate(2025, 11, 1), 100);
    purchase(QDate(2025, 12, 1), 200);
    purchase(QDate(2026, 1, 1), 400);
    PurchaseAnalytics *screen = open();
    pick(screen, "viewSelector", "AI Insights");
    PurchaseChatBox *chat = screen->insightsView()->chat();
    ASSERT_TRUE(chat->isVisible());
    QTest::keyClicks(chat->input(), "   ");
    QTest::keyClick(chat->input(), Qt::Key_Return);
    EXPECT_TRUE(chat->lines().isEmpty());

    QTest::keyClicks(chat->input(), "any trend?");
    QTest::keyClick(chat->input(), Qt::Key_Return);
    // The first question is asked at 0 ms and the second at 200, so their replies fall due at 500
    // and 700. Until then the two lines are the questions themselves.
    w.clock.advance(200);
    chat->input()->setText(" total spend ");
    chat->findChild<QPushButton *>("purchaseChatSend")->click();
    ASSERT_EQ(chat->lines().size(), 2);
    EXPECT_TRUE(chat->input()->text().isEmpty());
    w.clock.advance(300);
    ASSERT_EQ(chat->lines().size(), 3);
    EXPECT_TRUE(chat->lines().at(2).text.startsWith("Your monthly purchases are increasing"));
    w.clock.advance(200);
    ASSERT_EQ(chat->lines().size(), 4);
    // Spaces matter only for the blank check: the line keeps the text as typed. The reply adds up
    // 100 + 200 + 400 = 700.
    EXPECT_EQ(chat->lines().at(1).text, " total spend ");
    EXPECT_TRUE(chat->lines().at(3).text.startsWith("Your total purchase spend is ₹700"));

    // The page goes while this question is still unanswered. 600 ms is past the half second its
    // reply takes, and by then no callback may be left on the clock.
    chat->send("risk");
    w.navigator->pop();
    QCoreApplication::processEvents();
    w.clock.advance(600);
    EXPECT_EQ(w.clock.pending(), 0);
}

TEST_F(PurchaseAnalyticsScreen, TheFigureCardsAreMadeOnceThePurchasesAreRead)
{
    purchase(QDate(2025, 12, 1), 500);
    // open() would return after the load, but the first two checks need the state before it.
    auto *screen = new PurchaseAnalytics({{"organizationId", "ORG-P"}}, &w.clock);
    QSignalSpy loaded(screen, &PurchaseAnalytics::loaded);
    w.navigator->push(screen);
    EXPECT_NE(screen->findChild<QWidget *>("purchaseHeader"), nullptr);
    EXPECT_EQ(screen->findChild<QWidget *>("quickStats"), nullptr);
    ASSERT_TRUE(loaded.wait(10000));
    EXPECT_EQ(textOf(screen, "statOrdersValue"), "1");
}

TEST_F(PurchaseAnalyticsScreen, TheSidebarNameOpensIt)
{
    // Registration has to come before build, which finds the page by its name.
    ScreenCatalog::registerAll();
    const std::unique_ptr<QWidget> page(
        DestinationRegistry::build("PurchaseAnalytics", "Purchase Analytics", {}));
    EXPECT_NE(qobject_cast<PurchaseAnalytics *>(page.get()), nullptr);
}

} // namespace
} // namespace torvane

/*
 * Drives the stock analytics screen from stored products to the texts, charts and rows it shows.
 * Two plain tests check number formats and period ranges without a screen. The others put products
 * in the test cloud first and then open the screen, because it reads them while loading. From
 * there they filter, scroll, click and change the period, and look widgets up by object name.
 * Where the list's order matters, the expected names come from the screen's own figures, so the
 * tests hold the rows to that order without fixing what it is.
 */
#include "ui/analytics/stock_analytics.h"

#include "app/screen_catalog.h"
#include "services/stock/product_draft.h"
#include "services/stock/product_service.h"
#include "support/screen_load.h"
#include "support/sheet_window.h"
#include "support/test_cloud.h"
#include "ui/analytics/stock_analytics_sections.h"
#include "ui/analytics/stock_list_section.h"
#include "ui/analytics/stock_product_row.h"
#include "ui/foundation/app_chart.h"
#include "ui/foundation/page_rows.h"
#include "ui/navigation/destination_registry.h"

#include <QChart>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPieSeries>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace torvane {
namespace {

// A signed-in account whose products the screen reads, on a manual clock (Monday 5 Jan 2026).
class StockAnalyticsScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cloud.signUp("stock@example.in");
        w.window.resize(1400, 900);
        w.navigator->setGeometry(0, 0, 1400, 900);
    }
    // The value is that of the whole opening stock, not of one unit: 5 units at 10 each are passed
    // as 5 and 50. The category is "Tea" for each product, which the search test relies on. Call
    // this before open(), as the screen reads the products when it loads.
    static void stocked(const QString &name, double qty, double value)
    {
        ProductDraft draft;
        draft.productName = name;
        draft.category = QStringLiteral("Tea");
        draft.openingStock = QString::number(qty);
        draft.openingStockValue = QString::number(value);
        ProductService::insertProduct(draft, {}, "");
    }
    // The push is handed to waitForLoad rather than made before it, so the wait covers the load
    // that the push sets off. The screen gets the window's manual clock, which makes "This Week"
    // start on a known day.
    StockAnalytics *open()
    {
        auto *screen = new StockAnalytics({{"organizationId", "ORG-K"}}, &w.clock);
        test::waitForLoad(screen, [&] { w.navigator->push(screen); });
        return screen;
    }
    // A match may be the product row itself or a widget that holds one, as the top product buttons
    // do, so the cast is tried before the search among children. A widget with the given name must
    // be one or the other, because the result is used without a null check.
    static QStringList names(QWidget *root, const char *rowName)
    {
        QStringList out;
        for (QWidget *row : root->findChildren<QWidget *>(rowName)) {
            auto *product = qobject_cast<StockProductRow *>(row);
            out << (product ? product : row->findChild<StockProductRow *>())->name();
        }
        return out;
    }
    static QStringList alertTitles(QWidget *screen)
    {
        QStringList out;
        for (QLabel *label : screen->findChildren<QLabel *>("stockAlertTitle"))
            out << label->text();
        return out;
    }

    // Members are destroyed in reverse order, so the window goes before the cloud that its screens
    // read from.
    test::TestCloud cloud;
    test::SheetWindow w;
};

TEST(StockAnalyticsFormats, MoneyIsGroupedWithTheMinusAfterTheSignAndPercentHasOneDecimal)
{
    // Money is rounded to whole rupees and a percentage to one decimal: 1234.5 gives ₹1,235 and
    // 1,234.5%, and 23.456 gives ₹23 and 23.5%. The negative case fixes the place of the minus,
    // after the rupee sign.
    struct Case
    {
        double value;
        const char *money, *percent;
    } cases[] = {{0, "₹0", "0.0%"}, {1234.5, "₹1,235", "1,234.5%"},
        {-1234.4, "₹-1,234", "-1,234.4%"}, {23.456, "₹23", "23.5%"}};
    for (const Case &c : cases) {
        EXPECT_EQ(StockAnalyticsSections::money(c.value), QString::fromUtf8(c.money));
        EXPECT_EQ(StockAnalyticsSections::percent(c.value), QString::fromUtf8(c.percent));
    }
}

TEST(StockAnalyticsPeriods, ThisWeekStartsOnMondayAtMidnight)
{
    // 5 January 2026 is a Monday and 11 January the Sunday that ends the same week, so both must
    // start on the 5th. A range ends on today, not on the last day of its week, month or year.
    struct Case
    {
        const char *period;
        QDate today, from;
    } cases[] = {{"This Week", QDate(2026, 1, 5), QDate(2026, 1, 5)},
        {"This Week", QDate(2026, 1, 11), QDate(2026, 1, 5)},
        {"Today", QDate(2026, 1, 7), QDate(2026, 1, 7)},
        {"This Month", QDate(2026, 1, 7), QDate(2026, 1, 1)},
        {"This Year", QDate(2026, 3, 7), QDate(2026, 1, 1)}};
    for (const Case &c : cases) {
        const auto range = StockAnalytics::periodOf(QString::fromLatin1(c.period), c.today);
        // The range is optional, so it must be known to exist before it is dereferenced below.
        ASSERT_TRUE(range) << c.period;
        EXPECT_EQ(range->from, c.from) << c.period;
        EXPECT_EQ(range->to, c.today) << c.period;
    }
    // "Custom" has no days of its own to derive from today, so no range comes back.
    EXPECT_FALSE(StockAnalytics::periodOf("Custom", QDate(2026, 1, 7)));
}

TEST_F(StockAnalyticsScreen, WithoutProductsEverySectionShowsItsEmptyForm)
{
    StockAnalytics *screen = open();
    EXPECT_EQ(test::labelText(screen, "stockMetricValueValue"), "₹0");
    EXPECT_EQ(test::labelText(screen, "stockMetricProductsValue"), "0");
    // With no sales to divide by, the margin must still read as a plain zero percentage.
    EXPECT_EQ(test::labelText(screen, "stockGrossProfitSubtitle"), "0.0%");
    EXPECT_EQ(alertTitles(screen), QStringList {"All Good!"});
    EXPECT_EQ(test::labelText(screen, "stockTopEmpty"), "No products with stock value found.");
    EXPECT_EQ(test::labelText(screen, "stockListCount"), "0 of 0 products");
    EXPECT_NE(screen->findChild<QPushButton *>("addProducts"), nullptr);
    auto *ring = screen->findChild<AppChart *>("stockStatusChart");
    // value(0) gives null when the chart has no series and the cast passes that null on, so the
    // check below catches both a missing series and one of another kind.
    auto *pie = qobject_cast<QPieSeries *>(ring->chart()->series().value(0));
    ASSERT_NE(pie, nullptr);
    ASSERT_EQ(pie->count(), 1); // an empty ring, nothing divided
    EXPECT_FALSE(pie->slices().first()->isLabelVisible());
}

TEST_F(StockAnalyticsScreen, SectionsCountStatusesRankByValueAndTheListSearches)
{
    // Stock at 10 each: Green Tea 5 (low), Black Tea 40, Cumin 3 (low), Salt 0 (out), and
    // three more in stock.
    for (const auto &[name, qty] : QList<std::pair<const char *, double>> {{"Green Tea", 5},
             {"Black Tea", 40}, {"Cumin", 3}, {"Salt", 0}, {"Rice", 12}, {"Dal", 30}, {"Oil", 20}})
        stocked(QString::fromLatin1(name), qty, qty * 10);
    StockAnalytics *screen = open();
    EXPECT_EQ(test::labelText(screen, "stockMetricProductsValue"), "7");
    EXPECT_EQ(test::labelText(screen, "stockMetricLowValue"), "2");
    EXPECT_EQ(test::labelText(screen, "stockMetricOutValue"), "1");
    // The quantities add up to 110 units, each worth 10, which makes 1,100.
    EXPECT_EQ(test::labelText(screen, "stockMetricValueValue"), "₹1,100");
    auto *ring = screen->findChild<AppChart *>("stockStatusChart");
    auto *pie = qobject_cast<QPieSeries *>(ring->chart()->series().value(0));
    ASSERT_NE(pie, nullptr);
    EXPECT_DOUBLE_EQ(pie->slices().at(0)->value(), 4); // 7 - 2 - 1
    EXPECT_EQ(alertTitles(screen), QStringList({"Low Stock Alert", "Out of Stock Alert"}));
    EXPECT_EQ(screen->findChildren<QLabel *>("stockAlertMessage").first()->text(),
        "2 products are running low on stock");
    // Ranked by stock value these are 400, 300, 200, 120 and 50. The ranking stops at five, so
    // Cumin with 30 and Salt with 0 are left out.
    EXPECT_EQ(names(screen, "stockTopProduct"),
        QStringList({"Black Tea", "Dal", "Oil", "Rice", "Green Tea"}));
    // Laid out, a top product's button holds its row whole, as tall as the list's rows.
    QCoreApplication::processEvents();
    for (QPushButton *top : screen->findChildren<QPushButton *>("stockTopProduct"))
        EXPECT_EQ(top->height(), top->findChild<StockProductRow *>()->sizeHint().height());
    const QStringList all
        = names(screen->findChild<QWidget *>("stockListSection"), "stockProductRow");
    EXPECT_EQ(all.size(), 7);

    auto *search = screen->findChild<QLineEdit *>("stockSearch");
    // Typing in capitals shows that the search ignores case. Cumin is also low on stock and has
    // the category "Tea", so its absence below shows that the search does not match on category.
    QTest::keyClicks(search, "TEA");
    screen->findChild<QComboBox *>("stockStatusFilter")->setCurrentText("Low Stock");
    auto *list = screen->findChild<QWidget *>("stockListSection");
    EXPECT_EQ(names(list, "stockProductRow"), QStringList {"Green Tea"});
    EXPECT_EQ(test::labelText(screen, "stockListCount"), "1 of 7 products");
    // Clearing the search leaves the status filter set, so both low products, Green Tea and Cumin,
    // must come back.
    search->clear();
    QStringList lowInListOrder;
    for (const QVariant &entry : screen->figures().analytics.value("productAnalytics").toList())
        if (entry.toMap().value("stockStatus") == "Low Stock")
            lowInListOrder << entry.toMap().value("productName").toString();
    EXPECT_EQ(lowInListOrder.size(), 2);
    EXPECT_EQ(names(list, "stockProductRow"), lowInListOrder);

    // The first top product is Black Tea with 40 units, and its click must open a sheet that gives
    // the quantity with two decimals.
    QTest::mouseClick(
        screen->findChildren<QPushButton *>("stockTopProduct").first(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.sheetTexts().contains("40.00 units")) << w.sheetTexts().toStdString();
}

TEST_F(StockAnalyticsScreen, ALongListMakesItsRowsAsThePageIsScrolledTowardsThem)
{
    constexpr int count = 40;
    // The number is padded to two digits, from "Item 00" to "Item 39", so sorting by name and by
    // creation give the same order.
    for (int i = 0; i < count; ++i)
        stocked(QStringLiteral("Item %1").arg(i, 2, 10, QLatin1Char('0')), 20, 200);
    StockAnalytics *screen = open();
    EXPECT_EQ(test::labelText(screen, "stockListCount"), "40 of 40 products");
    auto *list = screen->findChild<QWidget *>("stockListSection");
    // The list lies far below what the page shows once the sections above it are laid out, at
    // the opening and at a reload that replaces them: it makes no more than its first rows.
    EXPECT_EQ(names(list, "stockProductRow").size(), PageRows::kBatch);
    auto *period = screen->findChild<QComboBox *>("stockPeriod");
    // Setting the text from code does not make a combo box emit activated, which Qt keeps for a
    // choice by the user, so the test emits it to start the reload.
    test::waitForLoad(screen, [&] {
        period->setCurrentText("This Week");
        emit period->activated(period->currentIndex());
    });
    QCoreApplication::processEvents();
    EXPECT_EQ(names(list, "stockProductRow").size(), PageRows::kBatch);
    QScrollBar *bar = screen->findChild<QScrollArea *>("stockAnalyticsScroll")->verticalScrollBar();
    // New rows can lengthen the page, so the bar's maximum is read again at each step. The step
    // limit ends the loop even if no more rows appear, and the checks below then fail instead of
    // the test hanging.
    for (int step = 0; step < count && names(list, "stockProductRow").size() < count; ++step) {
        bar->setValue(bar->maximum());
        QCoreApplication::processEvents();
    }
    QStringList inListOrder;
    for (const QVariant &entry : screen->figures().analytics.value("productAnalytics").toList())
        inListOrder << entry.toMap().value("productName").toString();
    EXPECT_EQ(inListOrder.size(), count);
    // Comparing the whole list shows that rows made in batches leave no gap, repeat nothing and
    // keep the order of the figures.
    EXPECT_EQ(names(list, "stockProductRow"), inListOrder);
}

TEST_F(StockAnalyticsScreen, OneLowProductIsStillCountedInThePlural)
{
    stocked("Green Tea", 5, 50);
    StockAnalytics *screen = open();
    EXPECT_EQ(alertTitles(screen), QStringList {"Low Stock Alert"});
    EXPECT_EQ(test::labelText(screen, "stockAlertMessage"), "1 products are running low on stock");
}

TEST_F(StockAnalyticsScreen, FifoSaysTheBooksKeepAverageCostAndAPeriodReloads)
{
    StockAnalytics *screen = open();
    QTest::mouseClick(screen->findChild<QToolButton *>("stockSettings"), Qt::LeftButton);
    QCoreApplication::processEvents();
    // The valuation box is looked up under the navigator because the settings open outside the
    // screen's own widgets.
    auto *valuation = w.navigator->findChild<QComboBox *>("stockValuation");
    ASSERT_NE(valuation, nullptr);
    // The choice at index 1 is not kept: the box must go back to "Weighted Average" and a message
    // must give the reason.
    valuation->setCurrentIndex(1);
    emit valuation->activated(1);
    EXPECT_EQ(valuation->currentText(), "Weighted Average");
    EXPECT_TRUE(w.messages().join('|').contains("weighted-average cost only"));
    QTest::mouseClick(w.navigator->findChild<QPushButton *>("stockSettingsCancel"), Qt::LeftButton);

    auto *period = screen->findChild<QComboBox *>("stockPeriod");
    test::waitForLoad(screen, [&] {
        period->setCurrentText("This Week");
        emit period->activated(period->currentIndex());
    });
    ASSERT_TRUE(screen->period());
    // The manual clock stands on a Monday, so the week starts on that same day.
    EXPECT_EQ(screen->period()->from, QDate(2026, 1, 5));
}

TEST_F(StockAnalyticsScreen, TheSidebarNameOpensIt)
{
    // Registration has to come before build(), which finds the screen by its name. A failed build
    // would give null, which the cast passes on, so the check covers that case too.
    ScreenCatalog::registerAll();
    const std::unique_ptr<QWidget> page(
        DestinationRegistry::build("StockAnalytics", "Stock Analytics", {}));
    EXPECT_NE(qobject_cast<StockAnalytics *>(page.get()), nullptr);
}

} // namespace
} // namespace torvane

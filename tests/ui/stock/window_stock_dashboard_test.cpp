/*
 * Checks the stock dashboard and its three tabs. Most tab tests hand a report straight to a tab
 * and read the cards it builds, which pins down limits, sorting and texts without a store. The
 * screen tests insert products and movements, let the dashboard compute the reports, and read the
 * same kinds of cards. A tab takes over the last loaded reports when it is shown, so a test must
 * switch to it before reading its figures.
 */
#include "ui/stock/window_stock_dashboard.h"

#include "support/stock_screen_books.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/navigator.h"
#include "ui/navigation/working_screen_frame.h"
#include "ui/stock/lazy_card_list.h"
#include "ui/stock/stock_analytics_tab.h"
#include "ui/stock/stock_card_head.h"
#include "ui/stock/stock_cogs_tab.h"
#include "ui/stock/stock_compact_detail.h"
#include "ui/stock/stock_figure_box.h"
#include "ui/stock/stock_movement_tab.h"

#include <QToolButton>

#include <gtest/gtest.h>

namespace torvane {
namespace {

// The product a card names: painted in an analytics card's head, a label elsewhere.
QString productOf(const QWidget *card)
{
    if (const auto *head = card->findChild<StockCardHead *>())
        return head->name();
    return card->findChild<QLabel *>("cardName")->text();
}

// The cards of a tab by their product name.
QHash<QString, QWidget *> dashboardCards(QWidget *tab, const QString &cardName)
{
    QHash<QString, QWidget *> cards;
    for (QWidget *card : tab->findChildren<QWidget *>(cardName))
        cards.insert(productOf(card), card);
    return cards;
}

// Gives the names in the order findChildren returns the cards, which the tests take as their order
// on the tab.
QStringList dashboardCardOrder(QWidget *tab, const QString &cardName)
{
    QStringList names;
    for (QWidget *card : tab->findChildren<QWidget *>(cardName))
        names << productOf(card);
    return names;
}

// The net is derived here, so an entry cannot contradict its own in and out figures.
Row movementEntry(const QString &name, double in, double out, int movements)
{
    return {{"productName", name}, {"totalIn", in}, {"totalOut", out}, {"netMovement", in - out},
        {"transactionCount", movements}};
}

TEST(StockMovementTab, LabelsEachProductByItsNetMovement)
{
    struct Case
    {
        const char *name;
        double net;
        const char *label;
        AppTheme::Role hue;
        const char *shown;
    };
    // The limits of 50 and -50 are themselves still inside the middle range; only values beyond
    // them are High. A net of zero counts as Negative. The amount is shown without its sign, so
    // -50 reads 50.0 and the label alone tells the direction.
    const Case cases[] = {
        {"Fifty", 50, "Positive", AppTheme::Role::Accent, "50.0 KGS"},
        {"Fifty and a half", 50.5, "High Inflow", AppTheme::Role::SuccessFill, "50.5 KGS"},
        {"Still", 0, "Negative", AppTheme::Role::WarningFill, "0.0 KGS"},
        {"Minus fifty", -50, "Negative", AppTheme::Role::WarningFill, "50.0 KGS"},
        {"Minus fifty and a half", -50.5, "High Outflow", AppTheme::Role::NegativeFill, "50.5 KGS"},
    };
    QVariantList entries;
    for (const Case &c : cases)
        entries << movementEntry(c.name, std::max(0.0, c.net), std::max(0.0, -c.net), 1);
    StockMovementTab tab;
    tab.setReport({{"movements", entries}}, false);
    const auto cards = dashboardCards(&tab, "movementCard");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget *card = cards.value(c.name);
        ASSERT_NE(card, nullptr);
        auto *band = card->findChild<QLabel *>("cardBand");
        EXPECT_EQ(band->text(), c.label);
        EXPECT_EQ(band->property("wash").toString(), AppTheme::name(c.hue));
        EXPECT_EQ(card->property("stripe").toString(), AppTheme::name(c.hue));
        EXPECT_EQ(card->findChild<QLabel *>("cardNet")->text(), c.shown);
    }
    // This product was given second, so the tab must have sorted the cards, with the largest
    // inflow on top.
    EXPECT_EQ(dashboardCardOrder(&tab, "movementCard").first(), "Fifty and a half");
}

TEST(StockMovementTab, AveragesTheMovementsPerProductAndCountsANetOfNoneAsAGain)
{
    struct Case
    {
        QVariantList entries;
        const char *average;
    };
    // The average is movements divided by products: (1 + 2) / 2 = 1.5, and 4 / 1 = 4.0. In each
    // entry in equals out, so the net is zero in both cases.
    const Case cases[] = {
        {{movementEntry("Bolt", 5, 5, 1), movementEntry("Nut", 2, 2, 2)}, "1.5"},
        {{movementEntry("Bolt", 3, 3, 4)}, "4.0"},
    };
    for (const Case &c : cases) {
        StockMovementTab tab;
        tab.setReport({{"movements", c.entries}}, false);
        EXPECT_EQ(test::StockScreenBooks::textOf(&tab, "statAvgTransactions"), c.average);
        // The net card is read on the second page. Zero counts as a gain here, although a product
        // card labels the same net Negative.
        tab.showPage(1);
        QWidget *net = tab.findChild<QWidget *>("netCard");
        EXPECT_EQ(test::StockScreenBooks::textOf(net, "summaryValue"), "0.00 KGS");
        EXPECT_EQ(test::StockScreenBooks::textOf(net, "summaryCaption"), "Net Gain");
    }
    // A report without entries gives a placeholder title instead of cards.
    StockMovementTab empty;
    empty.setReport({}, false);
    EXPECT_EQ(test::StockScreenBooks::textOf(&empty, "emptyTitle"), "No Movement Data");
}

// The total is summed from the costs per product, so the shares a card shows always add up to the
// whole.
Row cogsReport(double sales, const Row &perProduct)
{
    double total = 0;
    for (const QVariant &cost : perProduct)
        total += cost.toDouble();
    return {{"totalSales", sales}, {"totalCOGS", total}, {"productCOGS", perProduct}};
}

TEST(StockCogsTab, ColoursCardsAtTenAndTwentyAndFiltersAtFiveAndTwenty)
{
    StockCogsTab tab;
    // The costs add up to 100, so each cost is also its percentage, and the products can be named
    // after it.
    tab.setReport(cogsReport(500, {{"Twenty", 20}, {"Ten", 10}, {"Five", 5}, {"Rest", 65}}), false);
    const auto cards = dashboardCards(&tab, "cogsCard");
    // Each limit belongs to the stronger colour: exactly 20 is already negative and exactly 10
    // already a warning.
    const std::pair<const char *, AppTheme::Role> hues[]
        = {{"Twenty", AppTheme::Role::NegativeFill}, {"Ten", AppTheme::Role::WarningFill},
            {"Five", AppTheme::Role::SuccessFill}};
    for (const auto &[name, hue] : hues)
        EXPECT_EQ(cards.value(name)->property("stripe").toString(), AppTheme::name(hue)) << name;
    EXPECT_EQ(test::StockScreenBooks::textOf(cards.value("Twenty"), "cardShare"), "20.0% of total");
    // The largest cost comes first unless the direction is changed.
    EXPECT_EQ(dashboardCardOrder(&tab, "cogsCard"), QStringList({"Rest", "Twenty", "Ten", "Five"}));

    struct Case
    {
        const char *filter;
        QStringList shown;
        const char *badge;
    };
    // The filters use other limits than the colours. High starts at 20 and medium runs from 5 to
    // below 20, so Five is medium although its card has the success colour. Nothing lies below 5,
    // so low is empty, but the badge still counts all four products.
    const Case cases[] = {
        {"high", {"Rest", "Twenty"}, "2/4 Products"},
        {"medium", {"Ten", "Five"}, "2/4 Products"},
        {"low", {}, "0/4 Products"},
    };
    for (const Case &c : cases) {
        tab.setFilter(c.filter);
        // Lets work queued by the filter change finish before the cards are read again.
        QApplication::processEvents();
        EXPECT_EQ(dashboardCardOrder(&tab, "cogsCard"), c.shown) << c.filter;
        EXPECT_EQ(test::StockScreenBooks::textOf(&tab, "cogsCount"), c.badge) << c.filter;
    }
}

TEST(StockCogsTab, ShowsNoMarginWithoutSalesAndTheRupeeBeforeALoss)
{
    StockCogsTab tab;
    // With no sales the profit is 0 - 250 = -250. The margin would divide by zero, so it is shown
    // as 0.0%.
    tab.setReport(cogsReport(0, {{"Bolt", 250}}), false);
    EXPECT_EQ(test::StockScreenBooks::textOf(&tab, "cogsProfit"), "₹-250");
    EXPECT_EQ(tab.findChild<QLabel *>("cogsProfit")->property("ink").toString(),
        AppTheme::name(AppTheme::Role::Negative));
    EXPECT_EQ(test::StockScreenBooks::textOf(&tab, "cogsProfitCaption"), "0.0% margin");
    EXPECT_EQ(test::StockScreenBooks::textOf(&tab, "cogsTotal"), "₹250");
    // The first click turns the default descending order into ascending.
    tab.findChild<QToolButton *>("cogsDirection")->click();
    QApplication::processEvents();
    EXPECT_TRUE(tab.ascending());
    EXPECT_EQ(tab.findChild<QToolButton *>("cogsDirection")->text(), "↑");
}

TEST(StockAnalyticsTab, ShowsNotAvailableForAProductWithoutACategory)
{
    struct Case
    {
        const char *name;
        QVariant category;
        const char *shown;
    };
    const Case cases[] = {
        {"Missing", QVariant(), "N/A"},
        {"Empty", QStringLiteral(""), "N/A"},
        {"Filed", QStringLiteral("Hardware"), "Hardware"},
    };
    QVariantList entries;
    for (const Case &c : cases) {
        Row entry {{"productName", c.name}, {"stockStatus", "In Stock"}};
        // The missing case leaves the key out altogether, while the empty case stores an empty
        // string; both must read N/A.
        if (c.category.isValid())
            entry.insert("category", c.category);
        entries.append(entry);
    }
    QWidget window;
    auto *navigator = new Navigator(nullptr, &window);
    auto *tab = new StockAnalyticsTab;
    // The tab is placed on a navigator because its product details open as a sheet over it.
    navigator->push(tab);
    tab->setReport({{"productAnalytics", entries}}, false);
    const auto cards = dashboardCards(tab, "analyticsCard");
    for (const Case &c : cases) {
        ASSERT_TRUE(cards.contains(c.name)) << c.name;
        EXPECT_EQ(cards.value(c.name)->findChild<StockCardHead *>()->category(), c.shown) << c.name;
    }
    // The product's details say the same.
    for (qsizetype i = 0; i < entries.size(); ++i) {
        // Entries and cases were filled in step, so index i means the same product in both. Each
        // sheet is marked for deletion at the end of its round.
        BottomSheet *sheet = StockAnalyticsTab::showProductDetail(tab, entries[i].toMap());
        auto *category = sheet->findChild<QLabel *>("detailCell_1_1");
        ASSERT_NE(category, nullptr);
        EXPECT_EQ(category->text(), cases[i].shown) << cases[i].name;
        sheet->deleteLater();
    }
}

class StockDashboardScreen : public test::StockScreenBooks
{
};

// Bolt has 10 - 4 = 6 left, and Sand has 2 - 5 = -3, worth -3 * 10 = -30. Sand was added without a
// unit and is shown in KGS.
TEST_F(StockDashboardScreen, ShowsEachProductInItsOwnUnitAndNegativeValuesAfterTheRupee)
{
    addProduct("Bolt", {{"unit", "PCS"}, {"category", "Hardware"}});
    addProduct("Sand");
    addMovement("Bolt", "PURCHASE", 10, 8);
    addMovement("Bolt", "SALE", -4, 5);
    addMovement("Sand", "PURCHASE", 2, 10);
    addMovement("Sand", "ADJUSTMENT", -5, 10);
    auto *screen = open(new WindowStockDashboard({}));
    settle([screen] { return !screen->isLoading(); });
    const auto cards = dashboardCards(screen->analyticsTab(), "analyticsCard");
    ASSERT_EQ(cards.size(), 2);
    // These boxes paint their text themselves, so it is read from the accessible name. A missing
    // box gives a marker text, and the comparison then fails with the name in it.
    const auto figure = [&cards](const char *card, const char *name) {
        auto *box = cards.value(card)->findChild<StockFigureBox *>(name);
        return box ? box->accessibleName() : QStringLiteral("<no %1>").arg(name);
    };
    EXPECT_EQ(figure("Bolt", "cardStock"), "Current Stock: 6.0 PCS");
    EXPECT_EQ(figure("Sand", "cardStock"), "Current Stock: -3.0 KGS");
    EXPECT_EQ(figure("Sand", "cardValue"), "Current Stock Value: ₹-30");
    // Bolt is bought at 8 and sold at 5, so the margin is (5 - 8) / 5 = -60%.
    for (const auto &[name, shown] : {std::pair {"cardAvgPurchase", "Avg Purchase: ₹8"},
             std::pair {"cardAvgSale", "Avg Sale: ₹5"},
             std::pair {"cardMargin", "Profit Margin: -60.0%"}}) {
        auto *detail = cards.value("Bolt")->findChild<StockCompactDetail *>(name);
        ASSERT_TRUE(detail) << name;
        EXPECT_EQ(detail->accessibleName(), QString::fromUtf8(shown)) << name;
    }
    // Only Bolt was sold: 4 * (5 - 8) = -12. The adjustment of Sand is not a sale and adds
    // nothing.
    EXPECT_EQ(textOf(screen->analyticsTab(), "statGrossProfit"), "₹-12");
    EXPECT_EQ(textOf(screen->analyticsTab(), "analyticsCount"), "2 Products");
    screen->tabs()->setCurrentIndex(1);
    // The cost of the goods sold is 4 * 8 = 32, taken at the purchase price and not the sale
    // price.
    EXPECT_EQ(textOf(screen->cogsTab(), "cogsTotal"), "₹32");
    screen->tabs()->setCurrentIndex(0);

    // The card pointer dates from before the tab changes, so coming back to a tab without a new
    // load must leave its cards in place.
    cards.value("Bolt")->findChild<QToolButton *>("cardDetailButton")->click();
    BottomSheet *detail = w.navigator->openSheets().last();
    EXPECT_EQ(textOf(detail, "detailCell_11_1"), "PCS");
    EXPECT_EQ(textOf(detail, "detailCell_10_1"), "N/A");
    // The details give the full 10 bought, not the 6 in stock.
    EXPECT_EQ(textOf(detail, "detailCell_7_1"), "10.0 PCS");
}

// Each tab shows the reports of the last load when it is shown, also after a refresh made on
// another tab.
TEST_F(StockDashboardScreen, ATabShownAfterARefreshShowsTheNewReports)
{
    addProduct("Bolt");
    addMovement("Bolt", "PURCHASE", 10, 8);
    auto *screen = open(new WindowStockDashboard({}));
    settle([screen] { return !screen->isLoading(); });
    EXPECT_EQ(textOf(screen->analyticsTab(), "analyticsCount"), "1 Products");

    // The second tab stays in front during the refresh, so the first one is out of date until it
    // is shown again.
    screen->tabs()->setCurrentIndex(1);
    addProduct("Sand");
    addMovement("Sand", "PURCHASE", 2, 10);
    addMovement("Bolt", "SALE", -2, 9);
    screen->loadDashboardData();
    settle([screen] { return !screen->isLoading(); });
    // Two Bolts sold at a purchase price of 8 give 16; Sand has no sale and adds nothing.
    EXPECT_EQ(textOf(screen->cogsTab(), "cogsTotal"), "₹16");
    screen->tabs()->setCurrentIndex(0);
    EXPECT_EQ(textOf(screen->analyticsTab(), "analyticsCount"), "2 Products");
}

TEST_F(StockDashboardScreen, UsesTheWideLayoutFromNineHundredPixels)
{
    struct Case
    {
        int width;
        bool narrow;
    };
    // 900 is the first wide width and 899 the last narrow one.
    const Case cases[] = {{900, false}, {899, true}};
    auto *screen = open(new WindowStockDashboard({}));
    settle([screen] { return !screen->isLoading(); });
    // The store has no products in this test, so the tab shows its placeholder.
    EXPECT_EQ(textOf(screen->analyticsTab(), "emptyTitle"), "No Product Data");
    for (const Case &c : cases) {
        w.window.resize(c.width, 800);
        // The navigator is given the new size directly, and a round of events lets the layout
        // react before it is checked.
        w.navigator->setGeometry(0, 0, c.width, 800);
        QApplication::processEvents();
        EXPECT_EQ(screen->frame()->isNarrow(), c.narrow) << c.width;
        // The app bar belongs to the narrow layout and must disappear in the wide one.
        EXPECT_EQ(screen->findChild<QWidget *>("screenAppBar")->isVisible(), c.narrow) << c.width;
    }
}

} // namespace
} // namespace torvane

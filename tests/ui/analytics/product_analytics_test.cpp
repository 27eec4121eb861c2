/*
 * Checks the product analytics screen over a few products with opening stock. product() stores
 * them through the product service, open() pushes the screen and waits for its first load, and the
 * tests read back cards, lists and chart series by object name. Changing the category starts a new
 * load that has to be awaited, while changing the metric redraws the chart without one.
 */
#include "ui/analytics/product_analytics.h"

#include "app/screen_catalog.h"
#include "cloud/client/supabase_service.h"
#include "services/stock/product_draft.h"
#include "services/stock/product_service.h"
#include "support/screen_load.h"
#include "support/sheet_window.h"
#include "support/test_cloud.h"
#include "ui/foundation/app_chart.h"
#include "ui/navigation/destination_registry.h"

#include <QAbstractSeries>
#include <QChart>
#include <QComboBox>
#include <QLabel>

#include <gtest/gtest.h>

#include <memory>

namespace torvane {
namespace {

// A signed-in account whose products the screen reads, on a manual clock (5 Jan 2026).
class ProductAnalyticsScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cloud.signUp("products@example.in");
        w.window.resize(1400, 900);
        w.navigator->setGeometry(0, 0, 1400, 900);
    }
    // The draft takes its numbers as text. Stock is valued at 100 a unit, so 20 units are worth
    // 2,000; a quantity of 0 gives a product that is listed but out of stock.
    static void product(const QString &name, const QString &category, double qty)
    {
        ProductDraft draft;
        draft.productName = name;
        draft.category = category;
        draft.openingStock = QString::number(qty);
        draft.openingStockValue = QString::number(qty * 100);
        ProductService::insertProduct(draft, {}, "");
    }
    ProductAnalytics *open()
    {
        auto *screen = new ProductAnalytics({{"organizationId", "ORG-R"}}, &w.clock);
        test::waitForLoad(screen, [&] { w.navigator->push(screen); });
        return screen;
    }
    // A missing box gives an empty list, so the comparison fails and nothing crashes.
    static QStringList items(QWidget *screen, const char *box)
    {
        QStringList out;
        auto *combo = screen->findChild<QComboBox *>(box);
        for (int i = 0; combo && i < combo->count(); ++i)
            out << combo->itemText(i);
        return out;
    }
    static QStringList seriesNames(QWidget *screen)
    {
        QStringList out;
        for (QAbstractSeries *series :
            screen->findChild<AppChart *>("productTrendChart")->chart()->series())
            if (!series->name().isEmpty()) // the areas below the curves
                out << series->name();
        return out;
    }

    test::TestCloud cloud;
    test::SheetWindow w;
};

TEST_F(ProductAnalyticsScreen, CardsShowTheProductsStockAndTheirCategories)
{
    product("Assam", "Tea", 20);
    product("Cumin", "Spices", 5);
    product("Darjeeling", "Tea", 0);
    ProductAnalytics *screen = open();
    EXPECT_EQ(test::labelText(screen, "headlineProductsValue"), "3");
    // 20 × 100 + 5 × 100 + 0 = 2,500, shortened here and written out on the inventory card.
    EXPECT_EQ(test::labelText(screen, "headlineStockValueValue"), "₹2.5K");
    EXPECT_EQ(test::labelText(screen, "productInventoryValue"), "₹2,500");
    // Darjeeling has no stock, hence the restock. Once the Spices filter leaves just Cumin and its
    // 5 units, the level reads Low.
    EXPECT_EQ(test::labelText(screen, "productStockLevel"), "Restock");
    EXPECT_EQ(test::labelText(screen, "productGrowthValue"), "—"); // no sales to compare
    // Tea is named once for its two products and comes before Spices, so the list is not sorted by
    // name.
    EXPECT_EQ(items(screen, "productCategory"), QStringList({"All Categories", "Tea", "Spices"}));
    EXPECT_EQ(test::labelText(screen, "insightLowestStockHeadline"), "Darjeeling");
    EXPECT_EQ(test::labelText(screen, "topProductStatus1"), "Growing");
    EXPECT_EQ(seriesNames(screen), QStringList({"Revenue", "Profit"}));

    auto *metric = screen->findChild<QComboBox *>("productMetric");
    metric->setCurrentText("Units Sold");
    // setCurrentText does not send activated, which Qt keeps for choices by the user, so the test
    // sends it. The series are read right after, with no wait in between.
    emit metric->activated(metric->currentIndex());
    EXPECT_EQ(seriesNames(screen), QStringList {"Units Sold"});

    auto *category = screen->findChild<QComboBox *>("productCategory");
    test::waitForLoad(screen, [&] {
        category->setCurrentText("Spices");
        emit category->activated(category->currentIndex());
    });
    EXPECT_EQ(test::labelText(screen, "headlineProductsValue"), "1");
    EXPECT_EQ(test::labelText(screen, "productStockLevel"), "Low");
}

TEST_F(ProductAnalyticsScreen, TheChartsAndTheCustomersCardWaitForTheFirstFiguresOnly)
{
    product("Assam", "Tea", 20);
    auto *screen = new ProductAnalytics({{"organizationId", "ORG-R"}}, &w.clock);
    // The checks inside the action run right after the push, before the event loop can deliver the
    // load's result. After the wait it would be too late to see the loading state.
    test::waitForLoad(screen, [&] {
        w.navigator->push(screen);
        // Still loading: the books are not drawn as empty meanwhile.
        EXPECT_NE(screen->findChild<QWidget *>("productKeyMetrics"), nullptr);
        EXPECT_EQ(screen->findChild<QWidget *>("productCharts"), nullptr);
        EXPECT_EQ(screen->findChild<QWidget *>("productInsights"), nullptr);
        EXPECT_EQ(screen->findChild<QWidget *>("productAdvanced"), nullptr);
    });
    EXPECT_EQ(test::labelText(screen, "insightLowestStockHeadline"), "Assam");
    EXPECT_NE(screen->findChild<QWidget *>("productCharts"), nullptr);
    EXPECT_NE(screen->findChild<QWidget *>("productAdvanced"), nullptr);

    auto *category = screen->findChild<QComboBox *>("productCategory");
    test::waitForLoad(screen, [&] {
        category->setCurrentText("Tea");
        emit category->activated(category->currentIndex());
        // A reload keeps the figures already drawn in place.
        EXPECT_NE(screen->findChild<QWidget *>("productCharts"), nullptr);
    });
    EXPECT_EQ(test::labelText(screen, "headlineProductsValue"), "1");
}

TEST_F(ProductAnalyticsScreen, SignedOutShowsTheZeroFormsAndTheEmptyTable)
{
    // Stored before signing out, so the zeros come from the missing session and not from empty
    // books.
    product("Assam", "Tea", 20);
    SupabaseService::signOut();
    ProductAnalytics *screen = open();
    EXPECT_EQ(test::labelText(screen, "headlineProductsValue"), "0");
    EXPECT_EQ(test::labelText(screen, "productRevenueValue"), "₹0");
    EXPECT_EQ(test::labelText(screen, "productTableEmpty"), "No product data available");
    EXPECT_EQ(items(screen, "productCategory"), QStringList {"All Categories"});
}

TEST_F(ProductAnalyticsScreen, TheSidebarNameOpensIt)
{
    ScreenCatalog::registerAll();
    // No navigator takes this page over, so the test owns it.
    const std::unique_ptr<QWidget> page(
        DestinationRegistry::build("ProductAnalytics", "Product Analytics", {}));
    EXPECT_NE(qobject_cast<ProductAnalytics *>(page.get()), nullptr);
}

} // namespace
} // namespace torvane

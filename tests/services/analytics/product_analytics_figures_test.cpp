/*
 * Checks the figures of the product analytics page, first the helpers that shape a product row and
 * then load over real stock and sales. The fixture opens the books with two customers; tests enter
 * products with opening stock, sell from it through SalesService, and in places change a stored
 * row to a date or spelling that the services would not have written themselves. What load returns
 * depends on three spans of time: the period asked for, the equal number of days before it and the
 * twelve months ending with today's.
 */
#include "services/analytics/product_analytics_figures.h"

#include "cloud/client/supabase_service.h"

#include "services/organization/default_system_data_service.h"
#include "services/stock/product_draft.h"
#include "services/stock/product_service.h"
#include "services/trade/sales_service.h"
#include "support/ledger_books.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

// A fixed day passed in as today, so the months and periods expected below never move.
const QDate kProductToday(2025, 12, 20);

TEST(ProductAnalyticsFigures, CategoriesKeepTheFirstOfEachAfterAllCategories)
{
    RowList maps;
    for (const char *category : {"Tea", "Spices", "Tea"})
        maps << ProductAnalyticsFigures::displayMap(
            {{"product_name", "P"}, {"category", QString::fromLatin1(category)}});
    // This row has neither a category nor a product_name: it falls under "General".
    maps << ProductAnalyticsFigures::displayMap({{"name", "Q"}});
    EXPECT_EQ(ProductAnalyticsFigures::categoriesOf(maps),
        QStringList({"All Categories", "Tea", "Spices", "General"}));
    EXPECT_EQ(ProductAnalyticsFigures::categoriesOf({}), QStringList {"All Categories"});
    // The display names differ from the stored ones: price becomes onMrpPrice and
    // opening_stock_units becomes openingStockBalance.
    const Row map = ProductAnalyticsFigures::displayMap(
        {{"product_name", "Tea"}, {"price", 12.5}, {"opening_stock_units", 4}});
    EXPECT_EQ(map.value("name"), "Tea");
    EXPECT_DOUBLE_EQ(map.value("onMrpPrice").toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(map.value("openingStockBalance").toDouble(), 4);
    // A price that is not a number must stop with an exception instead of passing as 0.
    EXPECT_ANY_THROW(ProductAnalyticsFigures::displayMap({{"price", "twelve"}}));
}

// Both limits belong to the lower word: exactly 20 is still Stable and exactly 10 is already
// Growing, as is a loss.
TEST(ProductAnalyticsFigures, StatusWordsFollowTheMargin)
{
    struct Case
    {
        double margin;
        const char *word;
    } cases[]
        = {{20.1, "Trending"}, {20, "Stable"}, {10.5, "Stable"}, {10, "Growing"}, {-5, "Growing"}};
    for (const Case &c : cases)
        EXPECT_EQ(ProductAnalyticsFigures::statusWord(c.margin), QString::fromLatin1(c.word));
}

class ProductAnalyticsFiguresTest : public test::LedgerBooks
{
protected:
    // The order matters: the books first, then the default data, then the two customers who are
    // billed in the tests.
    void SetUp() override
    {
        LedgerBooks::SetUp();
        DefaultSystemDataService::insertDefaultSystemData();
        account("Rao Stores", 0, "Sundry Debtors");
        account("Asha Traders", 0, "Sundry Debtors");
    }
    // The value is for the whole quantity, not for one unit: 50 units worth 500 cost 10 each. The
    // draft holds its numbers as text.
    static void stocked(const QString &name, const QString &category, double qty, double value)
    {
        ProductDraft draft;
        draft.productName = name;
        draft.category = category;
        draft.openingStock = QString::number(qty);
        draft.openingStockValue = QString::number(value);
        ProductService::insertProduct(draft, {}, "");
    }
    // Saves one bill with a single item. A failed ASSERT here leaves only this helper, not the
    // test that called it, so later checks still run.
    void sold(const QString &party, const QString &name, double qty, double price, const QDate &day)
    {
        const Row item {
            {"product_name", name}, {"qty", qty}, {"price", price}, {"amount", qty * price}};
        ASSERT_TRUE(SalesService::saveSale(party, {}, {}, {}, {}, "GST", {item}, "Main", "", {},
            QDateTime(day, QTime(11, 0)), QStringLiteral("S-%1").arg(++m_number), std::nullopt)
                        .value("success")
                        .toBool());
    }
    // Bills are numbered S-1, S-2 and so on in the order of the calls. Some tests change a bill by
    // its number, so adding or moving a sale means checking those numbers.
    int m_number = 0;
};

TEST_F(ProductAnalyticsFiguresTest, FiguresComeFromTheSalesAndStockOfThePeriod)
{
    const QStringList names {"A", "B", "C", "D", "E", "F"};
    for (int i = 0; i < names.size(); ++i)
        stocked(names[i], i < 3 ? "Tea" : "Spices", 50, 500); // at 10
    // The opening stock came in before the sales.
    db().from("stock_transactions")
        .update({{"transaction_date", "2025-01-01T00:00:00"}})
        .gt("id", 0)
        .execute();
    // Sales in December rising with the name's place; C sold in November too.
    for (int i = 0; i < names.size(); ++i)
        sold(i % 2 ? "Rao Stores" : "Asha Traders", names[i], i + 1, 20, QDate(2025, 12, 10));
    // In the 20 days before the period, 11 to 30 November, so only C has an earlier sale to grow
    // from: 1 unit then, 3 now.
    sold("Rao Stores", "C", 1, 20, QDate(2025, 11, 25));
    const DateRange december {QDate(2025, 12, 1), kProductToday};
    const auto f = ProductAnalyticsFigures::load(december, "All Categories", kProductToday);
    ASSERT_TRUE(f.signedIn);
    EXPECT_EQ(f.distinctProducts, 6);
    EXPECT_EQ(f.categories, QStringList({"All Categories", "Tea", "Spices"}));
    QStringList top;
    for (const QVariant &entry : f.topProducts)
        top << entry.toMap().value("productName").toString();
    // Only five are kept, largest first, so A with its single unit drops out.
    EXPECT_EQ(top, QStringList({"F", "E", "D", "C", "B"}));
    ASSERT_EQ(f.categorySales.size(), 2);
    EXPECT_EQ(f.categorySales[0].name, "Spices"); // 15 units against 6
    EXPECT_DOUBLE_EQ(f.categorySales[0].amount, 300);
    // December sold 1 + 2 + ... + 6 = 21 units at 20, so 420. They cost 10 each, which leaves 210
    // of profit and a margin of 50%.
    EXPECT_DOUBLE_EQ(f.months.last().revenue, 420);
    EXPECT_DOUBLE_EQ(f.months.last().profit, 210);
    EXPECT_DOUBLE_EQ(f.months.last().units, 21);
    ASSERT_TRUE(f.months.last().margin);
    EXPECT_DOUBLE_EQ(*f.months.last().margin, 50);
    ASSERT_TRUE(f.fastestGrowing);
    EXPECT_EQ(f.fastestGrowing->name, "C"); // the one sold in the period before as well
    ASSERT_TRUE(f.lowestStock);
    // F sold the most and has 50 - 6 = 44 left.
    EXPECT_EQ(f.lowestStock->name, "F");
    EXPECT_EQ(f.customers, 2);
    ASSERT_TRUE(f.lifetimeValue);
    // Sales of the period over its customers, 420 / 2.
    EXPECT_DOUBLE_EQ(*f.lifetimeValue, 210);
    ASSERT_TRUE(f.turnover);
    // Of 300 units, 21 went in December and 1 in November, so 278 remain at 10 each.
    EXPECT_NEAR(*f.turnover, 210.0 / (278 * 10), 1e-9); // December cost over the stock now
    EXPECT_EQ(f.stockLevel, "Optimal");

    // The category narrows products and sales alike: A, B and C sold 1 + 2 + 3 units, 120 in all.
    const auto tea = ProductAnalyticsFigures::load(december, "Tea", kProductToday);
    EXPECT_EQ(tea.analytics.value("summary").toMap().value("totalProducts").toInt(), 3);
    EXPECT_DOUBLE_EQ(tea.months.last().revenue, 120);
}

TEST_F(ProductAnalyticsFiguresTest, ACustomerIsCountedOnceHoweverTheBillsSpellTheAccount)
{
    stocked("A", "Tea", 50, 500);
    for (int i = 0; i < 3; ++i)
        sold("Rao Stores", "A", 1, 20, QDate(2025, 12, 10));
    sold("Asha Traders", "A", 1, 20, QDate(2025, 12, 10));
    // This bill must add neither to the customers of December nor to their sales.
    sold("Asha Traders", "A", 1, 20, QDate(2025, 11, 10)); // before the period
    // The second bill keeps the account as it was typed.
    db().from("sales")
        .update({{"account", "  rao   STORES "}})
        .eq("voucher_number", "S-2")
        .execute();
    const DateRange december {QDate(2025, 12, 1), kProductToday};
    const auto f = ProductAnalyticsFigures::load(december, "All Categories", kProductToday);
    // The changed bill differs in case, in outer spaces and in the run of spaces between its
    // words, yet stays with Rao Stores.
    EXPECT_EQ(f.customers, 2);
    ASSERT_TRUE(f.lifetimeValue);
    EXPECT_DOUBLE_EQ(*f.lifetimeValue, 40); // 80 of sales over two customers
}

TEST_F(ProductAnalyticsFiguresTest, APeriodCountsTheSalesOfItsDaysThoseBeforeAndTheTwelveMonths)
{
    stocked("A", "Tea", 50, 500);
    sold("Rao Stores", "A", 1, 20, QDate(2025, 12, 20)); // the period's last day
    sold("Rao Stores", "A", 2, 20, QDate(2025, 12, 31)); // today's month, after the period
    sold("Rao Stores", "A", 1, 20, QDate(2025, 11, 11)); // the first day before the period
    sold("Rao Stores", "A", 3, 20, QDate(2025, 1, 1)); // the first of the twelve months
    // Of no period and of no month: another customer's, which would count them.
    sold("Asha Traders", "A", 5, 20, QDate(2024, 12, 31));
    // One day past the twelve months, as the sale before it is one day too early. The sale after
    // it loses its date in the store, so it belongs to no span.
    sold("Asha Traders", "A", 5, 20, QDate(2026, 1, 1));
    sold("Asha Traders", "A", 5, 20, QDate(2025, 12, 10));
    db().from("sales").update({{"voucher_date", QVariant()}}).eq("voucher_number", "S-7").execute();
    const DateRange december {QDate(2025, 12, 1), kProductToday};
    const auto f = ProductAnalyticsFigures::load(december, "All Categories", kProductToday);
    QList<double> revenue;
    for (const auto &month : f.months)
        revenue << month.revenue;
    // January to December 2025. December's 60 holds the 40 of the 31st, since a month is counted
    // whole even where it runs past the period.
    EXPECT_EQ(revenue, QList<double>({60, 0, 0, 0, 0, 0, 0, 0, 0, 0, 20, 60}));
    // Asha Traders has only the three bills outside every span, so a second customer here would
    // mean that one of them was let in.
    EXPECT_EQ(f.customers, 1);
    ASSERT_TRUE(f.lifetimeValue);
    // Only the bill of 20 December lies in the period; the 40 of the 31st is left out here.
    EXPECT_DOUBLE_EQ(*f.lifetimeValue, 20);
    ASSERT_TRUE(f.salesGrowth);
    EXPECT_DOUBLE_EQ(*f.salesGrowth, 0); // 20 against the 20 of 11 November
}

TEST_F(ProductAnalyticsFiguresTest, SignedOutNothingIsReadAndEveryFigureIsEmpty)
{
    stocked("A", "Tea", 5, 50);
    signOut();
    const auto f = ProductAnalyticsFigures::load(std::nullopt, "All Categories", kProductToday);
    EXPECT_FALSE(f.signedIn);
    EXPECT_TRUE(f.analytics.isEmpty());
    EXPECT_TRUE(f.products.isEmpty());
    EXPECT_TRUE(f.categories.isEmpty());
    // The months are still laid out with nobody signed in, so code that reads the last one finds
    // an entry.
    EXPECT_EQ(f.months.size(), 12);
}

} // namespace
} // namespace torvane

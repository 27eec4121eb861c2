/*
 * Checks the sales analytics figures against sales stored in a test ledger. Some tests insert bare
 * sale rows, which is enough for dates, totals, customers and growth; the others save purchases
 * and sales through the services, so that profit, payment mode and categories have stock and
 * accounts behind them. SalesAnalyticsFigures::load() is then called with a filter and a fixed
 * day. The period narrows the headline and the sales list, while the monthly chart keeps to the
 * twelve months ending on that day's month.
 */
#include "services/analytics/sales_analytics_figures.h"

#include "cloud/client/supabase_service.h"
#include "core/money.h"
#include "services/masters/account_master_service.h"
#include "services/organization/default_system_data_service.h"
#include "services/stock/product_draft.h"
#include "services/stock/product_service.h"
#include "services/trade/purchase_service.h"
#include "services/trade/sales_service.h"
#include "support/ledger_books.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

// Mid-April puts the start of the month and of the April-to-March year on the same day, 1 April
// 2024, so sales from late March fall outside both.
const QDate kSalesToday(2024, 4, 15);

// The helpers write to the signed-in books and share a running number, which keeps voucher numbers
// apart. Those with ASSERT_TRUE return void, as the macro needs; a failed assertion ends the
// helper, not the test that called it.
class SalesAnalyticsFiguresTest : public test::LedgerBooks
{
protected:
    // A bare sale row, without items or stock.
    static void bareSale(const QString &date, double amount, const QVariant &party = {})
    {
        Row row {{"voucher_number", QStringLiteral("B-%1").arg(++s_number)}, {"voucher_date", date},
            {"total_amount", amount}, {"total_item_amount", amount}};
        // Without a party the account column is left out of the row; such sales are later counted
        // under "Unknown".
        if (!party.isNull())
            row.insert("account", party);
        db().from("sales").insert(row).execute();
    }
    static void product(const QString &name, const QString &category)
    {
        ProductDraft draft;
        draft.productName = name;
        draft.category = category;
        ProductService::insertProduct(draft, {}, "");
    }
    static Row line(const QString &name, double qty, double price)
    {
        return {{"product_name", name}, {"qty", qty}, {"price", price}, {"amount", qty * price}};
    }
    static void bought(const QString &name, double qty, double price, const QDate &day)
    {
        // Bought at 9:00 while sold() uses 11:00, so on a shared day the goods come in before they
        // go out.
        ASSERT_TRUE(PurchaseService::savePurchase({}, {}, "GST", {line(name, qty, price)}, "Main",
            "", "Kumar Mills", "", QDateTime(day, QTime(9, 0)),
            QStringLiteral("P-%1").arg(++s_number))
                        .value("success")
                        .toBool());
    }
    static void sold(
        const QString &party, const QString &name, double qty, double price, const QDate &day)
    {
        ASSERT_TRUE(SalesService::saveSale(party, {}, {}, {}, {}, "GST", {line(name, qty, price)},
            "Main", "", {}, QDateTime(day, QTime(11, 0)), QStringLiteral("S-%1").arg(++s_number),
            std::nullopt)
                        .value("success")
                        .toBool());
    }
    // The groups matter for payment mode: a sale to Till, under Cash-in-hand, reads as Cash, and
    // one to Rao Stores, under Sundry Debtors, as Credit. Kumar Mills is the supplier bought()
    // names, so a test calls this before it buys or sells.
    static void parties()
    {
        DefaultSystemDataService::insertDefaultSystemData();
        for (const auto &[name, group] : {std::pair {"Till", "Cash-in-hand"},
                 {"Rao Stores", "Sundry Debtors"}, {"Kumar Mills", "Sundry Creditors"}}) {
            AccountForm form;
            form.accountName = QString::fromLatin1(name);
            form.group = QString::fromLatin1(group);
            form.balanceType = "D";
            form.openingAmount = Money::fromDouble(0);
            AccountMasterService::createAccount(form);
        }
    }
    static inline int s_number = 0; // numbers only need to differ
};

TEST_F(SalesAnalyticsFiguresTest, HeadlineCountsTheSalesAndTheirPartiesOfThePeriod)
{
    bareSale("2024-04-02", 1000, "Rao Stores");
    bareSale("2024-04-09T10:00:00", 2600, "Rao Stores");
    bareSale("2024-03-30", 700, "Rao Stores"); // the month before
    const SalesAnalyticsFigures::Filter month {.timeframe = "Monthly"};
    // Monthly means the calendar month, not the last 30 days: 30 March is 16 days back and still
    // left out. The two April sales give 3600 / 2 = 1800, and the one with a time of day counts
    // like the other.
    auto f = SalesAnalyticsFigures::load(month, kSalesToday);
    EXPECT_EQ(f.orders, 2);
    EXPECT_DOUBLE_EQ(f.revenue, 3600);
    EXPECT_EQ(f.customers, 1);
    EXPECT_DOUBLE_EQ(f.averageOrder, 1800);
    EXPECT_EQ(f.topCustomers, QStringList {"Rao Stores"});

    bareSale("2024-04-10", 10);
    bareSale("2024-04-11", 20);
    f = SalesAnalyticsFigures::load(month, kSalesToday);
    EXPECT_EQ(f.customers, 2); // the two without a party are one "Unknown"
    EXPECT_EQ(f.topCustomers, QStringList({"Rao Stores", "Unknown"}));

    f = SalesAnalyticsFigures::load({.timeframe = "Yearly"}, kSalesToday);
    EXPECT_EQ(f.orders, 4); // the year from 1 April
    EXPECT_EQ(f.period->from, QDate(2024, 4, 1));
}

TEST_F(SalesAnalyticsFiguresTest, RevenueIsTheTaxableValueWithoutTheGst)
{
    // Unlike bareSale, sets the item total and the grand total apart, so that reading the wrong
    // column would show.
    const auto taxed = [](const QString &date, double items, double total) {
        db().from("sales")
            .insert(Row {{"voucher_number", QStringLiteral("G-%1").arg(++s_number)},
                {"voucher_date", date}, {"account", "Rao Stores"}, {"total_item_amount", items},
                {"total_amount", total}})
            .execute();
    };
    taxed("2024-04-03", 1000, 1180);
    taxed("2024-04-05", 500, 525);
    taxed("2024-03-20", 400, 472); // the month before
    const auto f = SalesAnalyticsFigures::load({.timeframe = "Monthly"}, kSalesToday);
    EXPECT_DOUBLE_EQ(f.revenue, 1500);
    EXPECT_DOUBLE_EQ(f.averageOrder, 750);
    ASSERT_EQ(f.sales.size(), 2);
    // The newest sale comes first, so this is the 500 of 5 April and not the 1000 of 3 April.
    EXPECT_DOUBLE_EQ(f.sales[0].amount, 500);
    // The last of the twelve entries is the current month and the one before it March, in
    // thousands: 1500 reads as 1.5.
    EXPECT_DOUBLE_EQ(f.months[11].thousands, 1.5);
    EXPECT_DOUBLE_EQ(f.months[10].thousands, 0.4);
    ASSERT_TRUE(f.growth);
    // From 400 in March to 1500 in April: (1500 - 400) / 400 is 275 percent. With tax included the
    // figures would be 1705 and 472.
    EXPECT_NEAR(*f.growth, 275.0, 1e-9);
}

TEST_F(SalesAnalyticsFiguresTest, ProfitIsTheItemsAmountLessTheirCostAtTheStockLedger)
{
    parties();
    product("Tea", "Beverages");
    bought("Tea", 5, 12, kSalesToday.addDays(-3));
    sold("Till", "Tea", 5, 20, kSalesToday.addDays(-1));
    const auto f = SalesAnalyticsFigures::load({}, kSalesToday);
    ASSERT_EQ(f.sales.size(), 1);
    EXPECT_DOUBLE_EQ(f.sales[0].amount, 100);
    // Sold for 5 x 20 = 100 at a cost of 5 x 12 = 60, which leaves 40, or 40 percent of the
    // revenue.
    EXPECT_DOUBLE_EQ(f.sales[0].profit, 40);
    EXPECT_EQ(f.sales[0].paymentMode, "Cash");
    EXPECT_DOUBLE_EQ(f.profit, 40);
    ASSERT_TRUE(f.margin);
    EXPECT_DOUBLE_EQ(*f.margin, 40.0);
    ASSERT_EQ(f.categories.size(), 1);
    EXPECT_EQ(f.categories[0].name, "Beverages");
    EXPECT_DOUBLE_EQ(f.categories[0].amount, 100);
}

TEST_F(SalesAnalyticsFiguresTest, ASaleOnCreditIsCreditAndACategoryNarrowsTheSales)
{
    parties();
    product("Tea", "Beverages");
    product("Cumin", "Spices");
    bought("Tea", 10, 10, kSalesToday.addDays(-5));
    bought("Cumin", 10, 30, kSalesToday.addDays(-5));
    sold("Rao Stores", "Tea", 2, 15, kSalesToday.addDays(-2));
    sold("Till", "Cumin", 1, 50, kSalesToday.addDays(-1));
    auto f = SalesAnalyticsFigures::load({}, kSalesToday);
    ASSERT_EQ(f.sales.size(), 2);
    EXPECT_EQ(f.sales[0].party, "Till"); // newest first
    EXPECT_EQ(f.sales[1].paymentMode, "Credit");
    EXPECT_EQ(f.categoryNames, QStringList({"Beverages", "Spices"}));

    // The category narrows the profit as well as the list: the one Cumin sale brings 50 against a
    // cost of 30. Tea's 10 is gone.
    f = SalesAnalyticsFigures::load({.category = "Spices"}, kSalesToday);
    ASSERT_EQ(f.sales.size(), 1);
    EXPECT_EQ(f.sales[0].party, "Till");
    EXPECT_DOUBLE_EQ(f.profit, 20);
    ASSERT_EQ(f.categories.size(), 1);
    EXPECT_EQ(f.categories[0].name, "Spices");
}

TEST_F(SalesAnalyticsFiguresTest, ACategorySoldBeforeThePeriodIsOfferedButNotCharted)
{
    parties();
    product("Tea", "Beverages");
    // Stored with spaces around it, yet it must be offered, filtered and charted as plain
    // "Spices".
    product("Cumin", " Spices ");
    // Bought a month before the earliest sale, so stock is on hand when the goods are sold.
    bought("Tea", 10, 10, kSalesToday.addMonths(-3));
    bought("Cumin", 10, 30, kSalesToday.addMonths(-3));
    sold("Rao Stores", "Cumin", 1, 50, kSalesToday.addMonths(-2));
    sold("Rao Stores", "Tea", 2, 15, kSalesToday.addDays(-1));
    struct Case
    {
        SalesAnalyticsFigures::Filter filter;
        // The order counts: charted categories go by amount, Spices with 50 before Beverages with
        // 30, while the offered names below are alphabetical.
        QStringList charted;
    } cases[] = {{{.timeframe = "Monthly"}, {"Beverages"}},
        {{.timeframe = "Monthly", .category = "Spices"}, {}},
        {{.timeframe = "All", .category = "Spices"}, {"Spices"}}, {{}, {"Spices", "Beverages"}}};
    for (const Case &c : cases) {
        SCOPED_TRACE((c.filter.timeframe + ' ' + c.filter.category).toStdString());
        const auto f = SalesAnalyticsFigures::load(c.filter, kSalesToday);
        QStringList charted;
        for (const auto &share : f.categories)
            charted << share.name;
        EXPECT_EQ(charted, c.charted);
        // The offered names stay the same for all four filters, so a category can still be picked
        // when the period has no sale in it.
        EXPECT_EQ(f.categoryNames, QStringList({"Beverages", "Spices"}));
    }
}

TEST_F(SalesAnalyticsFiguresTest, MonthsAreTheTwelveEndingThisMonthEachOfItsOwnYear)
{
    // A March outside the twelve months: were sales grouped by month alone, its 2000 would join
    // March 2024 and make 5 instead of 3.
    bareSale("2023-03-10", 2000, "A");
    bareSale("2024-03-10", 3000, "A");
    bareSale("2024-04-01", 500, "A");
    bareSale("soon", 40, "A");
    const auto f = SalesAnalyticsFigures::load({.timeframe = "Monthly"}, kSalesToday);
    ASSERT_EQ(f.months.size(), 12);
    EXPECT_EQ(f.months.first().label, "May 23");
    EXPECT_EQ(f.months.last().label, "Apr 24");
    EXPECT_DOUBLE_EQ(f.months[10].thousands, 3); // March 2024 alone
    // The 40 without a readable date is missing here, as it has no month to go to, though it
    // counts in the period's list and in growth.
    EXPECT_DOUBLE_EQ(f.months[11].thousands, 0.5);
    // The sale without a readable date stays in the table, after the dated ones.
    ASSERT_EQ(f.sales.size(), 2);
    EXPECT_EQ(f.sales[1].date, "soon");
    // Growth: 540 this month against 3000 in March.
    ASSERT_TRUE(f.growth);
    EXPECT_NEAR(*f.growth, -82.0, 1e-9);
    EXPECT_EQ(SalesAnalyticsFigures::growthWord(f.growth), "DECLINING");
}

TEST_F(SalesAnalyticsFiguresTest, AllTimeIsTheDefaultAndCountsEverySaleWithoutGrowth)
{
    bareSale("2022-11-10", 2000, "A");
    bareSale("2024-03-10", 3000, "B");
    bareSale("2024-04-01", 500, "A");
    struct Case
    {
        SalesAnalyticsFigures::Filter filter;
        int orders;
        double revenue;
        int customers;
        // Empty for all time, which has no start. The same field tells whether growth is expected,
        // since a period needs a start to have one before it.
        std::optional<QDate> from;
    } cases[] = {{{}, 3, 5500, 2, std::nullopt}, {{.timeframe = "All"}, 3, 5500, 2, std::nullopt},
        {{.timeframe = "Monthly"}, 1, 500, 1, QDate(2024, 4, 1)}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.filter.timeframe.toStdString());
        const auto f = SalesAnalyticsFigures::load(c.filter, kSalesToday);
        EXPECT_EQ(f.orders, c.orders);
        EXPECT_DOUBLE_EQ(f.revenue, c.revenue);
        EXPECT_EQ(f.customers, c.customers);
        EXPECT_EQ(f.period ? std::optional(f.period->from) : std::nullopt, c.from);
        EXPECT_EQ(f.growth.has_value(), c.from.has_value()); // nothing comes before all time
        EXPECT_DOUBLE_EQ(f.months[10].thousands, 3); // the chart is the same twelve months
    }
}

TEST_F(SalesAnalyticsFiguresTest, ALongListComesWithItsNewestSalesAndWholeWhenAskedFor)
{
    // One more than the list shows at once, so the cut happens whatever the constant is.
    const int count = SalesAnalyticsFigures::kListedAtOnce + 1;
    RowList rows;
    // The dates run through 1 to 14 April again and again, so the rows are not stored newest first
    // and the list has to be sorted.
    for (int i = 0; i < count; ++i)
        rows.append({{"voucher_number", QStringLiteral("L-%1").arg(i)},
            {"voucher_date", QDate(2024, 4, 1).addDays(i % 14).toString(Qt::ISODate)},
            {"account", "Rao Stores"}, {"total_amount", 10}, {"total_item_amount", 10}});
    rows.append({{"voucher_number", "L-undated"}, {"account", "Rao Stores"}, {"total_amount", 5},
        {"total_item_amount", 5}});
    db().from("sales").insert(rows).execute();
    const SalesAnalyticsFigures::Filter month {.timeframe = "Monthly"};
    auto f = SalesAnalyticsFigures::load(month, kSalesToday);
    EXPECT_EQ(f.orders, count + 1);
    // Orders and revenue cover all the sales, including the undated one with its 5; the limit
    // shortens the list and nothing else.
    EXPECT_DOUBLE_EQ(f.revenue, count * 10 + 5);
    ASSERT_EQ(f.sales.size(), SalesAnalyticsFigures::kListedAtOnce);
    EXPECT_EQ(f.sales.first().date, "2024-04-14");
    // The third argument asks for the whole list. The undated sale ends it, just after the oldest
    // dated ones at index count - 1.
    f = SalesAnalyticsFigures::load(month, kSalesToday, true);
    ASSERT_EQ(f.sales.size(), count + 1);
    EXPECT_EQ(f.sales.last().voucherNumber, "L-undated");
    EXPECT_EQ(f.sales[count - 1].date, "2024-04-01");
}

TEST(SalesAnalyticsFigures, GrowthWordsFollowTheirThresholdsAndNoneWithoutData)
{
    struct Case
    {
        std::optional<double> growth;
        const char *word;
    } cases[]
        = {{std::nullopt, ""}, {-0.1, "DECLINING"}, {0, "STEADY"}, {9.9, "STEADY"}, {10, "STRONG"}};
    for (const Case &c : cases)
        EXPECT_EQ(SalesAnalyticsFigures::growthWord(c.growth), QString::fromLatin1(c.word));
}

TEST_F(SalesAnalyticsFiguresTest, WithoutSalesOrSignedOutEveryFigureIsZeroAndNoneIsMade)
{
    auto f = SalesAnalyticsFigures::load({}, kSalesToday);
    EXPECT_EQ(f.orders, 0);
    // Without revenue there is nothing to divide by, so the margin is absent rather than 0. The
    // chart still has its twelve months.
    EXPECT_FALSE(f.margin);
    EXPECT_FALSE(f.growth);
    EXPECT_EQ(f.months.size(), 12);
    bareSale("2024-04-02", 1000, "Rao Stores");
    // The sale stored just before is still in the books; the figures must be zero because nobody
    // is signed in.
    signOut();
    f = SalesAnalyticsFigures::load({}, kSalesToday);
    EXPECT_EQ(f.orders, 0);
    EXPECT_TRUE(f.sales.isEmpty());
}

} // namespace
} // namespace torvane

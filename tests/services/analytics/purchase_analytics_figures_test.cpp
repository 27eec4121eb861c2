/*
 * Checks the figures behind the purchase analytics, first from rows built in memory and then from
 * purchases stored in a test cloud. compute() takes the books, a filter and the day to count as
 * today, so results don't depend on the clock. The stored tests go through load() and
 * fromRecords() instead, and then compare the outcome with compute() over the full purchase rows.
 * Forecasts, vendor risk and insights are compared with the predictors called directly on the same
 * rows, so the two must agree exactly.
 */
#include "services/analytics/purchase_analytics_figures.h"

#include "cloud/client/supabase_service.h"
#include "services/trade/purchase_service.h"
#include "support/insert_id.h"
#include "support/test_cloud.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

// A month end, so going back by months can land on a shorter month: 13 months earlier is 28
// February 2025, not the 31st.
const QDate kFiguresToday(2026, 3, 31);

// The quantity is fixed at 2 because the tests using this helper vary the amount, item, party and
// date.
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
    // The 35 days are there even without purchases, as zeros; the last entry stands for today.
    EXPECT_EQ(f.purchasesPerDay, QList<int>(35, 0));
}

TEST(PurchaseAnalyticsFigures, HeadlineCountsTheLastTwelveMonthsOnlyInTheirValue)
{
    PurchaseAnalyticsFigures::Books books;
    books.purchases = {figuresPurchase(kFiguresToday.addMonths(-13), 1000),
        figuresPurchase(kFiguresToday.addMonths(-2), 300, "Fan", "Ravi"),
        figuresPurchase(kFiguresToday, 200)};
    // The 1000 from 13 months ago stays in the order count, the total and the average (1500 / 3 =
    // 500), but not in the twelve-month value, 300 + 200. Growth runs from the first purchase to
    // the last: (200 - 1000) / 1000 is -80 percent.
    const auto f = PurchaseAnalyticsFigures::compute(books, {}, kFiguresToday);
    EXPECT_EQ(f.orders, 3);
    EXPECT_DOUBLE_EQ(f.totalValue, 1500);
    EXPECT_DOUBLE_EQ(f.pastTwelveMonthsValue, 500);
    EXPECT_DOUBLE_EQ(f.averageOrder, 500);
    EXPECT_DOUBLE_EQ(f.growthRate, -80);
    EXPECT_EQ(f.vendors, QStringList({"ACME", "Ravi"}));
    EXPECT_EQ(f.purchasesPerDay.last(), 1);
    EXPECT_EQ(f.topProducts.first().name, "Cable");
    // Adds up the two Cable purchases, 1000 and 200, across the twelve-month border.
    EXPECT_DOUBLE_EQ(f.topProducts.first().amount, 1200);
}

TEST(PurchaseAnalyticsFigures, TrendsShowTheLatestTwelveWindowsByTheirLastPurchasesDate)
{
    PurchaseAnalyticsFigures::Books books;
    for (int i = 0; i < 14; ++i)
        books.purchases.append(figuresPurchase(QDate(2026, 1, 1).addDays(i), 1000.0 * (i + 1)));
    auto f = PurchaseAnalyticsFigures::compute(books, {}, kFiguresToday);
    // A window of three over 14 purchases gives 14 - 3 + 1 = 12 points, which exactly fills the
    // chart.
    ASSERT_EQ(f.trend.size(), 12);
    EXPECT_DOUBLE_EQ(f.trend.first().value, 2); // purchases 1-3, in thousands
    EXPECT_EQ(f.trend.first().label, "3 Jan");
    EXPECT_EQ(f.trend.last().label, "14 Jan");
    EXPECT_EQ(f.comparison.size(), 10);
    // The twelve trend points and one forecast. The purchases rise evenly from 1 to 14 thousand,
    // so the next value on their line is 15.
    ASSERT_EQ(f.predictionCurve.size(), 13);
    EXPECT_NEAR(f.predictionCurve.last().value, 15, 1e-9);

    // Two purchases can't fill a window of three, so the charts are empty rather than drawn from a
    // partial average.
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
    // The amounts are stored without a sign and is_positive supplies it: 50 - 20 = 30. The next
    // row, without sundries of its own, must not pick these up.
    EXPECT_DOUBLE_EQ(f.table[0].billSundry, 30);
    EXPECT_EQ(f.table[0].category, "Electricals");
    EXPECT_EQ(f.table[1].category, "Uncategorised");
    // A timestamp is cut to its day, and a purchase without items still gets a row.
    EXPECT_EQ(f.table[2].date, "2026-03-04");
    EXPECT_EQ(f.table[2].product, "No Product");
    ASSERT_EQ(f.categories.size(), 2);
    EXPECT_EQ(f.categories[0].name, "Electricals");
    // Two categories, not three: the purchase without items adds none. Electricals leads with 1000
    // against 500 for the uncategorised Bolt.
    EXPECT_DOUBLE_EQ(f.categories[0].amount, 1000);
}

TEST(PurchaseAnalyticsFigures, TimeframeAndCategoryNarrowThePurchases)
{
    PurchaseAnalyticsFigures::Books books;
    books.categoryOfProduct = {{"Cable", "Electricals"}, {"Desk", "Furniture"}};
    // 40 days back lies outside the month, 10 days inside the month but outside the week, and 2
    // days inside the week but not today. Each step from Monthly to Daily therefore drops one
    // purchase: 900, 700, 400.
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
    // A category no product has gives zero orders, not an unfiltered list.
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
    // These three awkward rows stand in the middle on purpose: if one were left out of the totals
    // but kept in the dates, the rows after it would be paired with the wrong values.
    books.purchases[4].insert("voucher_date", "not a date");
    books.purchases[5].remove("items");
    // The two lines make this purchase 990000, far above the others, which run from 50 to 900.
    books.purchases[6].insert("items",
        QVariantList {Row {{"item", "Fan"}, {"qty", 1.0}, {"amount", 90000.0}},
            Row {{"item", "Cable"}, {"qty", 3.0}, {"amount", 900000.0}}});
    books.purchases.append(figuresPurchase(QDate(2025, 8, 1), 50, "Fan", "acme"));
    // Covers a vendor also written in lower case, a vendor with the large purchase, and one with
    // no purchases, which must still get a risk result.
    for (const char *vendor : {"ACME", "Ravi", "Nobody"}) {
        SCOPED_TRACE(vendor);
        const auto f = PurchaseAnalyticsFigures::compute(books, {.vendor = vendor}, kFiguresToday);
        const RowList &rows = books.purchases;
        const auto prediction = MLPurchasePredictor::predictNextMonthPurchases(rows);
        // Exact comparison, with no tolerance for rounding, since both sides should do the same
        // sums in the same order.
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
        // An insight with a sample is compared by its title, one without by its description.
        for (const auto &insight : f.insights)
            titles.append(insight.sample ? insight.title : insight.description);
        for (const auto &insight : AdvancedMLEngine::generateInsights(rows))
            expected.append(insight.sample ? insight.title : insight.description);
        EXPECT_EQ(titles, expected);
    }
}

// Stored purchases with awkward rows: lines without a name, amount or quantity, bill sundries
// whose sign is unset, days at the edges of the year and of the list, numbers that sort
// naturally, and another account's purchase that must not count.
class StoredPurchases
{
public:
    StoredPurchases()
    {
        // The other account signs up first and stores its purchase; the second sign-up then
        // becomes the signed-in account, which owns the rest. Swapping the two would make the
        // tests read the wrong books.
        cloud.signUp("other@example.in");
        purchase("1", "2026-03-30", "ACME", {{"Cable", 1.0, 99999.0}});
        cloud.signUp("purchases@example.in");
        db().from("products")
            .insert(RowList {{{"product_name", "Cable"}, {"category", " Electricals "}},
                {{"product_name", "Desk"}, {"category", "Furniture"}},
                {{"product_name", "Fan"}, {"category", ""}}})
            .execute();
        // The purchases are stored out of order, P10 before P9 before P1, so the expected list
        // order can't come from the order of insertion.
        const qint64 first = purchase(
            "P10", "2026-03-31", "ACME", {{"Cable", 2.0, 100.0}, {QVariant(), 1.0, 40.0}});
        sundry(first, 30, QVariant());
        // A negative amount marked as not positive still lowers the sum once, by 20. With the
        // unset sign read as positive, the sundries come to 30 - 20 + 5 = 15.
        sundry(first, -20, false);
        sundry(first, 5, true);
        purchase("P9", "2026-03-31", QVariant(),
            {{"Desk", QVariant(), QVariant()}, {"Desk", 3.0, 300.0}});
        purchase("P1", "2025-03-31", "Ravi", {{"Cable", 4.0, 400.0}});
        purchase("P2", "2025-04-01", "ravi", {{"Fan", 0.0, 50.0}});
        purchase("P3", "2026-03-01T10:30:00", "", {{"Desk", 1.0, 70.0}});
        purchase("P4", QVariant(), "ACME", {});
        purchase("P5", "not a date", "Ravi", {{QVariant(), 2.0, 10.0}, {"Fan", 2.0, 20.0}});
        purchase("P6", "2026-03-05", "ACME", {{"Cable", 2.0, 200.0}, {"Fan", 1.0, 90.0}});
    }

private:
    struct Line
    {
        QVariant item, qty, amount;
    };
    // Lines go in one at a time in the order given; the first line decides the product and
    // category of the table row.
    static qint64 purchase(const QString &number, const QVariant &date, const QVariant &party,
        const QList<Line> &lines)
    {
        const qint64 id = test::insertId(
            "purchases", {{"voucher_number", number}, {"voucher_date", date}, {"party", party}});
        for (const Line &line : lines)
            db().from("purchase_items")
                .insert(Row {{"purchase_id", id}, {"item", line.item}, {"qty", line.qty},
                    {"amount", line.amount}})
                .execute();
        return id;
    }
    static void sundry(qint64 purchase, double amount, const QVariant &positive)
    {
        db().from("purchase_bill_sundry")
            .insert(Row {{"purchase_id", purchase}, {"amount", amount}, {"is_positive", positive}})
            .execute();
    }

    test::TestCloud cloud;
};

// Joins each row into one string so that a mismatch shows whole rows. QString::number keeps six
// significant digits, enough for these amounts.
QStringList tableText(const PurchaseAnalyticsFigures &f)
{
    QStringList out;
    for (const auto &row : f.table)
        out.append(QStringList {row.date, row.vendor, row.product, QString::number(row.amount),
            QString::number(row.billSundry), row.category}
                       .join('|'));
    return out;
}

QStringList sharesText(const QList<PurchaseAnalyticsFigures::Share> &shares)
{
    QStringList out;
    for (const auto &share : shares)
        out.append(share.name + '=' + QString::number(share.amount));
    return out;
}

TEST(PurchaseAnalyticsFigures, StoredPurchasesReadAsTheSignedInAccountsOwnInListOrder)
{
    StoredPurchases stored;
    const auto records = PurchaseAnalyticsFigures::load();
    EXPECT_EQ(PurchaseAnalyticsFigures::categoryNames(records),
        QStringList({"Electricals", "Furniture"}));
    const auto f
        = PurchaseAnalyticsFigures::fromRecords(records, {.vendor = "ACME"}, kFiguresToday);
    // Eight purchases, without the other account's 99999. The twelve-month value leaves out P1,
    // dated exactly a year back (400), and P5 with its unreadable date (30): 1280 - 430 = 850. P2,
    // a day later than P1, counts.
    EXPECT_EQ(f.orders, 8);
    EXPECT_DOUBLE_EQ(f.totalValue, 1280);
    EXPECT_DOUBLE_EQ(f.pastTwelveMonthsValue, 850);
    // Vendor names keep their case, so Ravi and ravi are two. The missing and the empty party
    // share one "Unknown" here, while the table leaves their vendor blank.
    EXPECT_EQ(f.vendors, QStringList({"ACME", "Ravi", "ravi", "Unknown"}));
    // The undated P4 comes first and shows the day passed in, then the unreadable date, then the
    // rest by date. On the same day P9 stands before P10, as numbers sort and not as text does.
    EXPECT_EQ(tableText(f),
        QStringList({"2026-03-31|ACME|No Product|0|0|Uncategorised",
            "not a date|Ravi|Unknown Product|30|0|Uncategorised",
            "2025-03-31|Ravi|Cable|400|0|Electricals", "2025-04-01|ravi|Fan|50|0|Uncategorised",
            "2026-03-01||Desk|70|0|Furniture", "2026-03-05|ACME|Cable|290|0|Electricals",
            "2026-03-31||Desk|300|0|Furniture", "2026-03-31|ACME|Cable|140|15|Electricals"}));
    // Shares go by line, not by the purchase's first item: P6 gives 200 to Electricals for its
    // Cable and 90 to Uncategorised for its Fan. The three shares add up to the total, 1280.
    EXPECT_EQ(sharesText(f.categories),
        QStringList({"Electricals=700", "Furniture=370", "Uncategorised=210"}));
    EXPECT_EQ(sharesText(f.topProducts), QStringList({"Cable=700", "Desk=370", "Fan=160", "=50"}));
    // P9 and P10. The undated P4 shows today's date in the table but isn't counted on the day.
    EXPECT_EQ(f.purchasesPerDay.last(), 2);
    ASSERT_TRUE(f.vendorRisk);
    EXPECT_EQ(f.vendorRisk->riskLevel, "medium");
    // ACME's three purchases are 140, 290 and P4 at 0; the one without items still counts in the
    // divisor.
    EXPECT_DOUBLE_EQ(f.vendorRisk->avgOrderValue, 430.0 / 3);
    QStringList needs;
    for (const auto &need : f.inventory.products)
        needs.append(need.productName + '=' + QString::number(need.avgConsumption) + '@'
            + QString::number(need.avgRate));
    // Quantities and rates are averaged per line. Desk has quantities 0, 3 and 1, so 4 / 3, but
    // its rate comes from the two lines with a quantity: (100 + 70) / 2 = 85.
    EXPECT_EQ(
        needs, QStringList({"=1.5@22.5", "Fan=1@50", "Cable=2.66667@83.3333", "Desk=1.33333@85"}));
    const auto furniture = PurchaseAnalyticsFigures::fromRecords(
        records, {.timeframe = "Monthly", .category = "Furniture"}, kFiguresToday);
    EXPECT_EQ(furniture.orders, 2);
    EXPECT_DOUBLE_EQ(furniture.totalValue, 370);
    EXPECT_EQ(tableText(furniture),
        QStringList({"2026-03-01||Desk|70|0|Furniture", "2026-03-31||Desk|300|0|Furniture"}));

    // The same figures as from the purchases PurchaseService lists with every column.
    const auto listed = PurchaseAnalyticsFigures::compute(
        {PurchaseService::loadExistingPurchase(), records.categoryOfProduct}, {.vendor = "ACME"},
        kFiguresToday);
    EXPECT_EQ(tableText(listed), tableText(f));
    EXPECT_EQ(sharesText(listed.categories), sharesText(f.categories));
    EXPECT_EQ(listed.vendors, f.vendors);
    EXPECT_EQ(listed.totals, f.totals);
    // The shorter input, parties and dated totals, must lead to the same answers as the full rows.
    for (const char *question : {"total spend", "best vendor", "any trend"})
        EXPECT_EQ(AdvancedMLEngine::processQuery(question, f.parties, f.dated),
            AdvancedMLEngine::processQuery(question, PurchaseService::loadExistingPurchase()))
            << question;
}

} // namespace
} // namespace torvane

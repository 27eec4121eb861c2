/*
 * Writes sales and purchases into the store, loads the GST figures for a query and compares them
 * with amounts worked out by hand. A voucher's tax comes from its tax columns or its bill sundries
 * and is shared over its item lines, so most tests look at both the totals and the usage lines.
 * The rest cover the filing state read from stored returns, the totals summed by the store's own
 * function, and the parsing of lines and sundries kept as text.
 */
#include "services/gst/gst_analytics_service.h"

#include "cloud/client/supabase_service.h"
#include "services/gst/centralized_gst_service.h"
#include "support/gst_books.h"
#include "support/insert_id.h"
#include "support/ledger_books.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

using test::insertId;

struct AnalyticsLine
{
    QString product;
    double amount;
};

struct AnalyticsSundry
{
    QString label;
    double amount;
    QVariant accountId = {};
};

// Bills written straight into the store, with their lines and bill sundries.
class GstAnalyticsLoad : public test::LedgerBooks
{
protected:
    // Inserts the header first because its id links the item and sundry rows to it. The two sides
    // differ in table names, in the key column and in the party column, which is "account" for a
    // sale and "party" for a purchase. The extra columns go in last and carry the tax amounts of
    // vouchers that need no sundries.
    qint64 bill(bool sale, const QString &number, const QVariant &date,
        const QList<AnalyticsLine> &lines, const QList<AnalyticsSundry> &sundries = {},
        const Row &columns = {})
    {
        Row header {{"voucher_number", number}, {"voucher_date", date},
            {sale ? "account" : "party", sale ? "Asha Traders" : "Mehta Supplies"}};
        for (auto it = columns.begin(); it != columns.end(); ++it)
            header.insert(it.key(), it.value());
        const qint64 id = insertId(sale ? "sales" : "purchases", header);
        const char *key = sale ? "sale_id" : "purchase_id";
        for (const AnalyticsLine &line : lines)
            db().from(sale ? "sale_items" : "purchase_items")
                .insert(Row {{key, id}, {"product_name", line.product}, {"amount", line.amount}})
                .execute();
        for (const AnalyticsSundry &s : sundries) {
            Row row {{key, id}, {"label", s.label}, {"amount", s.amount}};
            // Only a sale's sundry row stores an account id. A purchase sundry therefore has to be
            // recognised by its label.
            if (sale)
                row.insert("account_id", s.accountId);
            db().from(sale ? "sale_bill_sundry" : "purchase_bill_sundry").insert(row).execute();
        }
        return id;
    }
    qint64 sale(const QString &number, const QVariant &date, const QList<AnalyticsLine> &lines,
        const QList<AnalyticsSundry> &sundries = {}, const Row &columns = {})
    {
        return bill(true, number, date, lines, sundries, columns);
    }
    qint64 purchase(const QString &number, const QVariant &date, const QList<AnalyticsLine> &lines,
        const QList<AnalyticsSundry> &sundries = {}, const Row &columns = {})
    {
        return bill(false, number, date, lines, sundries, columns);
    }

    // A voucher gives one usage line for each item and tax type, so its number may come up several
    // times. Repeats are dropped and the list sorted, which lets tests compare it without
    // depending on the order of the lines.
    static QStringList numbers(const GstAnalyticsFigures &found)
    {
        QStringList out;
        for (const GstUsageLine &line : found.usage)
            if (!out.contains(line.voucherNumber))
                out.append(line.voucherNumber);
        out.sort();
        return out;
    }
    // The lines' GST must add up to the store's totals.
    static void expectLinesMatchTotals(const GstAnalyticsFigures &found)
    {
        // Each line's GST is turned into Money before adding, so the comparison is exact to the
        // paisa. This holds only while every taxed voucher has a line with an amount: tax that
        // cannot be shared out is in the totals but on no line.
        Money output, input;
        for (const GstUsageLine &line : found.usage)
            (line.sale ? output : input) += Money::fromDouble(line.gstAmount);
        EXPECT_EQ(output, found.output.total());
        EXPECT_EQ(input, found.input.total());
    }
};

// The same tax on each voucher lets a total tell how many vouchers were counted.
const Row kCgstTen {{"cgst_amount", 10}};

// Both end days count in full, so 18:00 on 31 March is still inside a range ending that day, while
// 23:00 on 28 February stays out of March. A voucher without a date is kept in every case here.
// One whose date cannot be read, such as 31/03/2025, is left out even when the query has no
// bounds.
TEST_F(GstAnalyticsLoad, KeepsTheVouchersOfThePeriodByWholeDays)
{
    sale("S-MAR", "2025-03-15", {{"Tea", 100}}, {}, kCgstTen);
    sale("S-FEB", "2025-02-28T23:00:00", {{"Tea", 100}}, {}, kCgstTen);
    sale("S-APR24", "2024-04-01", {{"Tea", 100}}, {}, kCgstTen);
    sale("S-END", "2025-03-31T18:00:00.000", {{"Tea", 100}}, {}, kCgstTen);
    sale("S-BEFORE", "2024-03-31", {{"Tea", 100}}, {}, kCgstTen);
    sale("S-AFTER", "2025-04-01", {{"Tea", 100}}, {}, kCgstTen);
    sale("S-UNDATED", QVariant(), {{"Tea", 100}}, {}, kCgstTen);
    sale("S-BAD", "31/03/2025", {{"Tea", 100}}, {}, kCgstTen);

    struct Case
    {
        std::optional<QDate> from;
        std::optional<QDate> to;
        QStringList kept;
    };
    const Case cases[] = {
        {QDate(2025, 3, 1), QDate(2025, 3, 31), {"S-END", "S-MAR", "S-UNDATED"}},
        {QDate(2024, 4, 1), QDate(2025, 3, 31),
            {"S-APR24", "S-END", "S-FEB", "S-MAR", "S-UNDATED"}},
        {std::nullopt, std::nullopt,
            {"S-AFTER", "S-APR24", "S-BEFORE", "S-END", "S-FEB", "S-MAR", "S-UNDATED"}},
        {QDate(2025, 4, 1), std::nullopt, {"S-AFTER", "S-UNDATED"}},
    };
    for (const Case &c : cases) {
        const GstAnalyticsFigures found = GstAnalyticsService::load({.from = c.from, .to = c.to});
        EXPECT_EQ(numbers(found), c.kept);
        // Ten rupees are 1000 paise, so the three vouchers kept for March must give 3000.
        EXPECT_EQ(found.output.cgst, Money::fromPaise(1000 * c.kept.size()));
        expectLinesMatchTotals(found);
    }
}

// S-1 finds its CGST through the sundry's account and its SGST through the label, while Freight
// counts as no tax. P-1 has 1000 of goods, so its 90 of CGST splits into 90 × 600 / 1000 = 54 and
// 90 × 400 / 1000 = 36. The rate is the tax over the amount: 90 on 1000 is 9, and 90 on 500 is 18.
TEST_F(GstAnalyticsLoad, SpreadsAVouchersTaxOverItsLinesByAmount)
{
    const qint64 outputCgst = test::insertTaxAccount("Output tax", "CGST");
    sale("S-1", "2025-05-02", {{"Tea", 1000}},
        {{"Tax one", 90, outputCgst}, {"SGST 9%", 90}, {"Freight", 50}});
    purchase("P-1", "2025-05-03", {{"Tea", 600}, {"Sugar", 400}},
        {{"Input CGST 9%", 90}, {"Input SGST 9%", 90}});
    purchase("P-2", "2025-05-04", {{"Sugar", 0}}, {{"cgst", 20}});
    // The tax columns win over the sundries.
    sale("S-2", "2025-05-05", {{"Tea", 500}}, {{"IGST", 999}}, {{"igst_amount", 90}});

    const GstAnalyticsFigures found = GstAnalyticsService::load({});
    struct Expected
    {
        QString number;
        QString type;
        double amount;
        double gst;
        double rate;
    };
    const Expected expected[] = {
        {"S-1", "CGST", 1000, 90, 9.0},
        {"S-1", "SGST", 1000, 90, 9.0},
        {"P-1", "CGST", 600, 54, 9.0},
        {"P-1", "SGST", 600, 54, 9.0},
        {"P-1", "CGST", 400, 36, 9.0},
        {"P-1", "SGST", 400, 36, 9.0},
        {"S-2", "IGST", 500, 90, 18.0},
    };
    // Seven lines: two for S-1, four for P-1 and one for S-2. P-2 has none, as its only item
    // amounts to 0.
    ASSERT_EQ(found.usage.size(), std::size(expected));
    for (const Expected &e : expected) {
        // The search makes the order of the lines irrelevant. The amount is part of the key
        // because P-1 has two lines of each tax type, told apart by 600 and 400.
        const auto match
            = std::find_if(found.usage.begin(), found.usage.end(), [&](const GstUsageLine &l) {
                  return l.voucherNumber == e.number && l.gstType == e.type && l.amount == e.amount;
              });
        ASSERT_NE(match, found.usage.end())
            << e.number.toStdString() << " " << e.type.toStdString();
        EXPECT_DOUBLE_EQ(match->gstAmount, e.gst);
        EXPECT_DOUBLE_EQ(match->rate, e.rate);
    }
    // P-2's tax has no line of any amount to go to, yet it is the purchase's GST.
    EXPECT_EQ(found.input.cgst, Money::fromPaise(11000));
    // S-1 gives 180 and S-2 gives 90.
    EXPECT_EQ(found.output.total(), Money::fromPaise(27000));
    // The summary's "cgst" adds both sides, 90 of output and 110 of input, whereas the net
    // liability takes the whole input of 200 from the output of 270.
    const Row summary = found.summary();
    EXPECT_DOUBLE_EQ(summary.value("cgst").toDouble(), 200);
    EXPECT_DOUBLE_EQ(summary.value("netLiability").toDouble(), 270 - 200);
    EXPECT_DOUBLE_EQ(summary.value("inputCredit").toDouble(), 200);
}

TEST_F(GstAnalyticsLoad, ShareRoundingAddsUpToTheVouchersTax)
{
    purchase("P-3", "2025-05-03", {{"Tea", 1}, {"Tea", 1}, {"Sugar", 1}}, {{"CGST", 10}});
    const GstAnalyticsFigures all = GstAnalyticsService::load({});
    expectLinesMatchTotals(all);
    const GstAnalyticsFigures tea
        = GstAnalyticsService::load({.productWise = true, .product = QStringLiteral("Tea")});
    expectLinesMatchTotals(tea);
    EXPECT_EQ(tea.input.cgst, Money::fromPaise(667));
    const GstAnalyticsFigures sugar
        = GstAnalyticsService::load({.productWise = true, .product = QStringLiteral("Sugar")});
    EXPECT_EQ(sugar.input.cgst, Money::fromPaise(333));
}

// Only the product's share of a voucher's tax counts: 50 × 600 / 1000 = 30 for S-1. The name is
// matched with its case, so P-2's "tea leaves" adds nothing to the input. P-1 bears no tax but is
// still listed among the product's records, with a GST of 0.
TEST_F(GstAnalyticsLoad, NarrowsToOneProductAndItsVouchers)
{
    sale("S-1", "2025-05-02", {{"Tea Leaves", 600}, {"Sugar", 400}}, {{"CGST", 50}});
    purchase("P-1", "2025-05-03", {{"Tea Leaves", 300}}, {});
    purchase("P-2", "2025-05-04", {{"tea leaves", 300}}, {{"CGST", 27}});

    const GstAnalyticsFigures tea
        = GstAnalyticsService::load({.productWise = true, .product = QStringLiteral("Tea Leaves")});
    EXPECT_EQ(tea.output.cgst, Money::fromPaise(3000));
    EXPECT_TRUE(tea.input.total().isZero());
    ASSERT_EQ(tea.productRecords.size(), 2);
    EXPECT_EQ(tea.productRecords[0].value("type"), "Sale");
    EXPECT_DOUBLE_EQ(tea.productRecords[0].value("gstAmount").toDouble(), 30);
    EXPECT_EQ(tea.productRecords[1].value("type"), "Purchase");
    EXPECT_EQ(tea.productRecords[1].value("voucherNo"), "P-1");
    EXPECT_DOUBLE_EQ(tea.productRecords[1].value("gstAmount").toDouble(), 0);
    EXPECT_EQ(tea.productSales, 1);
    EXPECT_EQ(tea.productPurchases, 1);
    EXPECT_EQ(tea.productSalesGst, Money::fromPaise(3000));

    // Asking for a product view without naming a product gives empty figures, not those of all
    // products.
    const GstAnalyticsFigures none = GstAnalyticsService::load({.productWise = true});
    EXPECT_TRUE(none.usage.isEmpty());
    EXPECT_TRUE(none.output.total().isZero());
}

// The side not asked for is missing from the totals as well as from the usage lines.
TEST_F(GstAnalyticsLoad, KeepsOneSideForADirection)
{
    sale("S-1", "2025-05-02", {{"Tea", 100}}, {}, {{"sgst_amount", 9}});
    purchase("P-1", "2025-05-03", {{"Tea", 100}}, {}, {{"sgst_amount", 4}});
    const GstAnalyticsFigures input
        = GstAnalyticsService::load({.direction = GstAnalyticsQuery::Direction::input});
    EXPECT_TRUE(input.output.total().isZero());
    EXPECT_EQ(input.input.sgst, Money::fromPaise(400));
    EXPECT_EQ(numbers(input), QStringList {"P-1"});
    const GstAnalyticsFigures output
        = GstAnalyticsService::load({.direction = GstAnalyticsQuery::Direction::output});
    EXPECT_EQ(numbers(output), QStringList {"S-1"});
    EXPECT_TRUE(output.input.total().isZero());
}

// The trend covers six months ending with the month of the given day, so 20 March 2026 reaches
// back to October 2025. Months are told apart by year, which keeps the 999 of October 2024 out of
// the first entry. March nets 10 of output less 30 of input to -20; the monthly net keeps that
// sign, while the trend shows 20.
TEST_F(GstAnalyticsLoad, KeysMonthsByYearAndComparesWithThePeriodBefore)
{
    sale("S-OCT", "2025-10-10", {{"Tea", 100}}, {}, {{"cgst_amount", 70}});
    sale("S-OLD", "2024-10-10", {{"Tea", 100}}, {}, {{"cgst_amount", 999}});
    purchase("P-MAR", "2026-03-02", {{"Tea", 100}}, {}, {{"cgst_amount", 30}});
    sale("S-MAR", "2026-03-05", {{"Tea", 100}}, {}, {{"cgst_amount", 10}});

    const GstAnalyticsFigures found = GstAnalyticsService::load(
        {.previous = std::pair {QDate(2024, 1, 1), QDate(2024, 12, 31)}});
    const QList<GstTaxes> trend = found.trend(QDate(2026, 3, 20));
    ASSERT_EQ(trend.size(), 6);
    EXPECT_EQ(trend[0].cgst, Money::fromPaise(7000)); // October 2025, not 2024
    EXPECT_EQ(trend[5].cgst, Money::fromPaise(2000)); // March: 30 in against 10 out
    EXPECT_EQ(found.monthlyNet.value(QDate(2026, 3, 1)).cgst, Money::fromPaise(-2000));
    // The earlier period is summed on its own, so it can overlap the main query, which has no
    // bounds here.
    ASSERT_TRUE(found.previousOutput);
    EXPECT_EQ(found.previousOutput->cgst, Money::fromPaise(99900));

    // A month and the month before; an undated bill counts in both.
    sale("S-UNDATED", QVariant(), {{"Tea", 100}}, {}, {{"cgst_amount", 5}});
    sale("S-FEB", "2026-02-27", {{"Tea", 100}}, {}, {{"cgst_amount", 4}});
    // March output is 10 plus the undated 5, and February's is 4 plus the same 5. February serves
    // the comparison only and must not show up among the monthly net figures.
    const GstAnalyticsFigures march = GstAnalyticsService::load({.from = QDate(2026, 3, 1),
        .to = QDate(2026, 3, 31),
        .previous = std::pair {QDate(2026, 2, 1), QDate(2026, 2, 28)}});
    EXPECT_EQ(march.output.cgst, Money::fromPaise(1500));
    EXPECT_EQ(march.input.cgst, Money::fromPaise(3000));
    EXPECT_EQ(march.previousOutput->cgst, Money::fromPaise(900));
    EXPECT_TRUE(march.previousInput->total().isZero());
    EXPECT_FALSE(march.monthlyNet.contains(QDate(2026, 2, 1)));
}

// On 15 December the last closed month is November, with its due date on 20 December. Eight months
// have closed since April. Only the GSTR-3B summaries count towards the filed months: April and
// May do, though their periods are written in different ways, while November has no status yet and
// the period with a trailing "-x" is not read.
TEST_F(GstAnalyticsLoad, ReadsTheLastClosedMonthsFilingFromTheStoredReturns)
{
    const auto entry = [](const QString &type, const QString &period, const QVariant &status) {
        db().from("gstr_entries")
            .insert(Row {{"id", type + period}, {"organization_id", "org-1"}, {"gstr_type", type},
                {"period", period}, {"filing_status", status}})
            .execute();
    };
    const auto summary = [](const QString &period, const QVariant &status) {
        db().from("gstr3b_summary")
            .insert(
                Row {{"organization_id", "org-1"}, {"period", period}, {"filing_status", status}})
            .execute();
    };
    entry("GSTR1", "01.11.2026", "FILED");
    entry("GSTR3", "01.11.2026", "FILED"); // the GSTR-3 return tells nothing of the GSTR-3B
    summary("01.11.2026", QVariant());
    summary("01-04-2026", "FILED");
    summary("2026-05", "FILED");
    summary("01.11.2026-x", "FILED");

    const GstFilingState state = GstAnalyticsService::filingState("org-1", QDate(2026, 12, 15));
    EXPECT_EQ(state.month, QDate(2026, 11, 1));
    EXPECT_EQ(state.due, QDate(2026, 12, 20));
    EXPECT_EQ(state.gstr1, "Filed");
    EXPECT_EQ(state.gstr3b, "Not filed");
    EXPECT_EQ(state.months, 8);
    EXPECT_EQ(state.filedMonths, 2);

    // The other organization sees none of the rows above. On 2 April the last closed month is
    // March, so the financial year looked at is the one just ended, with all twelve months closed.
    const GstFilingState other = GstAnalyticsService::filingState("org-2", QDate(2026, 4, 2));
    EXPECT_EQ(other.gstr1, "Not generated");
    EXPECT_EQ(other.month, QDate(2026, 3, 1));
    EXPECT_EQ(other.months, 12);
}

// The books and figures of tests/sql/gst_analytics_totals_test.sql.
TEST_F(GstAnalyticsLoad, TheStoreSumsAsPostgreSqlDoes)
{
    // The account id is what makes "Tax one" count as CGST, since its label names no tax.
    const qint64 tax = test::insertTaxAccount("Output tax", "CGST");
    sale("S-2", "2025-05-05", {{"Tea", 500}}, {{"IGST", 999}}, {{"igst_amount", 90}});
    sale("S-1", "2025-05-02T10:00:00", {{"Tea", 1000}},
        {{"Tax one", 90, tax}, {"SGST 9%", 90}, {"Freight", 50}});
    purchase("P-3", "2025-06-03", {{"Tea", 1}, {"Tea", 1}, {"Sugar", 1}}, {{"Input CGST", 10}});
    sale("S-UNDATED", QVariant(), {}, {}, {{"cgst_amount", 7}});
    sale("S-BAD", "31/05/2025", {}, {}, {{"cgst_amount", 11}});
    sale("S-OLD", "2025-04-30", {}, {}, {{"cgst_amount", 13}});
    // Joins the rows in the order they come back, so the expected texts also fix that order: by
    // kind, then by month. Amounts are written with two decimals to keep the comparison a plain
    // text one.
    const auto totals = [](const QVariantMap &params) {
        QStringList out;
        for (const Row &row : db().rpcRows("gst_analytics_totals", params))
            out << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(row.value("kind").toString(), row.value("month").toString(),
                           QString::number(row.value("cgst").toDouble(), 'f', 2),
                           QString::number(row.value("sgst").toDouble(), 'f', 2),
                           QString::number(row.value("igst").toDouble(), 'f', 2));
        return out.join(u'|');
    };
    // The undated sale has a row of its own with an empty month, hence the two spaces. S-BAD is
    // left out for its unreadable date and S-OLD for falling a day before the range. May holds
    // S-1's CGST and SGST and S-2's IGST.
    EXPECT_EQ(totals({{"p_from", "2025-05-01"}, {"p_to", "2025-06-30"}}),
        "purchases 2025-06 10.00 0.00 0.00|sales  7.00 0.00 0.00|sales 2025-05 90.00 90.00 90.00");
    // With a product, vouchers that have no line of it drop out, the undated sale among them.
    // Tea's two thirds of P-3's 10.00 come to 6.67.
    EXPECT_EQ(totals({{"p_product", "Tea"}}),
        "purchases 2025-06 6.67 0.00 0.00|sales 2025-05 90.00 90.00 90.00");
}

// Text in braces is read without quotes around keys or values, and a number in it becomes a
// double. A piece without a colon is skipped and the remaining pairs are kept. A line may also be
// stored as JSON text. For a sundry, the label is matched whatever its case, and where it names no
// tax the account id is looked up in the given map, whose "sgst" comes back in capitals.
TEST(GstAnalyticsText, ReadsMapTextsAndTextSundries)
{
    const Row map = GstAnalyticsService::parseMapString("{amount: 100, product_name: Tea Leaves}");
    EXPECT_EQ(map.value("amount").typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(map.value("amount").toDouble(), 100.0);
    EXPECT_EQ(map.value("product_name"), "Tea Leaves");
    EXPECT_EQ(GstAnalyticsService::parseMapString("{broken, amount: 5}").size(), 1);
    EXPECT_EQ(GstAnalyticsService::lineOf(QString(R"({"amount": 7})")).value("amount").toInt(), 7);

    const QVariant text = QStringLiteral("{label: output cgst, amount: 12.5}");
    EXPECT_EQ(GstVoucherTax::natureOf(text, {}), "CGST");
    EXPECT_EQ(GstVoucherTax::amountOf(text), Money::fromPaise(1250));
    EXPECT_EQ(GstVoucherTax::natureOf(QStringLiteral("{label: CGST}"), {}), "");
    EXPECT_EQ(GstVoucherTax::natureOf(Row {{"label", "Output CGST 9%"}}, {}), "CGST");
    EXPECT_EQ(
        GstVoucherTax::natureOf(Row {{"label", "Tax"}, {"account_id", 4}}, {{4, "sgst"}}), "SGST");
}

} // namespace
} // namespace torvane

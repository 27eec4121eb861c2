/*
 * Covers GST returns from the choice of period to the exported file. The worksheet tests post
 * vouchers to tax accounts and check the one signed line made for each voucher, then the totals,
 * filters and running balances built from those lines. The export tests follow the order the
 * service needs: a return is generated and stored for an organization and period, may be marked as
 * filed, and is then written as CSV. Marking or exporting a return that is not stored fails with a
 * message.
 */
#include "services/gst/gst_return_service.h"

#include "cloud/client/supabase_service.h"
#include "core/app_paths.h"
#include "core/csv.h"
#include "services/gst/centralized_gst_service.h"
#include "services/trade/sales_service.h"
#include "support/failure_of.h"
#include "support/gst_books.h"
#include "support/insert_id.h"
#include "support/ledger_books.h"
#include "support/trading_books.h"

#include <QFile>

#include <gtest/gtest.h>

namespace torvane {
namespace {

using test::insertId;
using test::postGstVoucher;

// The id must match the one given when returns are generated below, since stored returns are
// looked up by it. The start date fixes the year to April 2024 through March 2025.
const Row kGstOrganization {
    {"organizationId", "org-gst"}, {"financialYearStartDate", "01-04-2024"}};
// A fixed day inside that year keeps the worksheet tests independent of the clock.
const QDate kGstToday(2025, 2, 15);

TEST(GstReturnPeriods, RunFromMarchBackToAprilOfTheFinancialYear)
{
    const QStringList year2024 {"01.03.2025", "01.02.2025", "01.01.2025", "01.12.2024",
        "01.11.2024", "01.10.2024", "01.09.2024", "01.08.2024", "01.07.2024", "01.06.2024",
        "01.05.2024", "01.04.2024"};
    // The organization's own start date decides the year; a today in 2030 does not move it.
    EXPECT_EQ(GstReturnService::periods(kGstOrganization, QDate(2030, 1, 1)), year2024);

    struct Case
    {
        Row organization;
        QDate today;
        QString first;
        QString last;
    };
    // In these cases the year comes from today: February 2025 falls in the year begun in April
    // 2024, and May 2025 in the one begun in April 2025.
    const Case cases[] = {
        {{}, QDate(2025, 2, 15), "01.03.2025", "01.04.2024"},
        {{{"financialYearStartDate", ""}, {"fy_start", "01-04-2019"}}, QDate(2025, 2, 15),
            "01.03.2025", "01.04.2024"},
        {{{"fy_start", "2024/04/01"}}, QDate(2025, 5, 15), "01.03.2026", "01.04.2025"},
        {{}, QDate(2025, 5, 15), "01.03.2026", "01.04.2025"},
    };
    for (const Case &c : cases) {
        const QStringList labels = GstReturnService::periods(c.organization, c.today);
        EXPECT_EQ(labels.size(), 12);
        EXPECT_EQ(labels.first(), c.first);
        EXPECT_EQ(labels.last(), c.last);
    }
}

// Outside the organization's year the choice is held to its nearer end: March 2025 once the year
// is over, April 2024 before it starts.
TEST(GstReturnPeriods, StartOnTheCurrentMonthElseTheNearestOfTheYear)
{
    const struct
    {
        QDate today;
        const char *period;
    } cases[] = {
        {QDate(2024, 11, 20), "01.11.2024"}, {QDate(2025, 3, 31), "01.03.2025"},
        {QDate(2026, 7, 1), "01.03.2025"}, // the year has ended
        {QDate(2024, 2, 10), "01.04.2024"}, // nor begun
    };
    for (const auto &c : cases)
        EXPECT_EQ(GstReturnService::defaultPeriod(kGstOrganization, c.today), c.period)
            << c.today.toString(Qt::ISODate).toStdString();
}

// GSTR-1 and GSTR-3 lose their hyphen in the stored key, but GSTR-3B keeps it. The return code
// keeps the hyphen in the case shown, which is also the form used in the failure messages.
TEST(GstReturnPeriods, PassStoredTypesForTheGeneratedReturns)
{
    EXPECT_EQ(GstReturnService::typeKey("GSTR-1 (Outward Supplies)"), "GSTR1");
    EXPECT_EQ(GstReturnService::typeKey("GSTR-3 (Monthly Return)"), "GSTR3");
    EXPECT_EQ(GstReturnService::typeKey("GSTR-3B (Summary Return)"), "GSTR-3B");
    EXPECT_EQ(GstReturnService::returnCode("GSTR-1 (Outward Supplies)"), "GSTR-1");
}

// Tax accounts of "Duties & Taxes" and vouchers posted to them, entry by entry.
class GstReturnWorksheet : public test::LedgerBooks
{
protected:
    // The base setup runs first so that the accounts go into fresh books. The last account is
    // given neither a tax type nor a direction, so both have to be told from its name.
    void SetUp() override
    {
        LedgerBooks::SetUp();
        test::insertTaxAccount("Output CGST", "CGST", "Output");
        test::insertTaxAccount("Output SGST", "SGST", "Output");
        test::insertTaxAccount("Input CGST", "CGST", "Input");
        test::insertTaxAccount("Cess Payable", "CESS", "Output");
        test::insertTaxAccount("output igst");
    }

    // Without a period the sheet covers the whole financial year.
    GstWorksheet sheet(const QString &period = {}) const
    {
        return GstReturnService::worksheet(kGstOrganization, period, kGstToday);
    }
};

// A credit to an output account raises the tax and a debit lowers it, so the credit note shows -90
// and still counts as a sale. Entries to accounts that bear no tax, such as Sales, stay out of the
// total. J-9 moves no amount and gives no line, which is why five vouchers make four lines.
TEST_F(GstReturnWorksheet, MakesOneSignedLinePerVoucherFromItsTaxEntries)
{
    const qint64 sale = insertId("sales",
        Row {{"voucher_number", "S-1"}, {"account", "Asha Traders"}, {"total_item_amount", 1000}});
    postGstVoucher("S-1", "SALE", "2024-05-03T10:00:00.000",
        {{"Output CGST", 0, 90}, {"Output SGST", 0, 90}, {"Cess Payable", 0, 10},
            {"Sales", 0, 1000}},
        {{"sale_id", sale}});
    postGstVoucher("CN-1", "CREDIT NOTE", "2024-05-04", {{"Output CGST", 90, 0}});
    postGstVoucher("J-9", "JOURNAL", "2024-05-05", {{" Output CGST", 0, 0}});
    postGstVoucher("J-10", "JOURNAL", "2024-05-06", {{" Output CGST", 0, 20, false}});
    postGstVoucher("J-11", "JOURNAL", "2024-05-07", {{"output igst", 0, 5}});

    const QList<GstLine> lines = sheet("01.05.2024").lines;
    ASSERT_EQ(lines.size(), 4);
    // Each voucher has a single line, so its number can serve as the key and the order of the
    // sheet does not matter.
    QHash<QString, GstLine> byNumber;
    for (const GstLine &line : lines)
        byNumber.insert(line.invoiceNo, line);

    // The 190 in total is 90 + 90 + 10 of cess. The running balance takes only the three GST
    // columns and so comes to 180. Party and taxable value come from the linked sale.
    const GstLine s1 = byNumber.value("S-1");
    EXPECT_EQ(s1.type, "Sale");
    EXPECT_EQ(s1.cgst, Money::fromPaise(9000));
    EXPECT_EQ(s1.sgst, Money::fromPaise(9000));
    EXPECT_EQ(s1.igst, Money());
    EXPECT_EQ(s1.total, Money::fromPaise(19000)); // cess in the total only
    EXPECT_EQ(s1.runningTaxBalance(), Money::fromPaise(18000));
    EXPECT_EQ(s1.partyName, "Asha Traders");
    EXPECT_EQ(s1.taxableValue, Money::fromPaise(100000));
    EXPECT_EQ(s1.date, "03 May 2024");

    // No bill is linked to the note, so the party is a dash and the taxable value is absent, not
    // zero.
    const GstLine note = byNumber.value("CN-1");
    EXPECT_EQ(note.type, "Sale");
    EXPECT_EQ(note.cgst, Money::fromPaise(-9000));
    EXPECT_EQ(note.partyName, "—");
    EXPECT_FALSE(note.taxableValue);

    EXPECT_EQ(byNumber.value("J-10").cgst, Money::fromPaise(2000)); // matched by trimmed name
    const GstLine igst = byNumber.value("J-11");
    EXPECT_EQ(igst.igst, Money::fromPaise(500));
    EXPECT_EQ(igst.type, "Sale"); // the name says Output where the account has no type
    EXPECT_FALSE(byNumber.contains("J-9"));
}

// A line carrying an account id counts by that account alone, whatever name it carries; only a
// line without one is matched by its name.
TEST_F(GstReturnWorksheet, MatchesALineByItsAccountIdElseByItsName)
{
    const QVariant outputCgst
        = db().from("accounts").select("id").eq("account_name", "Output CGST").single().value("id");
    const qint64 roundOff = insertId("accounts", Row {{"account_name", "Round Off"}});
    // This entry has no account id, so its name counts once trimmed and compared without case,
    // adding 7.
    const qint64 voucher
        = postGstVoucher("J-20", "JOURNAL", "2024-08-01", {{" OUTPUT CGST ", 0, 7, false}});
    const auto line = [voucher](const QString &account, const QVariant &accountId, double credit) {
        db().from("transaction_entries")
            .insert(Row {{"transaction_id", voucher}, {"account", account},
                {"account_id", accountId}, {"debit_amount", 0}, {"credit_amount", credit}})
            .execute();
    };
    // The name is that of a tax account but the id is Round Off's, so the 100 must stay out. The
    // next line is the reverse case, and its 3 counts. The result is 7 + 3 = 10; going by name
    // alone would give 107.
    line("Output CGST", roundOff, 100);
    line("Misc", outputCgst, 3);

    const QList<GstLine> lines = sheet().lines;
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines.first().cgst, Money::fromPaise(1000));
    EXPECT_EQ(lines.first().total, Money::fromPaise(1000));
}

// The vouchers sit on both sides of each boundary: 23:00 on 30 April belongs to April and midnight
// on 1 May to May. The year still includes 31 March 2025 and ends before 1 April. A period may be
// written with dashes or dots.
TEST_F(GstReturnWorksheet, KeepsToThePeriodOrTheWholeYear)
{
    postGstVoucher("A-1", "SALE", "2024-04-30T23:00:00.000", {{"Output CGST", 0, 10}});
    postGstVoucher("A-2", "SALE", "2024-05-01T00:00:00.000", {{"Output CGST", 0, 20}});
    postGstVoucher("A-3", "SALE", "2025-03-31", {{"Output CGST", 0, 30}});
    postGstVoucher("A-4", "SALE", "2025-04-01", {{"Output CGST", 0, 40}});

    const auto numbers = [](const GstWorksheet &s) {
        QStringList out;
        for (const GstLine &line : s.lines)
            out.append(line.invoiceNo);
        out.sort();
        return out;
    };
    EXPECT_EQ(numbers(sheet("01-04-2024")), QStringList {"A-1"});
    EXPECT_EQ(numbers(sheet("01.05.2024")), QStringList {"A-2"});
    EXPECT_EQ(numbers(sheet()), (QStringList {"A-1", "A-2", "A-3"}));
}

TEST_F(GstReturnWorksheet, AMonthKeepsItsTaxLinesWhetherItHoldsManyLinesOrFew)
{
    // A month crowded with other lines, then a month among many tax lines of other months:
    // the side of fewer lines leads the read, and either gives the month's tax lines alone.
    struct Case
    {
        const char *crowded; // the date of the many vouchers
        const char *account; // their account
    };
    const Case cases[]
        = {{"2024-05-10T10:00:00.000", "Cash"}, {"2024-06-10T10:00:00.000", "Output CGST"}};
    for (const Case &c : cases) {
        // Each case needs empty books, so the fixture is torn down and set up again by hand. The
        // pairs stay balanced because the framework's own setup comes before the loop and its
        // teardown after it.
        TearDown();
        SetUp();
        insertId("accounts", Row {{"account_name", "Cash"}});
        // In the first case May holds 30 cash lines that bear no tax. In the second, 30 lines of
        // the tax account fall in June. Neither crowd may reach the sheet for May, whose single
        // line is T-1 with 10 + 10 = 20 in total.
        for (int i = 0; i < 30; ++i)
            postGstVoucher(
                QStringLiteral("N-%1").arg(i), "JOURNAL", c.crowded, {{c.account, 0, 1}});
        postGstVoucher("T-1", "SALE", "2024-05-20T10:00:00.000",
            {{"Output CGST", 0, 10}, {"Output SGST", 0, 10}});
        postGstVoucher("T-2", "SALE", "2024-07-01T10:00:00.000", {{"Output CGST", 0, 5}});
        const QList<GstLine> lines = sheet("01.05.2024").lines;
        ASSERT_EQ(lines.size(), 1) << c.account;
        EXPECT_EQ(lines.first().invoiceNo, "T-1");
        EXPECT_EQ(lines.first().cgst, Money::fromPaise(1000));
        EXPECT_EQ(lines.first().total, Money::fromPaise(2000));
    }
}

// The summary sets input against output, 90 - 50 = 40, whereas the table totals add up the columns
// as displayed, 90 + 50 = 140. A purchase line therefore holds its tax as a positive 50, and only
// its net GST turns negative.
TEST_F(GstReturnWorksheet, TotalsNetOutputAgainstInputAndFilterByKind)
{
    postGstVoucher("S-1", "SALE", "2024-06-01", {{"Output CGST", 0, 90}});
    postGstVoucher("P-1", "PURCHASE", "2024-06-02", {{"Input CGST", 50, 0}});
    const GstWorksheet s = sheet();

    const GstWorksheet::Summary summary = s.summary();
    EXPECT_EQ(summary.invoices, 2);
    EXPECT_EQ(summary.cgst, Money::fromPaise(4000));
    EXPECT_EQ(summary.totalTax(), Money::fromPaise(4000));
    EXPECT_EQ(GstWorksheet::tableTotals(s.filtered("All")).cgst, Money::fromPaise(14000));

    const QList<GstLine> purchases = s.filtered("Purchase");
    ASSERT_EQ(purchases.size(), 1);
    EXPECT_EQ(purchases.first().cgst, Money::fromPaise(5000));
    EXPECT_EQ(purchases.first().netGst(), Money::fromPaise(-5000));
}

// The newcomer's books posted through the services: a purchase with input GST and two sales.
class GstReturnWorksheetBooks : public test::LedgerBooks
{
protected:
    void SetUp() override
    {
        LedgerBooks::SetUp();
        test::postInputTaxBooks(QDateTime(QDate(2024, 11, 20), QTime(10, 0)));
    }
};

// The purchase is worth 25,000 + 2,250 + 2,250 = 29,500. In the summary its input tax exceeds the
// output: CGST is 1,080 - 2,250 = -1,170, SGST the same, and with 1,620 of IGST the total tax is
// -720. The taxable sum of 46,000 adds purchases and sales together.
TEST_F(GstReturnWorksheetBooks, ShowsThePurchaseInputTaxAndTheInvoicesValue)
{
    const GstWorksheet sheet = GstReturnService::worksheet(kGstOrganization, {}, kGstToday);
    const QList<GstLine> purchases = sheet.filtered("Purchase");
    ASSERT_EQ(purchases.size(), 1);
    const GstLine &bill = purchases.first();
    EXPECT_EQ(bill.partyName, "Ganesh Wholesale");
    EXPECT_EQ(bill.taxableValue, Money::fromDouble(25000));
    EXPECT_EQ(bill.cgst, Money::fromDouble(2250));
    EXPECT_EQ(bill.sgst, Money::fromDouble(2250));
    EXPECT_EQ(bill.igst, Money());
    EXPECT_EQ(bill.netGst(), Money::fromDouble(-4500));
    EXPECT_EQ(bill.invoiceValue(), Money::fromDouble(29500));

    const GstWorksheet::Summary summary = sheet.summary();
    EXPECT_EQ(summary.invoices, 3);
    EXPECT_EQ(summary.taxable, Money::fromDouble(46000));
    EXPECT_EQ(summary.cgst, Money::fromDouble(-1170));
    EXPECT_EQ(summary.sgst, Money::fromDouble(-1170));
    EXPECT_EQ(summary.igst, Money::fromDouble(1620));
    EXPECT_EQ(summary.totalTax(), Money::fromDouble(-720));
    // "Total Amount" is what the invoices are worth, tax included: 29,500 + 14,160 + 10,620.
    EXPECT_EQ(summary.totalAmount, Money::fromDouble(54280));
}

// The balance builds up from the oldest voucher, while the list shows the newest first. Read from
// the bottom, -4,500 + 2,160 = -2,340, then + 1,620 = -720, then + 100 = -620. A filter starts the
// sum afresh from its own lines, so the sales alone run 2,160, 3,780 and 3,880.
TEST_F(GstReturnWorksheetBooks, RunningBalanceAddsEachVoucherToTheOnesBeforeIt)
{
    // A voucher of no bill counts its tax as its value.
    postGstVoucher("J-1", "JOURNAL", "2024-11-21", {{"IGST Output", 0, 100}});
    const GstWorksheet sheet = GstReturnService::worksheet(kGstOrganization, {}, kGstToday);
    struct Case
    {
        const char *filter;
        QStringList numbers; // newest first
        QList<double> running;
    };
    const Case cases[] = {
        {"All", {"J-1", "S-2", "S-1", "PUV_GW-1025"}, {-620, -720, -2340, -4500}},
        {"Sale", {"J-1", "S-2", "S-1"}, {3880, 3780, 2160}},
        {"Purchase", {"PUV_GW-1025"}, {-4500}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.filter);
        const QList<GstLine> lines = sheet.filtered(c.filter);
        QStringList numbers;
        for (const GstLine &line : lines)
            numbers.append(line.invoiceNo);
        EXPECT_EQ(numbers, c.numbers);
        QList<Money> expected;
        for (double value : c.running)
            expected.append(Money::fromDouble(value));
        EXPECT_EQ(GstWorksheet::runningBalances(lines), expected);
        // The closing balance is that of the newest line, the first in the list.
        EXPECT_EQ(GstWorksheet::tableTotals(lines).running, expected.first());
    }
    // J-1 adds its 100 of tax to the 54,280 of the three invoices.
    EXPECT_EQ(sheet.summary().totalAmount, Money::fromDouble(54380));
}

TEST_F(GstReturnWorksheetBooks, ExportsGstr1AsThePortalsB2bRowsAndB2cSumsByStateAndRate)
{
    // The GSTIN is what gives this buyer a row for each invoice. Delhi Mart has none here, so its
    // sales are summed by state and rate.
    db().from("accounts")
        .update({{"gstin", "27AAPFU0939F1ZV"}, {"state", "Maharashtra"}})
        .eq("account_name", "Rao Stores")
        .execute();
    db().from("accounts").update({{"state", "Delhi"}}).eq("account_name", "Delhi Mart").execute();
    // Saves a single-item sale whose IGST is worked out from the rate, for example 2000 × 5 / 100
    // = 100. The assertion inside leaves only this helper, and the test carries on after a failed
    // save.
    const auto sell = [](const char *number, double amount, double percent) {
        const Row sold = SalesService::saveSale("Delhi Mart",
            {{{"label", "IGST Output"}, {"percent", percent}, {"amount", amount * percent / 100},
                {"isPositive", true}}},
            {}, {}, {}, "GST",
            {{{"product_name", "Steel Tumbler"}, {"qty", 1}, {"price", amount},
                {"amount", amount}}},
            "Main", "", {}, QDateTime(QDate(2024, 11, 25), QTime(9, 0)), number, std::nullopt);
        ASSERT_TRUE(sold.value("success").toBool());
    };
    sell("S-3", 1000, 18);
    sell("S-4", 2000, 5);
    const QString gstr1 = "GSTR-1 (Outward Supplies)";
    // The export reads the stored return, so it must be generated after the sales are in and
    // before the file is written.
    CentralizedGSTService::generateGSTREntries("org-gst", "01.11.2024");
    QFile file(GstReturnService::exportCsv(kGstOrganization, gstr1, "01.11.2024"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The 18% row for Delhi joins S-2's 9,000 with S-3's 1,000, and their tax of 1,620 + 180 makes
    // 1,800. S-4 is sold at 5% and stays in a row of its own, ahead of the higher rate. Summed
    // rows leave the buyer and invoice columns empty.
    const QList<QStringList> expected {
        {"GSTIN/UIN of Recipient", "Receiver Name", "Invoice Number", "Invoice date",
            "Invoice Value", "Place Of Supply", "Rate", "Taxable Value", "Integrated Tax Amount",
            "Central Tax Amount", "State/UT Tax Amount"},
        {"27AAPFU0939F1ZV", "Rao Stores", "S-1", "20-Nov-2024", "14160.00", "27-Maharashtra",
            "18.00", "12000.00", "0.00", "1080.00", "1080.00"},
        {"", "", "", "", "", "07-Delhi", "5.00", "2000.00", "100.00", "0.00", "0.00"},
        {"", "", "", "", "", "07-Delhi", "18.00", "10000.00", "1800.00", "0.00", "0.00"},
    };
    const QList<QStringList> records = Csv::read(file.readAll());
    ASSERT_EQ(records.size(), expected.size());
    // Whole rows are compared as joined text, so a mismatch shows the full record.
    for (qsizetype i = 0; i < records.size(); ++i)
        EXPECT_EQ(records.at(i).join(u'|').toStdString(), expected.at(i).join(u'|').toStdString());
}

// The placeholder takes the place of the number and the type only; the voucher's tax of 10 still
// counts.
TEST_F(GstReturnWorksheet, NamesAVoucherWithoutANumberNA)
{
    postGstVoucher("", "", "2024-07-01", {{"Output CGST", 0, 10}});
    const QList<GstLine> lines = sheet().lines;
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines.first().invoiceNo, "N/A");
    EXPECT_EQ(lines.first().voucherType, "N/A");
    EXPECT_EQ(lines.first().cgst, Money::fromPaise(1000));
}

// A missing period is refused before any stored return is looked for. The message for a return
// that is not stored names its code and repeats the period as it was written.
TEST_F(GstReturnWorksheet, RefusesRequestsWithoutAPeriodOrAStoredReturn)
{
    EXPECT_EQ(test::failureOf([] {
        GstReturnService::markFiled(kGstOrganization, "GSTR-1 (Outward Supplies)", {});
    }),
        "Please select a period first");
    EXPECT_EQ(test::failureOf([] {
        GstReturnService::markFiled(kGstOrganization, "GSTR-1 (Outward Supplies)", "01-04-2024");
    }),
        "No GSTR-1 return is stored for 01-04-2024; generate it first");
    EXPECT_EQ(test::failureOf([] {
        GstReturnService::exportCsv(kGstOrganization, "GSTR-3B (Summary Return)", "01-04-2024");
    }),
        "No GSTR-3B return is stored for 01-04-2024; generate it first");
    // Only part of this message is fixed; an index of -1 would mean the words are missing.
    EXPECT_NE(test::failureOf([] {
        GstReturnService::markFiled(Row {}, "GSTR-1 (Outward Supplies)", "01-04-2024");
    }).indexOf("has no id"),
        -1);
}

// The return is marked as filed before it is exported, and the file must show the new status. The
// two records are the header and the single row for S-5.
TEST_F(GstReturnWorksheet, MarksAndExportsTheStoredReturn)
{
    insertId("sales",
        Row {{"voucher_number", "S-5"}, {"voucher_date", "2024-04-03"}, {"final_price", 1000},
            {"cgst_amount", 90}, {"sgst_amount", 90}});
    CentralizedGSTService::generateGSTREntries("org-gst", "01-04-2024");
    GstReturnService::markFiled(kGstOrganization, "GSTR-3 (Monthly Return)", "01-04-2024");
    const QString path
        = GstReturnService::exportCsv(kGstOrganization, "GSTR-3 (Monthly Return)", "01-04-2024");

    EXPECT_TRUE(path.startsWith(AppPaths::documents()));
    EXPECT_TRUE(path.contains("Zamko_Exports"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QStringList> records = Csv::read(file.readAll());
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records.at(1).at(0), "GSTR3");
    EXPECT_EQ(records.at(1).at(3), "S-5");
    EXPECT_EQ(records.at(1).at(9), "FILED");
}

// Generating the period's entries also stores its GSTR-3B summary, so marking it needs no further
// step. Outward tax is 90 + 90 = 180, inward tax is 72, and the net payable is 180 - 72 = 108.
TEST_F(GstReturnWorksheet, MarksAndExportsTheGstr3bSummaryRightAfterGenerating)
{
    insertId("sales",
        Row {{"voucher_number", "S-5"}, {"voucher_date", "2024-04-03"}, {"final_price", 1000},
            {"cgst_amount", 90}, {"sgst_amount", 90}});
    insertId("purchases",
        Row {{"voucher_number", "P-2"}, {"voucher_date", "2024-04-04"}, {"final_price", 400},
            {"igst_amount", 72}});
    const QString gstr3b = "GSTR-3B (Summary Return)";
    CentralizedGSTService::generateGSTREntries("org-gst", "01.04.2024");
    GstReturnService::markFiled(kGstOrganization, gstr3b, "01.04.2024");
    QFile file(GstReturnService::exportCsv(kGstOrganization, gstr3b, "01.04.2024"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QStringList> records = Csv::read(file.readAll());
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records.at(0),
        (QStringList {"period", "outward_taxable", "outward_tax", "inward_taxable", "inward_tax",
            "net_tax_payable", "filing_status"}));
    EXPECT_EQ(records.at(1),
        (QStringList {"01.04.2024", "1000.00", "180.00", "400.00", "72.00", "108.00", "FILED"}));
}

} // namespace
} // namespace torvane

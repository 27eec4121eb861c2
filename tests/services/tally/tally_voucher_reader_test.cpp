/*
 * Checks how vouchers are worked out from a reply: amounts, accounts, party, GST, item figures,
 * number and date. Replies are assembled from small helpers, parsed by parseVouchersResponse and
 * compared field by field. A reply may instead hold month summaries, which become one record per
 * month with a date in the financial year asked for. A reply that can't be read must give an error
 * row, not a shorter list.
 */
#include "services/tally/tally_http_service.h"
#include "support/tally_xml_reader_only.h"

#include <gtest/gtest.h>

#include <cmath>

namespace torvane {
namespace {

using test::tallyRecords;

QByteArray voucherReplyOf(const QByteArray &vouchers)
{
    return "<ENVELOPE><BODY><IMPORTDATA><REQUESTDATA><TALLYMESSAGE>" + vouchers
        + "</TALLYMESSAGE></REQUESTDATA></IMPORTDATA></BODY></ENVELOPE>";
}

// The tag is a parameter because the same entries give a different GST rate under
// LEDGERENTRIES.LIST than under ALLLEDGERENTRIES.LIST.
QByteArray ledgerEntry(const char *tag, const char *name, const char *amount)
{
    return QByteArray("<") + tag + "><LEDGERNAME>" + name + "</LEDGERNAME><AMOUNT>" + amount
        + "</AMOUNT></" + tag + ">";
}

// Compares the fields a case names; numbers to a hundredth of a paisa.
void expectVoucherFields(const Row &record, const Row &expected, const char *what)
{
    // Walks the expected fields, so a case can leave out those it has no interest in.
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it) {
        const QVariant actual = record.value(it.key());
        // The type of the expected value picks the comparison. Cases therefore write 1.0 and not 1
        // where the tolerance is wanted.
        if (it.value().typeId() == QMetaType::Double) {
            EXPECT_NEAR(actual.toDouble(), it.value().toDouble(), 1e-4)
                << what << ' ' << it.key().toStdString();
        } else {
            EXPECT_EQ(actual, it.value()) << what << ' ' << it.key().toStdString();
        }
    }
}

TEST(TallyVoucherReader, WorksOutEachVoucherFromItsEntries)
{
    test::TallyXmlReaderOnly xmlReader;
    // A negative amount is a debit. The party owes 1180, and the credits of 1000 and 180 add up to
    // the same sum, so both sides of the voucher balance.
    const QByteArray partySalesGst = ledgerEntry("ALLLEDGERENTRIES.LIST", "Party A", "-1,180.00")
        + ledgerEntry("ALLLEDGERENTRIES.LIST", "Sales", "1000.00")
        + ledgerEntry("ALLLEDGERENTRIES.LIST", "Output GST", "180.00");
    // CGST and SGST of 90 each make 180 on a sale of 1000, which is the 18 percent expected below.
    const auto taxed = [](const char *tag) {
        return ledgerEntry(tag, "Party B", "-1180") + ledgerEntry(tag, "Sales Account", "1000")
            + ledgerEntry(tag, "CGST", "90") + ledgerEntry(tag, "SGST", "90");
    };
    struct Case
    {
        const char *what;
        QByteArray voucher;
        Row expected;
    };
    // Where no rate is given, it comes from amount over quantity: 1250 for 5 pieces gives 250.
    // Without an amount on the item the rate stays 0, even though the ledger entries hold a total,
    // and the missing quantity counts as 1. With no ledger entries, the item's amount of 1000
    // becomes the credit. A purchase doesn't take its party from the ledger entries here. In the
    // last case EFFECTIVEDATE wins over the DATE attribute, and a voucher known just by its key is
    // given a number.
    const Case cases[] {
        {"both sides of a plain sale",
            "<VOUCHER VCHTYPE=\"Journal\"><VOUCHERNUMBER>J-1</VOUCHERNUMBER>" + partySalesGst
                + "</VOUCHER>",
            {{"debit_amount", 1180.0}, {"debit_account", "Party A"}, {"credit_amount", 1180.0},
                {"credit_account", "Sales"}, {"total_amount", 1180.0}, {"item_name", "N/A"},
                {"quantity", 1.0}, {"rate", 0.0}, {"voucher_number", "J-1"}}},
        {"GST from the ledger entries",
            "<VOUCHER VCHTYPE=\"Sales\"><VOUCHERNUMBER>S-1</VOUCHERNUMBER>"
                + taxed("LEDGERENTRIES.LIST") + "</VOUCHER>",
            {{"gst_rate", 18.0}, {"party_name", "Party B"}, {"sundry_amount", 180.0}}},
        {"no GST from all ledger entries",
            "<VOUCHER VCHTYPE=\"Sales\"><VOUCHERNUMBER>S-2</VOUCHERNUMBER>"
                + taxed("ALLLEDGERENTRIES.LIST") + "</VOUCHER>",
            {{"gst_rate", 0.0}}},
        {"a purchase keeps the cash party",
            "<VOUCHER VCHTYPE=\"Purchase\"><VOUCHERNUMBER>P-1</VOUCHERNUMBER>"
                + taxed("LEDGERENTRIES.LIST") + "</VOUCHER>",
            {{"party_name", "Cash Customer"}}},
        {"quantity and rate before their units",
            "<VOUCHER VCHTYPE=\"Sales\"><VOUCHERNUMBER>S-3</VOUCHERNUMBER>"
            "<ALLINVENTORYENTRIES.LIST><STOCKITEMNAME>Bolt</STOCKITEMNAME>"
            "<ACTUALQTY> 2 Nos</ACTUALQTY><RATE>500.00/Nos</RATE><AMOUNT>1000</AMOUNT>"
            "</ALLINVENTORYENTRIES.LIST></VOUCHER>",
            {{"item_name", "Bolt"}, {"quantity", 2.0}, {"rate", 500.0}, {"credit_amount", 1000.0}}},
        {"a rate from the amount, whatever the unit",
            "<VOUCHER VCHTYPE=\"Sales\"><VOUCHERNUMBER>S-4</VOUCHERNUMBER>"
            "<ALLINVENTORYENTRIES.LIST><BILLEDQTY>5 Pcs</BILLEDQTY><AMOUNT>1,250</AMOUNT>"
            "</ALLINVENTORYENTRIES.LIST></VOUCHER>",
            {{"quantity", 5.0}, {"rate", 250.0}}},
        {"an unknown rate",
            "<VOUCHER VCHTYPE=\"Sales\"><VOUCHERNUMBER>S-5</VOUCHERNUMBER>" + partySalesGst
                + "<ALLINVENTORYENTRIES.LIST><STOCKITEMNAME>Nut</STOCKITEMNAME>"
                  "</ALLINVENTORYENTRIES.LIST></VOUCHER>",
            {{"quantity", 1.0}, {"rate", 0.0}}},
        {"a key without a number",
            "<VOUCHER VCHTYPE=\"Receipt\" VCHKEY=\"k-1\" DATE=\"20240405\">"
            "<EFFECTIVEDATE>20240406</EFFECTIVEDATE></VOUCHER>",
            {{"voucher_number", "V1"}, {"voucher_date", "20240406"}, {"voucher_type", "Receipt"}}},
    };
    for (const Case &c : cases) {
        // A voucher with neither key nor number comes before each case and is dropped.
        const Row result = TallyHTTPService::parseVouchersResponse(
            voucherReplyOf("<VOUCHER VCHTYPE=\"Sales\"/>" + c.voucher));
        const RowList vouchers = tallyRecords(result, QStringLiteral("vouchers"));
        // Stops the test before first() is called on a list that might be empty.
        ASSERT_EQ(vouchers.size(), 1) << c.what;
        EXPECT_EQ(vouchers.first().value("status"), QStringLiteral("approved"));
        expectVoucherFields(vouchers.first(), c.expected, c.what);
    }
}

TEST(TallyVoucherReader, DatesMonthSummariesInTheFinancialYearAskedFor)
{
    test::TallyXmlReaderOnly xmlReader;
    // Builds a month's name followed by its totals as siblings; the credit side is always zero, so
    // the debit decides whether the month has any movement.
    const auto month = [](const char *name, const char *debit) {
        return QByteArray("<DSPPERIOD>") + name + "</DSPPERIOD><DSPACCINFO><DSPDRAMT><DSPDRAMTA>"
            + debit
            + "</DSPDRAMTA></DSPDRAMT><DSPCRAMT><DSPCRAMTA>0</DSPCRAMTA></DSPCRAMT>"
              "</DSPACCINFO>";
    };
    // April has no movement and June has no totals, so both are left out of the result.
    const QByteArray reply = "<ENVELOPE>" + month("April", "0") + month("May", "-1,500.00")
        + "<DSPPERIOD>June</DSPPERIOD>" + month("January", "200") + "</ENVELOPE>";
    const RowList periods
        = tallyRecords(TallyHTTPService::parseVouchersResponse(reply, QStringLiteral("1-4-2023")),
            QStringLiteral("vouchers"));
    ASSERT_EQ(periods.size(), 2);
    // The number is the month's place in the reply, counting those left out: April 1, May 2, June
    // 3, January 4.
    EXPECT_EQ(periods[0].value("voucher_number"), QStringLiteral("PERIOD-2"));
    // With a year that starts on 1-4-2023, May falls in 2023, but January belongs to the following
    // calendar year, 2024.
    EXPECT_EQ(periods[0].value("voucher_date"), QStringLiteral("20230501"));
    EXPECT_EQ(periods[0].value("debit_amount"), 1500.0);
    EXPECT_EQ(periods[0].value("party_name"), QStringLiteral("May"));
    EXPECT_EQ(periods[1].value("voucher_number"), QStringLiteral("PERIOD-4"));
    EXPECT_EQ(periods[1].value("voucher_date"), QStringLiteral("20240101"));
}

TEST(TallyVoucherReader, ReportsAReplyThatDoesNotRead)
{
    test::TallyXmlReaderOnly xmlReader;
    // The first reply breaks off with open elements. The second is well-formed, but its amount of
    // 1e300, though a finite double, is too large to be accepted. One such entry fails the whole
    // reply.
    for (const QByteArray &reply : {QByteArray("<ENVELOPE><VOUCHER>"),
             voucherReplyOf("<VOUCHER><VOUCHERNUMBER>1</VOUCHERNUMBER>"
                 + ledgerEntry("ALLLEDGERENTRIES.LIST", "Huge", "1e300") + "</VOUCHER>")}) {
        const Row result = TallyHTTPService::parseVouchersResponse(reply);
        EXPECT_FALSE(result.value("success").toBool());
        // The text after the prefix isn't fixed here; it is printed when the prefix doesn't match.
        EXPECT_TRUE(result.value("error").toString().startsWith(
            QStringLiteral("Failed to parse vouchers: ")))
            << result.value("error").toString().toStdString();
    }
}

} // namespace
} // namespace torvane

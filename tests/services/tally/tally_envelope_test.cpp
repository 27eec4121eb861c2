/*
 * Compares the request envelopes built by TallyEnvelope with their full expected text. A plain
 * envelope carries a report name, and a dated one adds a block of static variables with the two
 * days and at most one further variable in these cases. The fixed head and tail are shared
 * constants, so a case spells out the part in between.
 */
#include "services/tally/tally_envelope.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

using Variable = TallyEnvelope::Variable;

// Line breaks belong to the expected text, since the envelopes are compared as whole strings.
const QString kEnvelopeHead = QStringLiteral(
    "<ENVELOPE>\n<HEADER>\n<TALLYREQUEST>Export Data</TALLYREQUEST>\n</HEADER>\n<BODY>\n"
    "<EXPORTDATA>\n<REQUESTDESC>\n");
const QString kEnvelopeTail = QStringLiteral("</REQUESTDESC>\n</EXPORTDATA>\n</BODY>\n</ENVELOPE>");

TEST(TallyEnvelope, IsWrittenLineByLineWithItsNamesAndDaysEscaped)
{
    struct Case
    {
        const char *what;
        QString envelope;
        QString middle;
    };
    // Days go into the envelope as they are given: 1-4-2024 and even the letter a stay unchanged,
    // so a caller that needs 20240401 must convert first. Markup in a name or day is escaped, so
    // the day 1</SVFROMDATE><X> can't close its element early and add another one.
    const Case cases[] {
        {"plain", TallyEnvelope::plain(QStringLiteral("List of Accounts")),
            QStringLiteral("<REPORTNAME>List of Accounts</REPORTNAME>\n")},
        {"dated with the export format",
            TallyEnvelope::dated(QStringLiteral("Voucher Register"), QStringLiteral("20240401"),
                QStringLiteral("20250331"), Variable::ExportFormat),
            QStringLiteral("<REPORTNAME>Voucher Register</REPORTNAME>\n<STATICVARIABLES>\n"
                           "<SVFROMDATE>20240401</SVFROMDATE>\n<SVTODATE>20250331</SVTODATE>\n"
                           "<SVEXPORTFORMAT>XML (Data Interchange)</SVEXPORTFORMAT>\n"
                           "</STATICVARIABLES>\n")},
        {"dated with the sales voucher type",
            TallyEnvelope::dated(QStringLiteral("Daybook"), QStringLiteral("1-4-2024"),
                QStringLiteral("31-3-2025"), Variable::SalesVouchers),
            QStringLiteral("<REPORTNAME>Daybook</REPORTNAME>\n<STATICVARIABLES>\n"
                           "<SVFROMDATE>1-4-2024</SVFROMDATE>\n<SVTODATE>31-3-2025</SVTODATE>\n"
                           "<SVVOUCHERTYPE>Sales</SVVOUCHERTYPE>\n</STATICVARIABLES>\n")},
        {"dated without a further variable",
            TallyEnvelope::dated(
                QStringLiteral("List of Vouchers"), QStringLiteral("a"), QStringLiteral("b")),
            QStringLiteral("<REPORTNAME>List of Vouchers</REPORTNAME>\n<STATICVARIABLES>\n"
                           "<SVFROMDATE>a</SVFROMDATE>\n<SVTODATE>b</SVTODATE>\n"
                           "</STATICVARIABLES>\n")},
        {"escaped",
            TallyEnvelope::dated(QStringLiteral("Stock & <Godowns>"),
                QStringLiteral("1</SVFROMDATE><X>"), QStringLiteral("2")),
            QStringLiteral("<REPORTNAME>Stock &amp; &lt;Godowns&gt;</REPORTNAME>\n"
                           "<STATICVARIABLES>\n<SVFROMDATE>1&lt;/SVFROMDATE&gt;&lt;X&gt;"
                           "</SVFROMDATE>\n<SVTODATE>2</SVTODATE>\n</STATICVARIABLES>\n")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.envelope, kEnvelopeHead + c.middle + kEnvelopeTail) << c.what;
}

} // namespace
} // namespace torvane

/*
 * Checks how ledgers, groups and stock items are read out of Tally's XML replies. Each test feeds
 * a literal reply to the parsers and looks at the resulting records, with most attention to which
 * entries are dropped and what stands in for a value that is absent, empty or oddly written.
 */
#include "services/tally/tally_http_service.h"
#include "support/tally_xml_reader_only.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

using test::tallyRecords;

// An absent element and an empty one are treated differently. Without a PARENT the group is
// Primary, but an empty PARENT gives an empty group. Without an ADDRESS the mailing name is used,
// but an empty ADDRESS gives N/A even though a mailing name is there. Entries with an empty name
// are dropped, as are Cash and Profit & Loss A/c, while the second Party B is kept, which makes
// three.
TEST(TallyAccountReader, ReadsEveryNamedLedgerButTheBuiltInOnes)
{
    test::TallyXmlReaderOnly xmlReader;
    const QByteArray reply = "<ENVELOPE>"
                             "<LEDGER NAME=\"Party A\"><PARENT>Sundry Debtors</PARENT>"
                             "<OPENINGBALANCE>-1,250.50</OPENINGBALANCE>"
                             "<GSTREGISTRATIONTYPE>Regular</GSTREGISTRATIONTYPE>"
                             "<ADDRESS></ADDRESS><MAILINGNAME>Party A Ltd</MAILINGNAME></LEDGER>"
                             "<LEDGER NAME=\"Party B\"><PARTYGSTIN>27AAAAA0000A1Z5</PARTYGSTIN>"
                             "<OPENINGBALANCE>500 Dr</OPENINGBALANCE><MAILINGNAME>B</MAILINGNAME>"
                             "</LEDGER>"
                             "<LEDGER NAME=\"Party B\"><PARENT></PARENT></LEDGER>"
                             "<LEDGER NAME=\"\"/><LEDGER NAME=\"Cash\"/>"
                             "<LEDGER NAME=\"Profit &amp; Loss A/c\"/>"
                             "<GROUP NAME=\"Debtors\"/><GROUP><PARENT>X</PARENT></GROUP>"
                             "</ENVELOPE>";
    const RowList ledgers
        = tallyRecords(TallyHTTPService::parseLedgersResponse(reply), QStringLiteral("ledgers"));
    ASSERT_EQ(ledgers.size(), 3);
    EXPECT_EQ(ledgers[0].value("groupAccount"), QStringLiteral("Sundry Debtors"));
    // Thousands commas are removed and the sign is kept. A balance with letters after the number,
    // such as 500 Dr, reads as 0.
    EXPECT_EQ(ledgers[0].value("balance"), -1250.5);
    EXPECT_EQ(ledgers[0].value("gstNumber"), QStringLiteral("N/A"));
    EXPECT_EQ(ledgers[0].value("address"), QStringLiteral("N/A"));
    EXPECT_EQ(ledgers[1].value("gstNumber"), QStringLiteral("27AAAAA0000A1Z5"));
    EXPECT_EQ(ledgers[1].value("balance"), 0.0);
    EXPECT_EQ(ledgers[1].value("address"), QStringLiteral("B"));
    EXPECT_EQ(ledgers[1].value("groupAccount"), QStringLiteral("Primary"));
    EXPECT_EQ(ledgers[2].value("groupAccount"), QString());

    const RowList groups
        = tallyRecords(TallyHTTPService::parseGroupsResponse(reply), QStringLiteral("groups"));
    // The group without a NAME is dropped, which leaves Debtors.
    ASSERT_EQ(groups.size(), 1);
    EXPECT_EQ(groups[0].value("parentGroup"), QStringLiteral("Primary"));
}

// The reference &#4; stands for a control character that XML 1.0 does not allow, so it has to be
// dealt with for the reply to be read at all. Neither it nor the space after it may remain in the
// name, or a comparison with Primary would fail. Groups, ledgers and items are each checked, as
// each has its own parse call.
TEST(TallyAccountReader, ReadsTheTopOfTallysTreeAsPrimaryWithoutABlank)
{
    test::TallyXmlReaderOnly xmlReader;
    const QByteArray reply = "<ENVELOPE>"
                             "<GROUP NAME=\"Capital Account\"><PARENT>&#4; Primary</PARENT></GROUP>"
                             "<LEDGER NAME=\"Owner\"><PARENT>&#4; Primary</PARENT></LEDGER>"
                             "</ENVELOPE>";
    const RowList groups
        = tallyRecords(TallyHTTPService::parseGroupsResponse(reply), QStringLiteral("groups"));
    ASSERT_EQ(groups.size(), 1);
    EXPECT_EQ(groups[0].value("parentGroup"), QStringLiteral("Primary"));
    const RowList ledgers
        = tallyRecords(TallyHTTPService::parseLedgersResponse(reply), QStringLiteral("ledgers"));
    ASSERT_EQ(ledgers.size(), 1);
    EXPECT_EQ(ledgers[0].value("groupAccount"), QStringLiteral("Primary"));
    const RowList items = tallyRecords(TallyHTTPService::parseItemsResponse(
                                           "<ENVELOPE><STOCKITEM NAME=\"Nut\">"
                                           "<PARENT>&#4; Primary</PARENT></STOCKITEM></ENVELOPE>"),
        QStringLiteral("items"));
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0].value("category"), QStringLiteral("Primary"));
}

} // namespace
} // namespace torvane

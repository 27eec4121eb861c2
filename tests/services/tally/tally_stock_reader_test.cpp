/*
 * Checks how stock items, units and godowns are read from replies given as bytes. The same kind of
 * record can appear in several forms, such as a stock item or a row of a stock summary, and the
 * tests fix which form wins, when a repeated name is dropped and which defaults fill the gaps.
 * Order matters in the expected lists, because it shows which form was read first.
 */
#include "services/tally/tally_http_service.h"
#include "support/tally_xml_reader_only.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

using test::tallyRecords;

// Name and figures are siblings, not parent and child, so the reader has to pair a name with the
// figures that follow it.
QByteArray summaryRowOf(const char *name, const char *quantity, const char *rate)
{
    return QByteArray("<DSPACCNAME><DSPDISPNAME>") + name
        + "</DSPDISPNAME></DSPACCNAME><DSPSTKINFO><DSPSTKCL><DSPCLQTY>" + quantity
        + "</DSPCLQTY><DSPCLRATE>" + rate + "</DSPCLRATE></DSPSTKCL></DSPSTKINFO>";
}

TEST(TallyStockReader, ReadsStockFiguresBeforeTheirUnits)
{
    test::TallyXmlReaderOnly xmlReader;
    const RowList rows = tallyRecords(
        TallyHTTPService::parseItemsResponse("<ENVELOPE>"
            + summaryRowOf("Bolt", "1,200 Nos", "50.00/Nos")
            + summaryRowOf("Wire", "12.5 KGS", "80") + summaryRowOf("Wire", "1", "2")
            + "<DSPACCNAME><DSPDISPNAME>Loose</DSPDISPNAME></DSPACCNAME><X/></ENVELOPE>"),
        QStringLiteral("items"));
    // Both Wire rows stay, since summary rows aren't merged by name. Loose is dropped because no
    // figures follow its name.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].value("openingStock"), 1200.0);
    EXPECT_EQ(rows[0].value("rate"), 50.0);
    EXPECT_EQ(rows[0].value("unit"), QStringLiteral("Nos"));
    EXPECT_EQ(rows[1].value("openingStock"), 12.5);
    EXPECT_EQ(rows[1].value("unit"), QStringLiteral("KGS"));

    // Stock items, where a reply has them, are read alone, each name once.
    const RowList items = tallyRecords(
        TallyHTTPService::parseItemsResponse("<ENVELOPE>" + summaryRowOf("Bolt", "1", "1")
            + "<STOCKITEM NAME=\"Nut\"><PARENT></PARENT><OPENINGBALANCE> 40 Nos</OPENINGBALANCE>"
              "<OPENINGRATE>2.50/Nos</OPENINGRATE></STOCKITEM><STOCKITEM "
              "NAME=\"Nut\"/></ENVELOPE>"),
        QStringLiteral("items"));
    // The first Nut wins over the bare second one. Its empty PARENT gives General, and with no
    // base unit named, Nos comes from the opening balance.
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0].value("category"), QStringLiteral("General"));
    EXPECT_EQ(items[0].value("unit"), QStringLiteral("Nos"));
    EXPECT_EQ(items[0].value("openingStock"), 40.0);
    EXPECT_EQ(items[0].value("rate"), 2.5);
}

TEST(TallyStockReader, TakesEachUnitOnceUnitsFirst)
{
    test::TallyXmlReaderOnly xmlReader;
    // UNIT elements are read first, then UOM, then the base units of stock items, so the UOM for
    // Nos is a repeat and is dropped. Decimal places that are no number, as for Pair, become 2,
    // and a UNIT that doesn't say it is simple counts as compound.
    const RowList units = tallyRecords(
        TallyHTTPService::parseUnitsResponse(
            "<ENVELOPE><UOM NAME=\"Box\"/><UOM>Nos</UOM>"
            "<UNIT NAME=\"Nos\"><DECIMALPLACES> 0 "
            "</DECIMALPLACES><ISSIMPLEUNIT>Yes</ISSIMPLEUNIT></UNIT>"
            "<UNIT NAME=\"Pair\"><DECIMALPLACES>two</DECIMALPLACES></UNIT>"
            "<STOCKITEM NAME=\"Bolt\"><BASEUNITS>PCS</BASEUNITS></STOCKITEM></ENVELOPE>"),
        QStringLiteral("units"));
    QStringList seen;
    for (const Row &unit : units)
        seen << QStringLiteral("%1 %2 %3")
                    .arg(unit.value("unitName").toString(), unit.value("decimalPlaces").toString(),
                        unit.value("unitType").toString());
    EXPECT_EQ(
        seen, (QStringList {"Nos 0 Simple", "Pair 2 Compound", "Box 2 Simple", "PCS 0 Simple"}));
}

TEST(TallyStockReader, TakesEachGodownOnceNamesTrimmedOnlyInVouchers)
{
    test::TallyXmlReaderOnly xmlReader;
    const RowList godowns = tallyRecords(
        TallyHTTPService::parseGodownsResponse(
            "<ENVELOPE><GODOWNNAME> Main </GODOWNNAME><GODOWN NAME=\"Main\"><ADDRESS>Road "
            "1</ADDRESS>"
            "</GODOWN><GODOWN NAME=\" Side \"/><GODOWNNAME>Side</GODOWNNAME></ENVELOPE>"),
        QStringLiteral("godowns"));
    QStringList seen;
    for (const Row &godown : godowns)
        seen << godown.value("godownName").toString() + u'|' + godown.value("address").toString();
    // A GODOWN keeps the blanks in its name while a GODOWNNAME loses them. So " Side " and "Side"
    // count as two godowns, but Main appears once, with the address from its master.
    EXPECT_EQ(seen, (QStringList {"Main|Road 1", " Side |N/A", "Side|N/A"}));
}

} // namespace
} // namespace torvane

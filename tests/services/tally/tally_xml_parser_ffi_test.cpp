#include "services/tally/tally_company_reader.h"
#include "services/tally/tally_http_service.h"
#include "services/tally/tally_xml_parser_ffi.h"
#include "support/fake_tally/fake_tally.h"
#include "support/tally_xml_reader_only.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>

#include <gtest/gtest.h>

namespace torvane {
namespace {

// Points the bridge at one of the stand-in libraries beside the tests until the guard ends.
auto useParserStub(const char *folder)
{
    // The caller has to keep the returned guard in a named variable. A discarded guard would
    // restore the old folder at once, and the test would go on with the wrong library.
    const QString previous = TallyXMLParserFFI::libraryFolder();
    TallyXMLParserFFI::setLibraryFolder(
        QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(folder)));
    return qScopeGuard([previous] { TallyXMLParserFFI::setLibraryFolder(previous); });
}

// Used for failure messages, not for the comparison itself. The value is wrapped in a one-element
// array because a JSON document needs an array or object at its top, while the value may be either
// or neither.
QByteArray jsonOf(const QVariant &value)
{
    return QJsonDocument(QJsonArray {QJsonValue::fromVariant(value)})
        .toJson(QJsonDocument::Indented);
}

// Holds one record of each kind, with an escaped ampersand and non-Latin names to exercise
// decoding on both ways. The voucher balances: -118 + 18 + 100 = 0. CMPGSTIN stands outside
// COMPANY, and the ledger has a different PARTYGSTIN, so taking the wrong one for the company
// would show.
const QByteArray kMixedTallyReply = QStringLiteral(
    "<ENVELOPE><HEADER><SVCURRENTCOMPANY>Alpha Traders</SVCURRENTCOMPANY></HEADER>"
    "<COMPANY NAME=\"Alpha "
    "Traders\"><PHONE>98</PHONE><STARTINGFROM>20240401</STARTINGFROM></COMPANY>"
    "<LEDGER NAME=\"Ravi &amp; Sons\"><PARENT>Sundry "
    "Debtors</PARENT><OPENINGBALANCE>-12.5</OPENINGBALANCE>"
    "<PARTYGSTIN>27BBBBB0000B1Z5</PARTYGSTIN></LEDGER>"
    "<GROUP NAME=\"Debtors\"><PARENT>Current Assets</PARENT></GROUP>"
    "<UNIT NAME=\"Nos\"><DECIMALPLACES>0</DECIMALPLACES></UNIT>"
    "<STOCKITEM NAME=\"दुकान ₹\"><BASEUNITS>Nos</BASEUNITS><OPENINGBALANCE>3 "
    "Nos</OPENINGBALANCE></STOCKITEM>"
    "<CMPGSTIN>07AAAAA0000A1Z5</CMPGSTIN>"
    "<VOUCHER VCHTYPE=\"Sales\" VCHKEY=\"k\"><DATE>20240502</DATE>"
    "<ALLLEDGERENTRIES.LIST><LEDGERNAME>Ravi &amp; "
    "Sons</LEDGERNAME><AMOUNT>-118</AMOUNT></ALLLEDGERENTRIES.LIST>"
    "<ALLLEDGERENTRIES.LIST><LEDGERNAME>Output "
    "IGST</LEDGERNAME><AMOUNT>18</AMOUNT></ALLLEDGERENTRIES.LIST>"
    "<ALLINVENTORYENTRIES.LIST><STOCKITEMNAME>दुकान ₹</STOCKITEMNAME><ACTUALQTY>4 Nos</ACTUALQTY>"
    "<AMOUNT>100</AMOUNT></ALLINVENTORYENTRIES.LIST></VOUCHER></ENVELOPE>")
                                        .toUtf8();

TEST(TallyXMLParserFFI, GivesTheSameRecordsAsTheXmlReader)
{
    // This has to run before xmlReader exists, since the library counts as unavailable while that
    // object lives.
    const std::optional<Row> native = TallyXMLParserFFI::parseTallyXML(kMixedTallyReply);
    ASSERT_TRUE(native);
    // The built-in ledgers are left out on this way too.
    EXPECT_EQ(TallyHTTPService::parseLedgersResponse("<ENVELOPE><LEDGER NAME=\"Cash\"/></ENVELOPE>")
                  .value("count"),
        0);
    test::TallyXmlReaderOnly xmlReader;
    const std::pair<const char *, std::function<Row(const QByteArray &)>> kinds[] {
        {"vouchers",
            [](const QByteArray &reply) { return TallyHTTPService::parseVouchersResponse(reply); }},
        {"ledgers", TallyHTTPService::parseLedgersResponse},
        {"groups", TallyHTTPService::parseGroupsResponse},
        {"items", TallyHTTPService::parseItemsResponse},
        {"units", TallyHTTPService::parseUnitsResponse}};
    for (const auto &[kind, parse] : kinds) {
        const QVariant fromNative = native->value(QLatin1String(kind));
        const QVariant fromXml = parse(kMixedTallyReply).value(QLatin1String(kind));
        // Without this check two empty lists would compare equal and the test would pass with
        // nothing read.
        EXPECT_EQ(fromXml.toList().size(), 1) << kind;
        EXPECT_TRUE(fromNative == fromXml)
            << jsonOf(fromNative).constData() << jsonOf(fromXml).constData();
    }
    // The native company entry still has to go through companyMap to reach the shape that the XML
    // way returns directly.
    const QVariant company = TallyCompanyReader::companyMap(native->value("company").toMap());
    const QVariant companyFromXml
        = TallyHTTPService::parseCompanyResponse(kMixedTallyReply).value("company");
    EXPECT_TRUE(company == companyFromXml)
        << jsonOf(company).constData() << jsonOf(companyFromXml).constData();
    // Equality alone would miss both ways choosing the ledger's 27BBBBB0000B1Z5, so the expected
    // number is spelled out.
    EXPECT_EQ(companyFromXml.toMap().value("gstNumber"), QStringLiteral("07AAAAA0000A1Z5"));
}

TEST(TallyXMLParserFFI, AnswersAReplyNestedTooDeepWithAnError)
{
    // With ENVELOPE and VOUCHER around them, the A elements reach a depth of 300,002. The refusal
    // is an answer carrying "error", so the optional is set; an empty one would mean that the
    // library gave no usable answer.
    const QByteArray deep = "<ENVELOPE><VOUCHER>" + QByteArray("<A>").repeated(300'000)
        + QByteArray("</A>").repeated(300'000) + "</VOUCHER></ENVELOPE>";
    const QString refusal = "The reply nests elements more than 256 deep, which is not read";
    const std::optional<Row> native = TallyXMLParserFFI::parseTallyXML(deep);
    ASSERT_TRUE(native);
    EXPECT_EQ(native->value("error").toString(), refusal);
    EXPECT_EQ(TallyHTTPService::parseVouchersResponse(deep).value("error").toString(),
        "Failed to parse vouchers: " + refusal);
}

TEST(TallyXMLParserFFI, FallsBackToTheXmlReaderWithoutTheLibrary)
{
    test::TallyXmlReaderOnly xmlReader;
    EXPECT_FALSE(TallyXMLParserFFI::isAvailable());
    EXPECT_FALSE(TallyXMLParserFFI::parseTallyXML("{}"));
    // The caller still gets its one group, so a missing library changes the way taken and not the
    // result.
    EXPECT_EQ(TallyHTTPService::parseGroupsResponse(kMixedTallyReply).value("count"), 1);

    // A library lacking the function that frees its answers is never used.
    const auto stub = useParserStub("tally_unfreeing");
    // The stub guard was made after xmlReader and therefore ends first, putting back the folder
    // that was in force when it was made.
    EXPECT_FALSE(TallyXMLParserFFI::isAvailable());
    EXPECT_FALSE(TallyXMLParserFFI::init());
}

TEST(TallyXMLParserFFI, TakesOnlyAJsonObjectAndPassesTheLengthInBytes)
{
    // This library answers with its own input, so the text passed to parseTallyXML below plays the
    // part of the library's answer. "[1, 2]" is valid JSON but still refused, as it is not an
    // object.
    const auto stub = useParserStub("tally_echo");
    ASSERT_TRUE(TallyXMLParserFFI::isAvailable());
    EXPECT_FALSE(TallyXMLParserFFI::parseTallyXML("[1, 2]"));
    EXPECT_FALSE(TallyXMLParserFFI::parseTallyXML("not json"));
    // The echo gives back as many bytes as it was told: a count of characters would cut it.
    const auto answer
        = TallyXMLParserFFI::parseTallyXML(QStringLiteral("{\"name\":\"₹ दुकान\"}").toUtf8());
    // The text has 18 characters but takes 30 bytes in UTF-8. Passing 18 would cut the JSON in the
    // middle of the name and leave nothing to parse.
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->value("name"), QStringLiteral("₹ दुकान"));

    // An entry of the wrong kind fails the fetch instead of passing for an empty year.
    test::FakeTally tally;
    // The fake server's body comes back from the echo as if it were parsed records. Here
    // "vouchers" is a number instead of a list and "company" a text instead of an object, so one
    // answer serves both fetches below.
    tally.answerAll({"{\"vouchers\": 5, \"company\": \"Alpha\"}"});
    const Row vouchers
        = TallyHTTPService::fetchVouchers(QStringLiteral("1-4-2024"), QStringLiteral("31-3-2025"));
    EXPECT_FALSE(vouchers.value("success").toBool());
    EXPECT_FALSE(TallyHTTPService::fetchCompanyInfo().value("success").toBool());
}

} // namespace
} // namespace torvane

/*
 * Feeds small XML replies to the company parser and checks the fields it returns: the GST number
 * with its state, contact details, the financial year and the start of the books. The replies go
 * through companyOfReply, which puts a header naming the current company in front of them. The
 * parser works on bytes alone, so no server is started.
 */
#include "services/tally/tally_company_reader.h"
#include "services/tally/tally_http_service.h"
#include "support/tally_xml_reader_only.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

// The header makes Alpha Steel Works the current company in each reply. A failed success check
// doesn't stop the test, so the field comparisons after it still run and show what is missing.
Row companyOfReply(const QByteArray &body)
{
    const Row result = TallyHTTPService::parseCompanyResponse(
        "<ENVELOPE><HEADER><SVCURRENTCOMPANY>Alpha Steel Works</SVCURRENTCOMPANY></HEADER>" + body
        + "</ENVELOPE>");
    EXPECT_TRUE(result.value("success").toBool());
    return result.value("company").toMap();
}

TEST(TallyCompanyReader, TakesTheCompanysOwnGstinAndItsState)
{
    test::TallyXmlReaderOnly xmlReader;
    struct Case
    {
        const char *what;
        QByteArray body;
        QString gstNumber;
        QString state;
    };
    // The state follows from the number's first two digits: 27 gives Maharashtra, 24 Gujarat, 30
    // Goa and 38 Ladakh. Where no number is accepted, both fields hold their fallback texts.
    const Case cases[] {
        {"trimmed to fifteen", "<CMPGSTIN>  27AAAAA0000A1Z5 \n</CMPGSTIN>", "27AAAAA0000A1Z5",
            "Maharashtra"},
        {"a customer's number under a ledger's group attribute",
            "<LEDGER NAME=\"Beta\" PARENT=\"Sundry "
            "Debtors\"><PARTYGSTIN>24BBBBB0000B1Z5</PARTYGSTIN>"
            "</LEDGER>",
            "Not Registered", "N/A"},
        {"the same number with the group as a child",
            "<LEDGER NAME=\"Beta\"><PARENT>Sundry Debtors</PARENT>"
            "<PARTYGSTIN>24BBBBB0000B1Z5</PARTYGSTIN></LEDGER>",
            "24BBBBB0000B1Z5", "Gujarat"},
        {"a sample number is never taken, a later tag then is",
            "<GSTIN>29AABCU9603R1ZM</GSTIN><GSTNO>30CCCCC0000C1Z5</GSTNO>", "30CCCCC0000C1Z5",
            "Goa"},
        {"a placeholder found first ends the search",
            "<CMPGSTIN>33TESTX0000A1Z5</CMPGSTIN><GSTIN>27AAAAA0000A1Z5</GSTIN>", "Not Registered",
            "N/A"},
        {"fourteen characters", "<CMPGSTIN>27AAAAA0000A1Z</CMPGSTIN>", "Not Registered", "N/A"},
        {"the first voucher's number", "<VOUCHER><CMPGSTIN>38DDDDD0000D1Z5</CMPGSTIN></VOUCHER>",
            "38DDDDD0000D1Z5", "Ladakh"},
    };
    for (const Case &c : cases) {
        const Row company = companyOfReply(c.body);
        EXPECT_EQ(company.value("gstNumber"), c.gstNumber) << c.what;
        EXPECT_EQ(company.value("state"), c.state) << c.what;
    }
}

TEST(TallyCompanyReader, TakesContactsAndYearFromTheCurrentCompanyOnly)
{
    test::TallyXmlReaderOnly xmlReader;
    // The first company's name shares two words with the current one. Taking the first company, or
    // matching on a part of the name, would give phone 111 and the year 2020.
    const Row company = companyOfReply(
        "<COMPANY NAME=\"Steel Works Ltd\"><PHONE>111</PHONE><STARTINGFROM>20200401</STARTINGFROM>"
        "</COMPANY><COMPANY NAME=\"Alpha Steel Works\"><ADDRESS.LIST><ADDRESS>Main Road</ADDRESS>"
        "</ADDRESS.LIST><PHONE>222</PHONE><STARTINGFROM>20230401</STARTINGFROM>"
        "<BOOKSFROM>20230701</BOOKSFROM></COMPANY>");
    EXPECT_EQ(company.value("name"), QStringLiteral("Alpha Steel Works"));
    EXPECT_EQ(company.value("address"), QStringLiteral("Main Road"));
    EXPECT_EQ(company.value("mobile"), QStringLiteral("222"));
    EXPECT_EQ(company.value("email"), QStringLiteral("N/A"));
    // STARTINGFROM 20230401 gives a year that ends the day before its anniversary, 31-3-2024.
    // BOOKSFROM is read separately and may fall later.
    EXPECT_EQ(company.value("financialYear"), QStringLiteral("1-4-2023 to 31-3-2024"));
    EXPECT_EQ(company.value("booksFrom"), QStringLiteral("1-7-2023"));
    EXPECT_EQ(company.value("currency"), QStringLiteral("₹"));

    // A reply that names no year gives none.
    const Row yearless = companyOfReply("<COMPANY NAME=\"Alpha\"/>");
    EXPECT_FALSE(yearless.contains("financialYear"));
    EXPECT_FALSE(yearless.contains("booksFrom"));
}

} // namespace
} // namespace torvane

/*
 * Runs TallyHTTPService against a fake Tally that returns prepared answers and records the
 * envelopes and report names it was asked for. The tests check two sides: which requests go out,
 * in what order and with which form of day, and what the returned row says about success, count
 * and error. Failures come back as a row with an error text rather than as an exception.
 * Constructing a FakeTally is enough to direct the service to it, while tests without one set the
 * port themselves.
 */
#include "services/tally/tally_envelope.h"
#include "services/tally/tally_http_service.h"
#include "support/fake_tally/fake_tally.h"
#include "support/tally_xml_reader_only.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

using test::FakeTally;

// Numbers run from 1 to count, so the vouchers are distinct and the expected count equals the
// argument.
QByteArray numberedVouchers(int count, const char *type = "Sales")
{
    QByteArray out = "<ENVELOPE>";
    for (int i = 1; i <= count; ++i)
        out += QByteArray("<VOUCHER VCHTYPE=\"") + type + "\"><VOUCHERNUMBER>"
            + QByteArray::number(i) + "</VOUCHERNUMBER></VOUCHER>";
    return out + "</ENVELOPE>";
}

// Returns bare elements without an envelope, so that a caller can join several kinds in one reply.
QByteArray namedMasters(const char *tag, int count)
{
    QByteArray out;
    for (int i = 1; i <= count; ++i)
        out += QByteArray("<") + tag + " NAME=\"" + tag + ' ' + QByteArray::number(i) + "\"/>";
    return out;
}

TEST(TallyHTTPService, TurnsTheScreensDaysIntoTallyDates)
{
    // A day is split into its parts, and the year is recognised whether it comes first or last;
    // day and month are padded to two digits. The parts aren't checked for being figures, so
    // 1-Apr-2024 becomes 2024Apr01. A text without three parts, such as 2024-04, comes back
    // unchanged.
    const std::pair<const char *, const char *> cases[] {{"2024-4-1", "20240401"},
        {"1-4-2024", "20240401"}, {"31-3-2025", "20250331"}, {"01/04/2024", "20240401"}, {"", ""},
        {"2024-04", "2024-04"}, {"20240401", "20240401"}, {"1-Apr-2024", "2024Apr01"}};
    for (const auto &[day, tallyDate] : cases)
        EXPECT_EQ(TallyHTTPService::convertToTallyDate(QString::fromLatin1(day)),
            QString::fromLatin1(tallyDate))
            << day;
}

TEST(TallyHTTPService, SendsTheDaysAsEachRequestTakesThem)
{
    FakeTally tally;
    TallyHTTPService::fetchSales(QStringLiteral("1-4-2024"), QStringLiteral("31-3-2025"));
    TallyHTTPService::fetchVouchers(QStringLiteral("1-4-2024"), QStringLiteral("31-3-2025"));
    const QStringList envelopes = tally.envelopes();
    // One request comes from fetchSales and two from fetchVouchers, which asks for a second list
    // because the fake holds no vouchers. The assertion must stop the test on a different number,
    // since the entries are indexed below.
    ASSERT_EQ(envelopes.size(), 3);
    // The daybook request keeps the days as the screen wrote them, while the two voucher requests
    // carry them converted.
    EXPECT_EQ(envelopes[0],
        TallyEnvelope::dated(QStringLiteral("Daybook"), QStringLiteral("1-4-2024"),
            QStringLiteral("31-3-2025"), TallyEnvelope::Variable::SalesVouchers));
    EXPECT_EQ(envelopes[1],
        TallyEnvelope::dated(QStringLiteral("Voucher Register"), QStringLiteral("20240401"),
            QStringLiteral("20250331"), TallyEnvelope::Variable::ExportFormat));
    EXPECT_EQ(envelopes[2],
        TallyEnvelope::dated(QStringLiteral("List of Vouchers"), QStringLiteral("20240401"),
            QStringLiteral("20250331")));
}

TEST(TallyHTTPService, ReportsWhyTallyGaveNoUsableReply)
{
    FakeTally tally;
    // The second value is the wait for an answer in milliseconds; 300 appears as 0.3 s in the
    // error expected for silence.
    FakeTally::setTimeouts(2000, 300);
    struct Case
    {
        const char *what;
        FakeTally::Answer answer;
        QString error;
    };
    // The text is built in layers: the transport adds its connection prefix to the inner reason,
    // and the service puts another "Exception: " in front of the whole.
    const Case cases[] {
        {"a server error", {"<ENVELOPE/>", 500},
            "Exception: Failed to connect to Tally: Exception: Tally server error: 500"},
        {"silence", {{}, 200, true},
            "Exception: Failed to connect to Tally: Exception: Tally did not answer within 0.3 s"},
    };
    for (const Case &c : cases) {
        tally.answerAll(c.answer);
        const Row ledgers = TallyHTTPService::fetchLedgers();
        EXPECT_FALSE(ledgers.value("success").toBool()) << c.what;
        EXPECT_EQ(ledgers.value("error"), c.error) << c.what;
        EXPECT_FALSE(TallyHTTPService::checkTallyConnection()) << c.what;
    }

    // A reply that rejects the report still shows that Tally answers.
    tally.answerAll({"<ENVELOPE><LINEERROR>Could not set</LINEERROR></ENVELOPE>"});
    EXPECT_TRUE(TallyHTTPService::checkTallyConnection());

    FakeTally::setPort(FakeTally::closedPort());
    EXPECT_FALSE(TallyHTTPService::checkTallyConnection());
    // The reason for a refused connection isn't compared word for word. The prefix must match, and
    // the size check demands that some reason follows it.
    const QString error = TallyHTTPService::fetchLedgers().value("error").toString();
    EXPECT_TRUE(error.startsWith(QStringLiteral("Exception: Failed to connect to Tally: ")))
        << error.toStdString();
    EXPECT_GT(error.size(), QStringLiteral("Exception: Failed to connect to Tally: ").size());
}

TEST(TallyHTTPService, TriesReportsInTurnUntilOneGivesRecords)
{
    FakeTally tally;
    // A server error on one report doesn't end the search; the next report is tried. The exact
    // list of reports below also proves that the search stops once Stock Items has given a record.
    tally.answer(QStringLiteral("Stock Summary"), FakeTally::Answer {"", 500});
    tally.answer(QStringLiteral("Stock Items"),
        QByteArray("<ENVELOPE><STOCKITEM NAME=\"Bolt\"/></ENVELOPE>"));
    const Row items = TallyHTTPService::fetchItems();
    EXPECT_EQ(items.value("count"), 1);
    EXPECT_EQ(tally.reports(), (QStringList {"Stock Summary", "Stock Items"}));
}

TEST(TallyHTTPService, FindsNothingWhereTallyHoldsNothing)
{
    FakeTally tally;
    tally.answer(QStringLiteral("List of Accounts"), QByteArray("<ENVELOPE/>"));
    tally.answer(QStringLiteral("Voucher Register"), QByteArray("<ENVELOPE/>"));
    // The first member serves both as a label and as the key under which the result holds its
    // list. Godowns must stay last, because the check after the loop reads the last envelope sent.
    // It needs a lambda since it takes a period.
    const std::pair<const char *, std::function<Row()>> fetches[] {
        {"employees", TallyHTTPService::fetchEmployees},
        {"costCenters", TallyHTTPService::fetchCostCenters},
        {"units", TallyHTTPService::fetchUnits},
        {"items", TallyHTTPService::fetchItems},
        {"godowns",
            [] {
                return TallyHTTPService::fetchGodowns(
                    QStringLiteral("1-4-2023"), QStringLiteral("31-3-2024"));
            }},
    };
    for (const auto &[kind, fetch] : fetches) {
        const Row result = fetch();
        EXPECT_TRUE(result.value("success").toBool()) << kind;
        EXPECT_EQ(result.value("count"), 0) << kind;
        EXPECT_TRUE(result.value(QLatin1String(kind)).toList().isEmpty()) << kind;
    }
    // The godowns named in vouchers are looked for in the period asked for.
    EXPECT_TRUE(
        tally.envelopes().last().contains(QStringLiteral("<SVFROMDATE>20230401</SVFROMDATE>")));
}

TEST(TallyHTTPService, AsksForTheListOfVouchersOnlyAfterTenOrFewerAndKeepsTheLongerList)
{
    struct Case
    {
        int registered;
        QByteArray listed; // empty: Tally's "Could not find Report"
        int expected;
        int requests;
    };
    // Eleven registered vouchers need one request, ten cause a second. With ten registered, a list
    // of twelve wins and a list of three loses. A second reply that is broken XML, rejects the
    // report or doesn't know it leaves the first result standing, still as a success.
    const Case cases[] {{11, {}, 11, 1}, {10, numberedVouchers(12), 12, 2},
        {10, numberedVouchers(3), 10, 2}, {8, "<ENVELOPE><VOUCHER>", 8, 2}, {5, {}, 5, 2},
        {4, "<ENVELOPE><LINEERROR>Could not set</LINEERROR></ENVELOPE>", 4, 2}};
    for (const Case &c : cases) {
        // A new fake for each case keeps answers and recorded requests from carrying over into the
        // next count.
        FakeTally tally;
        tally.answer(QStringLiteral("Voucher Register"), numberedVouchers(c.registered));
        if (!c.listed.isEmpty())
            tally.answer(QStringLiteral("List of Vouchers"), c.listed);
        const Row result = TallyHTTPService::fetchVouchers(
            QStringLiteral("1-4-2024"), QStringLiteral("31-3-2025"));
        EXPECT_TRUE(result.value("success").toBool()) << c.registered;
        EXPECT_EQ(result.value("count"), c.expected) << c.registered;
        EXPECT_EQ(tally.reports().size(), c.requests) << c.registered;
    }
}

TEST(TallyHTTPService, ReportsAnUnreachableTallyInsteadOfAnEmptyYear)
{
    FakeTally::setPort(FakeTally::closedPort());
    const Row vouchers
        = TallyHTTPService::fetchVouchers(QStringLiteral("1-4-2024"), QStringLiteral("31-3-2025"));
    EXPECT_FALSE(vouchers.value("success").toBool());
    EXPECT_TRUE(vouchers.value("error").toString().startsWith(
        QStringLiteral("Exception: Failed to connect to Tally: ")));
    // Receipts replace the connection's reason with their own fixed text, so the two errors differ
    // for the same cause.
    EXPECT_EQ(
        TallyHTTPService::fetchReceipts(QStringLiteral("1-4-2024"), QStringLiteral("31-3-2025"))
            .value("error"),
        QStringLiteral("Failed to fetch vouchers"));
}

TEST(TallyHTTPService, SyncCountsEachRecordOnceAndSaysNothingWasStored)
{
    FakeTally tally;
    // Groups and ledgers arrive in one reply, yet must not be counted twice: 30 groups, 120
    // ledgers and 200 vouchers make 350.
    tally.answer(QStringLiteral("List of Accounts"),
        "<ENVELOPE>" + namedMasters("GROUP", 30) + namedMasters("LEDGER", 120) + "</ENVELOPE>");
    tally.answer(QStringLiteral("Voucher Register"), numberedVouchers(200));
    const Row result
        = TallyHTTPService::syncAllData(QStringLiteral("1-4-2024"), QStringLiteral("31-3-2025"));
    EXPECT_TRUE(result.value("success").toBool());
    EXPECT_EQ(result.value("totalImported"), 350);
    EXPECT_EQ(result.value("message"),
        QStringLiteral("Read 350 records from Tally; nothing was stored in the books"));

    // A voucher whose type is no text is left out of the count; one without a type is counted.
    const Row counted = TallyHTTPService::countRecords({}, {Row {{"accountName", "Cash"}}},
        {Row {{"voucher_type", 5}}, Row {{"voucher_type", "Sales"}}, Row {}});
    // One account and two of the three vouchers make 3; the empty first list adds nothing.
    EXPECT_EQ(counted.value("totalImported"), 3);

    // The port number stays readable after the stop, and the error expected below names it.
    tally.stop();
    const Row stopped
        = TallyHTTPService::syncAllData(QStringLiteral("1-4-2024"), QStringLiteral("31-3-2025"));
    EXPECT_EQ(stopped.value("error"),
        QStringLiteral("Cannot connect to Tally. Make sure Tally Prime is running on port %1.")
            .arg(tally.port()));
}

} // namespace
} // namespace torvane

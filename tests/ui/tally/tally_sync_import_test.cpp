/*
 * Drives the Tally import screen through mouse clicks, with a fake Tally answering its requests. A
 * test prepares the answers by report name, connects, loads the preview and then goes on to
 * refresh a card, run the sync or pick from the sheets; each of these needs the steps before it.
 * Two kinds of time are at work: replies arrive in real time and are awaited with qWaitFor, while
 * messages and progress ticks follow a clock that the tests advance by hand. Results are read from
 * widgets found by object name, from the screen's own state and from the requests the fake has
 * recorded.
 */
#include "ui/tally/tally_sync_import.h"

#include "support/fake_tally/fake_tally.h"
#include "support/root_window.h"
#include "support/tally_xml_reader_only.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/message_component.h"
#include "ui/tables/centralized_data_table.h"
#include "ui/tally/tally_preview_table.h"

#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace torvane {
namespace {

using test::FakeTally;

// One group and two ledgers, the second without an opening balance. The header's company name is
// what the screen shows once connected.
const QByteArray kTallyAccounts
    = "<ENVELOPE><HEADER><SVCURRENTCOMPANY>Alpha Steel Works</SVCURRENTCOMPANY></HEADER>"
      "<GROUP NAME=\"Sundry Debtors\"><PARENT>Current Assets</PARENT></GROUP>"
      "<LEDGER NAME=\"Asha Traders\"><PARENT>Sundry Debtors</PARENT>"
      "<OPENINGBALANCE>1500</OPENINGBALANCE></LEDGER>"
      "<LEDGER NAME=\"Bank of Baroda\"><PARENT>Bank Accounts</PARENT></LEDGER></ENVELOPE>";

// One sale in April 2025 and a payment and a purchase order in May. The vouchers are the same
// whatever period a request names, so a test of the chosen year has to look at the requests.
QByteArray tallyVouchers()
{
    return "<ENVELOPE>"
           "<VOUCHER VCHTYPE=\"Sales\" DATE=\"20250415\"><VOUCHERNUMBER>S-1</VOUCHERNUMBER>"
           "<ALLLEDGERENTRIES.LIST><LEDGERNAME>Asha Traders</LEDGERNAME><AMOUNT>-1000</AMOUNT>"
           "</ALLLEDGERENTRIES.LIST><ALLLEDGERENTRIES.LIST><LEDGERNAME>Sales</LEDGERNAME>"
           "<AMOUNT>1000</AMOUNT></ALLLEDGERENTRIES.LIST></VOUCHER>"
           "<VOUCHER VCHTYPE=\"Payment\" DATE=\"20250502\"><VOUCHERNUMBER>P-1</VOUCHERNUMBER>"
           "</VOUCHER>"
           "<VOUCHER VCHTYPE=\"Purchase Order\" "
           "DATE=\"20250503\"><VOUCHERNUMBER>O-1</VOUCHERNUMBER>"
           "</VOUCHER></ENVELOPE>";
}

// The Tally of these tests: an open company with two ledgers, a godown, a payroll and three
// vouchers, so no master falls back on the voucher register.
void answerTallyYear(FakeTally &tally)
{
    tally.answer(QStringLiteral("List of Accounts"), kTallyAccounts);
    tally.answer(QStringLiteral("List of Godowns"),
        QByteArray("<ENVELOPE><GODOWN NAME=\"Main\"/></ENVELOPE>"));
    tally.answer(QStringLiteral("Payroll Summary"),
        QByteArray(
            "<ENVELOPE><LEDGER NAME=\"Wages Asha\"><AMOUNT>12000</AMOUNT></LEDGER></ENVELOPE>"));
    tally.answer(QStringLiteral("Voucher Register"), tallyVouchers());
    tally.answer(QStringLiteral("List of Vouchers"), tallyVouchers());
}

// Opens the import screen in a test window and offers short forms of what a user does and sees.
// The fake Tally is declared before the window, so it is destroyed after it and is still there
// while the screen goes away.
struct TallyScreen
{
    test::TallyXmlReaderOnly xmlReader;
    FakeTally tally;
    test::RootWindow root {false, {1366, 768}};
    // The navigator is handed the screen, so this pointer turns null by itself if the screen is
    // deleted there.
    QPointer<TallySyncImport> screen;

    // The clock has to be set before the screen is created, because the screen picks its financial
    // year from that day. The default day falls in 2025-26, hence the start date 20250401 in tests
    // that choose no year.
    explicit TallyScreen(QDate today = {2026, 2, 15})
    {
        root.clock.setNow(QDateTime(today, QTime(10, 0)));
        screen = new TallySyncImport({{"name", "Alpha"}});
        root.window->navigator()->push(screen);
        root.settle();
    }
    // Records a failure naming the missing widget, but still returns null to the caller.
    template <typename T = QPushButton> T *find(const char *name) const
    {
        T *widget = screen->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // Gives an empty text when the label is absent, without recording a failure.
    QString textOf(const char *name) const
    {
        auto *label = screen->findChild<QLabel *>(QString::fromLatin1(name));
        return label ? label->text() : QString();
    }
    void click(const char *name) { QTest::mouseClick(find(name), Qt::LeftButton); }
    // Takes the name of the first widget inside the sheet's panel, or an empty text when no sheet
    // is open.
    QString sheetName() const
    {
        return root.sheet() ? root.sheet()->panel()->findChild<QWidget *>()->objectName()
                            : QString();
    }
    bool sheetHolds(const char *name) const
    {
        return root.sheet() && root.sheet()->findChild<QWidget *>(QString::fromLatin1(name));
    }
    // Needs an open sheet, and settles the window so that the next check sees it closed.
    void closeSheet()
    {
        root.sheet()->finish({});
        root.settle();
    }
    // Collects the texts of the messages now on screen. A message that has run out is gone from
    // this list, so tests can tell a new one from an old one.
    QStringList messages() const
    {
        QStringList out;
        for (QWidget *message :
            root.window->navigator()->findChildren<QWidget *>("messageComponent"))
            for (QLabel *label : message->findChildren<QLabel *>())
                out << label->text();
        return out;
    }
    // A fatal assertion in here ends this helper and not the test that called it, so the test
    // continues after the recorded failure.
    void connectTally()
    {
        click("connectButton");
        ASSERT_TRUE(QTest::qWaitFor([this] { return screen->isConnected(); }, 5000));
        // Moves past the life of the success message, so that later checks of messages() do not
        // find it.
        root.clock.advance(MessageComponent::kSuccessMs + 500);
        root.settle();
    }
    // Needs a connected screen. It waits for the first preview data to appear, so it suits a
    // screen that has none yet.
    void preview()
    {
        click("previewDataButton");
        ASSERT_TRUE(QTest::qWaitFor([this] { return screen->previewData().has_value(); }, 10000));
        root.settle();
    }
};

TEST(TallySyncImport, StartsOnTheFinancialYearOfTheDayItOpens)
{
    struct Case
    {
        QDate day;
        const char *label;
    };
    // The last day of March and the first of April lie on either side of the change of year.
    const Case cases[] {
        {{2026, 2, 15}, "2025-26"}, {{2026, 4, 1}, "2026-27"}, {{2026, 3, 31}, "2025-26"}};
    for (const Case &c : cases) {
        TallyScreen s(c.day);
        EXPECT_TRUE(s.find("financialYearBox")->text().startsWith(QString::fromLatin1(c.label)))
            << c.label;
    }
    TallyScreen s;
    for (QLabel *label : s.screen->findChildren<QLabel *>())
        EXPECT_FALSE(label->text().contains("Real-time")) << label->text().toStdString();
}

TEST(TallySyncImport, AsksTallyForTheChosenYear)
{
    TallyScreen s;
    answerTallyYear(s.tally);
    s.click("financialYearBox");
    ASSERT_TRUE(s.sheetHolds("financialYears"));
    QStringList years;
    QString chosen;
    // The entries are read in the order of the sheet, and the checked one must be the year of the
    // test's day.
    for (QPushButton *entry : s.root.sheet()->findChildren<QPushButton *>()) {
        years << entry->text();
        if (entry->isChecked())
            chosen = entry->text();
    }
    // With the clock in 2025-26, the ten entries run from four years before to five years after.
    EXPECT_EQ(years.size(), 10);
    EXPECT_EQ(years.first(), "2021-22");
    EXPECT_EQ(years.last(), "2030-31");
    EXPECT_EQ(chosen, "2025-26");
    QTest::mouseClick(
        s.root.sheet()->findChild<QPushButton *>("financialYear2023-24"), Qt::LeftButton);
    s.root.settle();
    EXPECT_EQ(s.screen->selectedFinancialYear(), 2023);

    s.connectTally();
    s.preview();
    const QString envelopes = s.tally.envelopes().join(u'\n');
    // The chosen year has to reach Tally in both date forms that the requests use, day first
    // without leading zeros and year first with eight digits.
    EXPECT_TRUE(envelopes.contains("<SVFROMDATE>1-4-2023</SVFROMDATE>"));
    EXPECT_TRUE(envelopes.contains("<SVTODATE>31-3-2024</SVTODATE>"));
    EXPECT_TRUE(envelopes.contains("<SVFROMDATE>20230401</SVFROMDATE>"));
}

TEST(TallySyncImport, ShowsTheDialogThenTheGuideUntilTallyAnswers)
{
    TallyScreen s;
    answerTallyYear(s.tally);
    const quint16 port = s.tally.port();
    const quint16 closed = FakeTally::closedPort();
    // Waits for a sheet to appear, so a sheet from an earlier failure must be closed first or the
    // wait would end at once.
    const auto failOnce = [&s] {
        s.click("connectButton");
        ASSERT_TRUE(QTest::qWaitFor([&s] { return s.root.sheet() != nullptr; }, 5000));
        s.root.settle();
    };
    FakeTally::setPort(closed);
    failOnce();
    EXPECT_TRUE(s.sheetHolds("connectionFailed"));
    EXPECT_EQ(s.textOf("connectionStatus"),
        "⚠  Cannot connect to Tally. Make sure Tally Prime is running on port "
            + QString::number(closed) + ".");
    s.closeSheet();
    // The second failure in a row opens the guide in place of the dialog.
    failOnce();
    EXPECT_TRUE(s.sheetHolds("troubleshootingGuide"));
    EXPECT_EQ(s.screen->connectionAttempts(), 2);
    s.closeSheet();

    // Tally answers but the company does not load: the count starts again, nothing opens.
    FakeTally::setPort(port);
    s.tally.answer(QStringLiteral("List of Accounts"), FakeTally::Answer {"", 500});
    s.click("connectButton");
    // No sheet opens on this path, so the button becoming usable again marks the end of the
    // attempt.
    ASSERT_TRUE(QTest::qWaitFor([&s] { return s.find("connectButton")->isEnabled(); }, 5000));
    s.root.settle();
    EXPECT_EQ(s.screen->connectionAttempts(), 0);
    EXPECT_FALSE(s.screen->isConnected());
    EXPECT_EQ(s.root.sheet(), nullptr);
    EXPECT_TRUE(s.textOf("connectionStatus").contains("Failed to load company info: "));
    EXPECT_FALSE(s.messages().contains("Connected and company data loaded!"));

    // With the count back at 0, the next failure is a first one again and shows the dialog, not
    // the guide.
    FakeTally::setPort(closed);
    failOnce();
    EXPECT_TRUE(s.sheetHolds("connectionFailed"));
    s.closeSheet();

    FakeTally::setPort(port);
    s.tally.answer(QStringLiteral("List of Accounts"), kTallyAccounts);
    s.click("connectButton");
    ASSERT_TRUE(QTest::qWaitFor([&s] { return s.screen->isConnected(); }, 5000));
    EXPECT_TRUE(s.messages().contains("Connected and company data loaded!"));
    EXPECT_EQ(s.find("connectButton")->text(), "✔  Connected");
    EXPECT_FALSE(s.find("connectButton")->isEnabled());
    EXPECT_EQ(s.textOf("companyCompany"), "Alpha Steel Works");
}

TEST(TallySyncImport, FetchesTheNineMastersBeforeTheVouchers)
{
    TallyScreen s;
    answerTallyYear(s.tally);
    s.connectTally();
    // The sync stays locked after connecting and is released once a preview has been loaded.
    EXPECT_FALSE(s.find("startSyncButton")->isEnabled());
    s.click("previewDataButton");
    // Read straight after the click, before the wait below lets the replies arrive.
    EXPECT_EQ(s.textOf("extractionPercent"), "50%");
    EXPECT_EQ(s.find("previewDataButton")->text(), "Loading...");
    ASSERT_TRUE(QTest::qWaitFor([&s] { return s.screen->previewData().has_value(); }, 10000));
    s.root.settle();

    const QStringList envelopes = s.tally.envelopes();
    const QStringList reports = s.tally.reports();
    // Finds the first request carrying the year's start date in eight digits, which marks where
    // the vouchers begin. Envelopes and reports are recorded side by side, so the same index
    // serves both lists.
    qsizetype voucherRequest = -1;
    for (qsizetype i = 0; i < envelopes.size(); ++i)
        if (envelopes[i].contains("<SVFROMDATE>20250401</SVFROMDATE>") && voucherRequest < 0)
            voucherRequest = i;
    ASSERT_GT(voucherRequest, 0);
    // From that point on no master may be asked for any more.
    for (qsizetype i = voucherRequest; i < reports.size(); ++i)
        EXPECT_TRUE(reports[i] == "Voucher Register" || reports[i] == "List of Vouchers")
            << reports[i].toStdString();
    // Eight names stand for the nine masters, since the answer to the first one holds both groups
    // and ledgers.
    for (const char *first :
        {"List of Accounts", "Stock Summary", "List of Units", "List of Employees",
            "List of Godowns", "List of Cost Centres", "Payroll Summary", "Attendance Register"})
        EXPECT_LT(reports.indexOf(QString::fromLatin1(first)), voucherRequest) << first;

    const Row &data = *s.screen->previewData();
    // No stock answer was prepared, so the items are empty, and that must neither fail the preview
    // nor raise a message.
    EXPECT_EQ(data.value("items").toList().size(), 0);
    EXPECT_EQ(data.value("ledgers").toList().size(), 2);
    EXPECT_EQ(data.value("vouchers").toList().size(), 3);
    // The voucher typed "Purchase Order" counts as a purchase.
    EXPECT_EQ(data.value("purchases").toList().size(), 1);
    EXPECT_EQ(s.find<QWidget>("previewCardLedgers")->findChild<QLabel *>("cardCount")->text(), "2");
    EXPECT_EQ(s.find<QWidget>("previewCardItems")->findChild<QLabel *>("cardCount")->text(), "0");
    EXPECT_TRUE(s.messages().isEmpty()) << s.messages().join(", ").toStdString();
    EXPECT_TRUE(s.find("startSyncButton")->isEnabled());

    // The table opens on the months of the year's vouchers.
    CentralizedDataTable *table = s.screen->previewTable()->table();
    // Three vouchers make two rows, one for April and one for May.
    EXPECT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->text(0, 1), "04/2025");
    EXPECT_TRUE(table->view()->isColumnHidden(0));
}

TEST(TallySyncImport, ShowsWhyThePreviewFailedInsteadOfAnEmptyCompany)
{
    TallyScreen s;
    answerTallyYear(s.tally);
    s.connectTally();
    // Set after connecting, so the short limit applies to the preview alone. The second value is
    // the 0.3 s named in the expected message.
    FakeTally::setTimeouts(2000, 300);
    struct Case
    {
        const char *report;
        FakeTally::Answer answer;
        const char *message;
    };
    // The first case is a report that never gets its answer, the second a reply whose XML breaks
    // off before its elements are closed.
    const Case cases[] = {
        {"List of Accounts", {{}, 200, true},
            "Failed to preview data: Exception: Failed to connect to Tally: Exception: Tally did "
            "not answer within 0.3 s"},
        {"Voucher Register", {"<ENVELOPE><VOUCHER>", 200},
            "Failed to preview data: Failed to parse vouchers: no element found (line 1)"},
    };
    for (const Case &c : cases) {
        // Puts the good answers back first, so that a case fails at its own report and not at the
        // one broken before it.
        answerTallyYear(s.tally);
        s.tally.answer(QString::fromLatin1(c.report), c.answer);
        // Both voucher reports get the broken reply, leaving no good one to read the vouchers
        // from.
        if (QString::fromLatin1(c.report) == "Voucher Register")
            s.tally.answer(QStringLiteral("List of Vouchers"), c.answer);
        s.click("previewDataButton");
        ASSERT_TRUE(QTest::qWaitFor(
            [&s] { return s.messages().join("|").contains("Failed to preview data: "); }, 15000))
            << c.report;
        EXPECT_TRUE(s.messages().contains(c.message)) << s.messages().join("|").toStdString();
        EXPECT_FALSE(s.screen->previewData().has_value()) << c.report;
        EXPECT_EQ(s.find("previewDataButton")->text(), "Preview Data") << c.report;
        // The error must be gone before the next case, whose wait would otherwise be satisfied by
        // the old message.
        s.root.clock.advance(MessageComponent::kErrorMs + 500);
        s.root.settle();
    }
}

TEST(TallySyncImport, RefreshesOneCardOnceWithTheYearOfTheLastPreview)
{
    TallyScreen s;
    answerTallyYear(s.tally);
    s.connectTally();
    s.preview();
    const qsizetype before = s.tally.reports().count("List of Accounts");
    auto *ledgers = s.find<QWidget>("previewCardLedgers")->findChild<QToolButton *>("cardRefresh");
    QTest::mouseClick(ledgers, Qt::LeftButton);
    // Looked up afresh, so that the second click lands on the button the card has after the first.
    auto *again = s.find<QWidget>("previewCardLedgers")->findChild<QToolButton *>("cardRefresh");
    QTest::mouseClick(again, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor(
        [&s] { return s.messages().contains("Ledgers data refreshed successfully"); }, 5000));
    // Two quick clicks lead to a single new request.
    EXPECT_EQ(s.tally.reports().count("List of Accounts"), before + 1);

    // The choice of another year waits for the next preview; a refresh reads the previewed one.
    s.screen->findChild<QPushButton *>("financialYearBox")->click();
    QTest::mouseClick(
        s.root.sheet()->findChild<QPushButton *>("financialYear2023-24"), Qt::LeftButton);
    s.root.settle();
    const QByteArray onePayment = "<ENVELOPE><VOUCHER VCHTYPE=\"Payment\" "
                                  "DATE=\"20250601\"><VOUCHERNUMBER>P-9</VOUCHERNUMBER>"
                                  "</VOUCHER></ENVELOPE>";
    s.tally.answer(QStringLiteral("Voucher Register"), onePayment);
    s.tally.answer(QStringLiteral("List of Vouchers"), onePayment);
    // The number of requests so far is also the index of the next one, which is how the refresh's
    // own request is found below.
    const qsizetype sent = s.tally.envelopes().size();
    QTest::mouseClick(
        s.find<QWidget>("previewCardPayment")->findChild<QToolButton *>("cardRefresh"),
        Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor(
        [&s] { return s.messages().contains("Payment data refreshed successfully"); }, 5000));
    // The request still names 2025 although 2023-24 has just been chosen.
    EXPECT_TRUE(s.tally.envelopes()[sent].contains("<SVFROMDATE>20250401</SVFROMDATE>"));
    const Row &data = *s.screen->previewData();
    // The three previewed vouchers give way to the one in the reply, while the sale and the
    // purchase remain in their own lists although the reply has neither.
    EXPECT_EQ(data.value("vouchers").toList().size(), 1);
    EXPECT_EQ(data.value("payments").toList().size(), 1);
    EXPECT_EQ(data.value("sales").toList().size(), 1);
    EXPECT_EQ(data.value("purchases").toList().size(), 1);
}

TEST(TallySyncImport, ReportsWhatTheSyncReadAndStepsItsProgress)
{
    TallyScreen s;
    answerTallyYear(s.tally);
    s.connectTally();
    s.preview();
    // Tally stays silent on the sync's connection check until the ticker has run out.
    s.tally.answer(QStringLiteral("List of Companies"), FakeTally::Answer {{}, 200, true});
    // The real limit of 1.5 s leaves time for the ticks below, which take hardly any real time
    // because the clock is moved by hand.
    FakeTally::setTimeouts(2000, 1500);
    s.click("startSyncButton");
    // The first entry is read before any tick, so eleven ticks give twelve texts.
    QStringList seen {s.textOf("syncProgressText")};
    for (int tick = 0; tick < 11; ++tick) {
        s.root.clock.advance(200);
        seen << s.textOf("syncProgressText");
    }
    // The ninth tick shows 89%, and the tenth and eleventh both show 99%: the progress stops short
    // of 100% while the sync is still waiting.
    EXPECT_EQ(seen,
        QStringList({"0% Complete", "10% Complete", "20% Complete", "30% Complete", "40% Complete",
            "50% Complete", "60% Complete", "70% Complete", "80% Complete", "89% Complete",
            "99% Complete", "99% Complete"}));
    EXPECT_EQ(s.find("startSyncButton")->text(), "Syncing...");
    EXPECT_FALSE(s.find<QWidget>("syncResultPanel")->isVisible());

    ASSERT_TRUE(QTest::qWaitFor([&s] { return s.screen->syncResult().has_value(); }, 15000));
    s.root.settle();
    EXPECT_EQ(s.textOf("syncResultTitle"), "✖  Sync Failed");
    EXPECT_TRUE(s.textOf("syncResultText").startsWith("Cannot connect to Tally."));

    // An empty envelope is answer enough for the connection check, so this second sync goes
    // through.
    s.tally.answer(QStringLiteral("List of Companies"), QByteArray("<ENVELOPE/>"));
    s.click("startSyncButton");
    EXPECT_FALSE(s.screen->syncResult().has_value()) << "a new sync clears the old result at once";
    ASSERT_TRUE(QTest::qWaitFor([&s] { return s.screen->syncResult().has_value(); }, 15000));
    s.root.settle();
    // One group, two ledgers and three vouchers read; nothing stored.
    const QString read = "Read 6 records from Tally; nothing was stored in the books";
    // The total is 1 + 2 + 3 = 6; the godown and the payroll entry prepared above do not raise it.
    EXPECT_EQ(s.textOf("syncResultTitle"), "✔  Read from Tally");
    EXPECT_EQ(s.textOf("syncResultText"), read);
    EXPECT_TRUE(s.messages().contains(read));
    EXPECT_FALSE(s.find<QWidget>("syncProgressText")->isVisible());
}

TEST(TallySyncImport, PicksKindsAndVoucherTypesFromItsSheets)
{
    TallyScreen s;
    answerTallyYear(s.tally);
    s.connectTally();
    s.preview();
    TallyPreviewTable *table = s.screen->previewTable();
    EXPECT_EQ(table->findChild<QLabel *>("voucherTypeChip")->text(), "All");

    QTest::mouseClick(table->findChild<QPushButton *>("viewTransactions"), Qt::LeftButton);
    s.root.settle();
    // Choosing this kind leads on to a second sheet with the voucher types, which is why a sheet
    // must be open again afterwards.
    QTest::mouseClick(s.root.sheet()->findChild<QPushButton *>("kindVoucher Wise"), Qt::LeftButton);
    s.root.settle();
    ASSERT_NE(s.root.sheet(), nullptr);
    QTest::mouseClick(
        s.root.sheet()->findChild<QPushButton *>("voucherTypePayment"), Qt::LeftButton);
    s.root.settle();
    EXPECT_EQ(table->kind(), "Voucher Wise");
    // One of the three vouchers has exactly this type.
    EXPECT_EQ(table->rows().size(), 1);
    EXPECT_EQ(table->findChild<QLabel *>("voucherTypeChip")->text(), "Payment");
    EXPECT_TRUE(table->findChild<QPushButton *>("viewVoucher Wise")->isChecked());

    // The year's own sales are among the types the voucher-wise view keeps.
    QTest::mouseClick(table->findChild<QPushButton *>("viewTransactions"), Qt::LeftButton);
    s.root.settle();
    QTest::mouseClick(s.root.sheet()->findChild<QPushButton *>("kindVoucher Wise"), Qt::LeftButton);
    s.root.settle();
    ASSERT_NE(s.root.sheet(), nullptr);
    for (const char *type : {"voucherTypeDebit Note", "voucherTypeCredit Note"})
        EXPECT_NE(s.root.sheet()->findChild<QPushButton *>(type), nullptr) << type;
    auto *sales = s.root.sheet()->findChild<QPushButton *>("voucherTypeSales");
    ASSERT_NE(sales, nullptr);
    QTest::mouseClick(sales, Qt::LeftButton);
    s.root.settle();
    EXPECT_EQ(table->rows().size(), 1);
    EXPECT_EQ(table->findChild<QLabel *>("voucherTypeChip")->text(), "Sales");

    QTest::mouseClick(table->findChild<QPushButton *>("viewTransactions"), Qt::LeftButton);
    s.root.settle();
    QTest::mouseClick(s.root.sheet()->findChild<QPushButton *>("kindSales"), Qt::LeftButton);
    s.root.settle();
    // The Sales kind has no voucher type to choose, so the chip disappears along with the filter.
    EXPECT_EQ(table->findChild<QLabel *>("voucherTypeChip"), nullptr);
    // The total comes from the single sale S-1, whose two entries are -1000 and 1000.
    EXPECT_EQ(table->findChild<QLabel *>("totalBadge")->text(), "Total: ₹1000");
    EXPECT_EQ(table->findChild<QLabel *>("recordsBadge")->text(), "1 Records");

    QTest::mouseClick(table->findChild<QPushButton *>("viewMaster"), Qt::LeftButton);
    s.root.settle();
    QTest::mouseClick(s.root.sheet()->findChild<QPushButton *>("kindAccounts"), Qt::LeftButton);
    s.root.settle();
    QTableView *view = table->table()->view();
    // visualRect() is given in viewport coordinates, so the click has to go to the viewport and
    // not to the view.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
        view->visualRect(view->model()->index(0, 1)).center());
    s.root.settle();
    ASSERT_TRUE(s.sheetHolds("ledgerDetails"));
    // The clicked account matches one of the two ledgers, so the sheet holds a single card.
    EXPECT_EQ(s.root.sheet()->findChildren<QWidget *>("ledgerCard").size(), 1);
}

} // namespace
} // namespace torvane

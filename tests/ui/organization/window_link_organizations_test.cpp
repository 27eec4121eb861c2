/*
 * Runs the organization linking screen from choosing a partner to the finished connection, with
 * each side played by its own signed-up user. The fixture gives three users one organization each,
 * and a test then signs in as one of them and opens the screen. Requests are mostly written
 * straight into the database, so that sender, state and age can be chosen freely. Delays run on
 * the window's clock, which moves when a test advances it, while loads are awaited in real time;
 * that is why the steps alternate between advance() and qWaitFor(). The wording of a request's age
 * is checked apart, without a screen.
 */
#include "ui/organization/window_link_organizations.h"

#include "cloud/client/supabase_service.h"
#include "core/date_format.h"
#include "services/base/organization_service.h"
#include "services/organization/connection_request_service.h"
#include "support/sheet_window.h"
#include "support/shown_text.h"
#include "support/test_cloud.h"
#include "ui/organization/link_connections_tab.h"
#include "ui/organization/link_requests_tab.h"
#include "ui/pickers/account_selection_bottom_sheet.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

namespace torvane {
namespace {

class LinkScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // signUp() leaves the new user signed in, so the metadata row and the search switch of
        // each pass are written as that user. Moving either out of the loop would leave it to the
        // last user alone.
        for (const auto &[email, kbz, name] : {std::tuple {"asha@link.in", "KBZ-A", "Asha Traders"},
                 std::tuple {"ravi@link.in", "KBZ-B", "Ravi Stores"},
                 std::tuple {"chandra@link.in", "KBZ-C", "Chandra Mills"}}) {
            ids.insert(QString::fromLatin1(kbz), cloud.signUp(email));
            db().from("organizations_metadata")
                .insert(Row {{"kbz_id", kbz}, {"company_name", name}, {"city", "Pune"}})
                .execute();
            ASSERT_TRUE(OrganizationService::updateGlobalSearchSetting(true));
        }
        window.window.resize(1366, 768);
        window.navigator->setGeometry(0, 0, 1366, 768);
    }

    WindowLinkOrganizations *open(const char *email, const QString &kbz, const QString &name)
    {
        // SetUp ends with the KBZ-C user signed in, so the switch of user has to come before the
        // screen is built and starts loading.
        cloud.signIn(email);
        auto *screen = new WindowLinkOrganizations(
            Row {{"organizationId", kbz}, {"organizationName", name}});
        // The three loads may finish in any order, and some perhaps before the wait begins. Spies
        // set up before the push keep what has already arrived, and checking that they are not
        // empty accepts it, which QSignalSpy::wait() would not.
        QSignalSpy organizations(screen, &WindowLinkOrganizations::organizationsLoaded);
        QSignalSpy requests(screen->requestsTab(), &LinkRequestsTab::loaded);
        QSignalSpy connections(screen->connectionsTab(), &LinkConnectionsTab::loaded);
        window.navigator->push(screen);
        window.clock.advance(400);
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return !organizations.isEmpty() && !requests.isEmpty() && !connections.isEmpty();
        }));
        return screen;
    }

    // A request written straight into the store, with the age the test needs.
    QString request(const QString &from, const QString &to, const QString &status,
        const QVariant &createdAt, const QString &message = QStringLiteral("Let us trade"))
    {
        // A second connection to the same database file, closed on return. Both organizations must
        // already be in ids, because a missing one would quietly bind an empty user id.
        SQLite::Database raw(cloud.databasePath().toStdString(), SQLite::OPEN_READWRITE);
        SQLite::Statement insert(raw,
            "INSERT INTO connection_requests (id, user_id, receiver_user_id, from_organization_id, "
            "to_organization_id, message, status, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        insert.bind(1, id.toStdString());
        insert.bind(2, ids.value(from).toStdString());
        insert.bind(3, ids.value(to).toStdString());
        insert.bind(4, from.toStdString());
        insert.bind(5, to.toStdString());
        insert.bind(6, message.toStdString());
        insert.bind(7, status.toStdString());
        // bind() with an index alone stores NULL, so a request without a date differs from one
        // with an empty text as its date.
        if (createdAt.isNull())
            insert.bind(8);
        else
            insert.bind(8, createdAt.toString().toStdString());
        insert.exec();
        return id;
    }

    // Counts back from the window's clock rather than the wall clock, so ago(90 * 60) is ninety
    // minutes before the test's own present.
    QString ago(qint64 seconds) const
    {
        return DateFormat::isoLocal(window.clock.now().addSecs(-seconds));
    }

    // The expectation reports a missing child by name but does not stop the test, and the null
    // pointer is still returned. A caller that goes on to use the child needs its own ASSERT.
    template <typename T> static T *named(QWidget *in, const char *name)
    {
        auto *found = in->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Moves the clock on by 400 ms after the click, so whatever it scheduled within that time has
    // run. Steps that measure a delay use QTest::mouseClick directly, since this jump would eat
    // into it.
    void click(QWidget *widget)
    {
        QTest::mouseClick(widget, Qt::LeftButton);
        window.clock.advance(400);
    }

    bool waitForMessage(const QString &text)
    {
        return QTest::qWaitFor([&] { return window.messages().contains(text); });
    }

    test::TestCloud cloud;
    test::SheetWindow window;
    // User id by organization id. request() fills both user columns from it, so a test that signs
    // up a further user has to add that user here first.
    QHash<QString, QString> ids;
};

TEST(LinkRequestAge, CountsWholeDaysHoursAndMinutes)
{
    const QDateTime now(QDate(2026, 1, 5), QTime(10, 0));
    struct Case
    {
        QVariant value;
        const char *shown;
    };
    // Units are cut, not rounded: 90 minutes is 1.5 hours and shows "1h ago", 36 hours is 1.5 days
    // and shows "1d ago". Less than a minute and a time still to come both read "Just now". A
    // QDateTime works as well as its text, while null, unreadable text and a number give "Unknown
    // time".
    const Case cases[] = {
        {DateFormat::isoLocal(now.addSecs(-90 * 60)), "1h ago"},
        {DateFormat::isoLocal(now.addSecs(-36 * 3600)), "1d ago"},
        {DateFormat::isoLocal(now.addSecs(-59)), "Just now"},
        {DateFormat::isoLocal(now.addSecs(-5 * 60)), "5m ago"},
        {DateFormat::isoLocal(now.addSecs(3600)), "Just now"},
        {now.addSecs(-7200), "2h ago"},
        {QVariant(), "Unknown time"},
        {QStringLiteral("yesterday"), "Unknown time"},
        {42, "Unknown time"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LinkRequestsTab::ageText(c.value, now), c.shown)
            << c.value.toString().toStdString();
}

TEST_F(LinkScreen, SendingNeedsAChoiceAndAMessageAndLandsOnRequestsTwoSecondsLater)
{
    auto *screen = open("asha@link.in", "KBZ-A", "Asha Traders");
    EXPECT_EQ(screen->currentTab(), "add");
    auto *send = named<QPushButton>(screen, "sendRequestButton");
    // Organization and message are both missing here, and the complaint is about the organization,
    // so that check comes first.
    click(send);
    EXPECT_TRUE(window.messages().contains("Please select an organization"));
    screen->selectOrganization("Ravi Stores");
    // The fixture's metadata row holds a city but neither a state nor an industry, so this also
    // covers the texts shown in their place.
    EXPECT_EQ(named<QLineEdit>(screen, "locationField")->text(), "Pune, N/A");
    EXPECT_EQ(named<QLineEdit>(screen, "industryField")->text(), "Not Specified");
    EXPECT_EQ(named<QLineEdit>(screen, "organizationIdField")->text(), "KBZ-B");
    auto *message = named<QLineEdit>(screen, "messageField");
    QTest::keyClicks(message, "   ");
    click(send);
    EXPECT_TRUE(window.messages().contains("Please enter a message"));

    // keyClicks adds to the text already there, so the refused blanks are still in front of this
    // message unless the screen has cleared them.
    QTest::keyClicks(message, "Let us trade");
    // The two seconds start when the send has armed its timer, which happens in real time after
    // the click. Waiting for the pending count to rise past this value finds that moment; then
    // 1999 ms must leave the screen sending and 1 ms more must finish it.
    const int armed = window.clock.pending();
    QTest::mouseClick(send, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.clock.pending() > armed; }));
    window.clock.advance(1999);
    EXPECT_TRUE(screen->isSending());
    EXPECT_FALSE(send->isEnabled());
    // Attached before the last millisecond, because the timer that fires then also makes the
    // requests tab load again.
    QSignalSpy reloaded(screen->requestsTab(), &LinkRequestsTab::loaded);
    window.clock.advance(1);
    EXPECT_FALSE(screen->isSending());
    EXPECT_TRUE(window.messages().contains("Connection request sent to Ravi Stores"));
    EXPECT_EQ(screen->currentTab(), "requests");
    EXPECT_TRUE(named<QLineEdit>(screen, "organizationField")->text().isEmpty());
    EXPECT_TRUE(message->text().isEmpty());
    EXPECT_FALSE(screen->selectedOrganization().has_value());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reloaded.isEmpty(); }));
    EXPECT_EQ(screen->requestsTab()->pendingSent(), 1);

    // The same request again is refused by the store and the form stays.
    screen->selectOrganization("Ravi Stores");
    QTest::keyClicks(message, "Once more");
    QTest::mouseClick(send, Qt::LeftButton);
    // The length of the delay does not matter this time. Each poll moves the clock half a second,
    // so the loop ends whether the refusal shows at once or after a timer.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        window.clock.advance(500);
        return !screen->isSending();
    }));
    EXPECT_TRUE(window.messages().contains("Failed to send request. It may already exist."));
    EXPECT_EQ(message->text(), "Once more");
    EXPECT_TRUE(screen->selectedOrganization().has_value());
}

TEST_F(LinkScreen, ThePickerNeedsTheSearchSwitchAndMarksConnectedOrganizations)
{
    auto *screen = open("asha@link.in", "KBZ-A", "Asha Traders");
    // The screen was loaded with the switch on, so the "Search Disabled" sheet proves that the
    // setting is looked up again when the picker is asked for.
    ASSERT_TRUE(OrganizationService::updateGlobalSearchSetting(false));
    auto *field = named<QLineEdit>(screen, "organizationField");
    click(field);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.openSheets() == 1; }));
    EXPECT_TRUE(window.sheetTexts().contains("Search Disabled"));
    window.navigator->openSheets().last()->finish({});
    window.clock.advance(400);

    ASSERT_TRUE(OrganizationService::updateGlobalSearchSetting(true));
    const QString id = request("KBZ-B", "KBZ-A", "pending", ago(60));
    cloud.signIn("asha@link.in");
    ConnectionRequestService::acceptConnection(id, "Sundry Debtors");
    QSignalSpy connections(screen->connectionsTab(), &LinkConnectionsTab::loaded);
    // The request was accepted through the service, not through the requests tab, so the
    // connections tab has to be told to load before the picker can mark the partner.
    screen->connectionsTab()->load();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !connections.isEmpty(); }));
    click(field);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window.sheetContent<AccountSelectionBottomSheet>() != nullptr; }));
    auto *picker = window.sheetContent<AccountSelectionBottomSheet>();
    // The user's own organization is left out, and the connected one stays in the list with a mark
    // instead of disappearing.
    EXPECT_EQ(picker->shownItems(), (QStringList {"Chandra Mills", "Ravi Stores"}));
    EXPECT_TRUE(window.sheetTexts().contains("CONNECTED"));
    EXPECT_TRUE(window.sheetTexts().contains("Select Organization"));
}

TEST_F(LinkScreen, RequestsCountIntoTheBadgeAndOnlyAPendingSentOneDeletes)
{
    request("KBZ-B", "KBZ-A", "pending", ago(90 * 60));
    request("KBZ-C", "KBZ-A", "pending", ago(36 * 3600), "");
    request("KBZ-A", "KBZ-B", "accepted", QVariant());
    cloud.signUp("dev@link.in");
    // The sign-up just before made this the current user, so the id read here is the new user's.
    ids.insert("KBZ-D", *SupabaseService::getCurrentUserId());
    db().from("organizations_metadata")
        .insert(Row {{"kbz_id", "KBZ-D"}, {"company_name", "Dev Foods"}})
        .execute();
    ASSERT_TRUE(OrganizationService::updateGlobalSearchSetting(true));
    request("KBZ-A", "KBZ-D", "pending", ago(59));

    auto *screen = open("asha@link.in", "KBZ-A", "Asha Traders");
    // The badge adds the two incoming requests to the one pending sent request. The accepted one
    // is not counted, though it still gets a card on the sent side.
    EXPECT_EQ(named<QLabel>(screen, "requestsTabBadge")->text(), "3");
    EXPECT_EQ(named<QLabel>(screen, "incomingBubble")->text(), "2");
    EXPECT_EQ(named<QLabel>(screen, "sentBubble")->text(), "1");
    screen->showTab("requests");
    LinkRequestsTab *tab = screen->requestsTab();
    const auto cards = tab->findChildren<QWidget *>("incomingRequestCard");
    ASSERT_EQ(cards.size(), 2);
    QStringList ages;
    for (QWidget *card : cards)
        ages << card->findChild<QLabel *>("requestAge")->text();
    EXPECT_EQ(ages, (QStringList {"🕒 1h ago", "🕒 1d ago"}));
    // Two cards but one message label: the request from KBZ-C was written with an empty message,
    // and its card has no label for it.
    EXPECT_EQ(tab->findChildren<QLabel *>("requestMessage").size(), 1);

    click(named<QPushButton>(tab, "requestsSentButton"));
    const auto sent = tab->findChildren<QWidget *>("sentRequestCard");
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(tab->findChildren<QPushButton *>("deleteRequestButton").size(), 1);
    QStringList badges;
    for (QWidget *card : sent)
        badges << card->findChild<QLabel *>("requestBadge")->text();
    EXPECT_TRUE(badges.contains("✅ ACCEPTED"));

    QSignalSpy reloaded(tab, &LinkRequestsTab::loaded);
    click(named<QPushButton>(tab, "deleteRequestButton"));
    ASSERT_EQ(window.openSheets(), 1);
    EXPECT_TRUE(window.sheetTexts().contains(
        "Are you sure you want to delete the connection request to Dev Foods?"));
    click(window.navigator->openSheets().last()->findChild<QPushButton *>("confirmationConfirm"));
    ASSERT_TRUE(waitForMessage("Request deleted"));
    // The message alone does not show that the cards are new, so the counts below wait for the
    // reload as well. The badge then falls from 3 to 2.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reloaded.isEmpty(); }));
    EXPECT_EQ(tab->findChildren<QWidget *>("sentRequestCard").size(), 1);
    EXPECT_EQ(named<QLabel>(screen, "requestsTabBadge")->text(), "2");
    EXPECT_TRUE(tab->findChildren<QPushButton *>("deleteRequestButton").isEmpty());
}

TEST_F(LinkScreen, AnotherOrganizationsNameAndMessageShowAsTyped)
{
    cloud.signUp("dev@link.in");
    ids.insert("KBZ-D", *SupabaseService::getCurrentUserId());
    db().from("organizations_metadata")
        .insert(
            Row {{"kbz_id", "KBZ-D"}, {"company_name", "<b>Dev</b> Foods"}, {"city", "<i>Goa</i>"}})
        .execute();
    ASSERT_TRUE(OrganizationService::updateGlobalSearchSetting(true));
    request("KBZ-D", "KBZ-A", "pending", ago(60), "<a href='https://x.in'>Pay here</a>");

    auto *screen = open("asha@link.in", "KBZ-A", "Asha Traders");
    screen->showTab("requests");
    QWidget *card = named<QWidget>(screen->requestsTab(), "incomingRequestCard");
    ASSERT_NE(card, nullptr);
    // The missing state reads "Unknown" on a request card, where the form for a new request shows
    // "N/A".
    const struct
    {
        const char *label;
        QString shown;
    } cases[] = {
        {"partnerName", "<b>Dev</b> Foods"},
        {"partnerPlace", "<i>Goa</i>, Unknown • Duroriro"},
        {"requestMessage", "<a href='https://x.in'>Pay here</a>"},
    };
    // A QLabel left to detect the format itself may render such tags, and its text() would still
    // return the raw string. The comparison therefore goes through shownText().
    for (const auto &c : cases)
        EXPECT_EQ(test::shownText(named<QLabel>(card, c.label)), c.shown) << c.label;
}

TEST_F(LinkScreen, AcceptingFilesThePartnerAndListsTheLinkWithItsAccounts)
{
    request("KBZ-A", "KBZ-B", "pending", ago(600));
    auto *screen = open("ravi@link.in", "KBZ-B", "Ravi Stores");
    screen->showTab("requests");
    LinkRequestsTab *tab = screen->requestsTab();
    // The accept happens on the requests tab, but the new link belongs on the connections tab, so
    // it is that tab's reload the test waits for.
    QSignalSpy linked(screen->connectionsTab(), &LinkConnectionsTab::loaded);
    click(named<QPushButton>(tab, "acceptRequestButton"));
    ASSERT_EQ(window.openSheets(), 1);
    EXPECT_TRUE(window.sheetTexts().contains("Configure connection with Asha Traders"));
    auto *sheet = window.navigator->openSheets().last();
    EXPECT_EQ(sheet->findChild<QLineEdit *>("acceptGroupField")->text(), "Sundry Debtors");
    click(sheet->findChild<QPushButton *>("acceptConfirm"));
    ASSERT_TRUE(waitForMessage("Connection accepted and accounts created for both parties"));
    EXPECT_TRUE(window.messages().contains("Request accepted"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !linked.isEmpty(); }));

    screen->showTab("connections");
    LinkConnectionsTab *connections = screen->connectionsTab();
    ASSERT_EQ(connections->findChildren<QWidget *>("connectionCard").size(), 1);
    EXPECT_EQ(connections->findChild<QLabel *>("partnerName")->text(), "Asha Traders");
    click(named<QPushButton>(connections, "connectionExpandButton"));
    auto *own = named<QWidget>(connections, "ownAccountRow");
    EXPECT_EQ(own->findChild<QLabel *>("accountGroup")->text(), "Sundry Debtors");
    EXPECT_EQ(own->findChild<QLabel *>("accountBalance")->text(), "₹0.00 (Debit)");
    // The partner's side of the link: the account kept at KBZ-A carries the name of KBZ-B, the
    // organization now looking at it. Its row has no balance label, unlike the user's own row
    // above.
    auto *remote = named<QWidget>(connections, "remoteAccountRow");
    EXPECT_EQ(remote->findChild<QLabel *>("accountRowLabel")->text(),
        "💼 Account in Asha Traders Organization:");
    EXPECT_EQ(remote->findChild<QLabel *>("accountRowName")->text(), "Ravi Stores");
    EXPECT_EQ(remote->findChild<QLabel *>("accountBalance"), nullptr);
    EXPECT_TRUE(tab->findChildren<QWidget *>("incomingRequestCard").isEmpty());
}

} // namespace
} // namespace torvane

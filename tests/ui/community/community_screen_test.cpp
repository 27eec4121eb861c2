/*
 * Drives the real community page through key presses, clicks and window resizes, against an
 * in-memory cloud, a fake document store and a manual clock. The main fixture signs in two users,
 * opens an organization and pushes the page onto a navigator; its helpers wrap each action that
 * starts a load in a wait, so a check runs only after the load has ended. Polling happens when a
 * test advances the clock, which lets tests change the store between two polls. Two further tests
 * use a smaller window without the fixture, one lacking the document store and one lacking a
 * signed-in user.
 */
#include "ui/community/community_screen.h"

#include "cloud/client/document_store_client.h"
#include "cloud/client/supabase_service.h"
#include "services/community/firebase_community_service.h"
#include "services/state/app_state.h"
#include "services/state/organization_state.h"
#include "support/fake_document_store.h"
#include "support/manual_clock.h"
#include "support/screen_load.h"
#include "support/test_cloud.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/navigator.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace torvane {
namespace {

using cloud::DocumentStoreClient;

// The shown one of that name: a page rebuilt a moment ago still holds its old, hidden parts.
template <typename W> W *visibleChild(const QWidget *screen, const QString &name)
{
    // isVisibleTo asks whether the widget would show if the screen itself were shown, so the
    // answer doesn't depend on the state of the window around it. The first match wins, and the
    // result is null when every widget of that name is hidden or none exists.
    for (W *widget : screen->findChildren<W *>(name))
        if (widget->isVisibleTo(screen))
            return widget;
    return nullptr;
}

// Gives null when no message field is showing, and callers use the result without a check. Call it
// again after anything that may rebuild the page.
QLineEdit *communityField(const QWidget *screen)
{
    return visibleChild<QLineEdit>(screen, "communityMessageField");
}

// The community page on a navigator, signed in as Asha of New Steel Works, beside Ravi.
class CommunityWindow : public ::testing::Test
{
protected:
    // Asha signs in last on purpose: the session left open here is the one the page will run
    // under. Ravi's account is made first just to have a second author whose id tests can put on
    // messages.
    void SetUp() override
    {
        m_communityStore.guardByAuthor("community_messages");
        ravi = signIn("ravi@example.in", true);
        asha = signIn("asha@example.in", true);
        db().from("organizations_metadata")
            .insert(Row {{"kbz_id", "KBZ-NSW"}, {"company_name", "New Steel Works"}})
            .execute();
        // The owner's name matters beyond this set-up: the profile test expects the initial "A"
        // taken from "asha".
        AppState::organization()->setOrganization(
            Row {{"organizationName", "New Steel Works"},
                {"owners", QVariantList {Row {{"ownerId", "o1"}, {"owner_name", "asha"}}}}},
            std::nullopt);
        m_window.show();
    }

    // Signs up or signs in, then registers the resulting session's token with the fake store, so
    // that requests carrying it can be tied to the user id. This is repeated on each sign-in
    // because the token belongs to the session just opened. Returns the user id.
    QString signIn(const char *email, bool create = false)
    {
        if (create)
            m_cloud.signUp(email);
        else
            m_cloud.signIn(email);
        const auto session = SupabaseService::getCurrentSession();
        m_communityStore.addAccount(session->accessToken, session->user.id);
        return session->user.id;
    }

    // Sizes the window before the page is built, so the first layout is already the one for that
    // width. The push happens inside the wait because it sets off the page's first load; a wait
    // begun afterwards could miss it.
    CommunityScreen *open(int width)
    {
        resize(width);
        auto *screen = new CommunityScreen(&m_communityClock);
        test::waitForLoad(screen, [&] { m_navigator->push(screen); });
        QCoreApplication::processEvents();
        return screen;
    }
    // The navigator is a plain child with no layout around it, so resizing the window alone would
    // leave the page at its old size. Both are set together and the pending events are then run.
    void resize(int width)
    {
        m_window.resize(width, 800);
        m_navigator->setGeometry(0, 0, width, 800);
        QCoreApplication::processEvents();
    }
    // Moves the manual clock by exactly one poll interval, which makes the page's poll due, and
    // returns after the load it starts has ended.
    void poll(CommunityScreen *screen)
    {
        test::waitForLoad(screen, [&] { m_communityClock.advance(CommunityScreen::kPollMs); });
        QCoreApplication::processEvents();
    }
    // Puts a message straight into the store, as if it came from another client, so the page
    // learns of it only through a load or a poll. The sender name is fixed to "ravi" whatever
    // author id is passed. The default time is one hour before the fixture's clock and on the same
    // day.
    void storeMessage(const QString &id, const QString &author, const QString &channel,
        const QString &text, const QString &time = "2026-01-05T09:00:00.000Z")
    {
        m_communityStore.addDocument("community_messages", id,
            QJsonObject {{"id", DocumentStoreClient::stringValue(id)},
                {"message", DocumentStoreClient::stringValue(text)},
                {"user_id", DocumentStoreClient::stringValue(author)},
                {"user_name", DocumentStoreClient::stringValue("ravi")},
                {"message_type", DocumentStoreClient::stringValue(channel)},
                {"timestamp", DocumentStoreClient::timestampValue(time)}});
    }
    // Keeps the order in which the labels sit in the widget tree, which lets tests compare the
    // list with the expected message order. Hidden labels are left out because a replaced list may
    // still exist for a moment.
    static QStringList shownTexts(CommunityScreen *screen)
    {
        QStringList texts;
        for (const QLabel *label : screen->findChildren<QLabel *>("communityMessageText"))
            if (label->isVisibleTo(screen))
                texts << label->text();
        return texts;
    }
    // Selecting everything first makes the first key replace what was in the field, so the field
    // ends up holding just the given text.
    static void type(CommunityScreen *screen, const QString &text)
    {
        QLineEdit *field = communityField(screen);
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
    }
    // Return is pressed inside the wait, so the call comes back only after the load set off by the
    // sending has finished.
    static void send(CommunityScreen *screen)
    {
        test::waitForLoad(screen, [&] { QTest::keyClick(communityField(screen), Qt::Key_Return); });
        QCoreApplication::processEvents();
    }
    // A failed ASSERT leaves this helper only, not the test that called it, and it compiles only
    // because the helper returns void.
    void tap(CommunityScreen *screen, const QString &tab)
    {
        auto *button = visibleChild<QPushButton>(screen, "communityTab_" + tab);
        ASSERT_NE(button, nullptr);
        test::waitForLoad(screen, [&] { QTest::mouseClick(button, Qt::LeftButton); });
        QCoreApplication::processEvents();
    }

    // The order of these members matters. The window and navigator are built from the clock
    // declared above them, and members are destroyed in reverse, so the widgets go while the
    // clock, store and cloud still exist.
    test::TestCloud m_cloud;
    test::FakeDocumentStore m_communityStore;
    test::ManualClock m_communityClock {QDateTime(QDate(2026, 1, 5), QTime(10, 0), Qt::UTC)};
    QWidget m_window;
    // Owned by m_window as its parent, hence no delete in the fixture.
    Navigator *m_navigator = new Navigator(&m_communityClock, &m_window);
    QString asha, ravi;
};

QStringList communityLabels(const QWidget *screen, const char *name)
{
    QStringList texts;
    for (const QLabel *label : screen->findChildren<QLabel *>(name))
        if (label->isVisibleTo(screen))
            texts << label->text();
    return texts;
}

// A missing widget and a hidden one both give false, so a layout may either hide a part or not
// build it at all.
bool shown(const QWidget *screen, const char *name)
{
    const auto *widget = visibleChild<QWidget>(screen, name);
    return widget && widget->isVisibleTo(screen);
}

// What the application's sheet draws the shown label of that name in.
QColor drawnIn(const QWidget *screen, const char *name)
{
    QLabel *label = visibleChild<QLabel>(screen, name);
    // A missing label yields an invalid colour, which makes the caller's comparison fail instead
    // of crashing.
    if (!label)
        return {};
    // Style sheet colours reach the palette only when a widget is polished; without this call a
    // label not yet polished could report its default colour.
    label->ensurePolished();
    return label->palette().color(QPalette::WindowText);
}

TEST_F(CommunityWindow, ItsDarkSwitchIsItsOwnAndNotTheApplicationsLook)
{
    using Role = AppTheme::Role;
    // Both inks are read with the same flag, so day and night differ by their role alone.
    const QColor day = AppTheme::color(Role::CommunityInk, false);
    const QColor night = AppTheme::color(Role::CommunityNightInk, false);
    AppStyleSheet::apply(true);
    CommunityScreen *screen = open(1366);
    EXPECT_EQ(drawnIn(screen, "communityChannelTitle"), day)
        << "the application's dark look leaves the page light";
    EXPECT_EQ(drawnIn(screen, "communityActiveNow"), day);

    // The application's look goes back to light before the click, so a night ink afterwards can
    // come only from the page's own switch.
    AppStyleSheet::apply(false);
    QTest::mouseClick(visibleChild<QCheckBox>(screen, "communityDarkMode"), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(drawnIn(screen, "communityChannelTitle"), night);
    EXPECT_EQ(drawnIn(screen, "communityActiveNow"), night);
    EXPECT_EQ(drawnIn(screen, "communityEmptyText"), AppTheme::color(Role::CommunityFaint, false))
        << "an empty list says so in the dark grey";

    QTest::mouseClick(visibleChild<QCheckBox>(screen, "communityDarkMode"), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(drawnIn(screen, "communityChannelTitle"), day);
}

TEST_F(CommunityWindow, TheLayoutFollowsTheWidth)
{
    // Each pair of widths sits on both sides of a boundary: 767 is the last narrow width, and 1200
    // the first with a left sidebar. A right width of 0 stands for no visible right sidebar.
    const struct Case
    {
        int width;
        bool narrow, left;
        int right;
    } cases[] {{767, true, false, 0}, {768, false, false, 280}, {1199, false, false, 280},
        {1200, false, true, 320}};
    // One screen goes through all the widths, so the change from one layout to another is tested
    // and not just a fresh build.
    CommunityScreen *screen = open(1000);
    for (const Case &c : cases) {
        resize(c.width);
        // processEvents leaves deleteLater requests pending when no event loop is running, so
        // parts dropped by the previous layout are freed here before the lookups by name.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(shown(screen, "communityNarrowTabs"), c.narrow) << c.width;
        EXPECT_EQ(shown(screen, "communityLeftSidebar"), c.left) << c.width;
        const auto *right = visibleChild<QWidget>(screen, "communityRightSidebar");
        EXPECT_EQ(right && right->isVisibleTo(screen) ? right->width() : 0, c.right) << c.width;
    }
}

TEST_F(CommunityWindow, TheInputBarIsCompactBelow600)
{
    CommunityScreen *screen = open(599);
    EXPECT_FALSE(shown(screen, "communityAddButton"));
    EXPECT_EQ(communityField(screen)->placeholderText(), "Type a message...");
    // One pixel more crosses the boundary. The field is then looked up anew, since a pointer from
    // before the resize may belong to a replaced bar.
    resize(600);
    EXPECT_TRUE(shown(screen, "communityAddButton"));
    EXPECT_EQ(
        communityField(screen)->placeholderText(), "Share your thoughts with the community...");
    EXPECT_EQ(visibleChild<QPushButton>(screen, "communitySendButton")->text(), "➤  Send");
}

TEST_F(CommunityWindow, ASentMessageShowsAtOnceAndThePollAddsNoTwin)
{
    CommunityScreen *screen = open(1366);
    tap(screen, "zamko_team");
    EXPECT_TRUE(shown(screen, "communityEmptyChannel"));
    type(screen, "   ");
    // Three spaces are not empty text, so this covers trimming and not just the empty field.
    QTest::keyClick(communityField(screen), Qt::Key_Return);
    EXPECT_TRUE(m_communityStore.documents("community_messages").isEmpty())
        << "blank sends nothing";

    type(screen, "Aaj ka rate?");
    send(screen);
    // No poll has been asked for yet, so the text must come from the sending itself.
    EXPECT_EQ(shownTexts(screen), QStringList({"Aaj ka rate?"}));
    EXPECT_TRUE(communityField(screen)->text().isEmpty());
    EXPECT_TRUE(shown(screen, "communityOwnMessage"));
    // The poll reads the same message back from the store. It has to be recognised as the one
    // already on screen, or the list and today's count would both show two.
    poll(screen);
    EXPECT_EQ(shownTexts(screen), QStringList({"Aaj ka rate?"}));
    EXPECT_EQ(communityLabels(screen, "communityStat_MessagesToday"), QStringList({"1"}));
}

TEST_F(CommunityWindow, APollShowsANewMessageEvenWhenAnotherWasDeleted)
{
    storeMessage("1", ravi, "zamko_support", "pehla");
    CommunityScreen *screen = open(1366);
    tap(screen, "zamko_support");
    EXPECT_EQ(shownTexts(screen), QStringList({"pehla"}));
    EXPECT_EQ(communityLabels(screen, "communitySenderName"), QStringList({"ravi"}));

    // The message is deleted as its author, Ravi. Asha signs in again before the poll, so that the
    // page continues under her session.
    signIn("ravi@example.in");
    ASSERT_TRUE(FirebaseCommunityService::deleteMessage("1"));
    // One message removed and one added leave the store's count at one, so a poll that compared
    // only counts would see no change.
    storeMessage("2", ravi, "zamko_support", "doosra", "2026-01-05T09:30:00.000Z");
    signIn("asha@example.in");
    poll(screen);
    EXPECT_EQ(shownTexts(screen), QStringList({"pehla", "doosra"}))
        << "a deletion elsewhere stays shown until the next full load";
    // Tapping the channel that is already open loads it in full, which is what finally drops the
    // deleted message.
    tap(screen, "zamko_support");
    EXPECT_EQ(shownTexts(screen), QStringList({"doosra"}));
}

TEST_F(CommunityWindow, APollKeepsTheScrollPositionAndTheTypedTextAndAddsOnlyWhatIsNew)
{
    // The minute is padded to two digits, so the messages run from 08:00 to 08:39 with valid
    // timestamps and a clear order.
    for (int i = 0; i < 40; ++i)
        storeMessage(QString::number(100 + i), ravi, "zamko_support", QString("line %1").arg(i),
            QString("2026-01-05T08:%1:00.000Z").arg(i, 2, 10, QChar('0')));
    CommunityScreen *screen = open(1366);
    tap(screen, "zamko_support");
    m_communityClock.advance(200); // the load's own scroll to the end
    QCoreApplication::processEvents();
    QScrollBar *bar = visibleChild<QWidget>(screen, "communityMessages")
                          ->findChild<QScrollArea *>()
                          ->verticalScrollBar();
    // Makes sure 120 is a position in the middle of the list; with a shorter list setValue would
    // clamp it to the end and the later check would mean little.
    ASSERT_GT(bar->maximum(), 200);
    bar->setValue(120); // the reader has scrolled up
    type(screen, "adha likha");
    QLineEdit *field = communityField(screen);
    // Places the cursor after "adha", inside the text, so a poll that set the same text again
    // would be noticed by the cursor jumping.
    field->setCursorPosition(4);
    QLineEdit *search = visibleChild<QLineEdit>(screen, "communitySearchField");
    QTest::keyClicks(search, "rate");
    const QWidget *list = visibleChild<QWidget>(screen, "communityMessageList");

    // Compares the widget pointers as well as their contents, so a rebuild that restores the same
    // text still fails. Run after both polls, the quiet one and the one that adds a row.
    const auto unchanged = [&](const char *when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(visibleChild<QWidget>(screen, "communityMessageList"), list);
        EXPECT_EQ(communityField(screen), field);
        EXPECT_EQ(field->text(), "adha likha");
        EXPECT_EQ(field->cursorPosition(), 4);
        EXPECT_EQ(visibleChild<QLineEdit>(screen, "communitySearchField"), search);
        EXPECT_EQ(search->text(), "rate");
        EXPECT_EQ(bar->value(), 120);
    };
    poll(screen);
    unchanged("a poll with nothing new");
    EXPECT_EQ(shownTexts(screen).size(), 40);

    storeMessage("200", ravi, "zamko_support", "naya sandesh", "2026-01-05T09:59:00.000Z");
    poll(screen);
    // Gives any delayed scroll to the end time to run before the position is checked.
    m_communityClock.advance(400);
    unchanged("a poll with one new message");
    EXPECT_EQ(shownTexts(screen).size(), 41);
    EXPECT_EQ(shownTexts(screen).last(), "naya sandesh");
}

// A wide window on its own clock, for the community page outside the signed-in fixture.
struct BareCommunityWindow
{
    test::ManualClock clock;
    QWidget window;
    Navigator *navigator = new Navigator(&clock, &window);

    // Signs nobody in and sets up no cloud. The caller creates those objects first, which also
    // means they outlive this window and its page.
    CommunityScreen *open()
    {
        window.resize(1366, 800);
        navigator->setGeometry(0, 0, 1366, 800);
        window.show();
        auto *screen = new CommunityScreen(&clock);
        test::waitForLoad(screen, [&] { navigator->push(screen); });
        QCoreApplication::processEvents();
        return screen;
    }
};

TEST(CommunityWindowNotSetUp, SaysChatNeedsTheDocumentStoreSettingsAndSendsNothing)
{
    // A user is signed in but no fake document store is created, so the missing settings are the
    // only thing that keeps the chat closed.
    test::TestCloud cloud;
    cloud.signUp("nosettings@example.in");
    BareCommunityWindow bare;
    CommunityScreen *screen = bare.open();
    EXPECT_EQ(
        communityLabels(screen, "communityNotice"), QStringList({CommunityScreen::notSetUpText}));
    EXPECT_FALSE(visibleChild<QPushButton>(screen, "communitySendButton")->isEnabled());
    EXPECT_FALSE(communityField(screen)->isEnabled());
}

TEST_F(CommunityWindow, OwnMessagesAreDeletedFromTheirMenu)
{
    CommunityScreen *screen = open(1366);
    tap(screen, "zamko_team");
    type(screen, "galti se");
    send(screen);
    auto *bubble = visibleChild<QLabel>(screen, "communityMessageText");
    // The event is sent directly to the label, with the same point given in the label's own
    // coordinates and in global ones.
    QContextMenuEvent menuEvent(
        QContextMenuEvent::Mouse, QPoint(5, 5), bubble->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(bubble, &menuEvent);
    // The lookup relies on the handler having returned with the menu still alive under the screen;
    // a menu run by a blocking exec would hold up sendEvent.
    auto *menu = screen->findChild<QMenu *>("communityDeleteMenu");
    ASSERT_NE(menu, nullptr);
    test::waitForLoad(
        screen, [&] { menu->findChild<QAction *>("communityDeleteAction")->trigger(); });
    EXPECT_TRUE(shownTexts(screen).isEmpty());
    EXPECT_TRUE(m_communityStore.documents("community_messages").isEmpty());
}

TEST_F(CommunityWindow, StartingAChatAddressesThePartner)
{
    CommunityScreen *screen = open(1366);
    tap(screen, "zamko_team");
    tap(screen, "personal_chat");
    // Hidden cards count here too, as no visibility filter is applied, so exactly one card exists
    // in the whole page.
    const auto cards = screen->findChildren<QWidget *>("communityPersonalUser");
    ASSERT_EQ(cards.size(), 1) << "the own organization only: nobody opted into the search";
    test::waitForLoad(screen, [&] { QTest::mouseClick(cards.first(), Qt::LeftButton); });
    EXPECT_EQ(screen->currentChannel(), "personal_chat");
    type(screen, "sirf tumhare liye");
    send(screen);
    // Nothing else was stored, so the first document is the one just sent. Each field wraps its
    // value in an object keyed by type, hence the second step through stringValue. The only card
    // belongs to the user's own organization, so recipient and author both carry Asha's id.
    const QJsonObject fields
        = m_communityStore.documents("community_messages").first().value("fields").toObject();
    EXPECT_EQ(fields.value("recipient_id").toObject().value("stringValue").toString(), asha);
    EXPECT_EQ(fields.value("user_id").toObject().value("stringValue").toString(), asha);
}

TEST_F(CommunityWindow, TheProfilePageShowsTheOpenOrganizationAndFollowsIt)
{
    CommunityScreen *screen = open(1366);
    EXPECT_EQ(communityLabels(screen, "communityOnlineCount"), QStringList({"1 online"}));
    QTest::mouseClick(visibleChild<QToolButton>(screen, "communityProfileButton"), Qt::LeftButton);
    QWidget *profile = m_navigator->currentPage();
    ASSERT_EQ(profile->objectName(), "CommunityProfileScreen");
    EXPECT_EQ(test::labelText(profile, "communityProfileInitial"), "A");
    EXPECT_EQ(test::labelText(profile, "communityProfileOrganization"), "New Steel Works");
    // The organization changes while the profile page is open, and the labels are read right after
    // without running events, so the page must update within this call. The empty owner list
    // brings up the fallback name.
    AppState::organization()->setOrganization(
        Row {{"organizationName", "Ravi Stores"}, {"owners", QVariantList {}}}, std::nullopt);
    EXPECT_EQ(test::labelText(profile, "communityProfileOwner"), "Unknown Owner");
    EXPECT_EQ(test::labelText(profile, "communityProfileOrganization"), "Ravi Stores");
}

TEST(CommunityWindowSignedOut, ShowsNoMembersAndEmptyCounts)
{
    // The reverse of the test without settings: the document store exists, but nobody signs up.
    test::TestCloud cloud;
    test::FakeDocumentStore store;
    BareCommunityWindow bare;
    CommunityScreen *screen = bare.open();
    test::waitForLoad(screen, [&] {
        QTest::mouseClick(
            visibleChild<QPushButton>(screen, "communityTab_zamko_team"), Qt::LeftButton);
    });
    QCoreApplication::processEvents();
    // Several empty lists share this label name, so the test looks for each text and doesn't rely
    // on their number or order.
    const QStringList empty = communityLabels(screen, "communityEmptyText");
    EXPECT_TRUE(empty.contains("No team members online")) << empty.join(", ").toStdString();
    EXPECT_TRUE(empty.contains("No active users"));
    EXPECT_EQ(communityLabels(screen, "communityActiveNow"), QStringList({"👥  Active Now (0)"}));
    EXPECT_EQ(communityLabels(screen, "communityStat_TotalMembers"), QStringList({"0"}));
    EXPECT_EQ(communityLabels(screen, "communityOnlineCount"), QStringList({"0 online"}));
}

} // namespace
} // namespace torvane

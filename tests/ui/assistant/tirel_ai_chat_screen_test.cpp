/*
 * Follows a question through the chat screen: from the input field to the router's or the
 * service's answer, through the typing effect, and into the stored session. Plus mode, set by the
 * mode switch, tries the router first and turns to the service when the router can't answer; the
 * other mode goes to the service directly. Typing and error steps run on a manual clock, while
 * storage and replies need the real event loop, so tests mix advance() with qWaitFor(). The
 * remaining tests cover sessions, layout by width and the texts of each mode.
 */
#include "ui/assistant/tirel_ai_chat_screen.h"

#include "cloud/client/supabase_service.h"
#include "services/assistant/chat_consent.h"
#include "services/assistant/firebase_chat_service.h"
#include "services/assistant/tirel_cloud_service.h"
#include "services/assistant/tirel_data_service.h"
#include "services/state/app_state.h"
#include "services/state/organization_state.h"
#include "support/fake_chat_completion.h"
#include "support/manual_clock.h"
#include "support/test_cloud.h"
#include "ui/assistant/tirel_chat_bubble.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/navigator.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace torvane {
namespace {

using test::FakeChatCompletion;

// The chat screen on a page of its own over a fresh account with an open organization.
class TirelChatWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_cloud.signUp("chat-screen@example.in");
        // The organization must be open before a screen is created: sessions and messages in these
        // tests are stored and read under "org-chat".
        AppState::organization()->setOrganization(
            Row {{"organizationId", "org-chat"}, {"name", "Acme Traders"}}, std::nullopt);
        m_window.resize(1366, 768);
        m_navigator->setGeometry(0, 0, 1366, 768);
        m_window.show();
    }
    TirelAiChatScreen *open()
    {
        auto *screen = new TirelAiChatScreen(&m_chatClock);
        QSignalSpy loaded(screen, &TirelAiChatScreen::conversationLoaded);
        m_navigator->push(screen);
        EXPECT_TRUE(loaded.wait(10000));
        // Tests dereference openSessionId() without a check of their own, relying on a session
        // being open once the conversation has loaded.
        EXPECT_TRUE(screen->openSessionId().has_value());
        return screen;
    }
    void askChat(TirelAiChatScreen *screen, const QString &question)
    {
        auto *input = screen->findChild<QLineEdit *>("tirelInput");
        input->setText(question);
        QTest::keyClick(input, Qt::Key_Return);
    }
    QString lastText(TirelAiChatScreen *screen) const
    {
        // last() needs a non-empty list, so this may be called only once a question has been
        // accepted.
        return screen->messages().last().value("text").toString();
    }
    // While an answer is pending, the last message has an empty text. Each poll lets real events
    // run and also moves the clock by one 30 ms tick, because the first character appears only on
    // a tick. On return the answer may be only partly typed, so callers advance further before
    // comparing it whole.
    bool waitForPlaceholderToLeave(TirelAiChatScreen *screen)
    {
        return QTest::qWaitFor(
            [&] {
                m_chatClock.advance(30);
                return !lastText(screen).isEmpty();
            },
            10000);
    }
    QStringList storedLines(const QString &session)
    {
        QStringList lines;
        for (const Row &line : FirebaseChatService::getSessionMessages(session, "org-chat"))
            lines << line.value("text").toString();
        return lines;
    }

    test::TestCloud m_cloud;
    test::ManualClock m_chatClock;
    QWidget m_window;
    // The initializer uses the clock and the window, so both must be declared above it. The
    // window, as parent, deletes the navigator with its pages, and does so while the clock and the
    // cloud still exist.
    Navigator *m_navigator = new Navigator(&m_chatClock, &m_window);
};

TEST_F(TirelChatWindow, ARouterAnswerTypesOutAndIsStoredWithoutTheService)
{
    FakeChatCompletion fake;
    // Consent is given in advance so that no question sheet can get in the way. The empty request
    // list below then shows that the router alone produced the answer.
    ChatConsent::grant();
    db().from("sales").insert(Row {{"voucher_number", "S-1"}, {"total_amount", 250}}).execute();
    TirelAiChatScreen *screen = open();
    screen->findChild<QPushButton *>("tirelModeSwitch")->click();
    askChat(screen, "  total sales  ");
    ASSERT_TRUE(waitForPlaceholderToLeave(screen));
    // Allows 200 more ticks of 30 ms. With one tick per character and one to finish, that is
    // enough for a reply of 199 characters; a longer one might still be typing at the check below.
    m_chatClock.advance(30 * 200);
    const QString reply = lastText(screen);
    EXPECT_TRUE(reply.startsWith("💹 **Sales Summary:**\n• Total Value: ₹250.00"))
        << reply.toStdString();
    EXPECT_FALSE(screen->messages().last().value("isTypingEffect").toBool());
    EXPECT_TRUE(fake.requests().isEmpty());
    // Storing finishes after the text has been shown, so the lines are polled for. The question is
    // stored without its surrounding blanks.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return storedLines(*screen->openSessionId()).size() == 2; }, 10000));
    EXPECT_EQ(storedLines(*screen->openSessionId()), QStringList({"total sales", reply}));
}

TEST_F(TirelChatWindow, ACannotAnswerReplyIsReplacedByTheServicesAnswer)
{
    FakeChatCompletion fake;
    ChatConsent::grant();
    fake.answer(FakeChatCompletion::reply("Loan ka koi record nahi 🙂"));
    TirelAiChatScreen *screen = open();
    // In plus mode the router sees this question first. It has no answer for loans, so the
    // service's reply is what must end up on the screen.
    screen->findChild<QPushButton *>("tirelModeSwitch")->click();
    askChat(screen, "loan dikhao");
    ASSERT_TRUE(waitForPlaceholderToLeave(screen));
    m_chatClock.advance(30 * 100);
    EXPECT_EQ(lastText(screen), "Loan ka koi record nahi 🙂");
    EXPECT_EQ(fake.questions(), QStringList({"loan dikhao"}));
}

TEST_F(TirelChatWindow, CancellingTheSendingSheetKeepsTheRouterAnswer)
{
    FakeChatCompletion fake;
    TirelAiChatScreen *screen = open();
    screen->findChild<QPushButton *>("tirelModeSwitch")->click();
    askChat(screen, "loan dikhao");
    // Consent hasn't been granted in this test, so a sheet asks before anything is sent. The
    // assertion also guards the calls to last() that follow.
    ASSERT_EQ(m_navigator->openSheets().size(), 1);
    EXPECT_TRUE(m_navigator->openSheets()
                    .last()
                    ->findChild<QLabel *>("tirelAskText")
                    ->text()
                    .contains("your question"));
    m_navigator->openSheets().last()->findChild<QPushButton *>("tirelAskNo")->click();
    ASSERT_TRUE(waitForPlaceholderToLeave(screen));
    m_chatClock.advance(30 * 300);
    // Declining leaves the router's own cannot-answer text in place, sends no request and isn't
    // recorded as consent.
    EXPECT_TRUE(lastText(screen).startsWith(TirelDataService::cannotAnswer));
    EXPECT_TRUE(fake.requests().isEmpty());
    EXPECT_FALSE(ChatConsent::isGiven());
}

TEST_F(TirelChatWindow, AFailedCallAfterTheRouterStoresNoAnswer)
{
    FakeChatCompletion fake;
    ChatConsent::grant();
    // The status is a success but the body can't be parsed, which must count as a failed call.
    fake.answer({200, "not json"});
    TirelAiChatScreen *screen = open();
    screen->findChild<QPushButton *>("tirelModeSwitch")->click();
    askChat(screen, "loan dikhao");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return lastText(screen) == TirelAiChatScreen::errorSteps.at(0); }, 10000));
    // Three error steps of 2000 ms each lead to the final text. Only the question is stored, so
    // neither the router's reply nor the error text remains in the session.
    m_chatClock.advance(6000);
    EXPECT_EQ(lastText(screen), TirelAiChatScreen::finalErrorText);
    EXPECT_EQ(storedLines(*screen->openSessionId()), QStringList({"loan dikhao"}));
}

TEST_F(TirelChatWindow, AnAnswerOfNCharactersTakesNPlusOneTicks)
{
    FakeChatCompletion fake;
    ChatConsent::grant();
    fake.answer(FakeChatCompletion::reply("abcd"));
    TirelAiChatScreen *screen = open();
    askChat(screen, "Hi");
    // The answer has reached the screen once its first tick is armed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_chatClock.pending() > 0; }, 10000));
    for (const char *shown : {"a", "ab", "abc", "abcd"}) {
        m_chatClock.advance(30);
        EXPECT_EQ(lastText(screen), shown);
        EXPECT_TRUE(screen->messages().last().value("isTypingEffect").toBool());
    }
    // Four characters appear at 30, 60, 90 and 120 ms, and the fifth tick at 150 ms only ends the
    // typing effect. The text is therefore complete one tick before the flag drops.
    m_chatClock.advance(30);
    EXPECT_EQ(lastText(screen), "abcd");
    EXPECT_FALSE(screen->messages().last().value("isTypingEffect").toBool());
    EXPECT_EQ(screen->messages().size(), 2);
}

TEST_F(TirelChatWindow, AFailedAnswerShowsThreeStepsTwoSecondsApartAndIsNotStored)
{
    FakeChatCompletion fake;
    ChatConsent::grant();
    // Well-formed JSON with no choice in it is a failure too, just like a body that isn't JSON.
    fake.answer({200, "{\"choices\":[]}"});
    TirelAiChatScreen *screen = open();
    askChat(screen, "Kaise ho?");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return lastText(screen) == TirelAiChatScreen::errorSteps.at(0); }, 10000));
    // 1999 ms must leave the first step standing and one more must bring the second, which pins
    // the interval at exactly 2000 ms. The final text follows at 6000 ms.
    m_chatClock.advance(1999);
    EXPECT_EQ(lastText(screen), TirelAiChatScreen::errorSteps.at(0));
    m_chatClock.advance(1);
    EXPECT_EQ(lastText(screen), TirelAiChatScreen::errorSteps.at(1));
    m_chatClock.advance(2000);
    EXPECT_EQ(lastText(screen), TirelAiChatScreen::errorSteps.at(2));
    m_chatClock.advance(2000);
    EXPECT_EQ(lastText(screen), TirelAiChatScreen::finalErrorText);
    EXPECT_FALSE(screen->messages().last().value("isTyping").toBool());
    EXPECT_EQ(storedLines(*screen->openSessionId()), QStringList({"Kaise ho?"}));
}

TEST_F(TirelChatWindow, WithoutAnEndpointTheScreenSaysSoAndSendsNothing)
{
    // No FakeChatCompletion is created here, so there is no endpoint to ask. The notice is typed
    // out like an answer but isn't stored; only the question is.
    TirelAiChatScreen *screen = open();
    askChat(screen, "Kaise ho?");
    ASSERT_TRUE(waitForPlaceholderToLeave(screen));
    m_chatClock.advance(30 * 100);
    EXPECT_EQ(lastText(screen), TirelCloudService::notSetUpText);
    EXPECT_EQ(storedLines(*screen->openSessionId()), QStringList({"Kaise ho?"}));
}

TEST_F(TirelChatWindow, ABlankQuestionOnlyClearsTheField)
{
    TirelAiChatScreen *screen = open();
    askChat(screen, "   ");
    EXPECT_TRUE(screen->messages().isEmpty());
    EXPECT_TRUE(screen->findChild<QLineEdit *>("tirelInput")->text().isEmpty());
    // isVisibleTo() asks whether the widget would show if the screen did, so the result doesn't
    // depend on the windows above it.
    EXPECT_TRUE(screen->findChild<QWidget *>("tirelEmptyState")->isVisibleTo(screen));
}

TEST_F(TirelChatWindow, ReopeningReturnsToTheSessionAndItsStoredLines)
{
    // Written before the screen exists, so opening has to find this session again instead of
    // starting a new one.
    const QString session = FirebaseChatService::createNewSession("org-chat", &m_chatClock);
    FirebaseChatService::saveMessage("org-chat", true, "Pichla sawal", session, &m_chatClock);
    FirebaseChatService::saveMessage("org-chat", false, "Pichla jawab", session, &m_chatClock);
    TirelAiChatScreen *screen = open();
    EXPECT_EQ(screen->openSessionId(), session);
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->messages().size() == 2; }, 10000));
    EXPECT_EQ(screen->messages().first().value("text").toString(), "Pichla sawal");
    EXPECT_FALSE(screen->messages().last().value("isTyping").toBool());
    EXPECT_EQ(TirelDataService::companyId(), QString("org-chat"));
}

TEST_F(TirelChatWindow, ChoosingAHistoryRowShowsThatSession)
{
    const QString opened = FirebaseChatService::createNewSession("org-chat", &m_chatClock);
    TirelAiChatScreen *screen = open();
    ASSERT_EQ(screen->openSessionId(), opened);
    // One minute separates the two sessions, 10:00 and 10:01, which is how their rows are told
    // apart below.
    m_chatClock.advance(60'000);
    const QString later = FirebaseChatService::createNewSession("org-chat", &m_chatClock);
    FirebaseChatService::saveMessage("org-chat", true, "Baad ki baat", later, &m_chatClock);
    screen->findChild<QPushButton *>("tirelHistory")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_navigator->openSheets().isEmpty(); }, 10000));
    BottomSheet *sheet = m_navigator->openSheets().last();
    auto *current = sheet->findChild<QPushButton *>("tirelHistoryCurrentRow");
    auto *other = sheet->findChild<QPushButton *>("tirelHistoryRow");
    ASSERT_TRUE(current && other);
    // The title writes the date year first, while the line under it has day/month/year without
    // leading zeros: 5/1/2026 is 5 January.
    EXPECT_TRUE(current->text().contains("New Chat 2026-01-05 10:00\n5/1/2026 10:00"))
        << current->text().toStdString();
    EXPECT_TRUE(other->text().contains("10:01"));
    other->click();
    // The open session changes with the click itself, whereas its messages arrive later and are
    // polled for.
    EXPECT_EQ(screen->openSessionId(), later);
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->messages().size() == 1; }, 10000));
    EXPECT_EQ(screen->messages().first().value("text").toString(), "Baad ki baat");
}

TEST_F(TirelChatWindow, LaysOutTheHeaderAndSidebarByTheWindowsWidth)
{
    TirelAiChatScreen *screen = open();
    screen->findChild<QPushButton *>("tirelMenuButton")->click();
    m_chatClock.advance(400);
    struct Case
    {
        int width;
        int headerHeight;
        bool settings;
        bool layer;
        int sidebarWidth;
    };
    // 599 and 600 sit on either side of the narrow layout's limit: below it the sidebar lies in a
    // layer, from it on the sidebar takes 280 pixels. 769 and 1920 share the wider 320.
    const Case cases[] = {{599, 100, false, true, 0}, {600, 120, true, false, 280},
        {769, 120, true, false, 320}, {1920, 120, true, false, 320}};
    for (const Case &c : cases) {
        m_navigator->setGeometry(0, 0, c.width, 768);
        screen->resize(c.width, 768);
        QCoreApplication::processEvents();
        EXPECT_EQ(screen->findChild<QWidget *>("tirelHeader")->height(), c.headerHeight) << c.width;
        EXPECT_EQ(screen->findChild<QWidget *>("tirelSettings")->isVisibleTo(screen), c.settings)
            << c.width;
        EXPECT_EQ(screen->findChild<QWidget *>("tirelSidebarLayer")->isVisibleTo(screen), c.layer)
            << c.width;
        // Multiplying by 0 when the layer is in use leaves the sidebar's width unchecked there,
        // which is why the 599 case expects 0.
        EXPECT_EQ(
            screen->findChild<QWidget *>("tirelSidebar")->width() * int(!c.layer), c.sidebarWidth)
            << c.width;
    }
}

TEST_F(TirelChatWindow, TheModeSwitchChangesTheEmptyStateAndTheHint)
{
    TirelAiChatScreen *screen = open();
    auto *headline = screen->findChild<QLabel *>("tirelEmptyHeadline");
    auto *input = screen->findChild<QLineEdit *>("tirelInput");
    EXPECT_EQ(headline->text(), "Hey! Main Tirel V1 hun 👋");
    EXPECT_EQ(input->placeholderText(), "Kuch bhi puch bhai, main hun na! 😊");
    screen->findChild<QPushButton *>("tirelModeSwitch")->click();
    // The screen starts outside plus mode, so a single click enters it. The labels fetched earlier
    // are reused, which means the switch must change their texts rather than replace the widgets.
    EXPECT_TRUE(screen->isPlusMode());
    EXPECT_EQ(headline->text(), "Hey! Main Tirel V1+ hun 🚀");
    EXPECT_EQ(input->placeholderText(), "Duroriro data ke baare mein puchiye... 📊");
    EXPECT_EQ(screen->findChild<QLabel *>("tirelEmptyTips")->text(),
        "📊 Duroriro queries: \"Total sales dikha\", \"Purchase report\", \"Stock analysis\", "
        "\"Account balance\"");
}

} // namespace
} // namespace torvane

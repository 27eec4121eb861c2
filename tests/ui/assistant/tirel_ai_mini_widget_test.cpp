/*
 * Exercises the small assistant that lies over a page: its greeting, a question answered through
 * the service, its opening and closing movements, its pause while minimised and the header button
 * that toggles it. The widget is shown through the shared overlay manager, and its movements
 * advance only with the fixture's manual clock. Tests therefore step the clock by the length of a
 * movement before reading geometry or asking which overlay is current.
 */
#include "ui/assistant/tirel_ai_mini_widget.h"

#include "services/assistant/chat_consent.h"
#include "services/assistant/firebase_chat_service.h"
#include "services/state/app_state.h"
#include "services/state/organization_state.h"
#include "support/fake_chat_completion.h"
#include "support/manual_clock.h"
#include "support/test_cloud.h"
#include "ui/assistant/assistant_screens.h"
#include "ui/assistant/tirel_ai_chat_screen.h"
#include "ui/assistant/tirel_mini_backdrop.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/overlay_manager.h"
#include "ui/navigation/destination_registry.h"
#include "ui/navigation/global_header.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace torvane {
namespace {

// Provides a shown 1200 by 800 window with a navigator of the same size, the base of the pixel
// values in the geometry test.
class TirelMiniWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_cloud.signUp("mini@example.in");
        AppState::organization()->setOrganization(
            Row {{"organizationId", "org-mini"}}, std::nullopt);
        m_window.resize(1200, 800);
        m_navigator->setGeometry(0, 0, 1200, 800);
        m_window.show();
        // A plain page has to be there first, because open() lays the assistant over the
        // navigator's current page.
        m_navigator->push(new QWidget);
    }
    TirelAiMiniWidget *open()
    {
        auto *mini = new TirelAiMiniWidget(&m_miniClock);
        OverlayManager::instance().showOverlay(m_navigator->currentPage(), mini);
        return mini;
    }
    // Runs the clock until the greeting has been typed out.
    bool welcomed(TirelAiMiniWidget *mini)
    {
        return QTest::qWaitFor(
            [&] {
                m_miniClock.advance(25);
                return mini->displayedWelcomeText() == TirelAiMiniWidget::welcomeText;
            },
            10000);
    }
    static RowList miniSessions() { return FirebaseChatService::getAllSessions("org-mini"); }

    test::TestCloud m_cloud;
    test::ManualClock m_miniClock;
    QWidget m_window;
    // Built from the clock and the window, so it must stay below both. The window deletes it as
    // its child, before the clock is destroyed.
    Navigator *m_navigator = new Navigator(&m_miniClock, &m_window);
};

TEST_F(TirelMiniWindow, GreetsInANewSessionAndAnswersThroughTheService)
{
    test::FakeChatCompletion fake;
    ChatConsent::grant();
    fake.answer(test::FakeChatCompletion::reply("Namaste!"));
    TirelAiMiniWidget *mini = open();
    ASSERT_TRUE(welcomed(mini));

    auto *input = mini->findChild<QLineEdit *>("tirelMiniInput");
    input->setText("  hi  ");
    QTest::keyClick(input, Qt::Key_Return);
    m_miniClock.advance(500);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            m_miniClock.advance(30);
            // The default of true makes a message without the flag count as still typing, so the
            // loop ends only when the flag is present and false.
            return !mini->messages().last().value("isTyping", true).toBool();
        },
        10000));
    // The greeting isn't among the messages, so only the question and the answer count. It is
    // stored, however, as the first line of the session, which is why three lines are expected
    // there.
    ASSERT_EQ(mini->messages().size(), 2);
    EXPECT_EQ(mini->messages().first().value("text").toString(), "hi");
    EXPECT_EQ(mini->messages().last().value("text").toString(), "Namaste!");
    const QString session = miniSessions().first().value("session_id").toString();
    QStringList stored;
    for (const Row &line : FirebaseChatService::getSessionMessages(session, "org-mini"))
        stored << line.value("text").toString();
    EXPECT_EQ(stored, QStringList({TirelAiMiniWidget::welcomeText, "hi", "Namaste!"}));
}

TEST_F(TirelMiniWindow, BlankEnterDoesNothingAndBlankSendOpensTheChat)
{
    TirelAiMiniWidget *mini = open();
    auto *input = mini->findChild<QLineEdit *>("tirelMiniInput");
    input->setText("   ");
    QTest::keyClick(input, Qt::Key_Return);
    EXPECT_TRUE(mini->messages().isEmpty());
    EXPECT_EQ(OverlayManager::instance().current(), mini);
    // The same blank text gives two outcomes: Return leaves everything as it was, while the send
    // button closes the assistant and opens the full chat.
    mini->findChild<QPushButton *>("tirelMiniSend")->click();
    m_miniClock.advance(TirelAiMiniWidget::kOpenMs); // the opening runs backwards first
    EXPECT_EQ(OverlayManager::instance().current(), nullptr);
    EXPECT_NE(qobject_cast<TirelAiChatScreen *>(m_navigator->currentPage()), nullptr);
}

TEST_F(TirelMiniWindow, RisesWidensAndSwitchScreenSlidesInTheTopBarAndTheSidebar)
{
    TirelAiMiniWidget *mini = open();
    EXPECT_EQ(mini->geometry(), QRect(0, 0, 1200, 800)) << "over the whole page area";
    EXPECT_DOUBLE_EQ(mini->slideUpValue(), 1);
    m_miniClock.advance(TirelAiMiniWidget::kOpenMs);
    EXPECT_DOUBLE_EQ(mini->slideUpValue(), 0);
    EXPECT_DOUBLE_EQ(mini->expandValue(), 1);
    auto *capsule = mini->findChild<QWidget *>("tirelMiniCapsule");
    // 0.6 * 1200 = 720 wide, centred at (1200 - 720) / 2 = 240, with its top at 800 - 20 - 56 =
    // 724.
    EXPECT_EQ(capsule->geometry(), QRect(240, 724, 720, 56)) << "0.6 of the width, 20 above";
    EXPECT_TRUE(mini->mask().contains(capsule->geometry().center()));
    // The widget covers the whole page area, so its mask must leave out the empty parts or clicks
    // meant for the page would never arrive.
    EXPECT_FALSE(mini->mask().contains(QPoint(8, 400))) << "beside its parts the page is reached";

    // ASSERT_NE returns from the lambda only, not from the test, and needs it to return void. A
    // missing button is thus reported without a null click.
    const auto press = [&](const char *name) {
        auto *button = mini->findChild<QPushButton *>(name);
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    };
    press("tirelMiniSwitchScreen");
    m_miniClock.advance(1200 + TirelAiMiniWidget::kSidebarMs);
    EXPECT_TRUE(mini->isTopBarVisible());
    // A margin of 20 on both sides leaves 1200 - 40 = 1160 for the bar. The open sidebar also
    // pushes the capsule 148 to the right, from 240 to 388.
    EXPECT_EQ(mini->findChild<QWidget *>("tirelMiniTopBar")->geometry(), QRect(20, 20, 1160, 60));
    EXPECT_DOUBLE_EQ(mini->sidebarValue(), 1);
    EXPECT_FALSE(mini->isSidebarOpen()) << "Switch Screen opens the sidebar without the flag";
    EXPECT_EQ(capsule->x(), 240 + 148);
    EXPECT_TRUE(mini->mask().contains(QPoint(100, 400)));

    // The first press only sets the open flag, as the sidebar is already fully out at 1. That is
    // why a second press is needed to bring it back to 0.
    press("tirelMiniMenu");
    m_miniClock.advance(TirelAiMiniWidget::kSidebarMs);
    EXPECT_TRUE(mini->isSidebarOpen());
    EXPECT_DOUBLE_EQ(mini->sidebarValue(), 1);
    press("tirelMiniMenu");
    m_miniClock.advance(TirelAiMiniWidget::kSidebarMs);
    EXPECT_DOUBLE_EQ(mini->sidebarValue(), 0);

    press("tirelMiniCloseAll");
    m_miniClock.advance(1200 + 200);
    EXPECT_DOUBLE_EQ(mini->topBarValue(), 1);
    // Closing runs in stages: after the first 1400 ms the overlay is still current, and it goes
    // away only when another kOpenMs has passed.
    EXPECT_EQ(OverlayManager::instance().current(), mini) << "the opening runs backwards last";
    m_miniClock.advance(TirelAiMiniWidget::kOpenMs);
    EXPECT_EQ(OverlayManager::instance().current(), nullptr);
}

TEST_F(TirelMiniWindow, TheBurstStandsStillWhileItsWindowIsMinimisedAndGoesOnWhenItShowsAgain)
{
    TirelAiMiniWidget *mini = open();
    ASSERT_TRUE(welcomed(mini));
    // The backdrop is looked up from the window rather than from the assistant. The burst value is
    // copied before each advance so that movement shows as a difference.
    auto *backdrop = m_window.findChild<TirelMiniBackdrop *>();
    ASSERT_NE(backdrop, nullptr);
    const qreal seen = backdrop->look().burst;
    m_miniClock.advance(100);
    EXPECT_NE(backdrop->look().burst, seen) << "the dots fly out while the assistant is seen";

    m_window.showMinimized();
    // Minimising must cancel the timers rather than ignore their ticks. The 700 ms advanced next
    // therefore find nothing to run, and the burst keeps its value until the window returns.
    EXPECT_EQ(m_miniClock.pending(), 0) << "nothing left to wake the processor while unseen";
    const qreal covered = backdrop->look().burst;
    m_miniClock.advance(700);
    EXPECT_EQ(backdrop->look().burst, covered);

    m_window.showNormal();
    EXPECT_GT(m_miniClock.pending(), 0);
    m_miniClock.advance(100);
    EXPECT_NE(backdrop->look().burst, covered) << "the burst goes on once the window is back";
}

TEST_F(TirelMiniWindow, TheHeaderButtonShowsAndRemovesTheMiniAssistant)
{
    AssistantScreens::registerAll();
    // The registry is static and outlives the test, so the names are taken out again on leaving
    // the scope, even when an ASSERT returns early.
    const auto forget = qScopeGuard([] {
        for (const char *name :
            {"TirelAiChatScreen", "TirelAiMiniWidget", "TirelBalanceSheetWidget"})
            DestinationRegistry::unregisterDestination(name);
    });
    auto *header = new GlobalHeader(std::nullopt, false, [](bool) {});
    m_navigator->push(header);
    auto *button = header->findChild<QAbstractButton *>("headerAssistant");
    ASSERT_NE(button, nullptr);
    // Each click toggles: the first shows the assistant, the second removes it, the third shows it
    // again.
    button->click();
    EXPECT_NE(qobject_cast<TirelAiMiniWidget *>(OverlayManager::instance().current()), nullptr);
    button->click();
    EXPECT_EQ(OverlayManager::instance().current(), nullptr);
    button->click();
    EXPECT_NE(OverlayManager::instance().current(), nullptr);
    // The third click left an overlay up. The manager is a shared instance, so it is cleared here
    // before the window beneath the overlay is destroyed.
    OverlayManager::instance().removeOverlay();
}

} // namespace
} // namespace torvane

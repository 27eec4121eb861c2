/*
 * Runs the dashboard screen inside a real window and navigator, with a manual clock in place of
 * real time, so that timed behaviour can be checked to the millisecond. Tests advance that clock
 * for the greeting, the turning pages and the update checks, but wait in real time for answers
 * from the test cloud. The screen also works through state shared by the whole process: the
 * organization state, shortcut handlers, destination registry and application style. Tests that
 * change the registry or the look therefore put them back before they end.
 */
#include "ui/signin/zamko_dashboard_screen.h"

#include "app/screen_catalog.h"
#include "cloud/client/supabase_service.h"
#include "services/state/app_state.h"
#include "services/state/organization_state.h"
#include "services/trade/rental_calculator_service.h"
#include "support/manual_clock.h"
#include "support/release_publisher.h"
#include "support/test_cloud.h"
#include "ui/dashboard/owner_profile.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/shortcut_action_manager.h"
#include "ui/housekeeping/update_bottom_sheet.h"
#include "ui/navigation/destination_registry.h"
#include "ui/navigation/window_global_sidebar.h"
#include "ui/navigation/working_screen_frame.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace torvane {
namespace {

// Two owners are listed so that a match on the second can be told apart from the fallback to the
// first.
const Row kDashboardOrganization {{"organizationId", "ORG1"}, {"name", "Acme Traders"},
    {"owners",
        QVariantList {QVariantMap {{"ownerId", "OW1"}, {"owner_name", "Ravi"}},
            QVariantMap {{"ownerId", "OW2"}, {"owner_name", "Asha"}}}}};

// Members are built in this order and destroyed in reverse: the navigator needs the clock and the
// window at construction, and the window with its children goes while the clock still exists.
struct DashboardWindow
{
    // A fixed morning hour, which agrees with the "Good Morning" that the greeting test expects.
    test::ManualClock clock {QDateTime(QDate(2026, 4, 2), QTime(10, 0))};
    QWidget window;
    Navigator *navigator = new Navigator(&clock, &window);
    ZamkoDashboardScreen *screen = nullptr;
    QList<bool> toggles;

    // The default width lies above the 1024 breakpoint and so gives the widest layout; an empty
    // ownerId produces the invalid page.
    explicit DashboardWindow(int width = 1300, const QString &ownerId = "OW1")
    {
        window.resize(width, 800);
        navigator->setGeometry(0, 0, width, 800);
        window.show();
        // The screen starts with its sidebar flag set to collapsed, and each toggle it reports is
        // recorded in order in toggles.
        screen = new ZamkoDashboardScreen(
            kDashboardOrganization, true, [this](bool collapsed) { toggles.append(collapsed); }, 0,
            "ORG1", ownerId, false, &clock);
        navigator->push(screen);
        // Lets the show and layout events through before a test starts to move the clock.
        QCoreApplication::processEvents();
    }
    QStringList messages() const
    {
        // Collects the texts of the message labels that exist under the navigator at this moment;
        // nothing is remembered once a label is gone.
        QStringList out;
        for (QLabel *label : navigator->findChildren<QLabel *>("messageText"))
            out << label->text();
        return out;
    }
    QString greeting() const
    {
        // Hidden and visible but empty are different states of the greeting, so a hidden label is
        // reported as "<hidden>" and not as an empty string.
        auto *label = screen->findChild<QLabel *>("dashboardGreeting");
        return label->isVisible() ? label->text() : QStringLiteral("<hidden>");
    }
    QString tileText(int i) const
    {
        // The index counts tiles on the page now showing: tile 0 is "Account Ledger" on page 0 and
        // "Sales Management" on page 1.
        return screen->findChild<QPushButton *>(QString("quickAction%1").arg(i))->text();
    }
};

TEST(ZamkoDashboardScreen, OwnerHandOverTakesTheMatchElseTheFirstElseNone)
{
    struct Case
    {
        Row map;
        QString ownerId;
        // An empty optional means that no owner is handed over at all.
        std::optional<QString> handed;
    };
    // An unknown ID falls back to the first owner, OW1, but an empty ID hands over nobody even
    // though owners are listed. Without an owners list a valid-looking ID gives nothing either.
    const Case cases[] = {
        {kDashboardOrganization, "OW2", QString("OW2")},
        {kDashboardOrganization, "NOBODY", QString("OW1")},
        {kDashboardOrganization, "", std::nullopt},
        {Row {{"name", "No owners"}}, "OW1", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(qPrintable(c.ownerId));
        EXPECT_EQ(ZamkoDashboardScreen::ownerToHandOver(c.map, c.ownerId), c.handed);
    }

    // Opening the screen applies the same choice to the shared organization state, which takes
    // both the ID and the name from the matching owner.
    DashboardWindow w(1300, "OW2");
    EXPECT_EQ(AppState::organization()->ownerId().value_or(""), "OW2");
    EXPECT_EQ(AppState::organization()->ownerName().value_or(""), "Asha");
}

TEST(ZamkoDashboardScreen, GreetingIsTypedAfter300MsOneCharacterPer50MsAndHiddenAt10s)
{
    DashboardWindow w;
    // Kept because the greeting is hidden 10 s after opening, not 10 s after its last character.
    const QDateTime opened = w.clock.now();
    // The name the organization state held when the screen opened: none yet, so "Boss".
    const QString text = "Good Morning Boss! 🌅 Ready to manage your business today?";
    EXPECT_EQ(w.greeting(), "<hidden>");
    // At 300 ms the label appears with no text yet; the first character follows 50 ms later.
    w.clock.advance(300);
    EXPECT_EQ(w.greeting(), "");
    w.clock.advance(50);
    EXPECT_EQ(w.greeting(), "G");
    w.clock.advance(150);
    EXPECT_EQ(w.greeting(), "Good");
    // The text has 58 UTF-16 units, the emoji taking two, so this adds 2900 ms. Four characters
    // are already typed, which makes that more than enough, and the surplus time must not change
    // the finished text.
    w.clock.advance(text.size() * 50);
    EXPECT_EQ(w.greeting(), text);
    // By now 300 + 50 + 150 + 2900 = 3400 ms have passed, so this advances 6599 ms and stops at
    // 9999, one millisecond before the greeting goes.
    w.clock.advance(10000 - opened.msecsTo(w.clock.now()) - 1);
    EXPECT_EQ(w.greeting(), text);
    w.clock.advance(1);
    EXPECT_EQ(w.greeting(), "<hidden>");
}

TEST(ZamkoDashboardScreen, QuickActionsTurnEveryFiveSecondsAndInsightsEveryTenUnlessPaused)
{
    DashboardWindow w;
    EXPECT_TRUE(w.tileText(0).contains("Account Ledger"));
    ASSERT_NE(w.screen->findChild<QWidget *>("dashboardStockAlerts"), nullptr);
    w.clock.advance(5000);
    EXPECT_EQ(w.screen->quickActionPage(), 1);
    EXPECT_TRUE(w.tileText(0).contains("Sales Management"));
    w.clock.advance(5000);
    EXPECT_EQ(w.screen->quickActionPage(), 2);
    EXPECT_EQ(w.screen->insightPage(), 1);
    // The replaced card is deleted through a deferred event, and no event loop runs here to
    // deliver it. Without this call findChild would still find the stock alerts card.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_NE(w.screen->findChild<QWidget *>("dashboardSalesPerformance"), nullptr);
    EXPECT_EQ(w.screen->findChild<QWidget *>("dashboardStockAlerts"), nullptr);

    QTest::mouseClick(w.screen->findChild<QPushButton *>("insightsPauseButton"), Qt::LeftButton);
    // Twenty seconds are two insight turns, which the pause must suppress, and four quick action
    // turns, which it must not: from page 2 they come round to page 0.
    w.clock.advance(20000);
    EXPECT_EQ(w.screen->insightPage(), 1);
    EXPECT_EQ(w.screen->quickActionPage(), 0);
    QTest::mouseClick(w.screen->findChild<QPushButton *>("insightsPauseButton"), Qt::LeftButton);
    // Once resumed, a full ten seconds bring one turn, and from page 1 that wraps back to page 0.
    w.clock.advance(10000);
    EXPECT_EQ(w.screen->insightPage(), 0);
}

TEST(ZamkoDashboardScreen, WidthChoosesTheLayoutAndTheSidebarsWidth)
{
    struct Case
    {
        int width;
        bool body;
        int sidebar;
    };
    // The cases sit on both sides of each breakpoint: the body appears from 900 and the sidebar
    // grows from 240 to 290 at 1024. A sidebar of -1 means its width is not checked.
    const Case cases[] = {{899, false, -1}, {900, true, 240}, {1023, true, 240}, {1024, true, 290}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width);
        DashboardWindow w(c.width);
        // The screen's own width is set as well, so a case does not depend on how the navigator
        // sizes its page.
        w.screen->resize(c.width, 800);
        QCoreApplication::processEvents();
        EXPECT_EQ(w.screen->findChild<QWidget *>("dashboardBody")->isVisible(), c.body);
        if (c.sidebar > 0) {
            auto *sidebar = w.screen->findChild<WindowGlobalSidebar *>();
            EXPECT_EQ(sidebar->width(), c.sidebar);
        }
    }
}

TEST(ZamkoDashboardScreen, PlanModeShowsOnlyTheLogoUntilSwitchedBack)
{
    DashboardWindow w;
    auto *modes = w.screen->findChild<QStackedWidget *>("dashboardBody");
    EXPECT_EQ(modes->currentWidget()->objectName(), "dashboardScroll");
    // The mode lives in the shared organization state, and the open screen has to follow it. The
    // second toggle also leaves the state as it was found.
    AppState::organization()->toggleDashboardMode();
    EXPECT_EQ(modes->currentWidget()->objectName(), "planDashboardLogo");
    AppState::organization()->toggleDashboardMode();
    EXPECT_EQ(modes->currentWidget()->objectName(), "dashboardScroll");
}

TEST(ZamkoDashboardScreen, QuickActionsOpenTheirScreensByNameOrSayComingSoon)
{
    DashboardWindow w;
    DestinationArgs handed;
    QString opened;
    // The builder runs after the loop has ended, so name is captured by value, while handed and
    // opened are captured by reference to report what was built.
    for (const char *name : {"WindowGstReturnFiling", "BalanceSheet"})
        DestinationRegistry::registerDestination(name, [&, name](const DestinationArgs &args) {
            handed = args;
            opened = QString::fromLatin1(name);
            return new QWidget;
        });
    // Declared after handed and opened, so it runs before they are destroyed and no registered
    // builder is left holding references to them.
    const auto forget = qScopeGuard([] {
        DestinationRegistry::unregisterDestination("WindowGstReturnFiling");
        DestinationRegistry::unregisterDestination("BalanceSheet");
    });

    // The sidebar brought back from the header: the view is told, the GST screen still gets
    // the view's own flag.
    w.screen->findChild<WorkingScreenFrame *>()->setSidebarCollapsed(false);
    EXPECT_FALSE(w.screen->isSidebarCollapsed());
    EXPECT_EQ(w.toggles, QList<bool>({false}));
    QTest::mouseClick(w.screen->findChild<QPushButton *>("quickAction1"), Qt::LeftButton);
    EXPECT_EQ(opened, "WindowGstReturnFiling");
    EXPECT_TRUE(handed.isCollapsed); // the view's own flag
    ASSERT_TRUE(handed.onToggleSidebar);
    // Calling the handed callback must reach the dashboard's own one, which shows as a second
    // entry in toggles.
    handed.onToggleSidebar(true);
    EXPECT_EQ(w.toggles, QList<bool>({false, true}));
    EXPECT_EQ(handed.organization.value("name").toString(), "Acme Traders");
    w.navigator->pop();

    w.screen->handleQuickAction("balancesheet");
    EXPECT_EQ(opened, "BalanceSheet");
    // This destination gets false where the GST screen got true, although both were opened from
    // the same dashboard.
    EXPECT_FALSE(handed.isCollapsed);
    w.navigator->pop();

    for (const char *action : {"stock", "payment", "journal", "receipt", "reports"}) {
        SCOPED_TRACE(action);
        // An unchanged depth proves that no page was pushed; the message alone would not show
        // that.
        const int depth = w.navigator->depth();
        w.screen->handleQuickAction(action);
        EXPECT_EQ(w.navigator->depth(), depth);
        EXPECT_TRUE(w.messages().contains("Feature coming soon!"));
    }
}

TEST(ZamkoDashboardScreen, KeysWithNothingToDoSaySoPlainly)
{
    DashboardWindow w;
    struct Case
    {
        ShortcutIntent intent;
        const char *message;
    };
    const Case cases[] = {
        {ShortcutIntent::Save, "Nothing to save on the dashboard"},
        {ShortcutIntent::Edit, "The dashboard has nothing to edit"},
        {ShortcutIntent::Delete, "Nothing is selected, so nothing was deleted"},
        {ShortcutIntent::Search, "The dashboard has no search; use the sidebar's search"},
        {ShortcutIntent::Refresh, "Data refreshed (F5)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        // The key must find a handler as well as show its message, so a missing handler stops the
        // test here.
        ASSERT_TRUE(ShortcutActionManager::invoke(c.intent));
        EXPECT_TRUE(w.messages().contains(c.message)) << qPrintable(w.messages().join(" | "));
    }
    // Deleting the screen has to take its handlers out of the shared manager, or a later key would
    // reach a screen that no longer exists. As a QObject the screen also leaves its parent, so the
    // window does not delete it again.
    delete w.screen;
    EXPECT_FALSE(ShortcutActionManager::hasHandler(ShortcutIntent::Save));
}

TEST(ZamkoDashboardScreen, KeysOpenAccountsLedgersAndTheAssistantByName)
{
    DashboardWindow w;
    const char *names[]
        = {"WindowAccountManagement", "WindowLedgersAccountList", "TirelAiChatScreen"};
    for (const char *name : names)
        DestinationRegistry::registerDestination(name, [name](const DestinationArgs &args) {
            auto *page = new QWidget;
            page->setObjectName(QString::fromLatin1(name));
            // The organization's name is stored on the stub page so the test can check that the
            // arguments arrived along with the page name.
            page->setProperty("organizationName", args.organization.value("name"));
            return page;
        });
    // The registry outlives this test, so the stub builders are removed even when an assertion
    // returns early.
    const auto forget = qScopeGuard([&] {
        for (const char *name : names)
            DestinationRegistry::unregisterDestination(name);
    });
    struct Case
    {
        ShortcutIntent intent;
        const char *page;
    };
    // List and AccountList lead to the same page.
    const Case cases[] = {
        {ShortcutIntent::Add, "WindowAccountManagement"},
        {ShortcutIntent::List, "WindowLedgersAccountList"},
        {ShortcutIntent::AccountList, "WindowLedgersAccountList"},
        {ShortcutIntent::TirelAI, "TirelAiChatScreen"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.page);
        ASSERT_TRUE(ShortcutActionManager::invoke(c.intent));
        QWidget *page = w.navigator->currentPage();
        EXPECT_EQ(page->objectName(), c.page);
        EXPECT_EQ(page->property("organizationName").toString(), "Acme Traders");
        w.navigator->pop();
        // Gives the clock time to finish the page change and then delivers the deferred deletion,
        // so the popped page is gone before the next key opens another.
        w.clock.advance(1000);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST(ZamkoDashboardScreen, UpdateIsCheckedTwoSecondsAfterTheFirstFrameAndNotOnceClosed)
{
    {
        DashboardWindow w;
        // The check is due at 2000 ms, so nothing may have happened at 1999. After it, checks
        // repeat every kUpdateCheckMs.
        w.clock.advance(1999);
        EXPECT_EQ(w.screen->updateChecks(), 0);
        w.clock.advance(1);
        EXPECT_EQ(w.screen->updateChecks(), 1);
        w.clock.advance(ZamkoDashboardScreen::kUpdateCheckMs);
        EXPECT_EQ(w.screen->updateChecks(), 2);
    }
    DashboardWindow closed;
    delete closed.screen;
    closed.clock.advance(5000);
    // Nothing pending means that the closed screen cancelled its greeting, page and update timers
    // alike, not just the update check.
    EXPECT_EQ(closed.clock.pending(), 0);
}

TEST(ZamkoDashboardScreen, ANewerReleaseOpensTheUpdateSheetAndTheRunningOneDoesNot)
{
    test::TestCloud cloud;
    cloud.signUp("asha@example.in");
    test::ReleasePublisher publisher(cloud);
    publisher.release({{"version", "1.1.4"}, {"created_at", "2026-01-01T09:00:00"}});
    // The welcome sheet may be open too; the update sheet is looked for by its content.
    const auto updateSheet = [](const DashboardWindow &w) -> UpdateBottomSheet * {
        for (BottomSheet *sheet : w.navigator->openSheets())
            if (auto *content = sheet->findChild<UpdateBottomSheet *>())
                return content;
        return nullptr;
    };
    {
        DashboardWindow w;
        w.clock.advance(2000);
        // The cloud answers in real time, not on the manual clock, so the test waits for a sheet
        // that must not come.
        QTest::qWait(300);
        EXPECT_EQ(updateSheet(w), nullptr);
    }
    // This release is ahead of the first in both version and creation time, so it is the latest by
    // either measure.
    publisher.release({{"version", "1.2.0"}, {"update_message", "Spring"},
        {"created_at", "2026-02-01T09:00:00"}});
    DashboardWindow w;
    w.clock.advance(2000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return updateSheet(w) != nullptr; }));
    EXPECT_EQ(updateSheet(w)->findChild<QLabel *>("updateSoftwareName")->text(), "Zamko Duroriro");
    EXPECT_EQ(updateSheet(w)->findChild<QLabel *>("updateVersion")->text(), "Version 1.2.0");
}

// The colour a label's text is drawn in, once its style sheet has been applied.
QColor drawnTextColour(QWidget *root, const QString &text)
{
    for (QLabel *label : root->findChildren<QLabel *>()) {
        if (label->text() == text) {
            // Qt may put off applying a style sheet until a widget is shown; polishing now makes
            // the palette hold the styled colour.
            label->ensurePolished();
            return label->palette().color(QPalette::WindowText);
        }
    }
    // This failure does not stop the test; the caller carries on with an invalid colour.
    ADD_FAILURE() << "no label " << qPrintable(text);
    return {};
}

// Events are processed so that widgets already open receive the style change before their colours
// are read.
void setLook(bool dark)
{
    AppStyleSheet::apply(dark);
    QCoreApplication::processEvents();
}

TEST(ZamkoDashboardScreen, TextsOnThePageFollowASwitchBetweenLightAndDark)
{
    DashboardWindow w;
    const QString texts[] = {"Quick Actions", "Financial Analytics Dashboard",
        "Year-wise monthly performance • Real-time insights"};
    // One window lives through all three switches, and the return to dark shows that the texts
    // follow in both directions instead of keeping their first colour.
    for (const bool dark : {true, false, true}) {
        setLook(dark);
        for (const QString &text : texts) {
            SCOPED_TRACE(qPrintable(text + (dark ? " dark" : " light")));
            const int lightness = drawnTextColour(w.screen, text).lightness();
            if (dark) {
                EXPECT_GT(lightness, 150);
            } else {
                EXPECT_LT(lightness, 130);
            }
        }
    }
    // The style belongs to the whole application, so light is restored for the tests that follow.
    setLook(false);
}

TEST(ZamkoDashboardScreen, MissingIdsShowOnlyTheInvalidLine)
{
    DashboardWindow w(1300, "");
    auto *line = w.screen->findChild<QLabel *>("dashboardInvalid");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), "Invalid organization or owner ID");
    // The banner is not merely hidden: on the invalid page it is never built.
    EXPECT_EQ(w.screen->findChild<QWidget *>("dashboardBanner"), nullptr);
    // The greeting, the tiles and the cards it lacks are never animated.
    w.clock.advance(ZamkoDashboardScreen::kGreetingHideMs + ZamkoDashboardScreen::kInsightMs);
    QCoreApplication::processEvents();
    EXPECT_EQ(line->text(), "Invalid organization or owner ID");
}

TEST(ZamkoDashboardScreen, RentalBlockTakesRoomOnlyOnceTheAccountHoldsARental)
{
    test::TestCloud cloud;
    cloud.signUp("asha@example.in");
    {
        DashboardWindow w;
        auto *block = w.screen->findChild<QWidget *>("dashboardRentalBlock");
        // Gives the rental query real time to answer, so a block shown by mistake would be seen.
        QTest::qWait(200);
        EXPECT_FALSE(block->isVisible());
    }
    // The rental is already returned: it is enough to make the block appear, yet it must not count
    // as a reminder.
    db().from("rentals")
        .insert(Row {{"voucher_no", "R-1"}, {"rent_amount", 100}, {"status", "Returned"},
            {"rental_start_time",
                RentalCalculatorService::formatForDatabase(
                    QDateTime(QDate(2026, 3, 1), QTime(9, 0)))}})
        .execute();
    // A second window is opened because the rental was added after the first one had loaded.
    DashboardWindow w;
    auto *block = w.screen->findChild<QWidget *>("dashboardRentalBlock");
    EXPECT_TRUE(QTest::qWaitFor([&] { return block->isVisible(); }));
    // A returned rental is no reminder.
    EXPECT_NE(block->findChild<QLabel *>("rentalRemindersCardEmpty"), nullptr);
    EXPECT_TRUE(
        w.screen->findChild<QLabel *>("bannerMetricCompany")->text().endsWith("Acme Traders"));
}

TEST(ZamkoDashboardScreen, TheRegistryBuildsTheDashboardAndTheOwnerProfileByName)
{
    ScreenCatalog::registerAll();
    DestinationArgs args;
    args.organization = kDashboardOrganization;
    args.organizationId = "ORG1";
    args.ownerId = "OW1";
    args.ownerIndex = 1;
    // The registry returns a widget without a parent here, so the test owns it and frees it.
    std::unique_ptr<QWidget> dashboard(
        DestinationRegistry::build("ZamkoDashboardScreen", "", args));
    auto *screen = qobject_cast<ZamkoDashboardScreen *>(dashboard.get());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->organizationId(), "ORG1");
    EXPECT_EQ(screen->ownerPosition(), 1);
    EXPECT_FALSE(screen->animateHeader());
    std::unique_ptr<QWidget> profile(DestinationRegistry::build("OwnerProfile", "", args));
    EXPECT_NE(qobject_cast<OwnerProfile *>(profile.get()), nullptr);
}

} // namespace
} // namespace torvane

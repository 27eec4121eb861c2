/*
 * Tests the main window as a whole: closing, Escape, the idle picture, placement, theme colours,
 * layout and reminders. A close request does not close the window but opens a sheet, and the
 * window is destroyed once that sheet is confirmed. Most tests use test::RootWindow, whose window
 * pointer turns null when the window is gone. The others build a Torvane with their own clock,
 * theme and notification service, and delete it while those still exist.
 */
#include "ui/shell/torvane.h"

#include "core/theme_state.h"
#include "services/notifications/notification_service.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/navigator.h"
#include "ui/onboarding/create_organization_screen.h"
#include "ui/onboarding/organization_business_page.h"
#include "ui/shell/activity_detector.h"
#include "ui/shell/idle_screen_overlay.h"
#include "ui/shell/window_title_bar.h"
#include "ui/signin/sign_in_dialog.h"

#include "support/fake_notification_bus.h"
#include "support/manual_clock.h"
#include "support/root_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace torvane {
namespace {

using Root = test::RootWindow;

TEST(Torvane, TheCloseRequestShowsTheSheetAndCancelKeepsTheWindow)
{
    Root r;
    // close() returns false because the request is refused for now; the answer comes later,
    // through the sheet.
    EXPECT_FALSE(r.window->close());
    ASSERT_NE(r.sheet(), nullptr);
    r.settle();
    EXPECT_EQ(r.sheet()->findChild<QLabel *>("closeTitle")->text(), "Close Torvane Application?");
    EXPECT_EQ(r.sheet()->findChild<QLabel *>("closeMessage")->text(),
        "Are you sure you want to exit the application?");
    EXPECT_FALSE(r.window->close()) << "a second request shows no second sheet";
    EXPECT_EQ(r.window->navigator()->openSheets().size(), 1);

    // The point (20, 20) lies on the sheet but beside its panel. Such a click must not count as
    // cancelling.
    QTest::mouseClick(r.sheet(), Qt::LeftButton, {}, QPoint(20, 20)); // outside the panel
    ASSERT_NE(r.sheet(), nullptr) << "a click outside does nothing";
    r.click("closeCancel");
    EXPECT_EQ(r.sheet(), nullptr);
    ASSERT_FALSE(r.window.isNull());
    EXPECT_TRUE(r.window->isVisible());
}

TEST(Torvane, CloseAppDestroysTheWindowOnceOnEveryPath)
{
    // Each route has to end in the same sheet, and confirming it must destroy the window without
    // asking again.
    struct Case
    {
        const char *path;
        std::function<void(Root &)> ask;
    } cases[] = {
        {"close request", [](Root &r) { r.window->close(); }},
        {"title bar",
            [](Root &r) {
                QTest::mouseClick(r.window->titleBar()->findChild<QAbstractButton *>("closeButton"),
                    Qt::LeftButton);
            }},
        {"Alt+F4", [](Root &r) { QTest::keyClick(r.window.data(), Qt::Key_F4, Qt::AltModifier); }},
    };
    for (const Case &c : cases) {
        Root r;
        c.ask(r);
        ASSERT_NE(r.sheet(), nullptr) << c.path;
        r.settle();
        r.click("closeConfirm");
        EXPECT_TRUE(r.window.isNull()) << c.path;
        EXPECT_EQ(r.destroyed->count(), 1) << c.path;
    }
}

TEST(Torvane, WithNoPageYetTheAnswerIsFalseAndNothingShows)
{
    Root r(false);
    // An empty optional would mean the callback never ran, which is different from an answer of
    // false. It is checked without a wait, so the answer has to be given inside onWindowClose().
    std::optional<bool> answer;
    r.window->onWindowClose([&](bool yes) { answer = yes; });
    EXPECT_EQ(answer, false);
    EXPECT_EQ(r.sheet(), nullptr);
    EXPECT_FALSE(r.window.isNull());
}

TEST(Torvane, EscapePopsThePageOrTheSheetAndDoesNothingOnTheFirstPage)
{
    Root r;
    Navigator *nav = r.window->navigator();
    QTest::keyClick(r.window.data(), Qt::Key_Escape);
    EXPECT_EQ(nav->depth(), 1);
    nav->push(new QWidget);
    // With two pages and an open sheet, the first Escape closes the sheet and leaves the depth at
    // 2, and the second pops the page to depth 1. At depth 1 Escape does nothing, as checked at
    // the start.
    r.window->onWindowClose();
    QTest::keyClick(r.window.data(), Qt::Key_Escape);
    EXPECT_EQ(r.sheet(), nullptr);
    EXPECT_EQ(nav->depth(), 2);
    QTest::keyClick(r.window.data(), Qt::Key_Escape);
    EXPECT_EQ(nav->depth(), 1);
    EXPECT_FALSE(r.window.isNull());
}

TEST(Torvane, WindowKeysWorkAgainOnceTheIdleScreenIsDismissed)
{
    Root r;
    QApplication::setActiveWindow(r.window.data());
    Navigator *nav = r.window->navigator();
    nav->push(new QWidget);
    r.clock.advance(IdleScreenOverlay::kFadeMs);
    // Quiet time plus the full fade-in, so the picture is completely up before the key is typed.
    r.clock.advance(ActivityDetector::kIdleMs + IdleScreenOverlay::kFadeMs);
    ASSERT_TRUE(r.window->idleOverlay()->isIdleScreenVisible());
    // Keys go to the focused widget, as from a real keyboard, and to the window if nothing has the
    // focus. If the dismissed picture kept the focus, the Escape and Alt+F4 below would go to it.
    const auto typed = [&r](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QWidget *focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : r.window.data(), key, modifiers);
    };
    typed(Qt::Key_Space);
    r.clock.advance(IdleScreenOverlay::kFadeMs);
    ASSERT_FALSE(r.window->idleOverlay()->isIdleScreenVisible());
    typed(Qt::Key_Escape);
    EXPECT_EQ(nav->depth(), 1) << "Escape pops again";
    typed(Qt::Key_F4, Qt::AltModifier);
    EXPECT_NE(r.sheet(), nullptr) << "Alt+F4 asks to close again";
}

TEST(Torvane, OpensWithinTheUsableAreaOfItsScreen)
{
    test::ManualClock clock;
    ThemeState theme;
    // No connection was opened under this name, so the service gets a disconnected bus and the
    // test needs no running one.
    NotificationService notifications {QDBusConnection(QStringLiteral("no-bus")), &clock};
    auto *window = new Torvane(
        {.clock = &clock, .notifications = &notifications, .theme = &theme, .withHomePage = false});
    window->showMaximizedOnScreen();
    // The available area leaves out space reserved by panels and docks, so it can be smaller than
    // the screen.
    const QRect available = window->screen()->availableGeometry();
    EXPECT_TRUE(available.contains(window->geometry()))
        << available.width() << "x" << available.height() << " holds " << window->geometry().width()
        << "x" << window->geometry().height();
    EXPECT_GE(window->titleBar()->mapToGlobal(QPoint(0, 0)).y(), available.top());
    delete window;
}

// Mean lightness (0 to 255) of what a widget draws.
int lightness(QWidget *widget)
{
    const QImage image = widget->grab().toImage();
    qint64 sum = 0;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4)
            sum += image.pixelColor(x, y).lightness();
    // Every fourth pixel is read in both directions, so the sample count rounds up: 10 rows give
    // rows 0, 4 and 8, and (10 + 3) / 4 = 3. The widget needs a size above zero, or this divides
    // by 0.
    return int(sum / ((image.height() + 3) / 4 * ((image.width() + 3) / 4)));
}

TEST(Torvane, PagesAndSheetsFollowTheThemeNotOnlyTheTitleBar)
{
    Root r(false);
    auto *wizard = new CreateOrganizationScreen;
    r.window->navigator()->push(wizard);
    BottomSheet *sheet = BottomSheet::open(wizard, new SignInDialog(false, {}));
    r.settle();
    // The theme is toggled only if it differs from the wanted one, so the loop does not depend on
    // the mode it starts in.
    for (const bool dark : {false, true}) {
        if ((r.theme.mode() == ThemeMode::Dark) != dark)
            r.theme.toggleTheme();
        QApplication::processEvents();
        for (QWidget *surface : {static_cast<QWidget *>(wizard->businessPage()), sheet->panel()}) {
            const int light = lightness(surface);
            // The gap between 100 and 170 is deliberate ground for failure: a surface stuck at a
            // middle grey passes in neither theme.
            if (dark) {
                EXPECT_LT(light, 100) << surface->objectName().toStdString();
            } else {
                EXPECT_GT(light, 170) << surface->objectName().toStdString();
            }
        }
    }
}

TEST(Torvane, LaysOutTheTitleBarAboveThePageAreaWithTheProductLine)
{
    Root r;
    EXPECT_EQ(r.window->minimumSize(), QSize(800, 600));
    EXPECT_TRUE(r.window->windowFlags() & Qt::FramelessWindowHint);
    WindowTitleBar *bar = r.window->titleBar();
    // The bar takes the top 32 pixels across the window, and the page area starts right below, at
    // y = 32.
    EXPECT_EQ(bar->geometry(), QRect(0, 0, 1200, 32));
    EXPECT_EQ(bar->findChild<QLabel *>("titleBarText")->text(),
        "Torvane - Greatest Accounting Software |   1.1.4");
    EXPECT_EQ(r.window->navigator()->mapTo(r.window.data(), QPoint(0, 0)), QPoint(0, 32));
    EXPECT_EQ(r.window->navigator()->currentPage()->objectName(), "torvaneSplashScreen");
}

TEST(Torvane, ATwiceToggledThemeAddsNoSecondReminder)
{
    test::FakeNotificationBus bus;
    ASSERT_TRUE(bus.isRunning());
    test::ManualClock clock(QDateTime(QDate(2026, 3, 10), QTime(13, 0)));
    ThemeState theme;
    NotificationService notifications(bus.clientBus(), &clock);
    auto *window = new Torvane(
        {.clock = &clock, .notifications = &notifications, .theme = &theme, .withHomePage = false});
    window->show();
    clock.advance(0);
    QDeadlineTimer limit(10'000);
    // Bus replies arrive in real time and not on the manual clock, so the real event loop runs
    // here until the service is ready, for at most 10 s.
    while (!notifications.isReady() && !limit.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    // Toggling the theme twice and hiding and showing the window must not schedule the reminders
    // again.
    theme.toggleTheme();
    theme.toggleTheme();
    window->hide();
    window->show();
    // From 13:00, five hours and one millisecond lead just past 18:00, so both reminder times are
    // crossed in one step. Two calls are expected; a second set of timers would produce more.
    clock.advance(3'600'000LL * 5 + 1); // past 14:00 and 18:00
    ASSERT_TRUE(bus.waitForCalls(2));
    // Lets events still pending be handled before the exact count, so that a surplus call has a
    // chance to show.
    QCoreApplication::processEvents();
    ASSERT_EQ(bus.calls().size(), 2);
    EXPECT_EQ(bus.calls().at(1).summary, QStringLiteral("Evening Update! 🌆"));
    delete window;
}

} // namespace
} // namespace torvane

/*
 * Covers when the idle picture appears over the page area, how it fades and what sends it away
 * again. Time is a manual clock: thirty quiet seconds pass in one advance() call, and limits are
 * checked to the millisecond. The picture comes up after 30 s, fades in over 800 ms, stays until a
 * press or key, and fades out over another 800 ms. Quiet time is counted from the last input that
 * qualifies, which after a dismissal is the press itself and not the end of the fade.
 */
#include "ui/shell/activity_detector.h"
#include "ui/shell/idle_screen_overlay.h"

#include "support/logo_pixels.h"
#include "support/manual_clock.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace torvane {
namespace {

// A window with a bar outside the idle overlay and a field inside it.
struct Screen
{
    // Declared first and so destroyed last: the overlay holds a pointer to this clock and goes
    // with window before it.
    test::ManualClock clock;
    QWidget window;
    QLineEdit *bar = new QLineEdit;
    QLineEdit *field = new QLineEdit;
    IdleScreenOverlay *overlay;

    // The layouts make the bar and the overlay children of window, which deletes them, so the raw
    // pointers here own nothing. The stretch of 1 gives the overlay the height the bar leaves
    // over.
    Screen()
    {
        auto *area = new QWidget;
        auto *inner = new QVBoxLayout(area);
        inner->addWidget(field);
        overlay = new IdleScreenOverlay(area, &clock);
        auto *column = new QVBoxLayout(&window);
        column->addWidget(bar);
        column->addWidget(overlay, 1);
        window.resize(640, 480);
        window.show();
    }
    bool shown() const { return overlay->isIdleScreenVisible(); }
};

// The rvalue reference lets callers pass a temporary event. sendEvent() delivers it to the target
// before returning, whatever lies under the real pointer.
void send(QWidget *target, QEvent &&event)
{
    QApplication::sendEvent(target, &event);
}

// The button that changed is left as NoButton for all types. What separates a drag from a hover is
// the set of buttons held, which the caller passes.
QMouseEvent mouse(QEvent::Type type, Qt::MouseButtons buttons)
{
    return QMouseEvent(type, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, buttons, Qt::NoModifier);
}

TEST(IdleScreenOverlay, TheIdleScreenShowsTheLogoInItsMiddle)
{
    Screen s;
    s.clock.advance(30'000 + 800);
    ASSERT_TRUE(s.shown());
    const QImage image = s.overlay->grab().toImage();
    // The middle third has to hold the logo and the left quarter none of it, so a logo that is off
    // centre or spread across the width fails.
    const QRect middle(image.width() / 3, 0, image.width() / 3, image.height());
    EXPECT_GT(test::logoPixels(image, middle), 500);
    EXPECT_EQ(test::logoPixels(image, QRect(0, 0, image.width() / 4, image.height())), 0);
}

TEST(IdleScreenOverlay, ThirtyQuietSecondsShowItAndItFadesInOver800Milliseconds)
{
    Screen s;
    s.clock.advance(29'999);
    EXPECT_FALSE(s.shown());
    s.clock.advance(1);
    ASSERT_TRUE(s.shown());
    // The overlay counts as visible from the first moment of the fade, while its opacity is still
    // 0.
    EXPECT_DOUBLE_EQ(s.overlay->idleOpacity(), 0.0);
    s.clock.advance(400);
    // Halfway through, a linear fade would stand at exactly 0.5; being above that shows that the
    // curve rises faster at the start.
    EXPECT_GT(s.overlay->idleOpacity(), 0.5);
    EXPECT_LT(s.overlay->idleOpacity(), 1.0);
    s.clock.advance(400);
    EXPECT_DOUBLE_EQ(s.overlay->idleOpacity(), 1.0);
    s.clock.advance(600'000);
    EXPECT_TRUE(s.shown()) << "no timer runs while idle: it stays until activity";
}

TEST(IdleScreenOverlay, OnlyPressesDragsAndKeyPressesInThePageAreaCount)
{
    struct Case
    {
        const char *what;
        std::function<void(Screen &)> input;
        bool postpones;
    } cases[] = {
        {"press", [](Screen &s) { send(s.field, mouse(QEvent::MouseButtonPress, Qt::LeftButton)); },
            true},
        {"release",
            [](Screen &s) { send(s.field, mouse(QEvent::MouseButtonRelease, Qt::NoButton)); },
            true},
        {"drag", [](Screen &s) { send(s.field, mouse(QEvent::MouseMove, Qt::LeftButton)); }, true},
        {"key press", [](Screen &s) { QTest::keyClick(s.field, Qt::Key_A); }, true},
        {"hover", [](Screen &s) { send(s.field, mouse(QEvent::MouseMove, Qt::NoButton)); }, false},
        {"wheel",
            [](Screen &s) {
                send(s.field,
                    QWheelEvent(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120),
                        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false));
            },
            false},
        {"key repeat",
            [](Screen &s) {
                // The last argument marks the press as an auto-repeat, so a key that is held or
                // stuck does not keep the picture away.
                send(s.field, QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a", true));
            },
            false},
        {"key release",
            [](Screen &s) {
                send(s.field, QKeyEvent(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a"));
            },
            false},
        {"title bar press", [](Screen &s) { QTest::mouseClick(s.bar, Qt::LeftButton); }, false},
        {"title bar key", [](Screen &s) { QTest::keyClick(s.bar, Qt::Key_A); }, false},
    };
    for (const Case &c : cases) {
        Screen s;
        // The input comes at 20 s and the first check at 30 s. Input that counts moves the
        // deadline to 20 + 30 = 50 s, so nothing shows yet; other input leaves it at 30 s. The
        // last advance reaches 50 s, when the picture is up in both cases.
        s.clock.advance(20'000);
        c.input(s);
        s.clock.advance(10'000);
        EXPECT_EQ(s.shown(), !c.postpones) << c.what;
        s.clock.advance(20'000);
        EXPECT_TRUE(s.shown()) << c.what << ": 30 s after the last activity";
    }
}

TEST(IdleScreenOverlay, APressOnThePictureFadesItOutAndRestartsTheTimer)
{
    Screen s;
    s.clock.advance(30'000 + 800);
    ASSERT_TRUE(s.shown());
    QTest::mouseClick(s.overlay->idleScreen(), Qt::LeftButton);
    s.clock.advance(799);
    EXPECT_TRUE(s.shown()) << "still fading out";
    s.clock.advance(1);
    EXPECT_FALSE(s.shown());
    EXPECT_FALSE(s.overlay->idleScreen()->isVisible());
    // The timer restarted at the press, so the 800 ms of fading belong to the next 30 s. After
    // 29,199 ms more, one millisecond is still missing.
    s.clock.advance(30'000 - 800 - 1);
    EXPECT_FALSE(s.shown());
    s.clock.advance(1);
    EXPECT_TRUE(s.shown());
}

TEST(IdleScreenOverlay, TheFirstClickAfterItGoesReachesThePage)
{
    test::ManualClock clock;
    QWidget window;
    auto *area = new QWidget;
    auto *button = new QPushButton(QStringLiteral("Save"), area);
    button->setGeometry(20, 20, 120, 40);
    // No layout is used here, so positions are fixed by hand and the test knows which point lies
    // on the button and which does not.
    auto *overlay = new IdleScreenOverlay(area, &clock, &window);
    overlay->setGeometry(0, 0, 640, 480);
    window.resize(640, 480);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QSignalSpy clicked(button, &QPushButton::clicked);

    // Clicks reach the window as a user's do, landing on whatever is under the pointer.
    clock.advance(30'000 + 800);
    ASSERT_TRUE(overlay->isIdleScreenVisible());
    // The point (300, 300) is outside the button, so this click dismisses the picture without
    // adding to the count.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(300, 300));
    clock.advance(100); // the picture is fading out
    // At 100 of 800 ms the picture is still drawn over the button, yet it has to let the click
    // through.
    QTest::mouseClick(
        window.windowHandle(), Qt::LeftButton, {}, button->mapTo(&window, button->rect().center()));
    EXPECT_EQ(clicked.count(), 1);
}

TEST(IdleScreenOverlay, AKeyPressWhileShownHidesIt)
{
    Screen s;
    s.clock.advance(30'000);
    ASSERT_TRUE(s.shown());
    // The key arrives with the fade-in not yet begun, so dismissing has to work from an opacity of
    // 0 too.
    QTest::keyClick(s.overlay->idleScreen(), Qt::Key_Space);
    s.clock.advance(800);
    EXPECT_FALSE(s.shown());
}

TEST(IdleScreenOverlay, DismissingGivesTheKeyboardBackToWhereItWas)
{
    for (const bool inPage : {true, false}) {
        Screen s;
        // Qt reports a focus widget only for the active window, so the focus checks below depend
        // on this call.
        QApplication::setActiveWindow(&s.window);
        QLineEdit *before = inPage ? s.field : s.bar;
        before->setFocus();
        s.clock.advance(30'000 + 800);
        ASSERT_TRUE(s.overlay->idleScreen()->hasFocus());
        QTest::keyClick(s.overlay->idleScreen(), Qt::Key_Space);
        s.clock.advance(800);
        ASSERT_FALSE(s.shown());
        EXPECT_EQ(QApplication::focusWidget(), before) << inPage;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A);
        // An exact "a" also shows that the Space which dismissed the picture was not typed into
        // the field.
        EXPECT_EQ(before->text(), "a") << "the next key lands where the user was typing";
    }
}

} // namespace
} // namespace torvane

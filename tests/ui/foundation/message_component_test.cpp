/*
 * Drives timed messages and the single overlay through a hand-moved clock, so lifetimes are
 * checked to the millisecond without waiting. Each test builds its own window with a navigator and
 * one page, raises messages from that page, moves the clock and then looks for visible messages
 * under the navigator. The overlay is held by a process-wide manager instead, so its test ends by
 * emptying it.
 */
#include "ui/foundation/message_component.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/overlay_manager.h"

#include "support/manual_clock.h"

#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace torvane {
namespace {

struct Window
{
    // Declared first so that it is destroyed last: the navigator keeps company with this clock's
    // address and dies as a child of the window.
    test::ManualClock clock;
    QWidget window;
    Navigator *navigator = new Navigator(&clock, &window);
    QWidget *page = new QWidget;

    explicit Window(int width)
    {
        window.resize(width, 700);
        navigator->setGeometry(0, 0, width, 700);
        navigator->push(page);
        window.show();
    }
    QList<QWidget *> messages() const
    {
        QList<QWidget *> out;
        // Only visible messages count, so one that is hidden but not yet deleted is already gone
        // for these tests.
        for (QWidget *w : navigator->findChildren<QWidget *>("messageComponent"))
            if (w->isVisible())
                out << w;
        return out;
    }
};

TEST(MessageComponent, SpansTheMiddleHalfOfAWideWindowAndAllButSixteenOfANarrowOne)
{
    // At 1200 a quarter is left free on each side, 300 to 900. 600 is the last width with the
    // 16-pixel margins, and 601 is the first with quarters: 601 / 4 gives 150, and 601 - 150 gives
    // 451.
    struct Case
    {
        int width;
        int left;
        int right;
    } cases[] = {{1200, 300, 900}, {500, 16, 484}, {600, 16, 584}, {601, 150, 451}};
    for (const Case &c : cases) {
        Window w(c.width);
        QWidget *message = MessageComponent::success(w.page, "Saved");
        w.clock.advance(300);
        SCOPED_TRACE(c.width);
        EXPECT_EQ(message->geometry().left(), c.left);
        // QRect::right() and bottom() name the last pixel inside the rectangle, so one is added to
        // get the edge itself.
        EXPECT_EQ(message->geometry().right() + 1, c.right);
        EXPECT_EQ(message->geometry().bottom() + 1, 700 - 16);
    }
}

TEST(MessageComponent, EachTypeStaysForItsDurationThenGoes)
{
    struct Case
    {
        MessageType type;
        int defaultMs;
        QColor color;
    } cases[] = {
        {MessageType::Success, 2000, QColor(0x4C, 0xAF, 0x50)},
        {MessageType::Error, 3000, QColor(0xF4, 0x43, 0x36)},
        {MessageType::Warning, 2000, QColor(0xFF, 0x98, 0x00)},
        {MessageType::Info, 2000, QColor(0x00, 0x88, 0xCC)},
    };
    for (const Case &c : cases) {
        Window w(1200);
        QPointer<QWidget> message;
        switch (c.type) {
        case MessageType::Success:
            message = MessageComponent::success(w.page, "m");
            break;
        case MessageType::Error:
            message = MessageComponent::error(w.page, "m");
            break;
        case MessageType::Warning:
            message = MessageComponent::warning(w.page, "m");
            break;
        case MessageType::Info:
            message = MessageComponent::info(w.page, "m");
            break;
        }
        EXPECT_EQ(MessageComponent::color(c.type), c.color);
        // One millisecond short of the duration the message must still be there; the next
        // millisecond must remove it.
        w.clock.advance(c.defaultMs - 1);
        EXPECT_EQ(w.messages().size(), 1) << int(c.type);
        w.clock.advance(1);
        EXPECT_TRUE(w.messages().isEmpty()) << int(c.type);
    }
}

TEST(MessageComponent, ThreeErrorsStayTogetherAndLeaveOneAfterAnother)
{
    Window w(1200);
    MessageComponent::error(w.page, "one");
    w.clock.advance(300);
    MessageComponent::error(w.page, "two");
    w.clock.advance(300);
    // Raised at 600 ms with its own 5000 ms in place of the default 3000, so it is due to go at
    // 5600.
    QWidget *third = MessageComponent::error(w.page, "three", 5000);
    EXPECT_EQ(w.messages().size(), 3);
    EXPECT_EQ(third->findChild<QLabel *>("messageText")->text(), "three");
    w.clock.advance(2400); // 3.0 s after the first
    EXPECT_EQ(w.messages().size(), 2);
    w.clock.advance(300);
    EXPECT_EQ(w.messages().size(), 1);
    // The second error left at 3300, so 2299 more reaches 5599, the last millisecond of the third.
    w.clock.advance(2299);
    EXPECT_EQ(w.messages().size(), 1);
    w.clock.advance(1);
    EXPECT_TRUE(w.messages().isEmpty());
}

TEST(MessageComponent, ClosingEarlyRemovesAtOnceAndTheTimerDoesNothingLater)
{
    Window w(1200);
    QPointer<QWidget> message = MessageComponent::success(w.page, "Saved");
    w.clock.advance(1000);
    QTest::mouseClick(message->findChild<QToolButton *>("messageClose"), Qt::LeftButton);
    EXPECT_TRUE(w.messages().isEmpty());
    // This carries the clock to 3000 ms, past the 2000 at which the closed message would have run
    // out.
    w.clock.advance(2000);
    EXPECT_TRUE(w.messages().isEmpty());
}

TEST(OverlayManager, ShowingTwiceLeavesExactlyOneOverlay)
{
    Window w(1200);
    QPointer<QWidget> first = new QLabel("assistant 1");
    OverlayManager::instance().showOverlay(w.page, first);
    OverlayManager::instance().showOverlay(w.page, new QLabel("assistant 2"));
    // No event loop runs in the test, so deletions put off with deleteLater() happen only when
    // flushed by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(static_cast<QLabel *>(OverlayManager::instance().current())->text(), "assistant 2");
    OverlayManager::instance().removeOverlay();
    // The second call finds no overlay and must do no harm.
    OverlayManager::instance().removeOverlay();
    EXPECT_EQ(OverlayManager::instance().current(), nullptr);
}

} // namespace
} // namespace torvane

/*
 * Checks the frame that surrounds a working screen: its header, its sidebar or drawer, and the
 * veil shown while it reloads. DayBookWindow pushes a frame around a plain label and lets it
 * settle, after which the tests compare visibility and geometry. Because the body is a simple
 * label, its position within the frame shows how much room the sidebar takes.
 */
#include "ui/navigation/working_screen_frame.h"

#include "support/sheet_window.h"
#include "ui/foundation/navigator.h"
#include "ui/navigation/global_header.h"
#include "ui/navigation/window_global_sidebar.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace torvane {
namespace {

const Row kOrganization {{"organizationId", "ORG1"}, {"organizationName", "Asha Stores"}};

// A screen that is not a master: one body under the shared frame, in a window of `width`.
struct DayBookWindow
{
    test::SheetWindow w;
    // Must stay declared above the frame: members are initialised in this order, and the frame's
    // constructor is handed this pointer.
    QLabel *body = new QLabel("Day Book body");
    WorkingScreenFrame *frame;

    explicit DayBookWindow(int width,
        WorkingScreenFrame::Layout layout
        = {.headerTitle = "Dud - Day Book", .shortTitle = "Day Book"})
        : frame(new WorkingScreenFrame(kOrganization, layout, body))
    {
        w.window.resize(width, 800);
        w.navigator->setGeometry(0, 0, width, 800);
        w.navigator->push(frame);
        // Time on a manual clock passes only when it is advanced, so it is moved on and pending
        // events are handled before a test reads any geometry.
        w.clock.advance(400);
        QApplication::processEvents();
    }
    QWidget *appBar() const { return frame->findChild<QWidget *>("screenAppBar"); }
};

TEST(WorkingScreenFrame, WideWindowsShowTheSidebarAndNarrowOnesAnAppBarWithADrawer)
{
    const struct
    {
        int width;
        bool sidebarBeside;
    } cases[] = {{1366, true}, {900, true}, {800, false}};
    // 900 is still wide and 800 is narrow. In the wide layout the body starts at x 290 or further
    // right, beside the sidebar; the drawer steps below apply only to the narrow one.
    for (const auto &c : cases) {
        DayBookWindow s(c.width);
        auto *sidebar = s.frame->sidebar();
        EXPECT_EQ(sidebar->isVisible(), c.sidebarBeside) << c.width;
        EXPECT_EQ(s.appBar()->isVisible(), !c.sidebarBeside) << c.width;
        EXPECT_TRUE(s.body->isVisible()) << c.width;
        EXPECT_EQ(s.frame->isNarrow(), !c.sidebarBeside) << c.width;
        if (c.sidebarBeside) {
            EXPECT_GE(s.body->mapTo(s.frame, QPoint(0, 0)).x(), 290) << c.width;
            continue;
        }
        EXPECT_EQ(s.frame->findChild<QLabel *>("screenAppBarTitle")->text(), "Day Book");
        // Remembered before the drawer opens. The same position afterwards proves that the sidebar
        // covers the body without pushing it aside.
        const QPoint bodyAt = s.body->mapTo(s.frame, QPoint(0, 0));
        EXPECT_LT(bodyAt.x(), 290); // the page has the width the sidebar no longer takes
        QTest::mouseClick(s.frame->findChild<QToolButton *>("screenDrawerButton"), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_TRUE(sidebar->isVisible());
        EXPECT_EQ(sidebar->geometry().left(), 0);
        EXPECT_EQ(s.body->mapTo(s.frame, QPoint(0, 0)), bodyAt); // laid over, not squeezed
        s.frame->grab().save("/tmp/working_screen_frame_800_drawer.png");
        // The click lands 20 pixels from the right edge, x 780 in an 800 wide frame, because the
        // open drawer covers the left side of the scrim and would receive a click there.
        QTest::mouseClick(s.frame->findChild<QPushButton *>("screenDrawerScrim"), Qt::LeftButton,
            {}, QPoint(s.frame->width() - 20, 400));
        EXPECT_FALSE(sidebar->isVisible());
    }
}

TEST(WorkingScreenFrame, APageBuiltForTheRootNavigatorOpensInItsLayoutWithTheHeaderItWasBuiltWith)
{
    for (const int width : {1366, 800}) {
        test::SheetWindow w;
        w.window.resize(width, 800);
        w.navigator->setGeometry(0, 0, width, 800);
        // The root is set before the frame is built, so the frame can choose its layout from that
        // navigator's width before it has a parent of its own.
        Navigator::setRoot(w.navigator);
        QApplication::processEvents();
        WorkingScreenFrame::Layout layout {.headerTitle = "Dud - Day Book",
            .shortTitle = "Day Book",
            .narrowHeaderTitle = QString()};
        auto *frame = new WorkingScreenFrame(kOrganization, layout, new QLabel("Day Book body"));
        // Kept from before the push. If the frame were laid out again on being shown, the header
        // would be a different object and the comparison below would fail.
        GlobalHeader *built = frame->header();
        w.navigator->push(frame);
        QApplication::processEvents();
        EXPECT_EQ(frame->isNarrow(), width < WorkingScreenFrame::kWideFrom) << width;
        EXPECT_EQ(frame->sidebar()->isVisible(), width >= WorkingScreenFrame::kWideFrom) << width;
        EXPECT_EQ(frame->header(), built) << width << ": laid out once, for the window's width";
        // The navigator dies with its window at the end of each pass, so the root is cleared while
        // it is still alive and never points at a destroyed one.
        Navigator::setRoot(nullptr);
    }
}

TEST(WorkingScreenFrame, ACollapsibleSidebarFoldsAwayAndTheBodyStays)
{
    const struct
    {
        bool collapsible;
        bool sidebarAfterToggle;
    } cases[] = {{true, false}, {false, true}};
    // The toggle always flips the collapsed state and the tooltip, but the sidebar disappears only
    // if the layout is collapsible. In the second case isSidebarCollapsed is true while the
    // sidebar is still visible.
    for (const auto &c : cases) {
        DayBookWindow s(
            1300, {.headerTitle = "Dud - Day Book", .collapsibleSidebar = c.collapsible});
        QTest::mouseClick(
            s.frame->header()->findChild<QWidget *>("headerSidebarToggle"), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_TRUE(s.frame->isSidebarCollapsed());
        EXPECT_EQ(s.frame->sidebar()->isVisible(), c.sidebarAfterToggle) << c.collapsible;
        EXPECT_EQ(s.frame->header()->findChild<QWidget *>("headerSidebarToggle")->toolTip(),
            "Expand Sidebar");
        EXPECT_EQ(s.frame->body(), s.body);
        EXPECT_TRUE(s.body->isVisible());
    }
}

// The veil lies over the whole frame, above the screen, only while a list reloads, and follows
// the frame's size; a frame never refreshed has none.
TEST(WorkingScreenFrame, TheRefreshingVeilCoversTheFrameOnlyWhileItReloads)
{
    DayBookWindow s(1300);
    // Looked up afresh on each call, because the veil does not exist until the first refresh
    // starts; switching refreshing off before that must not create one.
    const auto veil = [&] { return s.frame->findChild<QWidget *>("refreshingOverlay"); };
    s.frame->setRefreshing(false);
    EXPECT_FALSE(s.frame->isRefreshing());
    EXPECT_EQ(veil(), nullptr);
    struct Step
    {
        bool refreshing;
        QSize frameSize;
    };
    // The second step repeats true at a smaller size, so the veil must shrink with the frame and
    // not be created twice. The third hides it but keeps the widget, and the fourth shows it again
    // and resizes it.
    const Step steps[]
        = {{true, {1300, 800}}, {true, {1100, 700}}, {false, {1100, 700}}, {true, {1200, 760}}};
    for (const Step &step : steps) {
        s.frame->setRefreshing(step.refreshing);
        s.w.window.resize(step.frameSize);
        s.w.navigator->setGeometry(QRect(QPoint(0, 0), step.frameSize));
        QApplication::processEvents();
        ASSERT_EQ(s.frame->size(), step.frameSize);
        ASSERT_NE(veil(), nullptr);
        EXPECT_EQ(s.frame->isRefreshing(), step.refreshing);
        EXPECT_EQ(veil()->isVisible(), step.refreshing);
        EXPECT_EQ(veil()->geometry(), s.frame->rect());
        EXPECT_EQ(s.frame->findChildren<QWidget *>("refreshingOverlay").size(), 1);
        if (!step.refreshing)
            continue;
        // childAt returns the topmost visible child at a point, so getting the veil at the body's
        // corner shows that it lies over the screen and that clicks there do not reach the body.
        EXPECT_EQ(s.frame->childAt(s.body->mapTo(s.frame, QPoint(4, 4))), veil())
            << "it lies above the screen";
        auto *text = veil()->findChild<QLabel *>();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text(), "Refreshing");
        EXPECT_TRUE(text->isVisible());
    }
}

} // namespace
} // namespace torvane

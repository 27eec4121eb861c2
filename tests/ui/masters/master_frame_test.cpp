/*
 * Checks the general master frame: the width at which its sidebar gives way to an app bar, the
 * switch between its form and list tabs, and the header button that collapses the sidebar. The
 * frame is built as a child of a local window, which deletes it, and the sidebar's visibility can
 * be read only after that window is shown. The layout passed to the constructor supplies the
 * titles and decides whether collapsing hides the sidebar.
 */
#include "ui/masters/master_frame.h"

#include "support/test_cloud.h"
#include "ui/navigation/window_global_sidebar.h"

#include <QApplication>
#include <QLabel>
#include <QTabBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace torvane {
namespace {

TEST(MasterFrame, NarrowWindowsTradeTheSidebarForAnAppBar)
{
    test::TestCloud cloud;
    auto *form = new QWidget;
    auto *list = new QWidget;
    QWidget window;
    window.resize(1400, 800);
    auto &frame = *new MasterFrame({{"organizationName", "Asha Stores"}},
        {.headerTitle = "Dud - Units Management", .shortTitle = "Units Management"},
        {"Add New", {}, form}, {"All Units", {}, list}, &window);
    window.show();
    struct Case
    {
        int width;
        bool sidebar;
    } cases[] = {{1200, true}, {900, true}, {899, false}};
    for (const Case &c : cases) {
        frame.setGeometry(0, 0, c.width, 700); // a child resizes at once
        EXPECT_EQ(frame.findChild<WindowGlobalSidebar *>()->isVisible(), c.sidebar) << c.width;
        EXPECT_EQ(frame.findChild<QWidget *>("screenAppBar")->isVisible(), !c.sidebar) << c.width;
    }
    EXPECT_EQ(frame.findChild<QLabel *>("screenAppBarTitle")->text(), "Units Management");
    // Depends on the loop having ended at 899, where the sidebar is folded away.
    frame.findChild<QToolButton *>("screenDrawerButton")->click();
    EXPECT_TRUE(frame.findChild<WindowGlobalSidebar *>()->isVisible());

    EXPECT_EQ(frame.tabBar()->tabText(1), "All Units");
    frame.setCurrentIndex(1);
    EXPECT_TRUE(list->isVisible());
    EXPECT_FALSE(form->isVisible());
}

TEST(MasterFrame, OnlyACollapsibleSidebarFoldsAwayWhenTheHeaderSaysSo)
{
    test::TestCloud cloud;
    const struct
    {
        bool collapsible;
        // Expected visibility after the first click: the sidebar disappears only when the layout
        // lets it collapse.
        bool sidebarAfterToggle;
    } cases[] = {{true, false}, {false, true}};
    for (const auto &c : cases) {
        QWidget window;
        window.resize(1200, 800);
        MasterFrame::Layout layout {.headerTitle = "Dud - Bill Sundry Management",
            .shortTitle = "Bill Sundry Management",
            .collapsibleSidebar = c.collapsible};
        auto &frame = *new MasterFrame({{"organizationName", "Asha Stores"}}, layout,
            {"Add New", {}, new QWidget}, {"All", {}, new QWidget}, &window);
        // 1200 is above the width limit, so the toggle alone can hide the sidebar.
        frame.setGeometry(0, 0, 1200, 800);
        window.show();
        auto *sidebar = frame.findChild<WindowGlobalSidebar *>();
        ASSERT_TRUE(sidebar->isVisible());
        frame.findChild<QToolButton *>("headerSidebarToggle")->click();
        QApplication::processEvents();
        // The collapsed flag flips in both cases, even where the sidebar stays in view. The flag
        // alone therefore does not tell whether the sidebar is shown.
        EXPECT_TRUE(frame.isSidebarCollapsed());
        EXPECT_EQ(sidebar->isVisible(), c.sidebarAfterToggle) << c.collapsible;
        // The second click has to undo the first, clearing the flag and leaving the sidebar
        // visible in both cases.
        frame.findChild<QToolButton *>("headerSidebarToggle")->click();
        QApplication::processEvents();
        EXPECT_FALSE(frame.isSidebarCollapsed());
        EXPECT_TRUE(sidebar->isVisible()) << c.collapsible;
    }
}

} // namespace
} // namespace torvane

/*
 * Checks how the inventory master frame swaps its sidebar for an app bar as it narrows, and how
 * its tabs switch between the form and the list page.
 */
#include "ui/masters/inventory_master_frame.h"

#include "support/test_cloud.h"
#include "ui/navigation/window_global_sidebar.h"

#include <QLabel>
#include <QTabBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace torvane {
namespace {

TEST(InventoryMasterFrame, NarrowWindowsTradeTheSidebarForAnAppBar)
{
    test::TestCloud cloud;
    auto *form = new QWidget;
    auto *list = new QWidget;
    QWidget window;
    window.resize(1400, 800);
    // The frame is a child of the window, which deletes it, so a plain reference is enough.
    auto &frame
        = *new InventoryMasterFrame({{"organizationName", "Asha Stores"}}, "Dud - Units Management",
            "Units Management", {"Add New", {}, form}, {"All Units", {}, list}, &window);
    window.show();
    struct Case
    {
        int width;
        // The app bar is expected to be the opposite of this. The widths pin the limit: 900 still
        // keeps the sidebar, 899 does not.
        bool sidebar;
    } cases[] = {{1200, true}, {900, true}, {899, false}};
    for (const Case &c : cases) {
        frame.setGeometry(0, 0, c.width, 700); // a child resizes at once
        EXPECT_EQ(frame.findChild<WindowGlobalSidebar *>()->isVisible(), c.sidebar) << c.width;
        EXPECT_EQ(frame.findChild<QWidget *>("masterAppBar")->isVisible(), !c.sidebar) << c.width;
    }
    EXPECT_EQ(frame.findChild<QLabel *>("masterAppBarTitle")->text(), "Units Management");
    // The loop ends at 899, so the sidebar is hidden here and the button has to bring it back.
    frame.findChild<QToolButton *>("masterDrawerButton")->click();
    EXPECT_TRUE(frame.findChild<WindowGlobalSidebar *>()->isVisible());

    EXPECT_EQ(frame.tabBar()->tabText(1), "All Units");
    frame.setCurrentIndex(1);
    EXPECT_TRUE(list->isVisible());
    EXPECT_FALSE(form->isVisible());
}

} // namespace
} // namespace torvane

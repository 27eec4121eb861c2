/*
 * Drives the list of services through real clicks inside a test window and checks where each one
 * leads: a bottom sheet for the services not yet available, a bill screen for electricity. The
 * fixture pushes the screen on the window's navigator and moves a hand-driven clock on after each
 * change of page or sheet. The last test builds screens by name through DestinationRegistry
 * instead, to check that their arguments reach them.
 */
#include "ui/workforce/service_options_screen.h"

#include "app/screen_catalog.h"
#include "support/sheet_window.h"
#include "support/test_cloud.h"
#include "ui/navigation/destination_registry.h"
#include "ui/workforce/window_electricity_bill_screen.h"
#include "ui/workforce/window_employee_management.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace torvane {
namespace {

class ServiceOptionsTest : public ::testing::Test
{
protected:
    ServiceOptionsScreen *open(bool collapsed = false, std::function<void(bool)> toggle = {})
    {
        auto *screen = new ServiceOptionsScreen(kServiceOrganization, collapsed, std::move(toggle));
        window.navigator->push(screen);
        window.clock.advance(400);
        return screen;
    }
    // The button is found by its object name, "service:" plus the title, so the title must match
    // exactly, as in "service:Gas Bill".
    void press(ServiceOptionsScreen *screen, const QString &title)
    {
        QTest::mouseClick(screen->findChild<QPushButton *>("service:" + title), Qt::LeftButton);
    }

    static inline const Row kServiceOrganization {
        {"dataPath", "/data/asha"}, {"organizationName", "Asha Traders"}};
    // Members are destroyed in reverse order, so window goes before cloud.
    test::TestCloud cloud;
    test::SheetWindow window;
};

TEST_F(ServiceOptionsTest, EachUnavailableServiceSaysItIsComingSoon)
{
    ServiceOptionsScreen *screen = open();
    // Six is the five services looped over below plus Electricity Bill, which the next test
    // covers.
    EXPECT_EQ(ServiceOptionsScreen::services().size(), 6);
    for (const char *service :
        {"Water Bill", "Gas Bill", "Internet Bill", "Mobile Bill", "DTH/Cable"}) {
        press(screen, service);
        // This has to be an assertion that stops the test, because last() on an empty list is
        // invalid.
        ASSERT_EQ(window.openSheets(), 1) << service;
        BottomSheet *sheet = window.navigator->openSheets().last();
        EXPECT_EQ(sheet->findChild<QLabel *>("comingSoonMessage")->text(),
            QString("%1 feature is under development and will be available in the next update.")
                .arg(service));
        sheet->findChild<QPushButton *>("comingSoonOk")->click();
        // The sheet has to be gone before the next round, which again expects exactly one open
        // sheet.
        window.clock.advance(400);
        EXPECT_EQ(window.openSheets(), 0) << service;
    }
}

TEST_F(ServiceOptionsTest, ElectricityBillOpensTheBillScreenAndBackLeavesTheListAsItWas)
{
    ServiceOptionsScreen *screen = open();
    press(screen, "Electricity Bill");
    EXPECT_NE(
        qobject_cast<WindowElectricityBillScreen *>(window.navigator->currentPage()), nullptr);
    window.navigator->pop();
    window.clock.advance(400);
    // Comparing pointers shows that going back returns to the same screen object, not a rebuilt
    // one.
    EXPECT_EQ(window.navigator->currentPage(), screen);
}

TEST_F(ServiceOptionsTest, TheRegisteredScreensTakeTheirArgumentsAndTheHeaderPassesTheNegatedFlag)
{
    // Registration comes first, since both build() calls below look their screen up by name.
    ScreenCatalog::registerAll();
    QList<bool> toggles;
    DestinationArgs args {.organization = kServiceOrganization,
        .isCollapsed = true,
        .onToggleSidebar = [&](bool collapsed) { toggles << collapsed; }};
    auto *screen = qobject_cast<ServiceOptionsScreen *>(
        DestinationRegistry::build("ServiceOptionsScreen", "Services", args));
    ASSERT_NE(screen, nullptr);
    window.navigator->push(screen);
    window.clock.advance(400);
    for (int i = 0; i < 2; ++i)
        screen->findChild<QToolButton *>("headerSidebarToggle")->click();
    // Both clicks report false, the negation of the isCollapsed value of true passed in. The
    // screen does not flip a copy of its own, otherwise the second click would report true.
    EXPECT_EQ(toggles, QList<bool>({false, false}));

    // This widget is never pushed on the navigator, so the test holds it and deletes it itself.
    std::unique_ptr<QWidget> employees(
        DestinationRegistry::build("WindowEmployeeManagement", "Employee Management", args));
    EXPECT_NE(qobject_cast<WindowEmployeeManagement *>(employees.get()), nullptr);
}

} // namespace
} // namespace torvane

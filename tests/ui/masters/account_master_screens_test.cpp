/*
 * Checks that the account, group and bill sundry masters can be reached by name and from a picker,
 * and that they take the right layout in a narrow window. Screens are built through a registry, so
 * registerAll() has to run before a name is looked up. The layout test pushes each screen in turn
 * on one navigator and steps its clock so that one has settled before the next begins.
 */
#include "ui/masters/account_master_screens.h"

#include "app/screen_catalog.h"
#include "support/sheet_window.h"
#include "support/test_cloud.h"
#include "ui/masters/window_account_management.h"
#include "ui/masters/window_billsundry_management.h"
#include "ui/masters/window_group_account_management.h"
#include "ui/navigation/destination_registry.h"
#include "ui/navigation/window_global_sidebar.h"
#include "ui/pickers/account_selection_bottom_sheet.h"

#include <QLabel>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace torvane {
namespace {

TEST(AccountMasterScreens, OpenUnderTheSidebarsNames)
{
    ScreenCatalog::registerAll();
    DestinationArgs args;
    args.organization = Row {{"organizationName", "Asha Textiles"}};
    const struct
    {
        const char *name;
        // qobject_cast needs its type at compile time, so each row brings its own test. A null
        // screen gives false too, and the row fails without a crash.
        std::function<bool(QWidget *)> isIt;
    } cases[] = {
        {"WindowAccountManagement",
            [](QWidget *w) { return qobject_cast<WindowAccountManagement *>(w) != nullptr; }},
        {"WindowGroupAccountManagement",
            [](QWidget *w) { return qobject_cast<WindowGroupAccountManagement *>(w) != nullptr; }},
        {"WindowBillsundryManagement",
            [](QWidget *w) { return qobject_cast<WindowBillsundryManagement *>(w) != nullptr; }},
    };
    for (const auto &c : cases) {
        // Never pushed on a navigator, the screen has no other owner, so the unique_ptr deletes
        // it.
        std::unique_ptr<QWidget> screen(DestinationRegistry::build(c.name, c.name, args));
        EXPECT_TRUE(c.isIt(screen.get())) << c.name;
    }
}

TEST(AccountMasterScreens, PickersAddButtonsOpenTheMasters)
{
    // Registration is what gives the picker's add button a screen to open. This test needs only
    // this group of screens, not the whole catalog.
    AccountMasterScreens::registerAll();
    test::SheetWindow w;
    AccountPickerOptions options;
    options.company = Row {{"organizationName", "Asha Textiles"}};
    AccountSelectionBottomSheet::show(
        w.page, {"Cash"}, [](const QString &) {}, "Select Account", options);
    w.sheetContent<AccountSelectionBottomSheet>()->findChild<QToolButton *>("pickerAdd")->click();
    EXPECT_NE(qobject_cast<WindowAccountManagement *>(w.navigator->currentPage()), nullptr);
}

TEST(AccountMasterScreens, NarrowWindowsFoldTheSidebarIntoADrawerButTheGroupMasterStaysWide)
{
    test::TestCloud cloud;
    ScreenCatalog::registerAll();
    test::SheetWindow w;
    // At 700 wide, the account and bill sundry masters are expected to fold their sidebar away.
    w.navigator->setGeometry(0, 0, 700, 800);
    DestinationArgs args;
    args.organization = Row {{"organizationName", "Asha Textiles"}};
    const struct
    {
        const char *name;
        const char *appBarTitle; // none: the wide layout at every width
    } cases[] = {
        {"WindowAccountManagement", "Account Manager"},
        {"WindowBillsundryManagement", "Bill Sundry Management"},
        {"WindowGroupAccountManagement", nullptr},
    };
    for (const auto &c : cases) {
        QWidget *screen = DestinationRegistry::build(c.name, c.name, args);
        w.navigator->push(screen);
        w.clock.advance(400);
        QApplication::processEvents();
        auto *sidebar = screen->findChild<WindowGlobalSidebar *>();
        auto *appBar = screen->findChild<QWidget *>("screenAppBar");
        // The app bar exists in the wide layout as well and is merely hidden there, so null is a
        // failure for all the rows.
        ASSERT_NE(appBar, nullptr) << c.name;
        EXPECT_EQ(appBar->isVisible(), c.appBarTitle != nullptr) << c.name;
        EXPECT_EQ(sidebar->isVisible(), c.appBarTitle == nullptr) << c.name;
        if (c.appBarTitle) {
            EXPECT_EQ(screen->findChild<QLabel *>("screenAppBarTitle")->text(), c.appBarTitle);
            // The drawer button shows the same sidebar widget that the narrow layout had hidden.
            screen->findChild<QToolButton *>("screenDrawerButton")->click();
            EXPECT_TRUE(sidebar->isVisible()) << c.name;
        }
        w.navigator->pop();
        // Lets the popped screen finish leaving before the next row pushes its own.
        w.clock.advance(1000);
    }
}

} // namespace
} // namespace torvane

/*
 * Drives the sidebar, the header, the ledger dialog and the sidebar settings screen as live
 * widgets, with real clicks and key presses. Tests that need navigation build a Window, push the
 * widget onto its navigator and then find child widgets by object name, so those names are part of
 * what is tested. Loads and saves finish asynchronously: a QSignalSpy is attached first, the
 * action follows, and results are read only after the wait. The preference store and the
 * DestinationRegistry are shared beyond a single Window, which is why tests clear, seed or
 * unregister what they rely on.
 */
#include "app/screen_catalog.h"
#include "core/sidebar_preferences_helper.h"
#include "services/preferences/user_preference_service.h"
#include "ui/documents/window_print_and_share.h"
#include "ui/foundation/navigator.h"
#include "ui/navigation/destination_registry.h"
#include "ui/navigation/global_header.h"
#include "ui/navigation/ledger_quick_dialog.h"
#include "ui/navigation/placeholder_page.h"
#include "ui/navigation/sidebar_manager.h"
#include "ui/navigation/window_global_sidebar.h"

#include "support/manual_clock.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace torvane {
namespace {

struct Window
{
    // Members are destroyed in reverse order, so the window takes its child navigator down before
    // the clock whose address the navigator was given. Keep the clock first.
    test::ManualClock clock;
    QWidget window;
    Navigator *navigator = new Navigator(&clock, &window);

    explicit Window(int width = 1300)
    {
        window.resize(width, 800);
        // No layout manages the navigator, so it has to be given the window's size by hand;
        // resizing the window alone would not resize it.
        navigator->setGeometry(0, 0, width, 800);
        window.show();
    }
    // Takes a snapshot of the non-empty label texts inside the message widgets that exist at this
    // moment. A message that has already been removed is not in the list, so call it right after
    // the action being checked.
    QStringList messages() const
    {
        QStringList out;
        for (QWidget *message : navigator->findChildren<QWidget *>("messageComponent"))
            for (auto *label : message->findChildren<QLabel *>())
                if (!label->text().isEmpty())
                    out << label->text();
        return out;
    }
};

Row organization(const QString &id, const QString &owner)
{
    return {{"organizationId", id}, {"ownerId", owner}, {"name", "Acme"}};
}

// Returns a sidebar whose stored layout has already been applied. The spy is attached before the
// push so that the load signal cannot be missed. The wait uses EXPECT because gtest's ASSERT
// macros cannot be used in a function that returns a value; on a timeout the test is marked failed
// but carries on.
WindowGlobalSidebar *openSidebar(Window &w, const Row &map, int ownerIndex = 0)
{
    auto *sidebar = new WindowGlobalSidebar(
        map, false, [](bool) {}, ownerIndex);
    QSignalSpy loaded(sidebar, &WindowGlobalSidebar::layoutLoaded);
    w.navigator->push(sidebar);
    EXPECT_TRUE(loaded.wait(5000));
    return sidebar;
}

void failEveryStoreWrite()
{
    // The value read is discarded. The call lets the helper open its store first, because the
    // connection below does not create a missing file and CREATE TRIGGER needs the table to exist.
    SidebarPreferencesHelper::loadSidebarPreference("probe", "probe", QJsonValue::Bool);
    SQLite::Database database(
        SidebarPreferencesHelper::databasePath().toStdString(), SQLite::OPEN_READWRITE);
    // The trigger belongs to the database, not to this connection, so it goes on refusing inserts
    // after the function returns. Reads are unaffected, which means a load still works while a
    // save fails.
    database.exec("CREATE TRIGGER refuse BEFORE INSERT ON sidebar_preferences "
                  "BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
}

TEST(WindowGlobalSidebar, LayoutIsSavedAndRestoredPerOrganizationAndOwner)
{
    Window w;
    auto *first = openSidebar(w, organization("ORG1", "OW1"));
    QSignalSpy saved(first, &WindowGlobalSidebar::layoutSaved);
    // The target position is counted before the section is taken out: removing index 1 shifts slot
    // 4 down to 3, so the configuration section ends at index 3, as checked below.
    first->onReorder(1, 4);
    ASSERT_TRUE(saved.wait(5000));
    first->toggleEditMode();
    // A wait only counts a signal that arrives after it starts, so the reorder and the edit mode
    // toggle are each waited for. Opening the second sidebar earlier could read a store that holds
    // only the first change.
    ASSERT_TRUE(saved.wait(5000));
    EXPECT_TRUE(saved.last().at(0).toBool());
    const auto movedOrder = first->layoutState().order;
    EXPECT_EQ(movedOrder.at(3), SidebarSection::configuration);

    auto *again = openSidebar(w, organization("ORG1", "OW1"));
    EXPECT_EQ(again->layoutState().order, movedOrder);
    EXPECT_TRUE(again->layoutState().isEditMode);
    // The hidden section gets a header only in edit mode, so finding it shows that the restored
    // flag reached the drawn widgets and not just the state.
    EXPECT_NE(again->findChild<QWidget *>("sectionHeader_hidden"), nullptr);

    // Same organization, different owner: nothing was saved for this pair, so the default order
    // and normal mode must appear. A store keyed by organization alone would fail here.
    auto *otherOwner = openSidebar(w, organization("ORG1", "OW2"));
    EXPECT_EQ(otherOwner->layoutState().order, SidebarSections::defaultOrder());
    EXPECT_FALSE(otherOwner->layoutState().isEditMode);
    EXPECT_EQ(otherOwner->findChild<QWidget *>("sectionHeader_hidden"), nullptr);
}

TEST(WindowGlobalSidebar, LoadingTheLayoutAlreadyShownLeavesItsButtonsInPlace)
{
    Window w;
    auto *sidebar = new WindowGlobalSidebar(organization("ORG9", "OW9"), false, [](bool) {});
    // The button is taken before the push, since the load must not have run yet; openSidebar would
    // return too late. QPointer becomes null when its widget is destroyed, so a redrawn sidebar
    // would offer a new button that no longer equals this one.
    const QPointer<QWidget> dashboard = sidebar->findChild<QWidget *>("option_Dashboard");
    ASSERT_TRUE(dashboard);
    QSignalSpy loaded(sidebar, &WindowGlobalSidebar::layoutLoaded);
    w.navigator->push(sidebar);
    ASSERT_TRUE(loaded.wait(5000));
    QApplication::processEvents();
    EXPECT_EQ(sidebar->findChild<QWidget *>("option_Dashboard"), dashboard.data())
        << "nothing stored for this owner: the default layout stays as it was drawn";
}

TEST(WindowGlobalSidebar, AFailedLayoutSaveIsReportedNotSilentlyDropped)
{
    Window w;
    auto *sidebar = openSidebar(w, organization("ORG1", "OW1"));
    // Writes are broken only after the sidebar has loaded, so the failure belongs to the save
    // alone. The layoutSaved signal is still emitted then, carrying false, and waiting for it
    // works in both outcomes.
    failEveryStoreWrite();
    QSignalSpy saved(sidebar, &WindowGlobalSidebar::layoutSaved);
    sidebar->toggleEditMode();
    ASSERT_TRUE(saved.wait(5000));
    EXPECT_FALSE(saved.last().at(0).toBool());
    EXPECT_TRUE(w.messages().contains("Could not save the sidebar layout"));
}

TEST(WindowGlobalSidebar, OptionsOpenTheirDestinationsOrANotice)
{
    Window w;
    // The registered factory writes to this variable by reference. It is declared before the guard
    // below, so the factory is unregistered before the variable goes out of scope.
    DestinationArgs dashboardArgs;
    DestinationRegistry::registerDestination(
        "ZamkoDashboardScreen", [&](const DestinationArgs &args) {
            dashboardArgs = args;
            return new QWidget;
        });
    // The guard also runs when an ASSERT returns early, so this test's factory cannot stay in the
    // registry for later tests.
    const auto forget
        = qScopeGuard([] { DestinationRegistry::unregisterDestination("ZamkoDashboardScreen"); });
    // There is no top-level ownerId here, so the open owner must come from the list. Index 1
    // selects "OPEN", and the dashboard check below would see "FIRST" if the index were ignored.
    Row map = {{"organizationId", "ORG1"},
        {"owners",
            QVariantList {QVariantMap {{"ownerId", "FIRST"}}, QVariantMap {{"ownerId", "OPEN"}}}}};
    auto *sidebar = openSidebar(w, map, 1);

    // The section is expanded first so that its option can be clicked. Credit Note has no screen:
    // the click shows a notice and the sidebar remains the current page.
    sidebar->setSectionExpanded(SidebarSection::transaction, true);
    QTest::mouseClick(sidebar->findChild<QPushButton *>("option_CreditNote"), Qt::LeftButton);
    EXPECT_TRUE(w.messages().contains("Coming Soon - Credit Note"));
    EXPECT_EQ(w.navigator->currentPage(), sidebar);

    QTest::mouseClick(sidebar->findChild<QPushButton *>("option_Dashboard"), Qt::LeftButton);
    EXPECT_EQ(dashboardArgs.ownerId, "OPEN");
    EXPECT_EQ(dashboardArgs.organizationId, "ORG1");
    w.navigator->pop();

    // Hidden options can be reached only in edit mode, so the order is toggle, expand, click. This
    // option opens a placeholder page that names it, instead of showing a notice.
    sidebar->toggleEditMode();
    sidebar->setSectionExpanded(SidebarSection::hidden, true);
    QTest::mouseClick(sidebar->findChild<QPushButton *>("option_HiddenOption1"), Qt::LeftButton);
    auto *page = w.navigator->currentPage();
    ASSERT_EQ(page->objectName(), "placeholderPage");
    EXPECT_EQ(page->findChild<QLabel *>("placeholderText")->text(),
        "This is the Hidden Option 1 page. Content to be implemented.");
}

TEST(WindowGlobalSidebar, HighlightsTheOpenScreenAndReturnsToOneAlreadyOpen)
{
    ScreenCatalog::registerAll();
    Window w(1400);
    auto *first = openSidebar(w, organization("ORG1", "OW1"));
    EXPECT_EQ(first->selectedOption(), "Dashboard");
    // Presses an option in whichever sidebar is on top. The first page is itself a sidebar, while
    // the screens opened later contain one, so the cast is tried before the search among children.
    // An ASSERT in here leaves only the lambda, not the test.
    const auto press = [&w](const char *option) {
        QWidget *page = w.navigator->currentPage();
        auto *sidebar = qobject_cast<WindowGlobalSidebar *>(page);
        if (!sidebar)
            sidebar = page->findChild<WindowGlobalSidebar *>();
        ASSERT_NE(sidebar, nullptr);
        sidebar->setSectionExpanded(SidebarSection::configuration, true);
        QTest::mouseClick(sidebar->findChild<QPushButton *>(option), Qt::LeftButton);
        QApplication::processEvents();
    };
    press("option_UnitsManagement");
    QWidget *units = w.navigator->currentPage();
    ASSERT_EQ(w.navigator->depth(), 2);
    EXPECT_EQ(units->findChild<WindowGlobalSidebar *>()->selectedOption(), "Units Management");
    press("option_UnitsManagement");
    EXPECT_EQ(w.navigator->depth(), 2) << "the open screen is not stacked twice";
    press("option_CategoryManagement");
    EXPECT_EQ(w.navigator->depth(), 3);
    EXPECT_EQ(w.navigator->currentPage()->findChild<WindowGlobalSidebar *>()->selectedOption(),
        "Category Management");
    // The stack is sidebar, units, categories. Choosing units again goes back from depth 3 to 2,
    // and the pointer comparison shows that it is the same page and not a fresh one.
    press("option_UnitsManagement");
    EXPECT_EQ(w.navigator->depth(), 2) << "back to the units screen already open";
    EXPECT_EQ(w.navigator->currentPage(), units);
}

TEST(WindowGlobalSidebar, SearchListsMatchesAndSaysWhenThereAreNone)
{
    WindowPrintAndShare::registerDestination();
    const auto forget
        = qScopeGuard([] { DestinationRegistry::unregisterDestination("WindowPrintAndShare"); });
    Window w;
    auto *sidebar = openSidebar(w, organization("ORG1", "OW1"));
    auto *search = sidebar->findChild<QLineEdit *>("sidebarSearch");
    QTest::keyClicks(search, "xyz");
    QApplication::processEvents();
    EXPECT_EQ(sidebar->findChild<QLabel *>("sidebarNoResults")->text(), "No options found");
    search->clear();
    QTest::keyClicks(search, "Print");
    QApplication::processEvents();
    // Opening a result also empties the search field, so the sidebar shows its normal sections
    // again when the user comes back.
    QTest::mouseClick(sidebar->findChild<QPushButton *>("searchResult_0"), Qt::LeftButton);
    EXPECT_TRUE(search->text().isEmpty());
    EXPECT_TRUE(qobject_cast<WindowPrintAndShare *>(w.navigator->currentPage()));
}

TEST(GlobalHeader, WindowWidthDecidesWhatTheChipShows)
{
    struct Case
    {
        int width;
        bool details;
        int detailFont;
    };
    // The widths sit on the thresholds: 899 hides the details and has font size 0, 900 is the
    // first width with details at size 12, and 1200 is the first listed with 14.
    const Case cases[] = {{899, false, 0}, {900, true, 12}, {1200, true, 14}};
    for (const auto &c : cases) {
        EXPECT_EQ(GlobalHeader::metricsFor(c.width).detailFont, c.detailFont) << c.width;
        Window w(c.width);
        auto *header = new GlobalHeader(std::nullopt, false);
        w.navigator->push(header);
        header->resize(c.width, 80);
        QApplication::processEvents();
        // isVisibleTo asks whether the label would show if the header did, so the answer does not
        // depend on the state of the surrounding window. The fallback text below is set even at
        // widths where the label is hidden.
        EXPECT_EQ(header->findChild<QLabel *>("headerOwnerName")->isVisibleTo(header), c.details)
            << c.width;
        EXPECT_TRUE(
            header->findChild<QLabel *>("headerOwnerName")->text().endsWith("Unknown Owner"));
    }
}

TEST(GlobalHeader, DashboardSwitchOnlyWhenTheTitleNamesTheDashboard)
{
    struct Case
    {
        std::optional<QString> title;
        bool shown;
    };
    // The match ignores case and position in the title, as "my DASHBOARD" shows. When it fails,
    // the switch is not created at all, which is why the check looks for a null pointer and not
    // for a hidden widget.
    const Case cases[] = {{std::nullopt, false}, {"Dud - Dashboard Screen", true},
        {"my DASHBOARD", true}, {"Dud - Sales Management", false}};
    for (const auto &c : cases) {
        GlobalHeader header(std::nullopt, true, {}, c.title);
        EXPECT_EQ(header.findChild<QWidget *>("headerDashboardSwitch") != nullptr, c.shown);
        auto *toggle = header.findChild<QWidget *>("headerSidebarToggle");
        EXPECT_FALSE(toggle->isEnabled());
        EXPECT_EQ(toggle->toolTip(), "Expand Sidebar");
    }
}

TEST(GlobalHeader, SupportOpensTheTicketSheetNamingTheScreen)
{
    struct Case
    {
        std::optional<QString> title;
        const char *screen;
    };
    const Case cases[]
        = {{"Dud - Sales Management", "Dud - Sales Management"}, {std::nullopt, "Unknown Screen"}};
    for (const auto &c : cases) {
        Window w;
        auto *header = new GlobalHeader(std::nullopt, false, {}, c.title);
        w.navigator->push(header);
        auto *support = header->findChild<QAbstractButton *>("headerSupport");
        ASSERT_NE(support, nullptr);
        QTest::mouseClick(support, Qt::LeftButton);
        // The sheet is searched for from the top-level window because it is not looked for inside
        // the header that opened it; the sheet is laid over the page.
        auto *sheet = w.navigator->window()->findChild<QWidget *>("supportBottomSheet");
        ASSERT_NE(sheet, nullptr) << c.screen;
        EXPECT_EQ(sheet->findChild<QLineEdit *>("supportScreenName")->text(), c.screen);
    }
}

TEST(LedgerQuickDialog, FiltersAndATypeSwitchClearsTheHighlight)
{
    Window w;
    // The third account uses the key accountName instead of account_name. Both spellings must give
    // a visible name, otherwise Capital would be missing from the filtered list below.
    auto loader = [](const QString &type) -> RowList {
        if (type == "Account")
            return {{{"account_name", "Cash"}}, {{"account_name", "Bank of India"}},
                {{"accountName", "Capital"}}};
        return {{{"product_name", "Rice"}}};
    };
    auto *dialog = new LedgerQuickDialog(organization("ORG1", "OW1"), loader);
    QSignalSpy loaded(dialog, &LedgerQuickDialog::loaded);
    w.navigator->push(dialog);
    ASSERT_TRUE(loaded.wait(5000));
    auto *search = dialog->findChild<QLineEdit *>("ledgerSearch");
    QTest::keyClicks(search, "CA");
    EXPECT_EQ(dialog->visibleNames(), QStringList({"Cash", "Capital"}));
    // Filtering by "CA" leaves Cash and Capital. The first press moves from no highlight to row 0,
    // the second to row 1.
    QTest::keyClick(search, Qt::Key_Down);
    QTest::keyClick(search, Qt::Key_Down);
    EXPECT_EQ(dialog->highlightedRow(), 1);
    QTest::keyClicks(search, "zz");
    EXPECT_EQ(dialog->highlightedRow(), -1);
    // The field now holds "CAzz", which matches nothing. The total in the message still counts the
    // 3 loaded accounts, not the filtered ones.
    EXPECT_EQ(dialog->findChild<QLabel *>("ledgerEmpty")->text(), "No accounts found (3 total)");
    search->clear();
    QTest::keyClick(search, Qt::Key_Down);
    QTest::keyClick(search, Qt::Key_Down);
    dialog->selectType("Product");
    // Checked before the new rows arrive: the highlight must go at the switch itself, or Return
    // could pick a row of the old type. With nothing highlighted, Return at the end leaves the
    // dialog open.
    EXPECT_EQ(dialog->highlightedRow(), -1);
    ASSERT_TRUE(loaded.wait(5000));
    EXPECT_EQ(dialog->visibleNames(), QStringList({"Rice"}));
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_EQ(w.navigator->currentPage(), dialog);
}

TEST(LedgerQuickDialog, OpensTheChosenAccountsLedgerWithTheNameAsItsArgument)
{
    Window w;
    // A stand-in for the ledger screen that shows what it was handed.
    DestinationRegistry::registerDestination("WindowAccountLedgerScreen", [](const auto &args) {
        auto *page = new QLabel(args.accountName);
        page->setObjectName("ledgerStandIn");
        page->setProperty("organization", args.organization);
        return page;
    });
    const auto forget = qScopeGuard(
        [] { DestinationRegistry::unregisterDestination("WindowAccountLedgerScreen"); });
    auto *dialog = new LedgerQuickDialog(organization("ORG1", "OW1"), [](const QString &) {
        return RowList {{{"account_name", "Cash"}}, {{"account_name", "Bank of India"}}};
    });
    QSignalSpy loaded(dialog, &LedgerQuickDialog::loaded);
    w.navigator->push(dialog);
    ASSERT_TRUE(loaded.wait(5000));
    auto *search = dialog->findChild<QLineEdit *>("ledgerSearch");
    QTest::keyClick(search, Qt::Key_Down);
    QTest::keyClick(search, Qt::Key_Down);
    QTest::keyClick(search, Qt::Key_Return);
    auto *ledger = qobject_cast<QLabel *>(w.navigator->currentPage());
    ASSERT_NE(ledger, nullptr);
    EXPECT_EQ(ledger->text(), "Bank of India");
    // The chosen name travels in its own argument. The organization map is passed on without it,
    // so the screen that opens does not find an account name mixed into the organization's data.
    const Row handed = ledger->property("organization").toMap();
    EXPECT_EQ(handed.value("organizationId"), "ORG1");
    EXPECT_FALSE(handed.contains("accountName"));
}

TEST(LedgerQuickDialog, NoOrganizationIdGivesNoRows)
{
    EXPECT_TRUE(LedgerQuickDialog::loadLedgerData({{"name", "Acme"}}, "Account").isEmpty());
}

TEST(SidebarManager, SavingReportsSuccessOnlyWhenTheStoreWrote)
{
    struct Case
    {
        bool failWrites;
        const char *message;
        bool stored;
    };
    const Case cases[] = {
        {false, "Settings saved successfully! 🎉", true}, {true, "Failed to save settings", false}};
    for (const auto &c : cases) {
        // The first case stores a value and the second expects none, so each case has to start
        // from an empty store.
        SidebarPreferencesHelper::clearAllSidebarPreferences();
        Window w;
        auto *screen = new SidebarManager;
        QSignalSpy loaded(screen, &SidebarManager::settingsLoaded);
        w.navigator->push(screen);
        ASSERT_TRUE(loaded.wait(5000));
        if (c.failWrites)
            failEveryStoreWrite();
        // The switch starts on by default, so one click turns it off and a successful save stores
        // false. In the failing case nothing is stored and the load returns an empty optional.
        screen->findChild<QAbstractButton *>("switchShowTimeWidget")->click();
        QSignalSpy finished(screen, &SidebarManager::saveFinished);
        QTest::mouseClick(screen->findChild<QWidget *>("sidebarManagerSave"), Qt::LeftButton);
        ASSERT_TRUE(finished.wait(5000));
        EXPECT_TRUE(w.messages().contains(c.message)) << w.messages().join('|').toStdString();
        const auto stored = SidebarPreferencesHelper::loadSidebarPreference(
            "sidebar", "showTimeWidget", QJsonValue::Bool);
        EXPECT_EQ(stored.has_value(), c.stored);
        if (c.stored) {
            EXPECT_FALSE(stored->toBool());
        }
    }
}

TEST(SidebarManager, ToolbarResetClearsEveryLayoutAndSavesTheDefaults)
{
    // Seeds both kinds of preference the reset has to deal with: a layout kept per organization
    // and owner, and a general setting that differs from its default.
    UserPreferenceService::saveSidebarPreferences(
        "ORG1", "OW1", {{"order", QVariantList {"banking"}}});
    SidebarPreferencesHelper::saveSidebarPreference("sidebar", "showTimeWidget", false);
    Window w;
    auto *screen = new SidebarManager;
    QSignalSpy loaded(screen, &SidebarManager::settingsLoaded);
    w.navigator->push(screen);
    ASSERT_TRUE(loaded.wait(5000));
    EXPECT_FALSE(screen->findChild<QAbstractButton *>("switchShowTimeWidget")->isChecked());
    QTest::mouseClick(screen->findChild<QWidget *>("sidebarManagerResetAll"), Qt::LeftButton);
    QSignalSpy finished(screen, &SidebarManager::saveFinished);
    QTest::mouseClick(w.navigator->findChild<QWidget *>("resetDialogConfirm"), Qt::LeftButton);
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_TRUE(UserPreferenceService::loadSidebarPreferences("ORG1", "OW1").isEmpty());
    // The reset does not just delete this setting: it saves the default, true, and the switch on
    // screen follows. The layout above, in contrast, is gone from the store.
    EXPECT_TRUE(SidebarPreferencesHelper::loadSidebarPreference(
        "sidebar", "showTimeWidget", QJsonValue::Bool)
                    ->toBool());
    EXPECT_TRUE(screen->findChild<QAbstractButton *>("switchShowTimeWidget")->isChecked());
    const QStringList shown = w.messages();
    EXPECT_TRUE(shown.contains("Settings saved successfully! 🎉"));
    EXPECT_TRUE(shown.contains("Sidebar settings reset to defaults! 🔄"));
}

} // namespace
} // namespace torvane

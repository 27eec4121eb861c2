/*
 * Runs the account screen against a TestCloud and a SheetWindow, through the same form fields,
 * shortcuts, table actions and sheets that a user would touch. Results are read from three places:
 * the messages in the window, the state of the screen, and the rows in the database. Loading and
 * saving finish later through the signals accountsLoaded and actionFinished, so the tests wait on
 * those or poll before they check. The last test stands alone and covers just the balance texts.
 */
#include "ui/masters/window_account_management.h"

#include "cloud/client/supabase_service.h"
#include "services/masters/account_master_service.h"
#include "support/sheet_window.h"
#include "support/table_actions.h"
#include "support/table_cell_hues.h"
#include "support/test_cloud.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/foundation/shortcut_action_manager.h"
#include "ui/masters/master_frame.h"
#include "ui/masters/master_tab_pages.h"
#include "ui/masters/window_account_management_form.h"
#include "ui/masters/window_account_management_list.h"
#include "ui/onboarding/state_selection_bottom_sheet.h"
#include "ui/tables/centralized_data_table.h"
#include "ui/tables/centralized_existing_tab.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <SQLiteCpp/SQLiteCpp.h>

#include <gtest/gtest.h>

namespace torvane {
namespace {

// Each test gets its own cloud and window. The cloud is declared first and so destroyed last,
// which keeps it in place while the window and the screens in it are torn down.
class WindowAccountManagementTest : public ::testing::Test
{
protected:
    // Saving without a session is refused, so every test starts signed in.
    void SetUp() override { cloud.signUp("owner@example.test"); }

    // Returns a screen whose accounts have been loaded at least once. The navigator has taken it
    // over, so the caller must not delete it.
    WindowAccountManagement *open()
    {
        auto *screen = new WindowAccountManagement(Row {{"organizationName", "Asha Textiles"}});
        // The spy is set up before the push so that a load which ends during the push is counted
        // too.
        QSignalSpy loaded(screen, &WindowAccountManagement::accountsLoaded);
        w.navigator->push(screen);
        EXPECT_TRUE(loaded.count() > 0 || loaded.wait(3000));
        return screen;
    }
    // Replaces the whole text without key events. The name must belong to an existing field, since
    // the result of the lookup is used unchecked.
    void type(WindowAccountManagement *s, const char *field, const QString &text)
    {
        s->findChild<CentralizedTextField *>(field)->setText(text);
    }
    // Waits for an action that is still running. Call it directly after starting the action: the
    // spy is created here and misses a signal that was sent earlier. A failed assertion leaves
    // this helper but not the calling test.
    void waitFor(WindowAccountManagement *s)
    {
        QSignalSpy done(s, &WindowAccountManagement::actionFinished);
        ASSERT_TRUE(done.wait(3000));
    }
    void reload(WindowAccountManagement *s)
    {
        QSignalSpy loaded(s, &WindowAccountManagement::accountsLoaded);
        s->loadExistingAccounts();
        ASSERT_TRUE(loaded.wait(3000));
    }
    // Gives the first loaded account with that name, or an empty row if there is none. It reads
    // the screen's copy, so a change in the database shows up after a reload.
    Row listed(WindowAccountManagement *s, const QString &name)
    {
        for (const Row &row : s->accounts())
            if (row.value("accountName") == name)
                return row;
        return {};
    }
    QString sheetTexts() const { return w.sheetTexts(); }
    // Builds the input for creating an account directly through the service. The amount passes
    // through the service's own parser, and an empty text is allowed.
    static AccountForm account(const QString &name, const QString &group, const QString &amount)
    {
        AccountForm f;
        f.accountName = name;
        f.group = group;
        f.openingAmount = AccountMasterService::parseOpeningAmount(amount);
        return f;
    }
    // Counts every account in the table, including those a test has inserted as preparation.
    int accountCount() const { return int(db().from("accounts").select("id").execute().size()); }

    test::TestCloud cloud;
    test::SheetWindow w;
};

TEST_F(WindowAccountManagementTest, SaveGuardsRunInOrderWithTheirMessages)
{
    auto *s = open();
    // The first case lacks both group and name and must complain about the group, which fixes the
    // order of the guards. A name made of spaces counts as missing.
    const struct
    {
        const char *group, *name, *message;
    } cases[] = {
        {"", "", "Please select a group account before saving"},
        {"", "Rent", "Please select a group account before saving"},
        {"Sundry Debtors", "   ", "Please enter account name before saving"},
    };
    for (const auto &c : cases) {
        s->form()->setGroup(c.group);
        type(s, "accountNameField", c.name);
        ShortcutActionManager::invoke(ShortcutIntent::Save);
        EXPECT_TRUE(w.messages().contains(c.message)) << c.message;
    }
    // The group from the last case is still set, so with a real name the missing session is the
    // one obstacle left.
    type(s, "accountNameField", "Rent");
    SupabaseService::signOut();
    ShortcutActionManager::invoke(ShortcutIntent::Save);
    EXPECT_TRUE(w.messages().contains("Not authenticated. Please login again."));
    EXPECT_FALSE(s->isSaving());
}

TEST_F(WindowAccountManagementTest, F2TwiceSavesOnceAndShowsTheList)
{
    // The opening balance is posted against the books' Adjustment Account.
    db().from("accounts").insert(Row {{"account_name", "Adjustment Account"}}).execute();
    auto *s = open();
    s->chooseGroup("Sundry Debtors");
    // The spaces around the name are there to be trimmed: the message and the list both use
    // "Office Rent".
    type(s, "accountNameField", " Office Rent ");
    type(s, "openingBalanceField", "2500");
    s->findChild<QPushButton *>("balanceTypeCredit")->click();
    QTest::mouseClick(
        s->findChild<QWidget *>("stateField")->findChild<QWidget *>("fieldBox"), Qt::LeftButton);
    ASSERT_EQ(w.navigator->openSheets().size(), 1);
    auto *picker = w.navigator->openSheets().value(0)->findChild<StateSelectionBottomSheet *>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->shownNames().size(), 36);
    picker->searchField()->setText("Kerala");
    // Row 0 refers to the filtered list, so the search text has to be set first.
    emit picker->rowClicked(0);
    EXPECT_EQ(s->form()->stateName(), "Kerala");
    ShortcutActionManager::invoke(ShortcutIntent::Save);
    // The second save comes before the event loop has run, while the first is still under way, and
    // must be ignored.
    ShortcutActionManager::invoke(ShortcutIntent::Save);
    EXPECT_EQ(s->findChild<QPushButton *>("accountSubmitButton")->text(), "Saving...");
    waitFor(s);
    // The Adjustment Account plus one new account; a second save would have made it three.
    EXPECT_EQ(accountCount(), 2);
    EXPECT_TRUE(w.messages().contains("Account \"Office Rent\" added successfully!"));
    EXPECT_EQ(s->tabs()->currentIndex(), 1);
    EXPECT_EQ(s->form()->accountNameText(), "");
    EXPECT_EQ(s->form()->group(), "");
    // The list is read again after the save has finished, so its size is polled.
    QTRY_COMPARE(s->accounts().size(), 2);
    EXPECT_EQ(listed(s, "Office Rent").value("balanceType"), "C");
    EXPECT_EQ(listed(s, "Office Rent").value("state"), "Kerala");
    const Row activity = db().from("recent_activities").select("*").single();
    EXPECT_EQ(activity.value("activity_type"), "ACCOUNT_CREATED");
    EXPECT_EQ(activity.value("organization_name"), "Asha Textiles");
}

// Turned to its list as it opens, the screen builds its form only when the user shows it, and
// that form saves as the one it opens on.
TEST_F(WindowAccountManagementTest, AScreenOpenedOnItsListBuildsItsFormWhenItsTabIsShown)
{
    // The helper open() is not used here because the tab has to be changed before the event loop
    // first runs.
    auto *s = new WindowAccountManagement(Row {{"organizationName", "Asha Textiles"}});
    QSignalSpy loaded(s, &WindowAccountManagement::accountsLoaded);
    w.navigator->push(s);
    s->frame()->setCurrentIndex(1);
    ASSERT_TRUE(loaded.count() > 0 || loaded.wait(3000));
    // A form whose building had been queued would appear during this call.
    QCoreApplication::processEvents();
    EXPECT_EQ(s->findChild<WindowAccountManagementForm *>(), nullptr);

    QTabBar *tabs = s->frame()->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    ASSERT_NE(s->findChild<WindowAccountManagementForm *>(), nullptr);
    s->chooseGroup("Sundry Debtors");
    type(s, "accountNameField", "Office Rent");
    ShortcutActionManager::invoke(ShortcutIntent::Save);
    waitFor(s);
    // No opening balance is entered, so this save needs no Adjustment Account and leaves a single
    // row.
    EXPECT_EQ(accountCount(), 1);
    EXPECT_TRUE(w.messages().contains("Account \"Office Rent\" added successfully!"));
}

TEST_F(WindowAccountManagementTest, APartysGstinIsCheckedAsTheWizardChecksItAndNamesTheState)
{
    auto *s = open();
    // The cases fail on the check character, on the length and on the state code, in that order.
    // The last one is valid, typed in small letters, and fills in the state by itself. It has to
    // stay last, because the others expect an empty table.
    const struct
    {
        const char *gstin, *chosenState, *message, *state;
    } cases[] = {
        {"27AAPFU0939F1ZW", "", "GSTIN check character does not match: please check the number.",
            ""},
        {"27AAPFU0939F", "", "GSTIN must be 15 characters long (it has 12).", ""},
        {"27AAPFU0939F1ZV", "Gujarat",
            "GSTIN state code 27 (Maharashtra) does not match the state Gujarat (code 24).",
            "Gujarat"},
        {"27aapfu0939f1zv", "", "", "Maharashtra"},
    };
    for (const auto &c : cases) {
        s->chooseGroup("Sundry Debtors");
        type(s, "accountNameField", "Asha Traders");
        auto *gstin = s->findChild<CentralizedTextField *>("gstinField");
        gstin->setText({});
        // Key presses go through the field's own input handling, which setText may bypass. They
        // add to the text already there, so the field is emptied first.
        QTest::keyClicks(gstin->lineEdit(), c.gstin);
        if (*c.chosenState)
            s->form()->setStateName(c.chosenState);
        EXPECT_EQ(s->form()->stateName(), c.state) << c.gstin;
        ShortcutActionManager::invoke(ShortcutIntent::Save);
        if (*c.message) {
            EXPECT_TRUE(w.messages().contains(c.message)) << c.gstin;
            EXPECT_EQ(gstin->errorText(), c.message) << c.gstin;
            EXPECT_FALSE(s->isSaving()) << c.gstin;
            EXPECT_EQ(accountCount(), 0) << c.gstin;
        } else {
            waitFor(s);
        }
        // A state left over from this case would take part in the check of the next number.
        s->form()->setStateName({});
    }
    ASSERT_EQ(accountCount(), 1);
    const Row saved = db().from("accounts").select("*").single();
    // The number typed in small letters is stored in capitals.
    EXPECT_EQ(saved.value("gstin"), "27AAPFU0939F1ZV");
    EXPECT_EQ(saved.value("state"), "Maharashtra");
}

TEST_F(WindowAccountManagementTest, TheGstinErrorFollowsTheNumberAndGoesOnceItIsRight)
{
    auto *s = open();
    s->chooseGroup("Sundry Debtors");
    type(s, "accountNameField", "Asha Traders");
    auto *gstin = s->findChild<CentralizedTextField *>("gstinField");
    QTest::keyClicks(gstin->lineEdit(), "27AAPFU0939F1ZW");
    ShortcutActionManager::invoke(ShortcutIntent::Save);
    ASSERT_EQ(gstin->errorText(), "GSTIN check character does not match: please check the number.");
    // Removing the last character leaves 14, so the message changes from the check character to
    // the length without another save.
    QTest::keyClick(gstin->lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(gstin->errorText(), "GSTIN must be 15 characters long (it has 14).");
    QTest::keyClicks(gstin->lineEdit(), "V");
    EXPECT_EQ(gstin->errorText(), "");
    // Emptying the text is not enough: the label itself must be hidden so that it takes no room.
    EXPECT_TRUE(gstin->findChild<QLabel *>("fieldError")->isHidden());
}

TEST_F(WindowAccountManagementTest, CashAndBankGroupsHideContactAndAddress)
{
    auto *s = open();
    auto *contact = s->findChild<QWidget *>("accountContactSection");
    s->chooseGroup("Sundry Creditors");
    // isHidden reports the section's own flag, whatever the state of the widgets around it.
    EXPECT_FALSE(contact->isHidden());
    type(s, "phoneNumberField", "98450");
    s->chooseGroup("Cash-in-hand");
    EXPECT_TRUE(contact->isHidden());
    EXPECT_TRUE(s->findChild<QWidget *>("accountAddressSection")->isHidden());
    // Hiding the section does not clear it: a number typed before the group changed is still part
    // of the values to be saved.
    EXPECT_EQ(s->form()->values().phoneNumber, "98450") << "still written";
}

TEST_F(WindowAccountManagementTest, EditShowsTheOpeningAndKeepsPostingsInTheBalance)
{
    db().from("accounts").insert(Row {{"account_name", "Adjustment Account"}}).execute();
    AccountMasterService::createAccount(account("Rent", "Expenses (Indirect/Admn.)", "1000"));
    AccountMasterService::createAccount(account("Petty Cash", "Cash-in-hand", ""));
    // Stands for postings of 300 made after an opening of 1000. An edit that leaves the opening
    // alone must keep the balance at 1300.
    db().from("accounts").update({{"balance", 1300.0}}).eq("account_name", "Rent").execute();
    auto *s = open();
    // The message tells the two kinds apart: the account under Cash-in-hand is called a system
    // account, the expense account a user account.
    const struct
    {
        const char *name, *message;
    } cases[] = {{"Rent", "User Account \"Rent\" updated successfully!"},
        {"Petty Cash", "System Account \"Petty Cash\" updated successfully!"}};
    for (const auto &c : cases) {
        s->editAccount(listed(s, c.name));
        EXPECT_EQ(s->tabs()->currentIndex(), 0);
        EXPECT_EQ(s->findChild<QLabel *>("accountFormTitle")->text(), "Edit Account");
        type(s, "phoneNumberField", "12345");
        s->submitForm();
        waitFor(s);
        EXPECT_TRUE(w.messages().contains(c.message)) << c.message;
        EXPECT_FALSE(s->isEditMode());
        // The next edit and the checks after the loop need rows that reflect the update just made.
        reload(s);
    }
    // In the listed row this key carries the running balance, while the form's field shows the
    // real opening of 1000.0.
    EXPECT_DOUBLE_EQ(listed(s, "Rent").value("opening_balance").toDouble(), 1300);
    s->editAccount(listed(s, "Rent"));
    EXPECT_EQ(s->findChild<CentralizedTextField *>("openingBalanceField")->text(), "1000.0");
}

TEST_F(WindowAccountManagementTest, DeleteAsksAndRefusesAnAccountInUse)
{
    AccountMasterService::createAccount(account("Party A", "Sundry Debtors", ""));
    AccountMasterService::createAccount(account("Free", "Sundry Debtors", ""));
    // A sale that names the party is enough to make the account count as in use.
    db().from("sales").insert(Row {{"account", "Party A"}}).execute();
    auto *s = open();

    s->deleteAccount(listed(s, "Party A"));
    // The sheet appears after the check for use has finished, so its arrival is polled.
    QTRY_COMPARE(w.openSheets(), 1);
    EXPECT_TRUE(sheetTexts().contains("⚠️ Cannot delete account that is in use."));
    auto *confirm
        = w.navigator->openSheets().last()->findChild<QPushButton *>("accountDeleteConfirm");
    EXPECT_EQ(confirm->text(), "Account In Use");
    // For an account in use the same button merely closes the sheet, and both accounts remain.
    confirm->click();
    QTRY_COMPARE(w.openSheets(), 0);
    EXPECT_EQ(accountCount(), 2);

    s->deleteAccount(listed(s, "Free"));
    QTRY_COMPARE(w.openSheets(), 1);
    // Looked up again, because the earlier button went away with its sheet.
    confirm = w.navigator->openSheets().last()->findChild<QPushButton *>("accountDeleteConfirm");
    EXPECT_EQ(confirm->text(), "Delete User Account");
    confirm->click();
    waitFor(s);
    EXPECT_EQ(accountCount(), 1);
    EXPECT_TRUE(w.messages().contains("User account \"Free\" deleted successfully!"));
}

TEST_F(WindowAccountManagementTest, AFailedInUseCheckShowsTheErrorAndAsksNothing)
{
    AccountMasterService::createAccount(account("Free", "Sundry Debtors", ""));
    auto *s = open();
    // Dropping a table that the check for use reads makes that check fail. It is done through a
    // separate connection after the screen has loaded, so opening is not affected.
    SQLite::Database(cloud.databasePath().toStdString(), SQLite::OPEN_READWRITE)
        .exec("DROP TABLE purchases");
    s->deleteAccount(listed(s, "Free"));
    waitFor(s);
    EXPECT_EQ(w.openSheets(), 0);
    // The rest of the message comes from the database, so just its beginning is compared.
    EXPECT_TRUE(w.messages().join('|').contains("Error deleting account: "));
    EXPECT_EQ(accountCount(), 1);
}

// The list paints its chips and balances: each cell says its word in the hue of that word.
TEST_F(WindowAccountManagementTest, ListCellsShowTheirWordsInTheirHues)
{
    // Both entries must have the same tuple type for the list to be deduced, which is why the
    // balances are written as doubles.
    for (const auto &[name, group, type, editable, enabled, balance] :
        {std::tuple {"Locked", "Bank Accounts", "Bank", false, true, 500.0},
            {"Asha", "Sundry Debtors", "Debtors", true, false, -250.0}})
        db().from("accounts")
            .insert(Row {{"account_name", name}, {"group_account", group}, {"account_type", type},
                {"editable", editable}, {"is_enabled", enabled}, {"balance", balance}})
            .execute();
    auto *s = open();
    s->tabs()->setCurrentIndex(1);
    CentralizedDataTable *table = s->listTab()->table();
    ASSERT_EQ(table->rowCount(), 2);
    using Role = AppTheme::Role;
    // Each entry gives the account, the column, the text and the hue. A balance of -250 is shown
    // as ₹250.00 Cr, with the side in place of the minus, and an account that is not editable
    // reads False in the warning hue.
    test::expectCellHues(table,
        {
            {"Locked", 2, "Bank", WindowAccountManagementList::typeRole("Bank")},
            {"Locked", 4, "₹500.00 Dr", Role::Positive},
            {"Locked", 5, "Active", Role::SuccessFill},
            {"Locked", 6, "False", Role::WarningFill},
            {"Asha", 2, "Debtors", WindowAccountManagementList::typeRole("Debtors")},
            {"Asha", 4, "₹250.00 Cr", Role::Negative},
            {"Asha", 5, "Disabled", Role::NegativeFill},
            {"Asha", 6, "True", Role::Accent},
        });
}

TEST_F(WindowAccountManagementTest, ProtectedBankAndTransportRowsGetTheirSheets)
{
    // One row for each reason to stop an action: not editable, a bank account, and a transport
    // account. Locked is a bank account as well, so its cases show that the system notice takes
    // precedence.
    for (const auto &[name, group, type, editable] :
        {std::tuple {"Locked", "Bank Accounts", "Bank", false},
            {"HDFC", "Bank Accounts", "Bank", true},
            {"Lorry", "Sundry Creditors", "transport", true}})
        db().from("accounts")
            .insert(Row {{"account_name", name}, {"group_account", group}, {"account_type", type},
                {"editable", editable}})
            .execute();
    auto *s = open();
    s->tabs()->setCurrentIndex(1);
    auto *table = s->listTab()->table();
    ASSERT_EQ(table->config().rows.size(), 3);
    // Action 0 is the edit button of the row and action 1 the delete button.
    const struct
    {
        const char *name;
        int action;
        const char *title;
    } cases[] = {
        {"Locked", 0, "This is a system account and cannot be edited."},
        {"Locked", 1, "This is a system account and cannot be deleted."},
        {"HDFC", 0, "Bank Account Detected!"},
        {"HDFC", 1, "Bank accounts can only be deleted from Banking Management screen"},
        {"Lorry", 0, "Transport Account Detected!"},
    };
    for (const auto &c : cases) {
        int row = 0;
        // Finds the row by name, so the test does not depend on the sorting. The loop has no upper
        // bound and relies on the name being present.
        while (table->config().rows[row].value("accountName") != c.name)
            ++row;
        // The buttons sit in the last column, as a widget placed on the cell.
        const QModelIndex index
            = table->view()->model()->index(row, table->view()->model()->columnCount() - 1);
        test::pressAction(
            qobject_cast<TableActionStrip *>(table->view()->indexWidget(index)), c.action);
        QTRY_COMPARE(w.openSheets(), 1);
        EXPECT_TRUE(sheetTexts().contains(c.title)) << c.title;
        w.navigator->openSheets().last()->findChild<QPushButton *>("masterNoticeOk")->click();
        // The sheet must be gone before the next case, which again expects exactly one.
        QTRY_COMPARE(w.openSheets(), 0);
    }
    EXPECT_FALSE(s->isEditMode());
    EXPECT_EQ(accountCount(), 3);
}

TEST_F(WindowAccountManagementTest, BankAccountsGroupLeadsToTheBankingSuggestion)
{
    auto *s = open();
    s->chooseGroup("Bank Accounts");
    QTRY_COMPARE(w.openSheets(), 1);
    EXPECT_TRUE(sheetTexts().contains("Banking Suggestion"));
    // The choice is not taken over: the group stays empty while the suggestion is shown.
    EXPECT_EQ(s->form()->group(), "");
    w.navigator->openSheets().last()->findChild<QPushButton *>("bankSuggestionClose")->click();
    // Closing the suggestion brings back the group picker. Both conditions are polled together,
    // since one sheet is leaving while the other arrives.
    QTRY_VERIFY(w.navigator->openSheets().size() == 1
        && w.navigator->openSheets().last()->findChild<QWidget *>("groupSelectionBottomSheet"));
}

TEST_F(WindowAccountManagementTest, EscapeClosesTheScreenAndItsKeysGoWithIt)
{
    // Closing destroys the screen, so a plain pointer would dangle here.
    QPointer<WindowAccountManagement> s = open();
    EXPECT_TRUE(ShortcutActionManager::invoke(ShortcutIntent::Back));
    QTRY_VERIFY(s.isNull());
    EXPECT_FALSE(ShortcutActionManager::hasHandler(ShortcutIntent::Save));
}

TEST_F(WindowAccountManagementTest, F3AndF4ActOnTheHighlightedRow)
{
    AccountMasterService::createAccount(account("Party A", "Sundry Debtors", ""));
    auto *s = open();
    s->tabs()->setCurrentIndex(1);
    // The list has just been shown and no row is highlighted yet, so Edit has nothing to act on.
    ShortcutActionManager::invoke(ShortcutIntent::Edit);
    EXPECT_FALSE(s->isEditMode()) << "nothing highlighted, nothing edited";

    QTableView *view = s->listTab()->table()->view();
    view->setFocus();
    int row = -1;
    // The position is taken from the filtered accounts because the table shows those, not the full
    // list.
    for (int i = 0; i < s->filteredAccounts().size(); ++i)
        if (s->filteredAccounts()[i].value("accountName") == "Party A")
            row = i;
    ASSERT_GE(row, 0);
    // With nothing highlighted the first Down lands on row 0, so reaching a row takes one press
    // more than its index: row 2 needs three.
    for (int i = 0; i <= row; ++i)
        QTest::keyClick(view, Qt::Key_Down);
    ASSERT_EQ(s->listTab()->table()->focusedPosition(), row);

    ShortcutActionManager::invoke(ShortcutIntent::Edit);
    EXPECT_TRUE(s->isEditMode());
    EXPECT_EQ(s->tabs()->currentIndex(), 0);
    EXPECT_EQ(s->findChild<CentralizedTextField *>("accountNameField")->text(), "Party A");

    // Add leaves the edit mode and empties the form, so a later save cannot overwrite Party A.
    ShortcutActionManager::invoke(ShortcutIntent::Add);
    EXPECT_FALSE(s->isEditMode());
    EXPECT_TRUE(s->findChild<CentralizedTextField *>("accountNameField")->text().isEmpty());

    s->tabs()->setCurrentIndex(1);
    // The highlight has survived the change of tabs, so Delete still finds its row. It opens the
    // confirmation and removes nothing by itself.
    ShortcutActionManager::invoke(ShortcutIntent::Delete);
    QTRY_COMPARE(w.openSheets(), 1);
    EXPECT_TRUE(w.navigator->openSheets().last()->findChild<QPushButton *>("accountDeleteConfirm"));
}

TEST_F(WindowAccountManagementTest, NarrowRefreshReloadsOneAtATimeAndClaimsOnlyARealRead)
{
    // The width is set before the screen opens so that it is laid out narrow from the start; the
    // refresh button is expected in that layout.
    w.navigator->setGeometry(0, 0, 700, 800);
    auto *s = open();
    ASSERT_TRUE(s->frame()->isNarrow());
    AccountMasterService::createAccount(account("Office Rent", "Indirect Expenses", "0"));
    auto *refresh = s->findChild<QToolButton *>("accountRefreshButton");
    ASSERT_TRUE(refresh->isVisible());
    EXPECT_EQ(refresh->toolTip(), "Refresh Accounts");

    QSignalSpy opening(s, &WindowAccountManagement::accountsLoaded);
    while (opening.wait(300)) { } // the loads started at opening have ended
    QSignalSpy loaded(s, &WindowAccountManagement::accountsLoaded);
    refresh->click();
    refresh->click(); // ignored while the first runs
    EXPECT_TRUE(s->isRefreshing());
    ASSERT_TRUE(loaded.wait(3000));
    // Another 300 ms without a signal shows that the second click was dropped and not merely
    // queued.
    EXPECT_FALSE(loaded.wait(300));
    EXPECT_EQ(loaded.count(), 1);
    EXPECT_FALSE(s->isRefreshing());
    EXPECT_FALSE(listed(s, "Office Rent").isEmpty());
    EXPECT_TRUE(w.messages().contains("Accounts refreshed!"));

    // Lets the first message expire. Otherwise the last check could not tell an old message from a
    // new one.
    w.clock.advance(10000);
    QTRY_VERIFY(!w.messages().contains("Accounts refreshed!"));
    SupabaseService::signOut();
    // Without a session the refresh ends at once: the list is emptied and no success is announced.
    refresh->click();
    EXPECT_FALSE(s->isRefreshing());
    EXPECT_TRUE(s->accounts().isEmpty());
    EXPECT_FALSE(w.messages().contains("Accounts refreshed!"));
}

// The list writes a balance as the ledgers do: grouped, with its side; the delete dialog keeps
// the sign.
TEST(WindowAccountManagementList, WritesABalanceGroupedWithItsSide)
{
    struct Case
    {
        double value;
        const char *listed;
        const char *signedText;
    };
    // Positive balances are debits and negative ones credits. Zero belongs to neither side, so it
    // is written without one.
    const Case cases[] = {
        {24000, "₹24,000.00 Dr", "₹24,000.00"},
        {-27736, "₹27,736.00 Cr", "₹-27,736.00"},
        {0, "₹0.00", "₹0.00"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(WindowAccountManagementList::balanceText(c.value), QString::fromUtf8(c.listed));
        EXPECT_EQ(WindowAccountManagementList::signedBalanceText(c.value),
            QString::fromUtf8(c.signedText));
    }
}

} // namespace
} // namespace torvane

/*
 * Exercises the group account master screen: listing and filtering, saving, renaming, deleting and
 * the notice for system groups. Each test starts from the same seeded groups and one account,
 * opens the screen once they are stored, and acts through the form fields, the screen's own
 * methods or the confirmation sheets. Work that reaches the cloud ends with actionFinished, while
 * a fresh list is announced separately by groupsLoaded, so the tests wait for the one that matters
 * to them. Results are read from the screen, its messages and the stored tables.
 */
#include "ui/masters/window_group_account_management.h"

#include "cloud/client/supabase_service.h"
#include "support/group_account_rows.h"
#include "support/sheet_window.h"
#include "support/table_cell_hues.h"
#include "support/test_cloud.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/foundation/shortcut_action_manager.h"
#include "ui/masters/master_tab_pages.h"
#include "ui/tables/centralized_data_table.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace torvane {
namespace {

class WindowGroupAccountManagementTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cloud.signUp("owner@example.test");
        // The seeds differ on purpose: Cash-in-hand is the system group, Travel has both a child
        // group (Taxi) and an account (Fuel), and Rent has neither, so it can be deleted.
        test::insertGroup("Cash-in-hand", "Current Assets", false, "System");
        test::insertGroup("Travel", "Expenses");
        test::insertGroup("Taxi", "Travel");
        test::insertGroup("Rent", "Expenses");
        db().from("accounts")
            .insert(Row {{"account_name", "Fuel"}, {"group_account", "Travel"}})
            .execute();
    }
    WindowGroupAccountManagement *open()
    {
        auto *s = new WindowGroupAccountManagement(Row {{"organizationId", "org-1"}});
        w.navigator->push(s);
        QSignalSpy loaded(s, &WindowGroupAccountManagement::groupsLoaded);
        // The spy is attached after the push, so the list itself is checked before each wait and
        // an early load is not missed. The loop gives up after 20 waits of 200 ms, about four
        // seconds. It relies on the seeded system group as the sign that loading is done.
        for (int i = 0; i < 20 && s->systemGroups().isEmpty(); ++i)
            loaded.wait(200);
        EXPECT_EQ(s->systemGroups().size(), 1);
        return s;
    }
    void type(WindowGroupAccountManagement *s, const char *field, const QString &text)
    {
        s->findChild<CentralizedTextField *>(field)->setText(text);
    }
    QString text(WindowGroupAccountManagement *s, const char *field)
    {
        return s->findChild<CentralizedTextField *>(field)->text();
    }
    // Only for submissions that get as far as the cloud. One stopped by the form's own check, such
    // as a missing parent, is submitted directly with submitForm().
    void save(WindowGroupAccountManagement *s)
    {
        QSignalSpy done(s, &WindowGroupAccountManagement::actionFinished);
        s->submitForm();
        ASSERT_TRUE(done.wait(3000));
    }
    // Searches the filtered list, so a group hidden by the current filters, or not loaded yet,
    // comes back as an empty row.
    Row shown(WindowGroupAccountManagement *s, const QString &name)
    {
        for (const Row &row : s->filteredGroups())
            if (row.value("groupName") == name)
                return row;
        return {};
    }
    test::TestCloud cloud;
    test::SheetWindow w;
};

TEST_F(WindowGroupAccountManagementTest, ListsUserGroupsThenSystemGroupsWithFilters)
{
    auto *s = open();
    // Cash-in-hand is missing here because existingGroups() holds the user's groups alone; the
    // filtered list below joins both kinds.
    EXPECT_EQ(test::groupNames(s->existingGroups()), (QStringList {"Rent", "Taxi", "Travel"}));
    s->setFilters("All", "All", "Name Z-A");
    EXPECT_EQ(test::groupNames(s->filteredGroups()),
        (QStringList {"Travel", "Taxi", "Rent", "Cash-in-hand"}));
    s->setFilters("System", "Active", "Name A-Z");
    EXPECT_EQ(test::groupNames(s->filteredGroups()), QStringList {"Cash-in-hand"});
}

// The list paints its chips: each says its word in the hue of that word.
TEST_F(WindowGroupAccountManagementTest, ListChipsShowTheirWordsInTheirHues)
{
    auto *s = open();
    s->tabs()->setCurrentIndex(1);
    auto *table = s->findChild<CentralizedDataTable *>();
    ASSERT_NE(table, nullptr);
    // Three user groups and one system group.
    ASSERT_EQ(table->rowCount(), 4);
    using Role = AppTheme::Role;
    // Each case gives the group's name, the column, the word expected there and the role of its
    // hue.
    test::expectCellHues(table,
        {
            {"Travel", 2, "User", Role::Accent},
            {"Travel", 4, "Active", Role::SuccessFill},
            {"Cash-in-hand", 2, "System", Role::WarningFill},
            {"Cash-in-hand", 5, "False", Role::WarningFill},
        });
}

TEST_F(WindowGroupAccountManagementTest, ARefusedSaveKeepsTheForm)
{
    auto *s = open();
    type(s, "groupNameField", "Travel");
    s->submitForm();
    EXPECT_TRUE(w.messages().contains("Please select a parent group before saving."));
    // The stored Travel lies under Expenses. Choosing Income shows that a name is refused as a
    // duplicate whatever its parent is.
    s->setParentGroup("Income");
    save(s);
    EXPECT_TRUE(
        w.messages().contains("Group name already exists. Please choose a different name."));
    EXPECT_EQ(text(s, "groupNameField"), "Travel");
    EXPECT_EQ(s->tabs()->currentIndex(), 0);

    // Renaming Rent to a name that is taken is refused with a wording of its own, which quotes the
    // name. The screen must stay in edit mode with its button enabled so that the user can correct
    // the name and try again.
    s->editGroup(shown(s, "Rent"));
    EXPECT_EQ(s->findChild<QLabel *>("groupFormTitle")->text(), "Edit Group Account");
    type(s, "groupNameField", "Travel");
    save(s);
    EXPECT_TRUE(w.messages().contains(
        "Group name \"Travel\" already exists. Please choose a different name."));
    EXPECT_TRUE(s->isEditing());
    EXPECT_EQ(text(s, "groupNameField"), "Travel");
    EXPECT_FALSE(s->isSaving());
    EXPECT_TRUE(s->findChild<QPushButton *>("groupSubmitButton")->isEnabled());
}

// Child groups and accounts refer to their group by name, not by id, so a rename has to rewrite
// Taxi's parent and Fuel's group as well or they would point to a name that no longer exists.
TEST_F(WindowGroupAccountManagementTest, RenameCarriesToChildGroupsAndAccountsThenShowsTheList)
{
    auto *s = open();
    s->editGroup(shown(s, "Travel"));
    type(s, "groupNameField", "Journeys");
    save(s);
    EXPECT_FALSE(s->isEditing());
    EXPECT_EQ(text(s, "groupNameField"), "");
    EXPECT_EQ(s->tabs()->currentIndex(), 1);
    EXPECT_EQ(test::storedParentOf("Taxi"), "Journeys");
    EXPECT_EQ(
        db().from("accounts").select("group_account").single().value("group_account"), "Journeys");
    // The list is reloaded apart from the save, so the new name is polled for and not expected at
    // once.
    QTRY_VERIFY(test::groupNames(s->existingGroups()).contains("Journeys"));
}

TEST_F(WindowGroupAccountManagementTest, DeleteAsksAndRefusesAGroupWithAccountsOrChildGroups)
{
    auto *s = open();
    const struct
    {
        // Travel has a child account and a child group, yet the message counts the account:
        // accounts are reported first. Office, which has only a child group, brings out the other
        // refusal further down.
        const char *name, *message;
    } cases[] = {
        {"Travel",
            "Cannot delete group \"Travel\" because it has 1 child account(s). Please move "
            "or delete the child accounts first."},
        {"Rent", "Group \"Rent\" deleted successfully!"},
    };
    // These two are stored after the screen loaded its list, so shown() cannot find Office until
    // loadExistingGroups() has run.
    test::insertGroup("Office", "Expenses");
    test::insertGroup("Stationery", "Office");
    for (const auto &c : cases) {
        s->deleteGroup(shown(s, c.name));
        QTRY_COMPARE(w.openSheets(), 1);
        QSignalSpy done(s, &WindowGroupAccountManagement::actionFinished);
        w.navigator->openSheets().last()->findChild<QPushButton *>("confirmationConfirm")->click();
        ASSERT_TRUE(done.wait(3000));
        EXPECT_TRUE(w.messages().contains(c.message)) << c.message;
    }
    QSignalSpy loaded(s, &WindowGroupAccountManagement::groupsLoaded);
    s->loadExistingGroups();
    ASSERT_TRUE(loaded.wait(3000));
    s->deleteGroup(shown(s, "Office"));
    QTRY_COMPARE(w.openSheets(), 1);
    QSignalSpy done(s, &WindowGroupAccountManagement::actionFinished);
    w.navigator->openSheets().last()->findChild<QPushButton *>("confirmationConfirm")->click();
    ASSERT_TRUE(done.wait(3000));
    // The messages are joined because contains() on a list matches whole entries, and only a part
    // of the text is checked here.
    EXPECT_TRUE(w.messages().join('|').contains("1 child group(s)"));
    // Four seeded groups and two added ones make six, and only Rent was deleted.
    EXPECT_EQ(db().from("group_accounts").select("id").execute().size(), 5);
}

// Both editing and deleting a system group end in a notice. The sheet must be gone before the next
// round, or last() could find the old one.
TEST_F(WindowGroupAccountManagementTest, ProtectedGroupsOpenTheSystemGroupSheet)
{
    auto *s = open();
    for (int action = 0; action < 2; ++action) {
        action == 0 ? s->editGroup(shown(s, "Cash-in-hand"))
                    : s->deleteGroup(shown(s, "Cash-in-hand"));
        QTRY_COMPARE(w.openSheets(), 1);
        EXPECT_EQ(
            w.navigator->openSheets().last()->findChild<QLabel *>("masterNoticeTitle")->text(),
            "System Group");
        w.navigator->openSheets().last()->findChild<QPushButton *>("masterNoticeOk")->click();
        QTRY_COMPARE(w.openSheets(), 0);
    }
    EXPECT_FALSE(s->isEditing());
}

TEST_F(WindowGroupAccountManagementTest, EscapeClosesTheScreen)
{
    // A QPointer turns null when its object is destroyed, so the test can see that the screen was
    // deleted and not merely hidden.
    QPointer<WindowGroupAccountManagement> s = open();
    EXPECT_TRUE(ShortcutActionManager::invoke(ShortcutIntent::Back));
    QTRY_VERIFY(s.isNull());
    EXPECT_FALSE(ShortcutActionManager::invoke(ShortcutIntent::Back) && s);
}

} // namespace
} // namespace torvane

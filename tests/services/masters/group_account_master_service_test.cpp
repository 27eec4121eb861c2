/*
 * Covers account groups, from plain rules on rows in memory to the stored operations. Loaded rows
 * are split into user and system lists, which the filter then merges, searches and sorts for
 * display. Creating throws on failure, while renaming and deleting return a message for refusals
 * the user can act on, return nothing on success, and throw otherwise. Child groups and accounts
 * refer to a group by name, so a rename has to carry over to both tables and a delete has to find
 * both empty of references.
 */
#include "services/masters/group_account_master_service.h"

#include "cloud/client/supabase_service.h"
#include "support/failure_of.h"
#include "support/group_account_rows.h"
#include "support/ledger_books.h"
#include "support/test_cloud.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <gtest/gtest.h>

namespace torvane {
namespace {

using GroupMasters = GroupAccountMasterService;

using test::failureOf;

class GroupAccountMasterServiceTest : public test::LedgerBooks
{
protected:
    // Expects exactly one account of that name, so it suits tests that create each account once.
    QString groupOf(const QString &account) const
    {
        return db()
            .from("accounts")
            .select("group_account")
            .eq("account_name", account)
            .single()
            .value("group_account")
            .toString();
    }
};

TEST(GroupAccountMasterRules, SplitsByEditableAndShowsWhatTheRowsHold)
{
    // The editable flag decides the list: 0 or 0.0 means system, and a missing flag means user,
    // which is why Odd lands there despite its type. The row without a group name appears in
    // neither list.
    const RowList rows = {
        {{"group_name", "Travel"}, {"parent_group", "Expenses"}, {"editable", 1},
            {"is_enabled", 1}},
        {{"group_name", "Cash-in-hand"}, {"parent_group", "Current Assets"}, {"editable", 0},
            {"account_type", ""}, {"is_enabled", 0}},
        {{"editable", 0}, {"account_type", "System"}},
        {{"group_name", "Imported"}, {"editable", 0.0}, {"account_type", "Import"}},
        {{"group_name", "Odd"}, {"account_type", "System"}},
    };
    const auto groups = GroupMasters::split(rows);
    EXPECT_EQ(test::groupNames(groups.user), (QStringList {"Travel", "Odd"}));
    EXPECT_EQ(test::groupNames(groups.system), (QStringList {"Cash-in-hand", "Imported"}));
    // Travel has no account type and Cash-in-hand has an empty one; both are filled from the list
    // they fall into.
    EXPECT_EQ(groups.user[0].value("accountType"), "User");
    EXPECT_TRUE(groups.user[0].value("isEnabled").toBool());
    EXPECT_EQ(groups.system[0].value("accountType"), "System");
    EXPECT_FALSE(groups.system[0].value("isEnabled").toBool());
    EXPECT_FALSE(groups.system[1].value("isEnabled").toBool()) << "a missing flag is inactive";
    EXPECT_FALSE(GroupMasters::isProtected(groups.user[0]));
    EXPECT_TRUE(GroupMasters::isProtected(groups.user[1])) << "type System is protected";
    // Imported is protected by its place among the system groups, although its type is not System.
    // Odd shows the other route, a System type in the user list.
    EXPECT_TRUE(GroupMasters::isProtected(groups.system[1]));
}

TEST(GroupAccountMasterRules, FiltersSearchesAndSortsByCharacterCode)
{
    const RowList user = {
        {{"groupName", "alpha"}, {"parentGroup", "Income"}, {"accountType", "User"},
            {"isEnabled", true}, {"createdAt", "2025-01-02T00:00:00"}},
        {{"groupName", "Zeta"}, {"parentGroup", "Expenses"}, {"accountType", "User"},
            {"isEnabled", false}, {"createdAt", "2025-03-01T00:00:00"}},
    };
    // Bank Accounts has neither an enabled flag nor a creation date. Unlike in split, a missing
    // flag counts as active here, and a missing date sorts behind the dated groups.
    const RowList system = {
        {{"groupName", "Cash-in-hand"}, {"parentGroup", "Current Assets"},
            {"accountType", "System"}, {"isSystemGroup", true}, {"isEnabled", true},
            {"createdAt", "2024-12-01T00:00:00"}},
        {{"groupName", "Bank Accounts"}, {"parentGroup", "Current Assets"},
            {"accountType", "System"}, {"isSystemGroup", true}},
    };
    // Sorting goes by character code, so "Zeta" precedes "alpha" because capitals have lower
    // codes. Created Date puts the newest first. The search ignores letter case and reads the
    // parent group too: "EXPENSES" finds Zeta by its parent.
    const struct
    {
        const char *type, *status, *search, *sort;
        QStringList expected;
    } cases[] = {
        {"All", "All", "", "Name A-Z", {"Bank Accounts", "Cash-in-hand", "Zeta", "alpha"}},
        {"All", "All", "", "Name Z-A", {"alpha", "Zeta", "Cash-in-hand", "Bank Accounts"}},
        {"All", "All", "", "Created Date", {"Zeta", "alpha", "Cash-in-hand", "Bank Accounts"}},
        {"User", "All", "", "Parent Group", {"Zeta", "alpha"}},
        {"System", "All", "cash", "Name A-Z", {"Cash-in-hand"}},
        {"All", "Active", "", "Name A-Z", {"Bank Accounts", "Cash-in-hand", "alpha"}},
        {"All", "Disabled", "", "Name A-Z", {"Zeta"}},
        {"All", "All", "EXPENSES", "Name A-Z", {"Zeta"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(test::groupNames(
                      GroupMasters::filtered(user, system, c.type, c.status, c.search, c.sort)),
            c.expected)
            << c.type << " " << c.status << " " << c.search << " " << c.sort;
}

TEST(GroupAccountMasterRules, DatesAndSaveMessages)
{
    // The date is taken from an ISO text, with or without zone or fraction, and written day first.
    // Null, other text and a plain number give "N/A" instead of an error.
    EXPECT_EQ(GroupMasters::formatDate("2025-04-07T10:15:00+00:00"), "07/04/2025");
    EXPECT_EQ(GroupMasters::formatDate("2025-12-31T23:30:00.123"), "31/12/2025");
    EXPECT_EQ(GroupMasters::formatDate(QVariant()), "N/A");
    EXPECT_EQ(GroupMasters::formatDate("yesterday"), "N/A");
    EXPECT_EQ(GroupMasters::formatDate(42), "N/A");
    // Messages are chosen by fragments of the error text, and letter case matters: "Duplicate"
    // matches none and gets the general message. The row-level security text also contains
    // "violates", so that word alone must not lead to the duplicate name message.
    const struct
    {
        const char *error, *message;
    } cases[] = {
        {"duplicate key value violates unique constraint \"x\"",
            "Group name already exists. Please choose a different name."},
        {"violates unique", "Group name already exists. Please choose a different name."},
        {"bad parent_group", "Invalid parent group selected. Please check and try again."},
        {"connection refused", "Network error. Please check your connection and try again."},
        {"new row violates row-level security policy",
            "You do not have permission to perform this action."},
        {"Duplicate", "Failed to save group account"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GroupMasters::saveErrorMessage(c.error), c.message) << c.error;
}

TEST_F(GroupAccountMasterServiceTest, ANameTakenIsRefusedOnCreateAndOnRename)
{
    GroupMasters::createGroup(" Travel ", "Expenses");
    GroupMasters::createGroup("Rent", "Expenses");
    // The name clashes after trimming, even though the parent differs. The thrown text has to keep
    // wording that saveErrorMessage recognises, or the user would see the general message.
    const QString error = failureOf([] { GroupMasters::createGroup("Travel", "Income"); });
    EXPECT_EQ(GroupMasters::saveErrorMessage(error).toStdString(),
        "Group name already exists. Please choose a different name.");
    // A rename onto a taken name is returned as a finished message, not thrown, and leaves the
    // group as it was.
    EXPECT_EQ(GroupMasters::saveEditedGroup("Rent", "Travel", "Expenses"),
        QString("Group name \"Travel\" already exists. Please choose a different name."));
    EXPECT_EQ(test::storedParentOf("Rent"), "Expenses");
    EXPECT_EQ(count("group_accounts"), 2);
}

TEST_F(GroupAccountMasterServiceTest, RenameCarriesToChildGroupsAndAccounts)
{
    test::insertGroup("Travel", "Expenses");
    test::insertGroup("Taxi", "Travel");
    test::insertGroup("Flights", "Travel");
    account("Uber", 0, "Taxi");
    account("Fuel", 0, "Travel");
    account("Hotel", 0, "Travel");
    // No message means success. References to Travel move to Journeys in child groups and accounts
    // alike, while Uber keeps Taxi, since the name of its own group has not changed.
    EXPECT_EQ(GroupMasters::saveEditedGroup("Travel", "Journeys", "Expenses"), std::nullopt);
    EXPECT_EQ(test::storedParentOf("Taxi"), "Journeys");
    EXPECT_EQ(test::storedParentOf("Flights"), "Journeys");
    EXPECT_EQ(groupOf("Fuel"), "Journeys");
    EXPECT_EQ(groupOf("Hotel"), "Journeys");
    EXPECT_EQ(groupOf("Uber"), "Taxi");

    // Makes the rename fail at the accounts table. Changes already made to the group or its
    // children must then be undone, or some rows would name Trips and others Journeys.
    refuse("accounts", "UPDATE");
    EXPECT_FALSE(failureOf([] {
        GroupMasters::saveEditedGroup("Journeys", "Trips", "Expenses");
    }).isEmpty());
    EXPECT_EQ(test::storedParentOf("Taxi"), "Journeys")
        << "a failed cascade leaves the group as it was";
    EXPECT_EQ(count("group_accounts"), 3);
}

TEST_F(GroupAccountMasterServiceTest, ProtectedGroupsAreNeitherEditedNorDeleted)
{
    // The third argument marks the group as not editable, and the fourth gives its type.
    test::insertGroup("Cash-in-hand", "Current Assets", false, "System");
    EXPECT_TRUE(failureOf([] {
        GroupMasters::saveEditedGroup("Cash-in-hand", "Cash", "Self");
    }).contains("System groups cannot be edited"));
    EXPECT_TRUE(failureOf([] {
        GroupMasters::deleteGroup("Cash-in-hand");
    }).contains("System groups cannot be edited"));
    EXPECT_EQ(count("group_accounts"), 1);
}

TEST_F(GroupAccountMasterServiceTest, DeleteIsRefusedWhileAccountsOrChildGroupsSitUnderIt)
{
    test::insertGroup("Travel", "Expenses");
    test::insertGroup("Office", "Expenses");
    test::insertGroup("Stationery", "Office");
    test::insertGroup("Empty", "Expenses");
    account("Fuel", 0, "Travel");
    account("Hotel", 0, "Travel");
    // Accounts and child groups are counted separately and each has its own message: Travel holds
    // two accounts, Office one group.
    EXPECT_EQ(GroupMasters::deleteGroup("Travel"),
        QString("Cannot delete group \"Travel\" because it has 2 child account(s). Please move "
                "or delete the child accounts first."));
    EXPECT_EQ(GroupMasters::deleteGroup("Office"),
        QString("Cannot delete group \"Office\" because it has 1 child group(s). Please move or "
                "delete the child groups first."));
    EXPECT_EQ(GroupMasters::deleteGroup("Empty"), std::nullopt);
    EXPECT_EQ(count("group_accounts"), 3);
    // An unknown group is an error and is thrown, unlike the refusals above, which come back as
    // text.
    EXPECT_FALSE(failureOf([] { GroupMasters::deleteGroup("Nowhere"); }).isEmpty());
}

TEST(GroupAccountMasterDelete, AFailedCheckDeletesNothing)
{
    test::TestCloud cloud;
    cloud.signUp("owner@example.test");
    GroupMasters::createGroup("Travel", "Expenses");
    // Without the accounts table the service cannot tell whether the group is in use. It must fail
    // and keep the group instead of taking the failed count for zero.
    SQLite::Database(cloud.databasePath().toStdString(), SQLite::OPEN_READWRITE)
        .exec("DROP TABLE accounts");
    EXPECT_FALSE(failureOf([] { GroupMasters::deleteGroup("Travel"); }).isEmpty());
    EXPECT_EQ(db().from("group_accounts").select("id").execute().size(), 1);
}

TEST_F(GroupAccountMasterServiceTest, AnotherUserCannotTouchTheGroups)
{
    test::insertGroup("Travel", "Expenses");
    signInAsOther();
    // To another user the group does not exist, so deleting and renaming it fail instead of
    // passing silently.
    EXPECT_FALSE(failureOf([] { GroupMasters::deleteGroup("Travel"); }).isEmpty());
    EXPECT_FALSE(
        failureOf([] { GroupMasters::saveEditedGroup("Travel", "Mine", "Self"); }).isEmpty());
    GroupMasters::createGroup("Travel", "Expenses"); // one name per owner, not per store
    SupabaseService::signInWithEmail("owner@example.test", "secret-123");
    EXPECT_EQ(test::storedParentOf("Travel"), "Expenses");
    // The second Travel belongs to the other user, so the owner still counts one.
    EXPECT_EQ(count("group_accounts"), 1);
}

} // namespace
} // namespace torvane

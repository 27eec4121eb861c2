/*
 * Checks how account rows become a sorted name list with a type for each name, first on plain rows
 * and then through a test cloud with two users.
 */
#include "services/masters/account_expense_list.h"

#include "cloud/client/supabase_service.h"
#include "support/test_cloud.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

TEST(AccountExpenseList, KeepsNamedRowsSortedByCharacterCodeWithTheirLastType)
{
    const RowList rows = {
        {{"account_name", "rent"}, {"account_type", "Expense"}},
        {{"account_name", "Travel"}},
        {{"account_name", ""}, {"account_type", "Expense"}},
        {{"account_type", "Expense"}},
        {{"account_name", "Rent"}, {"account_type", "Expense"}},
        {{"account_name", "Travel"}, {"account_type", "Direct"}},
    };
    const auto list = AccountExpenseList::fromRows(rows);
    // Capitals have lower character codes, so Rent and Travel come before rent. A repeated name
    // stays twice in the list but has one type, the last read; rows with an empty or missing name
    // drop out.
    EXPECT_EQ(list.names, (QStringList {"Rent", "Travel", "Travel", "rent"}));
    EXPECT_EQ(list.types.size(), 3);
    EXPECT_EQ(list.types.value("Travel"), "Direct");
    EXPECT_EQ(list.types.value("rent"), "Expense");
}

TEST(AccountExpenseList, ReadsOnlyTheSignedInUsersExpenseAccounts)
{
    test::TestCloud cloud;
    EXPECT_TRUE(AccountExpenseList::load().names.isEmpty()) << "nobody signed in";

    cloud.signUp("other@example.com");
    db().from("accounts")
        .insert(Row {{"account_name", "Other Rent"}, {"account_type", "Expense"}})
        .execute();
    // From here the rows of the other user must be invisible; Sales is left out by its type.
    cloud.signUp("me@example.com");
    EXPECT_TRUE(AccountExpenseList::load().names.isEmpty()) << "no expense account of mine";
    for (const auto &[name, type] :
        {std::pair {"Rent", "Expense"}, {"Wages", "Expense"}, {"Sales", "Income"}})
        db().from("accounts")
            .insert(Row {{"account_name", name}, {"account_type", type}})
            .execute();
    EXPECT_EQ(AccountExpenseList::load().names, (QStringList {"Rent", "Wages"}));
}

} // namespace
} // namespace torvane

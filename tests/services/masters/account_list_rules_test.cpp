/*
 * Checks the rules that turn stored account rows into display rows, filter them and name their
 * type. The sample rows go through displayMaps in a shared helper, and the tests then use its
 * result by position, so a change in the order or number of the samples moves their expectations.
 * No cloud or database takes part.
 */
#include "services/masters/account_list_rules.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

QStringList names(const RowList &rows)
{
    QStringList out;
    for (const Row &row : rows)
        out << row.value("accountName").toString();
    return out;
}

// Eight rows go in and six come out: the blank name and the missing one are dropped, and the rest
// keep their order.
RowList books()
{
    return AccountListRules::displayMaps({
        {{"account_name", "Petty Cash"}, {"group_account", "Cash-in-hand"},
            {"account_type", "Cash"}, {"is_enabled", 1}},
        {{"account_name", "Till"}, {"group_account", "Cash-in-hand"}, {"account_type", "Cash"},
            {"created_by", "system"}},
        {{"account_name", "HDFC"}, {"group_account", "Bank Accounts"}, {"account_type", "Bank"}},
        {{"account_name", "Ravi"}, {"group_account", "Employees"}, {"account_type", "Employee"}},
        {{"account_name", "Lorry Co"}, {"account_type", "transport"}},
        {{"account_name", "Asha"}, {"group_account", "Sundry Debtors"},
            {"email", "cashbook@asha.in"}},
        {{"account_name", "   "}},
        {{"group_account", "Sundry Debtors"}},
    });
}

TEST(AccountListRules, DisplayMapFallsBackAndDropsUnnamedRows)
{
    const RowList rows = books();
    ASSERT_EQ(rows.size(), 6);
    const Row asha = rows[5];
    EXPECT_FALSE(asha.value("isEnabled").toBool()) << "a row without is_enabled shows disabled";
    EXPECT_FALSE(AccountListRules::isProtected(asha)) << "a row without editable is editable";
    EXPECT_EQ(asha.value("account_type"), "User");
    EXPECT_EQ(asha.value("balanceType"), "D");
    // The shown opening_balance is taken from balance, -1250.5; the row's own 100 moves to
    // stored_opening_balance.
    const Row balance = AccountListRules::displayMap({{"account_name", "Loan"},
        {"balance", "-1250.5"}, {"opening_balance", 100}, {"editable", 0}});
    EXPECT_DOUBLE_EQ(balance.value("opening_balance").toDouble(), -1250.5);
    EXPECT_DOUBLE_EQ(balance.value("stored_opening_balance").toDouble(), 100);
    EXPECT_TRUE(AccountListRules::isProtected(balance));
    EXPECT_EQ(AccountListRules::displayMap({{"account_name", "X"}, {"group_account", QVariant()}})
                  .value("groupAccount"),
        "Other");
}

TEST(AccountListRules, TypeFilterAndSearchKeepTheLoadOrder)
{
    // The search looks beyond the name: cash finds Asha by the email address. CASH with a trailing
    // blank finds nothing, so the text is not reduced to cash before matching. Till, created by
    // system, appears under System and not under User.
    const struct
    {
        const char *option;
        const char *search;
        QStringList expected;
    } cases[] = {
        {"All", "", {"Petty Cash", "Till", "HDFC", "Ravi", "Lorry Co", "Asha"}},
        {"User", "", {"Petty Cash", "Lorry Co", "Asha"}},
        {"System", "", {"Till"}},
        {"Cash", "", {"Petty Cash", "Till"}},
        {"Transport", "", {}},
        {"Debtors", "", {"Asha"}},
        {"All", "cash", {"Petty Cash", "Till", "Asha"}},
        {"All", "user", {"Petty Cash", "HDFC", "Ravi", "Lorry Co", "Asha"}},
        {"All", "CASH ", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(names(AccountListRules::filtered(books(), c.option, c.search)), c.expected)
            << c.option << " / " << c.search;
    EXPECT_EQ(AccountListRules::filterOptions().size(), 15);
}

TEST(AccountListRules, DisplayTypeFollowsGroupThenType)
{
    const RowList rows = books();
    // Same order as books(). Asha has no account_type and gets Debtors from the group; Lorry Co
    // has no group, and its type transport shows as User.
    const QStringList types = {"Cash", "Cash", "Bank", "Employee", "User", "Debtors"};
    for (int i = 0; i < rows.size(); ++i)
        EXPECT_EQ(AccountListRules::typeText(rows[i]), types[i]) << i;
    EXPECT_TRUE(AccountListRules::isTransport(rows[4]));
    EXPECT_EQ(AccountListRules::typeText(AccountListRules::displayMap(
                  {{"account_name", "Setup"}, {"account_type", "System"}})),
        "System");
}

} // namespace
} // namespace torvane

/*
 * Checks how ChartCategories finds the primary category of a group or account by walking up the
 * parent groups. The first test takes the default chart of accounts and requires a category for
 * its groups and accounts, then compares chosen accounts with the expected one. The second uses a
 * small handmade chart for the ways a walk can end: at a primary group, at an unknown name, or in
 * a loop.
 */
#include "services/ledger/chart_categories.h"

#include "services/organization/default_chart_of_accounts.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace torvane {
namespace {

TEST(ChartCategories, EveryDefaultGroupAndAccountReachesAPrimaryCategory)
{
    const ChartCategories chart(DefaultChartOfAccounts::groups());
    // Names are collected rather than checked one by one, so that a failure shows the whole list
    // of what has no category.
    QStringList unrooted;
    for (const Row &group : DefaultChartOfAccounts::groups()) {
        const QString name = group.value("group_name").toString();
        if (chart.ofGroup(name) == AccountCategory::None)
            unrooted.append(QStringLiteral("group ") + name);
    }
    for (const Row &account : DefaultChartOfAccounts::accounts()) {
        if (chart.ofAccount(account) == AccountCategory::None)
            unrooted.append(QStringLiteral("account ") + account.value("account_name").toString());
    }
    EXPECT_EQ(unrooted, QStringList());

    // The check above proves only that some category is found; these pin down which one.
    struct Case
    {
        const char *account;
        AccountCategory category;
    };
    const Case cases[] = {
        {"Sales", AccountCategory::Income},
        {"Rental Income", AccountCategory::Income},
        {"Purchase", AccountCategory::Expenses},
        {"Rent", AccountCategory::Expenses},
        {"Discount", AccountCategory::Expenses},
        {"Cash", AccountCategory::Assets},
        {"Stock", AccountCategory::Assets},
        {"Building", AccountCategory::Assets},
        {"Fixed Deposits", AccountCategory::Assets},
        {"CGST Output", AccountCategory::Liabilities},
        {"Bonus Payable", AccountCategory::Liabilities},
        {"Adjustment Account", AccountCategory::Capital},
        {"Profit & Loss", AccountCategory::Capital},
    };
    for (const Case &c : cases) {
        Row found;
        for (const Row &account : DefaultChartOfAccounts::accounts())
            if (account.value("account_name") == c.account)
                found = account;
        // A name no longer in the default accounts stops here, instead of being looked up as an
        // empty row.
        ASSERT_FALSE(found.isEmpty()) << c.account;
        EXPECT_EQ(chart.ofAccount(found), c.category) << c.account;
    }
}

TEST(ChartCategories, AWalkStopsAtTheFirstPrimaryGroupAndEndsNowhereOutsideThem)
{
    // Branch Cash climbs through Cash-in-hand to Current Assets, which has no row of its own yet
    // still gives Assets. The two Loop groups are each other's parent, so the walk has to notice
    // the circle to end at all, and then gives None.
    const ChartCategories chart({
        {{"group_name", "Branch Cash"}, {"parent_group", "Cash-in-hand"}},
        {{"group_name", "Cash-in-hand"}, {"parent_group", "Current Assets"}},
        {{"group_name", "Fixed Assets"}, {"parent_group", "Self"}},
        {{"group_name", "Imported"}, {"parent_group", "Primary"}},
        {{"group_name", "Loop A"}, {"parent_group", "Loop B"}},
        {{"group_name", "Loop B"}, {"parent_group", "Loop A"}},
    });
    struct Case
    {
        const char *group;
        AccountCategory category;
    };
    const Case cases[] = {
        {"Branch Cash", AccountCategory::Assets},
        {"Fixed Assets", AccountCategory::Assets}, // not the capital of "Self" above it
        {"Self", AccountCategory::Capital},
        {"Imported", AccountCategory::None},
        {"Loop A", AccountCategory::None},
        {"Nowhere", AccountCategory::None},
        {"", AccountCategory::None},
    };
    for (const Case &c : cases)
        EXPECT_EQ(chart.ofGroup(c.group), c.category) << c.group;
}

} // namespace
} // namespace torvane

#include "services/reports/group_ledger_service.h"

#include "cloud/supabase_service.h"
#include "support/test_cloud.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

void groups(const QList<std::pair<QString, QString>> &nameAndParent)
{
    for (const auto &[name, parent] : nameAndParent)
        db().from("group_accounts")
            .insert(Row {{"group_name", name}, {"parent_group", parent}})
            .execute();
}

void accounts(const QList<std::pair<QString, QString>> &nameAndGroup)
{
    for (const auto &[name, group] : nameAndGroup)
        db().from("accounts")
            .insert(Row {{"account_name", name}, {"group_account", group}})
            .execute();
}

TEST(GroupLedgerService, GathersAccountsThroughEveryDepthOfSubGroups)
{
    test::TestCloud cloud;
    cloud.signUp("asha@example.in");
    groups({{"B", "A"}, {"C", "B"}, {"Lonely", "Nowhere"}});
    accounts({{"x", "A"}, {"y", "B"}, {"z", "C"}, {"w", "a"}});

    struct Case
    {
        QString group;
        QStringList names;
        double total;
    };
    const QHash<QString, double> balances {{"x", 100}, {"y", -40}, {"w", 999}};
    const Case cases[] = {
        {"A", {"x", "y", "z"}, 60},
        {"B", {"y", "z"}, -40},
        {"C", {"z"}, 0},
        {"Lonely", {}, 0},
        {"No such group", {}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(qPrintable(c.group));
        QStringList names = GroupLedgerService::getAccountsInGroupRecursive(c.group);
        names.sort();
        EXPECT_EQ(names, c.names);
        EXPECT_DOUBLE_EQ(
            GroupLedgerService::calculateGroupBalanceFromCache(c.group, balances), c.total);
    }
}

TEST(GroupLedgerService, ACycleInTheGroupTreeEndsTheWalk)
{
    test::TestCloud cloud;
    cloud.signUp("asha@example.in");
    groups({{"B", "A"}, {"A", "B"}, {"Self", "Self"}});
    accounts({{"x", "A"}, {"y", "B"}, {"s", "Self"}});

    QStringList names = GroupLedgerService::getAccountsInGroupRecursive("A");
    names.sort();
    EXPECT_EQ(names, QStringList({"x", "y"}));
    EXPECT_EQ(GroupLedgerService::getAccountsInGroupRecursive("Self"), QStringList({"s"}));

    SupabaseService::signOut();
    EXPECT_TRUE(GroupLedgerService::getAccountsInGroupRecursive("A").isEmpty());
    EXPECT_DOUBLE_EQ(GroupLedgerService::calculateGroupBalanceFromCache("A", {{"x", 5}}), 0.0);
}

} // namespace
} // namespace torvane

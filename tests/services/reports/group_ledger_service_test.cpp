/*
 * Checks how accounts are gathered under a group and what the group's view shows. Groups and
 * accounts are linked by name alone, so the helpers write small trees as pairs of names. The first
 * tests walk those trees and total them from balances passed in; the later ones post vouchers or
 * stock and read the view with its rows, total and filters. Signed-out calls are covered for both
 * ways in, and they behave differently.
 */
#include "services/reports/group_ledger_service.h"

#include "cloud/client/supabase_service.h"
#include "services/stock/centralized_stock_service.h"
#include "support/test_cloud.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

// Nothing here requires the parent to exist: a tree may name a parent that has no row, form a
// loop, or point at itself.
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
    // The account w is in group "a", not "A". Group names are matched by case, and w's balance of
    // 999 below would stand out in the total if they were not.
    accounts({{"x", "A"}, {"y", "B"}, {"z", "C"}, {"w", "a"}});

    struct Case
    {
        QString group;
        QStringList names;
        double total;
    };
    // z has no balance here and counts as 0. So C gives 0, B gives -40 and A gives 100 - 40 = 60.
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
        // Sorted because the test makes no claim about the order in which the walk finds the
        // accounts.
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
    // A and B are each other's parent and Self is its own. The walk has to stop at a group it has
    // already seen, and each account must come out once.
    groups({{"B", "A"}, {"A", "B"}, {"Self", "Self"}});
    accounts({{"x", "A"}, {"y", "B"}, {"s", "Self"}});

    QStringList names = GroupLedgerService::getAccountsInGroupRecursive("A");
    names.sort();
    EXPECT_EQ(names, QStringList({"x", "y"}));
    EXPECT_EQ(GroupLedgerService::getAccountsInGroupRecursive("Self"), QStringList({"s"}));

    SupabaseService::signOut();
    EXPECT_TRUE(GroupLedgerService::getAccountsInGroupRecursive("A").isEmpty());
    // The balance of 5 is passed in, yet the total is 0: without a user no account is found in the
    // group to add up.
    EXPECT_DOUBLE_EQ(GroupLedgerService::calculateGroupBalanceFromCache("A", {{"x", 5}}), 0.0);
}

} // namespace
} // namespace torvane

namespace torvane {
namespace {

// Posts one side only, which is enough to give the account a balance. The voucher number is made
// from the account name, so the numbers differ as long as each account is posted once in a test.
void groupViewLine(const QString &account, double debit, double credit)
{
    const Row voucher = db().from("transactions")
                            .insert(Row {{"voucher_no", "J-" + account},
                                {"voucher_type", "JOURNAL"}, {"transaction_date", "2025-05-01"}})
                            .select("id")
                            .single();
    db().from("transaction_entries")
        .insert(Row {{"transaction_id", voucher.value("id")}, {"account", account},
            {"debit_amount", debit}, {"credit_amount", credit}})
        .execute();
}

// Takes the names as displayed, in row order, so one list checks both which rows are there and how
// they are sorted.
QStringList groupViewNames(const RowList &rows)
{
    QStringList out;
    for (const Row &row : rows)
        out.append(row.value("accountName").toString());
    return out;
}

TEST(GroupLedgerService, GroupViewListsSubGroupsWithTheirSubTreesThenItsOwnAccounts)
{
    test::TestCloud cloud;
    cloud.signUp("asha@example.in");
    // Petty lies two levels below Current Assets, so it gets no row of its own: its 50.5 is inside
    // Cash's 100 + 50.5 = 150.5. Banks has no accounts and still gets a row.
    groups({{"Cash", "Current Assets"}, {"Petty", "Cash"}, {"Banks", "Current Assets"}});
    accounts({{"Till", "Cash"}, {"Box", "Petty"}, {"Loan Given", "Current Assets"},
        {"Advance", "Current Assets"}, {"Idle", "Current Assets"}});
    groupViewLine("Till", 100, 0);
    groupViewLine("Box", 50.5, 0);
    groupViewLine("Loan Given", 0, 30);
    groupViewLine("Advance", 20, 0);

    const auto view = GroupLedgerService::getGroupView("Current Assets");
    EXPECT_EQ(groupViewNames(view.rows),
        (QStringList {"📁 Banks", "📁 Cash", "Loan Given", "Idle", "Advance"}));
    EXPECT_DOUBLE_EQ(view.rows[1].value("balance").toDouble(), 150.5);
    // The folder sign belongs to the displayed name; groupName holds the plain one, by which the
    // group can be looked up.
    EXPECT_EQ(view.rows[1].value("groupName"), "Cash");
    EXPECT_TRUE(view.rows[1].value("isGroup").toBool());
    // A credit balance is shown as a positive amount in the credit column, with 0 in the debit
    // column.
    EXPECT_DOUBLE_EQ(view.rows[2].value("credit").toDouble(), 30);
    EXPECT_DOUBLE_EQ(view.rows[2].value("debit").toDouble(), 0);
    // 150.5 for Cash, less the 30 of Loan Given, plus the 20 of Advance; Banks and Idle add
    // nothing.
    EXPECT_DOUBLE_EQ(view.total, 140.5);

    struct Case
    {
        GroupLedgerService::Filter filter;
        QStringList names;
    };
    // Fields left out of a filter keep their defaults, and by default rows with a zero balance are
    // hidden. That is why "Zero" alone gives nothing. The query is matched against the displayed
    // name, sign included, and without regard to case.
    const Case cases[] = {
        {{}, {"📁 Cash", "Loan Given", "Advance"}},
        {{.showZero = true}, {"📁 Banks", "📁 Cash", "Loan Given", "Idle", "Advance"}},
        {{.accountType = "Groups"}, {"📁 Cash"}},
        {{.accountType = "Accounts"}, {"Loan Given", "Advance"}},
        {{.balanceType = "Credit"}, {"Loan Given"}},
        {{.balanceType = "Debit"}, {"📁 Cash", "Advance"}},
        {{.balanceType = "Zero"}, {}},
        {{.query = "📁"}, {"📁 Cash"}},
        {{.query = "ADV"}, {"Advance"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(groupViewNames(GroupLedgerService::visibleRows(view.rows, c.filter)), c.names)
            << c.filter.query.toStdString() << c.filter.accountType.toStdString()
            << c.filter.balanceType.toStdString();
}

TEST(GroupLedgerService, TheStockAccountHoldsTheStockOnHandAtCost)
{
    test::TestCloud cloud;
    cloud.signUp("asha@example.in");
    groups({{"Stock-in-hand", "Current Assets"}});
    accounts({{"Stock", "Stock-in-hand"}, {"StockMaintain", "Stock-in-hand"}});
    const Row product
        = db().from("products").insert(Row {{"product_name", "Rice"}}).select("id").single();
    // Stock comes in at 10 x 50 = 500 and 4 go out at a price of 80. The account must show what is
    // left at cost, 6 x 50 = 300. No ledger entry is written by the test itself.
    CentralizedStockService::addOpeningStockTransaction("Rice", 10, "", 50);
    CentralizedStockService::addSaleTransaction(product.value("id").toString(), "Rice", "S1", "S-1",
        "", QDateTime(QDate(2025, 5, 1), QTime(10, 0)), 4, 80);

    const auto view = GroupLedgerService::getGroupView("Stock-in-hand");
    ASSERT_EQ(groupViewNames(view.rows), (QStringList {"StockMaintain", "Stock"}));
    EXPECT_DOUBLE_EQ(view.rows[1].value("balance").toDouble(), 300)
        << "6 left at 50, not 500 - 320";
    // The parent group carries the same 300. StockMaintain, in the same group, must not add the
    // stock a second time.
    EXPECT_DOUBLE_EQ(GroupLedgerService::getGroupView("Current Assets").total, 300);
}

TEST(GroupLedgerService, GroupViewRefusesSignedOutCallers)
{
    test::TestCloud cloud;
    // The view throws here, whereas the recursive account list gives an empty result without a
    // user.
    EXPECT_THROW(GroupLedgerService::getGroupView("Current Assets"), std::exception);
}

} // namespace
} // namespace torvane

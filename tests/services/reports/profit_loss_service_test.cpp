/*
 * Checks that a profit and loss statement lists the right group rows and that those rows add up to
 * its net profit. The statement tests need no cloud: plGroup makes the group rows, plLines the
 * trading lines, and plFigures joins the lines with group totals into the figures that
 * ProfitLossStatement takes. The last test signs up an account, posts books for it and reads the
 * statement through ProfitLossService, comparing the net with BalanceSheetService. It signs out
 * only after those checks, because the statement comes back empty without an account.
 */
#include "services/reports/profit_loss_service.h"
#include "services/reports/profit_loss_statement.h"

#include "cloud/client/supabase_service.h"
#include "core/money.h"
#include "services/reports/balance_sheet_service.h"
#include "support/test_cloud.h"
#include "support/trading_books.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

Money rupees(double amount)
{
    return Money::fromDouble(amount);
}

// The enabled flag is a QVariant so that a test can pass a bool or the integers 0 and 1; the
// statement has to read both forms.
Row plGroup(const char *name, const char *parent, const QVariant &enabled = true)
{
    return Row {{"group_name", name}, {"parent_group", parent}, {"is_enabled", enabled}};
}

QStringList namesOf(const QList<ProfitLossStatement::Group> &groups)
{
    QStringList names;
    for (const auto &group : groups)
        names << group.name;
    return names;
}

// Figures as the balance sheet service gives them: group totals debit minus credit.
BalanceSheetFigures plFigures(
    const QVariantMap &totals, const BalanceSheetFigures::ProfitLoss &pl, double profit)
{
    BalanceSheetFigures figures;
    // Signs pass through unchanged, so a test writes income as a negative total (a credit balance)
    // and expenses as a positive one.
    for (auto it = totals.cbegin(); it != totals.cend(); ++it)
        figures.groupTotals.insert(it.key(), rupees(it.value().toDouble()));
    figures.plDetails = pl;
    figures.profitLoss = rupees(profit);
    return figures;
}

// The trading lines in the order of BalanceSheetFigures::ProfitLoss.
BalanceSheetFigures::ProfitLoss plLines(double sales, double purchases, double gross, double rental,
    double otherIncome, double expenses)
{
    BalanceSheetFigures::ProfitLoss pl;
    pl.sales = rupees(sales);
    pl.purchases = rupees(purchases);
    pl.grossProfit = rupees(gross);
    pl.rentalIncome = rupees(rental);
    pl.otherIncome = rupees(otherIncome);
    pl.expenses = rupees(expenses);
    return pl;
}

TEST(ProfitLossStatementRows, ListEnabledDirectSubGroupsWithIncomePositiveAndAddUpToTheProfit)
{
    // Only an enabled group whose parent is exactly Income or Expenses may get a row. Old Income
    // and Spare Income are disabled, Rent Received sits one level down, and Bank Accounts belongs
    // to another parent. Sale and Purchase are direct children but are left out, since the gross
    // profit already counts them.
    const RowList groups {plGroup("Sale", "Income"), plGroup("Purchase", "Expenses"),
        plGroup("Income (Indirect)", "Income", 1), plGroup("Commission", "Income"),
        plGroup("Old Income", "Income", false), plGroup("Spare Income", "Income", 0),
        plGroup("Rent Received", "Income (Indirect)"), plGroup("Expenses (Indirect)", "Expenses"),
        plGroup("Bank Accounts", "Current Assets")};
    // Sales 10,000 and purchases 6,000 with no stock change give a gross profit of 4,000;
    // 900 of other income (of it 500 in a disabled group) and 1,200 of expenses leave 3,700.
    const QVariantMap totals {{"Sale", -10000.0}, {"Purchase", 6000.0},
        {"Income (Indirect)", -400.0}, {"Rent Received", -300.0}, {"Old Income", -500.0},
        {"Expenses (Indirect)", 1200.0}, {"Bank Accounts", 2500.0}};
    // Rental 300 and other income 600 make the 900 of income. The total of Income (Indirect), 400,
    // already includes the 300 of Rent Received, so adding rent as a row of its own would count it
    // twice.
    const auto pl = plLines(10000, 6000, 4000, 300, 600, 1200);
    const ProfitLossStatement statement(groups, plFigures(totals, pl, 3700.0));

    // The listed groups hold 400 + 0 = 400 of the 900, so a closing row takes the missing 500.
    // Without it the rows would fall short of the net by the amount in the disabled group.
    EXPECT_EQ(namesOf(statement.incomeGroups),
        (QStringList {"Income (Indirect)", "Commission", ProfitLossStatement::otherIncome}));
    EXPECT_EQ(namesOf(statement.expenseGroups), QStringList {"Expenses (Indirect)"});
    struct Case
    {
        const char *what;
        Money value, expected;
    };
    // Revenue is sales plus income, 10,000 + 900; costs are purchases plus expenses, 6,000 +
    // 1,200. The rows give 4,000 + 900 - 1,200 = 3,700, the profit passed in. value(i) returns a
    // default group when a row is absent, so a short list fails a comparison instead of reading
    // out of range.
    const Case cases[] = {
        {"listed income, positive", statement.incomeGroups.value(0).value, rupees(400)},
        {"a group without a total", statement.incomeGroups.value(1).value, rupees(0)},
        {"the disabled group's amount", statement.incomeGroups.value(2).value, rupees(500)},
        {"total income", statement.totalIncome(), rupees(900)},
        {"total expenses", statement.totalExpenses(), rupees(1200)},
        {"rental income, inside its group", statement.rentalIncome, rupees(300)},
        {"revenue", statement.revenue(), rupees(10900)},
        {"costs", statement.costs(), rupees(7200)},
        {"total sales", statement.totalSales(), rupees(10000)},
        {"rows add up to the net",
            statement.grossProfit + statement.totalIncome() - statement.totalExpenses(),
            statement.netProfit},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.value, c.expected) << c.what;
    // The flag tells the balancing row apart from a real account group.
    EXPECT_TRUE(statement.incomeGroups.value(2).isRemainder);
    EXPECT_EQ(statement.incomeGroups.value(0).parentGroup, "Income");
}

TEST(ProfitLossStatementAnalytics, MarginsSharesAndExtremesFollowTheFigures)
{
    const RowList groups {plGroup("Sale", "Income"), plGroup("Rent", "Expenses"),
        plGroup("Wages", "Expenses"), plGroup("Power", "Expenses")};
    // Wages and Power are equal on purpose, to fix which of two tied groups is reported as the
    // lowest.
    const QVariantMap totals {
        {"Sale", -10000.0}, {"Rent", 2400.0}, {"Wages", 800.0}, {"Power", 800.0}};
    const auto pl = plLines(10000, 0, 10000, 0, 0, 4000);
    const ProfitLossStatement statement(groups, plFigures(totals, pl, 6000.0));

    EXPECT_DOUBLE_EQ(statement.shareOfRevenue(statement.grossProfit), 100.0);
    // 6,000 of 10,000 in revenue is 60 percent; the 4,000 of costs makes up the other 40.
    EXPECT_DOUBLE_EQ(statement.shareOfRevenue(statement.netProfit), 60.0);
    EXPECT_DOUBLE_EQ(statement.shareOfRevenue(statement.costs()), 40.0);
    // Fatal, because the loop below indexes the list directly.
    ASSERT_EQ(statement.expenseGroups.size(), 3);
    // Shares are taken of the 4,000 total: 2,400 is 60 percent and 800 is 20. They also show the
    // rows in the order of the groups passed in.
    const double shares[] = {60.0, 20.0, 20.0};
    for (int i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(statement.shareOfExpenses(statement.expenseGroups[i]), shares[i]);
    // highestExpense returns a pointer that is null when there are no expense rows, so it is
    // checked before it is dereferenced.
    ASSERT_NE(statement.highestExpense(), nullptr);
    EXPECT_EQ(statement.highestExpense()->name, "Rent");
    // Wages and Power tie at 800, and the later row is the one returned.
    EXPECT_EQ(statement.lowestExpense()->name, "Power");
    EXPECT_EQ(statement.averageExpense(), rupees(1333.33));

    // No revenue and no expense rows: nothing to divide by.
    const ProfitLossStatement empty({}, plFigures({}, {}, 0.0));
    EXPECT_DOUBLE_EQ(empty.shareOfRevenue(rupees(500)), 0.0);
    EXPECT_EQ(empty.highestExpense(), nullptr);
    EXPECT_EQ(empty.lowestExpense(), nullptr);
    EXPECT_EQ(empty.averageExpense(), Money());
}

TEST(ProfitLossStatementAnalytics, AverageOfThreeExpensesIsRoundedToThePaisa)
{
    const RowList groups {
        plGroup("Rent", "Expenses"), plGroup("Wages", "Expenses"), plGroup("Power", "Expenses")};
    // 500 over three rows is 166.666..., which must come out as 166.67.
    const QVariantMap totals {{"Rent", 300.0}, {"Wages", 100.0}, {"Power", 100.0}};
    const ProfitLossStatement statement(
        groups, plFigures(totals, plLines(0, 0, 0, 0, 0, 500), -500.0));
    EXPECT_EQ(statement.averageExpense(), rupees(166.67));
    // The loss of 500 has no revenue to be measured against, so its share is 0 and not a negative
    // or infinite percentage.
    EXPECT_DOUBLE_EQ(statement.shareOfRevenue(statement.netProfit), 0.0);
}

// A firm on the default chart, posted through the services: the statement's net is the balance
// sheet's profit, its rows add up to it and the rent received shows once.
TEST(ProfitLossBooks, NetIsTheBalanceSheetProfitOnPostedBooks)
{
    test::TestCloud cloud;
    cloud.signUp("meera@example.in");
    test::postTradingBooks(QDateTime(QDate(2026, 5, 4), QTime(10, 0)));
    // A fatal assertion inside postTradingBooks returns only from that helper, so the test has to
    // stop itself before it reads half-posted books.
    if (HasFatalFailure())
        return;

    const ProfitLossStatement statement = ProfitLossService::getProfitLoss();
    const Row data = BalanceSheetService::getBalanceSheetData();
    // The two services are read separately, so this comparison ties the statement's net to the
    // balance sheet's own figure.
    EXPECT_EQ(statement.netProfit, Money::fromDouble(data.value("profitLoss").toDouble()));
    EXPECT_EQ(statement.grossProfit + statement.totalIncome() - statement.totalExpenses(),
        statement.netProfit);
    // 15 of wheat at 20 less 3 sold leave 12 at cost: sales 150 against goods costing 60.
    struct Case
    {
        const char *what;
        Money value, expected;
    };
    // Goods sold cost 200 + 100 - 240 = 60, so the gross profit is 150 - 60 = 90 and the net is 90
    // + 700 - 250 = 540. Rental income equals the whole 700 of income: it is a part of that
    // figure, not an addition to it.
    const Case cases[] = {
        {"opening stock", statement.openingStock, rupees(200)},
        {"closing stock", statement.closingStock, rupees(240)},
        {"purchases", statement.purchases, rupees(100)},
        {"sales", statement.sales, rupees(150)},
        {"gross profit", statement.grossProfit, rupees(90)},
        {"income", statement.totalIncome(), rupees(700)},
        {"expenses", statement.totalExpenses(), rupees(250)},
        {"net", statement.netProfit, rupees(540)},
        {"rental income", statement.rentalIncome, rupees(700)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.value, c.expected) << c.what;
    // Sales and purchases are already inside the gross profit; a row for either would count it
    // twice.
    EXPECT_FALSE(namesOf(statement.incomeGroups).contains("Sale"));
    EXPECT_FALSE(namesOf(statement.expenseGroups).contains("Purchase"));

    SupabaseService::signOut();
    // Without an account the call still returns a statement, with no income rows and a zero net.
    const ProfitLossStatement signedOut = ProfitLossService::getProfitLoss();
    EXPECT_TRUE(signedOut.incomeGroups.isEmpty());
    EXPECT_EQ(signedOut.netProfit, Money());
}

} // namespace
} // namespace torvane

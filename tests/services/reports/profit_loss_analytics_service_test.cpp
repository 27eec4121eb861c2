/*
 * Checks the analysis of profit and loss for a period and the details drawn from it. Most tests
 * post a ready set of trading books, ask getAnalytics for a period and pass its result to
 * getDetails together with the moment at which dues are aged. The figures are held against the
 * plain statement, against sums in rupees and against each other. Later tests move the period's
 * edges, add vouchers just outside them and compare with the period before; the last one uses
 * figures filled in by hand, without any books.
 */
#include "services/reports/profit_loss_analytics_service.h"

#include "cloud/client/supabase_service.h"
#include "core/money.h"
#include "services/ledger/transaction_service.h"
#include "services/organization/default_system_data_service.h"
#include "services/reports/profit_loss_service.h"
#include "support/test_cloud.h"
#include "support/trading_books.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

Money plRupees(double amount)
{
    return Money::fromDouble(amount);
}

// The assertion ends this helper only, not the test that called it. Tests therefore look at
// HasFatalFailure after posting, so that they don't go on with incomplete books.
void plJournal(const char *debit, const char *credit, double amount, const QDateTime &when)
{
    const RowList lines {{{"account", debit}, {"debitAmount", amount}, {"creditAmount", 0.0}},
        {{"account", credit}, {"debitAmount", 0.0}, {"creditAmount", amount}}};
    ASSERT_FALSE(TransactionService::createJournal(lines, "", when, "", amount, amount).isEmpty());
}

// Wide enough to hold the vouchers posted here; its eleven whole years also fix the number of
// months at 11 x 12 = 132.
const DateRange kAllTime {QDate(2020, 1, 1), QDate(2030, 12, 31)};

// Over all the books the figures are the profit-and-loss statement's, and the expense accounts
// share out the expenses.
TEST(ProfitLossAnalyticsBooks, EqualTheStatementOverAllTheBooks)
{
    test::TestCloud cloud;
    cloud.signUp("meera@example.in");
    const QDateTime day(QDate(2026, 5, 4), QTime(10, 0));
    test::postTradingBooks(day);
    // Adds a second expense account to the books, so that the shares below are split between two.
    plJournal("Water & Electricity Expenses", "Till", 150, day);
    if (HasFatalFailure())
        return;

    const ProfitLossStatement statement = ProfitLossService::getProfitLoss();
    const ProfitLossAnalytics pl = ProfitLossAnalyticsService::getAnalytics(kAllTime);
    struct Case
    {
        const char *what;
        Money value, expected;
    };
    // The first four compare with the statement, the rest with fixed sums, so an error common to
    // both services is caught as well: 150 - 60 = 90 gross, + 700 - 400 = 390 net.
    const Case cases[] = {
        {"revenue", pl.revenue, statement.sales},
        {"cost of goods", pl.costOfGoods(),
            statement.openingStock + statement.purchases - statement.closingStock},
        {"gross profit", pl.grossProfit(), statement.grossProfit},
        {"net profit", pl.netProfit(), statement.netProfit},
        {"revenue in rupees", pl.revenue, plRupees(150)},
        {"cost of goods in rupees", pl.costOfGoods(), plRupees(60)},
        {"other income", pl.otherIncome, plRupees(700)},
        {"expenses", pl.expenses, plRupees(400)},
        {"net in rupees", pl.netProfit(), plRupees(390)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.value, c.expected) << c.what;
    ASSERT_EQ(pl.expenseAccounts.size(), 2);
    EXPECT_EQ(pl.expenseAccounts.first().name, "Rent Expenses");
    double shares = 0;
    for (const auto &account : pl.expenseAccounts)
        shares += pl.shareOfExpenses(account.amount);
    EXPECT_DOUBLE_EQ(shares, 100.0);
    // A gross profit of 90 on a revenue of 150.
    EXPECT_NEAR(pl.grossMargin(), 60.0, 1e-9);
    // The months, each with its stock at cost at its end, add up to the whole.
    Money revenue, net;
    for (const auto &month : pl.months) {
        revenue += month.revenue;
        net += month.netProfit;
    }
    // Months without trade are in the list too, otherwise there would be far fewer.
    EXPECT_EQ(pl.months.size(), 132);
    EXPECT_EQ(revenue, pl.revenue);
    EXPECT_EQ(net, pl.netProfit());
    EXPECT_EQ(pl.products.size(), 1);
    EXPECT_EQ(pl.products.value(0).name, "Wheat");

    const ProfitLossDetails details = ProfitLossAnalyticsService::getDetails(pl, day);
    EXPECT_EQ(pl.saleBills, 1);
    EXPECT_EQ(pl.purchaseBills, 1);
    ASSERT_EQ(details.recentSales.size(), 1);
    EXPECT_EQ(details.recentSales.first().name, "Rao Stores");
    EXPECT_TRUE(details.recentSales.first().detail.startsWith("1 item • 4/5/2026"));
    ASSERT_EQ(details.receivables.size(), 1);
    EXPECT_EQ(details.receivables.first().name, "Rao Stores");
    EXPECT_EQ(details.receivables.first().amount, details.recentSales.first().amount);
    ASSERT_EQ(details.payables.size(), 1);
    EXPECT_EQ(details.payables.first().name, "Kumar Mills");
    // The customer's bill is the revenue of 150 plus the output GST, so tax is part of what is
    // owed though not of the revenue. The purchase below works the same way with 100 and the input
    // GST.
    EXPECT_EQ(ProfitLossDetails::total(details.gstOutput) + plRupees(150),
        details.recentSales.first().amount);
    EXPECT_EQ(ProfitLossDetails::total(details.gstInput) + plRupees(100),
        details.recentPurchases.first().amount);
    // The capital and the profit are not owed: only the liabilities' groups count.
    ASSERT_EQ(details.liabilities.size(), 1);
    EXPECT_EQ(details.liabilities.first().name, "Current Liabilities");
    // The supplier's due is the whole of the liabilities here, so the group, the payables and the
    // current liabilities must all show one amount.
    EXPECT_EQ(details.liabilities.first().amount, details.payables.first().amount);
    EXPECT_EQ(details.currentLiabilities, details.payables.first().amount);
    ASSERT_FALSE(details.assets.isEmpty());
    EXPECT_EQ(details.assets.first().name, "Current Assets");

    SupabaseService::signOut();
    const ProfitLossAnalytics signedOut = ProfitLossAnalyticsService::getAnalytics(kAllTime);
    EXPECT_EQ(signedOut.netProfit(), Money());
    // Without a user the list of months is empty, rather than 132 months of zeros.
    EXPECT_TRUE(signedOut.months.isEmpty());
}

// The overdue parts are the dues ageing's: a bill falls due 30 days after its day.
TEST(ProfitLossAnalyticsBooks, OverdueReceivablesAndPayablesAreTheDuesAgedAtNow)
{
    test::TestCloud cloud;
    cloud.signUp("asha@example.in");
    const QDateTime day(QDate(2026, 5, 4), QTime(10, 0));
    test::postTradingBooks(day);
    if (HasFatalFailure())
        return;
    const ProfitLossAnalytics pl = ProfitLossAnalyticsService::getAnalytics(kAllTime);
    struct Case
    {
        int daysLater;
        // The bills are from 4 May: 29 days later they are still within their term, 40 days later
        // they are past it.
        bool overdue;
    } cases[] = {{10, false}, {29, false}, {40, true}};
    // The period and its analysis stay the same; only the moment of ageing changes. Each side has
    // one party with one due, so the overdue part is either the whole amount or nothing.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.daysLater);
        const ProfitLossDetails d
            = ProfitLossAnalyticsService::getDetails(pl, day.addDays(c.daysLater));
        ASSERT_EQ(d.receivables.size(), 1);
        ASSERT_EQ(d.payables.size(), 1);
        EXPECT_EQ(d.overdueReceivables.amount, c.overdue ? d.receivables.first().amount : Money());
        EXPECT_EQ(d.overdueReceivables.parties, c.overdue ? 1 : 0);
        EXPECT_EQ(d.overduePayables.amount, c.overdue ? d.payables.first().amount : Money());
        EXPECT_EQ(d.overduePayables.parties, c.overdue ? 1 : 0);
    }
}

// A caller may show the lists while the dues are aged: they come first, the same lists as the
// result's, with nothing overdue yet.
TEST(ProfitLossAnalyticsBooks, TheListsAreHandedOverBeforeTheDuesAreAged)
{
    test::TestCloud cloud;
    cloud.signUp("meena@example.in");
    const QDateTime day(QDate(2026, 5, 4), QTime(10, 0));
    test::postTradingBooks(day);
    if (HasFatalFailure())
        return;
    const ProfitLossAnalytics pl = ProfitLossAnalyticsService::getAnalytics(kAllTime);
    QList<ProfitLossDetails> handed;
    // Aged 40 days on, so the final result has overdue dues and can be told apart from the early
    // one. The callback gets a reference, and the list keeps a copy for the checks after the call.
    const ProfitLossDetails d = ProfitLossAnalyticsService::getDetails(
        pl, day.addDays(40), [&](const ProfitLossDetails &lists) { handed.append(lists); });
    ASSERT_EQ(handed.size(), 1);
    const ProfitLossDetails &early = handed.first();
    // sameListsAs leaves the overdue parts out of the comparison while == takes them in, so the
    // two results agree by the first and differ by the second.
    EXPECT_TRUE(early.sameListsAs(d));
    EXPECT_FALSE(early == d);
    EXPECT_EQ(early.overdueReceivables.parties, 0);
    EXPECT_EQ(early.overduePayables.amount, Money());
    EXPECT_EQ(d.overdueReceivables.parties, 1);
    ASSERT_EQ(early.receivables.size(), 1);
    EXPECT_EQ(early.receivables.first().name, "Rao Stores");

    // The opposite case: when one list differs, sameListsAs must notice it.
    ProfitLossDetails other = early;
    other.receivables.clear();
    EXPECT_FALSE(other.sameListsAs(d));
}

// The parties owe what they did at the period's end: a later voucher waits for a later period,
// one without a date counts in none.
TEST(ProfitLossAnalyticsBooks, PartiesOweWhatTheyOwedAtThePeriodsEnd)
{
    test::TestCloud cloud;
    cloud.signUp("kiran@example.in");
    const QDateTime day(QDate(2026, 5, 4), QTime(10, 0));
    test::postTradingBooks(day);
    if (HasFatalFailure())
        return;
    // The moment of ageing is the same for each call, so a change in the result comes from the
    // period or from the books. An empty list counts as nothing owed.
    const auto owed = [&](const DateRange &period) {
        const ProfitLossDetails d = ProfitLossAnalyticsService::getDetails(
            ProfitLossAnalyticsService::getAnalytics(period), day);
        return d.receivables.isEmpty() ? Money() : d.receivables.first().amount;
    };
    const DateRange may {QDate(2026, 5, 1), QDate(2026, 5, 31)};
    const Money before = owed(may);
    ASSERT_GT(before, Money());

    // The first moment after May: it must leave May's due unchanged and add 500 to that of the
    // whole range.
    plJournal("Rao Stores", "Sales", 500, QDateTime(QDate(2026, 6, 1), QTime(0, 0)));
    // Written straight to the tables with a null date. Its 200 would raise the customer's due if
    // it were counted, yet even the widest period must show only the 500 more.
    const Row undated = db().from("transactions")
                            .insert(Row {{"voucher_no", "U-1"}, {"voucher_type", "JOURNAL"},
                                {"transaction_date", QVariant()}})
                            .select("id")
                            .single();
    db().from("transaction_entries")
        .insert(RowList {{{"transaction_id", undated.value("id")}, {"account", "Rao Stores"},
                             {"debit_amount", 200}, {"credit_amount", 0}},
            {{"transaction_id", undated.value("id")}, {"account", "Sales"}, {"debit_amount", 0},
                {"credit_amount", 200}}})
        .execute();
    struct Case
    {
        DateRange period;
        Money expected;
    } cases[] = {{may, before}, {kAllTime, before + plRupees(500)}};
    for (const Case &c : cases)
        EXPECT_EQ(owed(c.period), c.expected) << c.period.to.toString(Qt::ISODate).toStdString();
}

// Months, the period before and its growth, and the end day's evening voucher.
TEST(ProfitLossAnalyticsBooks, CountsTheEndDayWholeAndComparesWithThePeriodBefore)
{
    test::TestCloud cloud;
    cloud.signUp("ravi@example.in");
    // The journals below use Cash, Sales and Rent Expenses, which nothing else in this test
    // creates.
    DefaultSystemDataService::insertDefaultSystemData();
    plJournal("Cash", "Sales", 1000, QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
    plJournal("Cash", "Sales", 3000, QDateTime(QDate(2026, 4, 2), QTime(9, 0)));
    plJournal("Cash", "Sales", 500, QDateTime(QDate(2026, 4, 30), QTime(18, 0)));
    // Midnight of 1 May is outside April but inside the period that ends on 1 May further down.
    plJournal("Cash", "Sales", 9000, QDateTime(QDate(2026, 5, 1), QTime(0, 0)));
    plJournal("Rent Expenses", "Cash", 4000, QDateTime(QDate(2026, 4, 5), QTime(9, 0)));
    if (HasFatalFailure())
        return;
    // Bills count by their date alone: the end day's evening in, the next midnight out.
    db().from("sales")
        .insert(RowList {{{"voucher_number", "S-1"}, {"voucher_date", "2026-03-31T23:59:59.999"}},
            {{"voucher_number", "S-2"}, {"voucher_date", "2026-04-30T18:00:00.000"}},
            {{"voucher_number", "S-3"}, {"voucher_date", "2026-05-01T00:00:00.000"}}})
        .execute();
    db().from("purchases")
        .insert(Row {{"voucher_number", "P-1"}, {"voucher_date", "2026-04-01T00:00:00.000"}})
        .execute();

    const ProfitLossAnalytics april
        = ProfitLossAnalyticsService::getAnalytics({QDate(2026, 4, 1), QDate(2026, 4, 30)});
    // 3000 + 500 = 3500, and less the rent of 4000 that is -500.
    EXPECT_EQ(april.revenue, plRupees(3500));
    EXPECT_EQ(april.netProfit(), plRupees(-500));
    // March 2 to 31 sold 1,000 with no costs.
    ASSERT_TRUE(april.revenueGrowth.has_value());
    // April has 30 days, so it is compared with the 30 days before it. Revenue went from 1000 to
    // 3500, which is 2500 / 1000 = 250%. Profit went from 1000 to -500, which is -1500 / 1000 =
    // -150%.
    EXPECT_DOUBLE_EQ(*april.revenueGrowth, 250.0);
    EXPECT_DOUBLE_EQ(*april.profitGrowth, -150.0);
    EXPECT_NEAR(april.netMargin(), -500.0 / 3500.0 * 100.0, 1e-9);
    EXPECT_EQ(april.saleBills, 1);
    EXPECT_EQ(april.purchaseBills, 1);

    const ProfitLossAnalytics spring
        = ProfitLossAnalyticsService::getAnalytics({QDate(2026, 3, 15), QDate(2026, 5, 1)});
    // A month is keyed by its first day even if the period starts later in it. March counts from
    // the 15th here, so the sale of the 10th is left out and its revenue is zero.
    ASSERT_EQ(spring.months.size(), 3);
    EXPECT_EQ(spring.months.at(0).month, QDate(2026, 3, 1));
    EXPECT_EQ(spring.months.at(0).revenue, Money());
    EXPECT_EQ(spring.months.at(1).revenue, plRupees(3500));
    EXPECT_EQ(spring.months.at(1).netProfit, plRupees(-500));
    EXPECT_EQ(spring.months.at(2).revenue, plRupees(9000));
    // Nothing was sold in the 48 days before 15 March but the 1,000 of the tenth.
    EXPECT_DOUBLE_EQ(*spring.revenueGrowth, 1150.0);

    // Long before the first voucher, so there is nothing in this period or the one before. Margins
    // become 0, but growth has no value, since there is no earlier figure to measure from.
    const ProfitLossAnalytics quiet
        = ProfitLossAnalyticsService::getAnalytics({QDate(2025, 1, 1), QDate(2025, 1, 31)});
    EXPECT_EQ(quiet.revenue, Money());
    EXPECT_DOUBLE_EQ(quiet.grossMargin(), 0.0);
    EXPECT_DOUBLE_EQ(quiet.netMargin(), 0.0);
    EXPECT_FALSE(quiet.revenueGrowth.has_value());
    EXPECT_FALSE(quiet.profitGrowth.has_value());
}

TEST(ProfitLossAnalyticsFigures, KeepsTheTopThreeProductsAndSumsTheRestAsOthers)
{
    ProfitLossAnalytics pl;
    // The sum of the rest is an entry like the others, so the shares are taken from 500 + 300 +
    // 100 + 100 = 1000 and add up to 100.
    pl.products = {{"A", plRupees(500)}, {"B", plRupees(300)}, {"C", plRupees(100)},
        {ProfitLossAnalytics::others, plRupees(100)}};
    double shares = 0;
    for (const auto &product : pl.products)
        shares += pl.shareOfProducts(product.amount);
    EXPECT_DOUBLE_EQ(shares, 100.0);
    EXPECT_DOUBLE_EQ(pl.shareOfProducts(plRupees(500)), 50.0);
    EXPECT_FALSE(ProfitLossAnalytics::growth(plRupees(10), Money()).has_value());
    // A loss that shrinks from 100 to 50 is a growth of 50%. The change of 50 is measured against
    // the size of the earlier figure; dividing by -100 itself would turn the improvement into
    // -50%.
    EXPECT_DOUBLE_EQ(*ProfitLossAnalytics::growth(plRupees(-50), plRupees(-100)), 50.0);
}

} // namespace
} // namespace torvane

/*
 * Tests the expense figures from the ledger up to the sentences drawn from them. The first group
 * writes vouchers into test books and reads them back through expenseAccounts, figures and
 * entries, which share one Filter. The later tests need no books: they feed plain numbers to
 * AnalyticsShare and ExpenseInsightRules, which work on figures already gathered.
 */
#include "services/analytics/expense_analytics_service.h"

#include "cloud/client/supabase_service.h"
#include "services/analytics/expense_insight_rules.h"
#include "support/ledger_books.h"
#include "support/ledger_vouchers.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

using Expenses = ExpenseAnalyticsService;

// Each voucher has one expense line, so a count of entries equals the number of vouchers that
// match. The accounts named in a voucher are added by the tests themselves.
class ExpenseAnalyticsBooks : public test::LedgerBooks
{
protected:
    // One voucher debiting `account` by `amount` against Cash.
    void spend(const QString &account, double amount, const QString &date,
        const QString &type = QStringLiteral("PAYMENT"))
    {
        test::writeLedgerVoucher(QStringLiteral("V-%1").arg(++m_number), type, date,
            {{account, amount, 0.0}, {QStringLiteral("Cash"), 0.0, amount}}, "Paid");
    }

private:
    // Gives each voucher its own number within a test.
    int m_number = 0;
};

// The group name must contain the word for an expense, in capitals or not. "Expenditure" is close
// but does not match, and an account without a group is left out.
TEST_F(ExpenseAnalyticsBooks, ExpenseAccountsAreThoseWhoseGroupNamesAnExpenseInAnyCase)
{
    account("Rent", 0, "Indirect Expenses");
    account("Fuel", 0, "EXPENSES");
    account("Machinery", 0, "Expenditure");
    account("Cash", 0, "Cash-in-hand");
    account("Loose", 0, {});
    QStringList names;
    for (const Row &row : Expenses::expenseAccounts())
        names.append(row.value("account_name").toString());
    EXPECT_EQ(names, QStringList({"Rent", "Fuel"}));

    spend("Rent", 700, "2025-03-02");
    spend("Machinery", 5000, "2025-03-02");
    spend("Fuel", 300, "2025-03-03");
    // Machinery's 5000 was debited in the same way as the others but is not an expense, so 700 +
    // 300 is all that counts.
    const auto figures = Expenses::figures({}, Expenses::expenseAccounts());
    EXPECT_DOUBLE_EQ(figures.total, 1000);
    EXPECT_EQ(figures.entries, 2);
}

// The cases sit on the edges of the amount steps: 10000 still scores 100 and half a rupee more
// drops to 90, where 50000 still stands. At 60000 the score is 70, and 65 for the same amount
// under utilities, so the group weighs in as well.
TEST_F(ExpenseAnalyticsBooks, EachLineIsScoredByItsAmountAndGroup)
{
    const struct Case
    {
        const char *group;
        double amount;
        double score;
    } cases[] = {
        {"Indirect Expenses", 10000, 100},
        {"Indirect Expenses", 10000.5, 90},
        {"Indirect Expenses", 50000, 90},
        {"Indirect Expenses", 60000, 70},
        {"Marketing Expenses", 5000, 100},
        {"Utilities Expenses", 60000, 65},
    };
    account("Cash", 0, "Cash-in-hand");
    // All lines are stored before the first is scored, so each score below is read with the other
    // five present.
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const QString name = QStringLiteral("Expense %1").arg(i);
        account(name, 0, cases[i].group);
        spend(name, cases[i].amount, "2025-03-02");
    }
    for (int i = 0; i < int(std::size(cases)); ++i) {
        Expenses::Filter filter;
        // An account's name serves as the vendor, which narrows the figures to the one line under
        // test.
        filter.vendor = QStringLiteral("Expense %1").arg(i);
        const auto figures = Expenses::figures(filter, {});
        EXPECT_DOUBLE_EQ(figures.efficiencyScore, cases[i].score)
            << cases[i].group << " " << cases[i].amount;
    }
}

TEST_F(ExpenseAnalyticsBooks, FiltersNarrowTheLinesInTheStore)
{
    account("Cash", 0, "Cash-in-hand");
    account("Rent", 0, "Indirect Expenses");
    account("Wages", 0, "Direct Expenses");
    // Midnight at the start of a day, and 18:00 on 5 March below, test both ends of a date range:
    // a bound given as a day must take in that whole day.
    spend("Rent", 1000, "2025-03-01T00:00:00");
    spend("Rent", 2500, "2025-03-02T10:00:00", "JOURNAL");
    spend("Wages", 4000, "2025-03-05T18:00:00");
    spend("Wages", 5500, "2025-03-06T09:00:00");
    spend("Rent", 0, "2025-03-04T10:00:00"); // no amount: no line, even from 0 up
    // Starts each case from an empty filter, so one case's limits can't reach the next. No
    // accounts are passed, as totals and counts don't need them.
    const auto filtered = [](auto change) {
        Expenses::Filter filter;
        change(filter);
        return Expenses::figures(filter, {});
    };
    // The four lines with an amount are 1000, 2500, 4000 and 5500. Both amount bounds are
    // inclusive, so 2500 to 4000 keeps two lines, 6500 in all. The department is the voucher type
    // compared without case: the three payments give 1000 + 4000 + 5500 = 10500.
    const struct Case
    {
        const char *name;
        std::function<void(Expenses::Filter &)> change;
        double total;
        int entries;
    } cases[] = {
        {"amounts 2500 to 4000", [](auto &f) { f.minAmount = 2500, f.maxAmount = 4000; }, 6500, 2},
        {"from the first row's day", [](auto &f) { f.from = QDate(2025, 3, 1); }, 13000, 4},
        {"to the day of an 18:00 row",
            [](auto &f) { f.from = QDate(2025, 3, 2), f.to = QDate(2025, 3, 5); }, 6500, 2},
        {"no row", [](auto &f) { f.to = QDate(2025, 2, 28); }, 0, 0},
        {"Payment finds PAYMENT", [](auto &f) { f.department = "Payment"; }, 10500, 3},
        {"a group", [](auto &f) { f.category = "Direct Expenses"; }, 9500, 2},
        {"a vendor", [](auto &f) { f.vendor = "Rent"; }, 3500, 2},
    };
    for (const auto &c : cases) {
        const auto figures = filtered(c.change);
        EXPECT_DOUBLE_EQ(figures.total, c.total) << c.name;
        EXPECT_EQ(figures.entries, c.entries) << c.name;
        // With no entries the average has to be 0, not the result of 0 / 0.
        if (c.entries == 0) {
            EXPECT_DOUBLE_EQ(figures.average, 0.0) << c.name;
        }
    }

    // A limit of 2 after skipping 1: the 5500 of 6 March is passed over, then come 4000 and 2500.
    const RowList page = Expenses::entries({}, 2, 1);
    ASSERT_EQ(page.size(), 2);
    EXPECT_DOUBLE_EQ(page[0].value("amount").toDouble(), 4000);
    EXPECT_EQ(page[0].value("account").toString(), "Wages");
    EXPECT_EQ(page[1].value("voucher_type").toString(), "JOURNAL");
    EXPECT_EQ(page[1].value("narration").toString(), "Paid");
}

TEST_F(ExpenseAnalyticsBooks, PagesRunNewestFirstWithUndatedLinesLast)
{
    account("Cash", 0, "Cash-in-hand");
    // The id is kept so that a line can be tied to this account below.
    const qint64 rent = account("Rent", 0, "Indirect Expenses");
    account("Wages", 0, "Direct Expenses");
    spend("Rent", 100, "2025-03-01");
    test::writeLedgerVoucher(
        "V-undated", "PAYMENT", QVariant(), {{"Wages", 200.0, 0.0}, {"Cash", 0.0, 200.0}}, "Paid");
    spend("Wages", 300, "2025-03-03");
    // The same moment as the line before it, written with a time. The expected order puts this
    // later entry, 400, ahead of the 300.
    spend("Rent", 400, "2025-03-03T00:00:00");
    // A line tied to its account by id is that account's, whatever name it carries.
    db().from("transaction_entries")
        .update({{"account_id", rent}, {"account", "RENT A/C"}})
        .eq("debit_amount", 100)
        .execute();
    // The 200 has no date and goes last, although it was written second.
    const QList<double> newest {400, 300, 100, 200};
    const auto amounts = [](const RowList &rows) {
        QList<double> out;
        for (const Row &row : rows)
            out.append(row.value("amount").toDouble());
        return out;
    };
    // Every page is compared with the same slice of the full list, so pages neither overlap nor
    // leave gaps. The offsets run one past the last row: from 3 a limit of 3 gives only the 200,
    // and from 4 the page is empty.
    for (int offset = 0; offset <= newest.size(); ++offset)
        for (int limit = 1; limit <= 3; ++limit)
            EXPECT_EQ(amounts(Expenses::entries({}, limit, offset)), newest.mid(offset, limit))
                << limit << " from " << offset;
    Expenses::Filter march;
    march.from = QDate(2025, 3, 1);
    const RowList page = Expenses::entries(march, 10);
    // Any date bound drops the undated line, leaving 400 + 300 + 100 = 800.
    EXPECT_EQ(amounts(page), newest.mid(0, 3));
    // This is the line renamed to "RENT A/C"; the id wins and the account's own name is shown.
    EXPECT_EQ(page.value(2).value("account").toString(), "Rent");
    EXPECT_DOUBLE_EQ(Expenses::figures(march, {}).total, 800);
}

// A type in any case is one department, each account one vendor of its group, summed by month.
TEST_F(ExpenseAnalyticsBooks, SharesGatherTypesWithoutCaseAndLinesByAccount)
{
    account("Cash", 0, "Cash-in-hand");
    account("Rent", 0, "Indirect Expenses");
    account("Wages", 0, "Direct Expenses");
    // Three spellings of one type, spread over two accounts, so that grouping by type and grouping
    // by account give different sums.
    spend("Rent", 100, "2025-03-01", "PAYMENT");
    spend("Rent", 200, "2025-03-02", "Payment");
    spend("Wages", 400, "2025-03-03", "payment");
    spend("Wages", 800, "2025-04-03", "JOURNAL");
    const auto figures = Expenses::figures({}, {});
    const auto shares = [](const QList<AnalyticsShare> &parts) {
        QStringList out;
        for (const AnalyticsShare &part : parts)
            out << QStringLiteral("%1 %2 x%3").arg(part.name).arg(part.amount).arg(part.count);
        return out;
    };
    // The name comes out in small letters: payment gathers 100 + 200 + 400 = 700 from three lines.
    // One journal of 800 is larger and stands first, as order goes by amount, not count.
    EXPECT_EQ(shares(figures.departments), QStringList({"journal 800 x1", "payment 700 x3"}));
    EXPECT_EQ(shares(figures.vendors), QStringList({"Wages 1200 x2", "Rent 300 x2"}));
    EXPECT_EQ(shares(figures.categories),
        QStringList({"Direct Expenses 1200 x2", "Indirect Expenses 300 x2"}));
    // Months run in calendar order, unlike the shares above, which go by size.
    const QList<QPair<QString, double>> months {{"2025-03", 700}, {"2025-04", 800}};
    EXPECT_EQ(figures.months, months);
}

TEST_F(ExpenseAnalyticsBooks, BudgetIsTheExpenseAccountsBudgets)
{
    const qint64 rent = account("Rent", 0, "Indirect Expenses");
    account("Cash", 0, "Cash-in-hand");
    spend("Rent", 2500, "2025-03-02");
    // Without a budget there is no utilization at all, which is not the same as 0%.
    EXPECT_FALSE(Expenses::figures({}, Expenses::expenseAccounts()).budgetUtilization());
    db().from("accounts").update({{"budget", 10000}}).eq("id", rent).execute();
    // The accounts are read again because the budget comes from the rows passed in, and the
    // earlier ones were read before the update. Spending 2500 of 10000 is 25%.
    const auto figures = Expenses::figures({}, Expenses::expenseAccounts());
    EXPECT_DOUBLE_EQ(figures.budget, 10000);
    EXPECT_DOUBLE_EQ(figures.budgetUtilization().value_or(0), 25.0);
}

// Shares are sorted whatever order they are given in: 200 of 300 leads with 66.7%. Equal amounts
// keep their given order, so A stays ahead of C at 300 each. A total of 0 gives "0.0%" instead of
// a division by zero.
TEST(ExpenseShares, SharesAreOfTheTotalLargestFirst)
{
    const auto two = AnalyticsShare::of({{"A", 100}, {"B", 200}}, 300);
    EXPECT_EQ(two[0].percentText(), "66.7%");
    EXPECT_EQ(two[1].percentText(), "33.3%");
    const auto three = AnalyticsShare::of({{"A", 300}, {"B", 100}, {"C", 300}}, 700);
    EXPECT_EQ(three[0].name, "A");
    EXPECT_EQ(three[1].name, "C");
    EXPECT_EQ(three[1].percentText(), "42.9%");
    EXPECT_EQ(three[2].percentText(), "14.3%");
    EXPECT_EQ(AnalyticsShare::of({{"A", 0}}, 0)[0].percentText(), "0.0%");
}

// The limits are the mean plus and minus two standard deviations. Wages average (5 × 100 + 250) /
// 6 = 125, and the squared distances average 3125, whose root is 55.9017, so the upper limit is
// about 236.8 and 250 exceeds it. Rent has no spread, so both its limits are 100 and its months
// must not be reported.
TEST(ExpenseInsightRules, AMonthFarAboveItsMeanIsAnAnomalyAndFlatMonthsAreNot)
{
    const QStringList months {"2025-01", "2025-02", "2025-03", "2025-04", "2025-05", "2025-06"};
    QHash<QString, QHash<QString, double>> amounts;
    for (const QString &month : months) {
        amounts["Rent"][month] = 100;
        amounts["Wages"][month] = 100;
    }
    amounts["Wages"]["2025-06"] = 250; // twice the average of the six months
    const auto found = ExpenseInsightRules::anomalies(months, amounts);
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].category, "Wages");
    EXPECT_EQ(found[0].month, "2025-06");
    EXPECT_NEAR(found[0].high, 125 + 2 * 55.9017, 0.001);
    EXPECT_DOUBLE_EQ(found[0].low, 13.196601125010513);
}

TEST(ExpenseInsightRules, RulesFireOnlyOnWhatTheFiguresShow)
{
    // Figures left at their defaults must give no sentences, which guards the rules against
    // missing months and vendors.
    ExpenseAnalyticsService::Figures figures;
    EXPECT_TRUE(ExpenseInsightRules::predictions(figures).isEmpty());
    EXPECT_TRUE(ExpenseInsightRules::insights(figures).isEmpty());
    figures.entries = 4;
    figures.total = 2200;
    figures.average = 550;
    // The last two months are compared: 1200 over 1000 is 20% up. Rent's share is 1800 of 2200, or
    // 81.8%.
    figures.months = {{"2025-02", 1000}, {"2025-03", 1200}};
    figures.vendors = AnalyticsShare::of({{"Rent", 1800}, {"Fuel", 400}}, 2200);
    figures.categories = AnalyticsShare::of({{"Indirect Expenses", 2200}}, 2200);
    const auto predictions = ExpenseInsightRules::predictions(figures);
    ASSERT_EQ(predictions.size(), 2);
    EXPECT_EQ(predictions[0].description, "Mar 2025 expenses are 20.0% above Feb 2025");
    EXPECT_EQ(predictions[0].impact, "high");
    EXPECT_EQ(predictions[1].description, "Rent takes 81.8% of expenses");
    // value() gives an empty text if there are fewer than four insights, so the check fails
    // instead of reading past the end.
    EXPECT_EQ(ExpenseInsightRules::insights(figures).value(3), "4 entries average ₹550 each");
}

} // namespace
} // namespace torvane

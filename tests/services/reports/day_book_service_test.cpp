/*
 * Checks the figures of one trading day, the day before it and the week around it. The helpers
 * write bills, bill items and vouchers straight to the tables, the fixture signs a user in, and a
 * manual clock passed to the service decides which day is today. Moving that clock forward turns
 * the same rows into yesterday's, which is how several tests look at a second day without writing
 * new data. The last test leaves out the sign-up and looks at the empty results.
 */
#include "services/reports/day_book_service.h"

#include "cloud/client/supabase_service.h"
#include "core/money.h"
#include "core/number_text.h"
#include "core/unit_quantities.h"
#include "services/ledger/transaction_service.h"
#include "services/reports/day_book_figures.h"
#include "services/reports/profit_loss_service.h"
#include "support/insert_id.h"
#include "support/manual_clock.h"
#include "support/test_cloud.h"
#include "support/trading_books.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

const QString kToday = QStringLiteral("2026-01-05T11:30:00.000");
const QString kYesterday = QStringLiteral("2026-01-04T18:00:00.000");

using test::insertId;

// One item row of a sale. The tests here leave productId null, so such an item is known by its
// name alone, and a unit left out is stored as an empty text.
struct SoldItem
{
    QVariant productId;
    QString name;
    double qty;
    QString unit = {};
};

// Writes the bill and its items but no ledger entries, so it suits the figures that are read from
// bills. The item total is given by the caller and is not worked out from the quantities.
void sale(const QString &date, double itemTotal, const QList<SoldItem> &items = {})
{
    const qint64 id
        = insertId("sales", Row {{"voucher_date", date}, {"total_item_amount", itemTotal}});
    for (const SoldItem &item : items)
        db().from("sale_items")
            .insert(Row {{"sale_id", id}, {"product_id", item.productId},
                {"product_name", item.name}, {"qty", item.qty}, {"unit", item.unit}})
            .execute();
}

// Without a name the bill gets no item row, so it adds to the purchase total but to no quantity.
// With a name, the one item carries the whole bill amount.
void purchase(const QString &date, double itemTotal, const QString &name = {}, double qty = 0)
{
    const qint64 id
        = insertId("purchases", Row {{"voucher_date", date}, {"total_item_amount", itemTotal}});
    if (!name.isEmpty())
        db().from("purchase_items")
            .insert(Row {
                {"purchase_id", id}, {"product_name", name}, {"qty", qty}, {"amount", itemTotal}})
            .execute();
}

void voucher(const QString &date, const RowList &lines)
{
    // Static, so the numbers run on across calls and tests in one process and no two vouchers made
    // here share one.
    static int number = 0;
    const qint64 id = insertId("transactions",
        Row {{"voucher_no", QString("DB-%1").arg(++number)}, {"transaction_date", date}});
    // The lines are copied because each needs the id of its voucher, which is known only after the
    // insert above. The lines are not checked for balance, so a test may post one side alone.
    RowList entries = lines;
    for (Row &line : entries)
        line.insert("transaction_id", id);
    db().from("transaction_entries").insert(entries).execute();
}

class DayBook : public ::testing::Test
{
protected:
    void SetUp() override { cloud.signUp("asha@example.in"); }

    test::TestCloud cloud;
    // Afternoon of the day in kToday, so the tests don't depend on the machine's date. The service
    // receives its address, and a later setNow moves today for the following calls.
    test::ManualClock clock {QDateTime(QDate(2026, 1, 5), QTime(15, 0))};
};

TEST_F(DayBook, SalesAndPurchasesCountOnlyTheDaysBills)
{
    sale(kToday, 1200.50);
    sale("2026-01-05T09:00:00.000", 799.50);
    sale(kYesterday, 5000);
    sale("05-01-2026", 300); // not an ISO date: part of no day
    purchase(kToday, 450);

    // 1200.50 + 799.50 = 2000 over two bills gives an average of 1000. Yesterday's 5000 and the
    // bill with the unreadable date must change neither the total nor the count.
    const Row sales = DayBookService::getTodaySalesData(&clock);
    EXPECT_DOUBLE_EQ(sales.value("totalAmount").toDouble(), 2000.0);
    EXPECT_EQ(sales.value("billCount").toInt(), 2);
    EXPECT_DOUBLE_EQ(sales.value("avgAmount").toDouble(), 1000.0);
    const Row purchases = DayBookService::getTodayPurchaseData(&clock);
    EXPECT_DOUBLE_EQ(purchases.value("totalAmount").toDouble(), 450.0);
    EXPECT_EQ(purchases.value("billCount").toInt(), 1);

    // A day without bills has an average of 0, not a division by zero. The whole row is compared,
    // so an extra or missing key fails too.
    clock.setNow(QDateTime(QDate(2026, 1, 6), QTime(9, 0)));
    const Row none = DayBookService::getTodaySalesData(&clock);
    EXPECT_EQ(none, (Row {{"totalAmount", 0.0}, {"billCount", 0}, {"avgAmount", 0.0}}));
}

// The day book is the day's profit and loss: a purchase is stock and its input GST a credit,
// so neither counts as an expense, and the goods sold cost their average cost.
TEST_F(DayBook, AgreesWithTheProfitAndLossOfTheDay)
{
    // A new product's opening stock comes in at the moment it is made, so the day is today.
    clock.setNow(QDateTime::currentDateTime());
    test::postInputTaxBooks(clock.now());

    EXPECT_DOUBLE_EQ(
        DayBookService::getTodayPurchaseData(&clock).value("totalAmount").toDouble(), 25000);
    EXPECT_DOUBLE_EQ(
        DayBookService::getTodaySalesData(&clock).value("totalAmount").toDouble(), 21000);
    const Row expenses = DayBookService::getTodayExpenseData(&clock);
    EXPECT_DOUBLE_EQ(expenses.value("totalAmount").toDouble(), 3000);
    EXPECT_EQ(expenses.value("accountCount").toInt(), 1);
    EXPECT_DOUBLE_EQ(expenses.value("avgAmount").toDouble(), 3000);
    EXPECT_EQ(expenses.value("accountTotals").toMap(), (QVariantMap {{"Rent Expenses", 3000.0}}));

    const Row pl = DayBookService::getTrueDailyPL(&clock);
    struct Case
    {
        const char *key;
        double value;
    };
    // The figures follow from one another: 21000 - 13181.82 = 7818.18 gross, and less the 3000 of
    // rent 4818.18 net.
    const Case cases[] = {{"revenue", 21000}, {"cogs", 13181.82}, {"grossProfit", 7818.18},
        {"operatingExpenses", 3000}, {"netProfit", 4818.18}};
    for (const Case &c : cases)
        EXPECT_EQ(Money::fromDouble(pl.value(c.key).toDouble()), Money::fromDouble(c.value))
            << c.key;
    EXPECT_EQ(pl.value("salesCount").toInt(), 2);
    EXPECT_FALSE(pl.value("cogsEstimated").toBool());
    EXPECT_NEAR(pl.value("netMargin").toDouble(), 4818.18 / 21000 * 100, 1e-9);
    // The statement is asked for without dates, so the two agree because the books were posted on
    // the clock's day.
    EXPECT_EQ(Money::fromDouble(pl.value("netProfit").toDouble()),
        ProfitLossService::getProfitLoss().netProfit);
    // The screen's one load reads the day's profit and loss once for both figures.
    const DayBookFigures figures = DayBookFigures::load(&clock);
    EXPECT_EQ(figures.expenseData, expenses);
    EXPECT_EQ(figures.dailyPLData, pl);

    // The next day has no trade of its own; yesterday's expenses are the rent.
    clock.setNow(clock.now().addDays(1));
    EXPECT_DOUBLE_EQ(DayBookService::getTrueDailyPL(&clock).value("netProfit").toDouble(), 0);
    EXPECT_DOUBLE_EQ(
        DayBookService::getDayComparison(&clock).value("previousExpenses").toDouble(), 3000);
    // Both sides are read after the clock has moved, so the combined load has to use the same new
    // day for its comparison.
    EXPECT_EQ(DayBookFigures::load(&clock).comparison, DayBookService::getDayComparison(&clock));
}

TEST_F(DayBook, NoSalesGiveMinusTheExpensesAndNoCost)
{
    // Tea sits in Office, which is a sub-group of Expenses, so its 120 counts only if the parent
    // of the account's group is followed.
    db().from("group_accounts")
        .insert(Row {{"group_name", "Office"}, {"parent_group", "Expenses"}})
        .execute();
    db().from("accounts")
        .insert(Row {{"account_name", "Tea"}, {"group_account", "Office"}})
        .execute();
    voucher(kToday, {{{"account", "Tea"}, {"debit_amount", 120}}});
    // A purchase is no expense and nothing was sold, so the net is 0 - 0 - 120 = -120 and the 5000
    // appears nowhere in it.
    purchase(kToday, 5000);

    const Row pl = DayBookService::getTrueDailyPL(&clock);
    EXPECT_DOUBLE_EQ(pl.value("revenue").toDouble(), 0.0);
    EXPECT_EQ(pl.value("salesCount").toInt(), 0);
    EXPECT_DOUBLE_EQ(pl.value("cogs").toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(pl.value("netProfit").toDouble(), -120.0);
    // With no revenue to divide by, the margin is given as 0.
    EXPECT_DOUBLE_EQ(pl.value("grossMargin").toDouble(), 0.0);
}

TEST_F(DayBook, WeekOfReceiptsAndPaymentsComesFromTheBooks)
{
    for (const char *name : {"Cash", "Asha Traders", "Ravi Stores", "Rent", "Power"})
        db().from("accounts").insert(Row {{"account_name", name}}).execute();
    // Posts through the real voucher service: a receipt debits Cash and credits the party, a
    // payment does the reverse. The date is counted back from the clock, so daysBack decides which
    // week the voucher falls in.
    const auto cash = [&](bool receipt, int daysBack, double amount, const QString &party) {
        const QDateTime date = clock.now().addDays(-daysBack);
        const RowList lines = receipt ? RowList {{{"account", "Cash"}, {"debitAmount", amount}},
                                  {{"account", party}, {"creditAmount", amount}}}
                                      : RowList {{{"account", party}, {"debitAmount", amount}},
                                          {{"account", "Cash"}, {"creditAmount", amount}}};
        if (receipt)
            TransactionService::createReceipt(lines, "", date, "R", amount, amount);
        else
            TransactionService::createPayment(lines, "", date, "P", amount, amount);
    };
    cash(true, 0, 1000, "Asha Traders");
    cash(true, 0, 250.5, "Ravi Stores");
    cash(false, 0, 400, "Rent");
    // Six days back is 30 December, the first day of the week that ends on 5 January. Days 7 to 13
    // form the week before, and day 14 lies outside both.
    cash(true, 6, 300, "Asha Traders");
    cash(false, 7, 90, "Power"); // the week before
    cash(true, 13, 10, "Asha Traders");
    cash(true, 14, 5000, "Asha Traders"); // older than both weeks
    // This takes 70 out of Cash, but as a journal. Today's payments must stay at 400 and the
    // voucher must not show up among the recent ones.
    TransactionService::createJournal(
        {{{"account", "Rent"}, {"debitAmount", 70}}, {{"account", "Cash"}, {"creditAmount", 70}}},
        "", clock.now(), "J", 70, 70);

    const Row week = DayBookService::getWeekCashFlow(&clock);
    const QVariantList days = week.value("days").toList();
    ASSERT_EQ(days.size(), 7);
    EXPECT_EQ(days.first().toMap().value("date"), "2025-12-30");
    EXPECT_DOUBLE_EQ(days.first().toMap().value("receipts").toDouble(), 300);
    EXPECT_EQ(days.last().toMap().value("date"), "2026-01-05");
    EXPECT_DOUBLE_EQ(days.last().toMap().value("receipts").toDouble(), 1250.5);
    EXPECT_DOUBLE_EQ(days.last().toMap().value("payments").toDouble(), 400);
    // Index 3 is 2 January, a day without vouchers: it keeps its place in the list with zeros, so
    // there are seven entries whatever was posted.
    EXPECT_DOUBLE_EQ(days[3].toMap().value("receipts").toDouble(), 0);
    // 1000 + 250.5 today and 300 on the first day make 1550.5.
    EXPECT_DOUBLE_EQ(week.value("receipts").toDouble(), 1550.5);
    EXPECT_DOUBLE_EQ(week.value("payments").toDouble(), 400);
    EXPECT_DOUBLE_EQ(week.value("previousReceipts").toDouble(), 10);
    EXPECT_DOUBLE_EQ(week.value("previousPayments").toDouble(), 90);

    // This list is not bound to the two weeks, so the 5000 of 14 days ago is in it, at the end.
    // Today's three vouchers share one date and time, and among them the one created last comes
    // first: Rent, then Ravi Stores.
    const RowList recent = DayBookService::getRecentCashVouchers();
    ASSERT_EQ(recent.size(), 7);
    EXPECT_EQ(recent[0].value("voucherType"), "Payment");
    EXPECT_EQ(recent[0].value("party"), "Rent");
    EXPECT_EQ(recent[1].value("party"), "Ravi Stores");
    EXPECT_DOUBLE_EQ(recent[1].value("amount").toDouble(), 250.5);
    EXPECT_EQ(recent.last().value("amount").toDouble(), 5000);
    // Eight more make fifteen cash vouchers, of which the list gives ten.
    for (int i = 0; i < 8; ++i)
        cash(true, 1, 1, "Asha Traders");
    EXPECT_EQ(DayBookService::getRecentCashVouchers().size(), 10);
}

TEST_F(DayBook, ComparisonHoldsTheDaysQuantitiesUnitByUnitAndYesterdaysTotals)
{
    // Quantities are added within a unit and not across units: 2 + 1.5 = 3.5 kg from two products,
    // with metres and pieces kept apart.
    sale(kToday, 300, {{{}, "Rice", 2, "kg"}, {{}, "Dal", 1.5, "kg"}, {{}, "Cloth", 2.5, "m"}});
    sale(kToday, 100, {{{}, "Button", 10, "pcs"}});
    sale(kYesterday, 800, {{{}, "Rice", 40, "kg"}});
    purchase(kToday, 450, "Rice", 10);
    purchase(kYesterday, 120);
    const Row comparison = DayBookService::getDayComparison(&clock);
    // Rebuilds the quantities from the list stored in the row and prints them, so one text checks
    // amounts, units and their order.
    const auto quantities = [&comparison](const char *key) {
        return UnitQuantities::fromList(comparison.value(key)).text(&NumberText::shortForm);
    };
    EXPECT_EQ(quantities("salesQuantities"), "3.5 kg, 2.5 m, 10.0 pcs");
    // The purchase helper writes no unit, so the number stands alone.
    EXPECT_EQ(quantities("purchaseQuantities"), "10.0");
    EXPECT_DOUBLE_EQ(comparison.value("previousSales").toDouble(), 800);
    EXPECT_DOUBLE_EQ(comparison.value("previousPurchases").toDouble(), 120);
    // Yesterday's purchase of 120 shows under purchases and must not count as an expense as well.
    EXPECT_DOUBLE_EQ(comparison.value("previousExpenses").toDouble(), 0);
}

TEST(DayBookSignedOut, GivesTheEmptyForms)
{
    // There is no sign-up here, so the calls below run without a user. They pass no clock either,
    // as the empty forms do not depend on the day.
    test::TestCloud cloud;
    EXPECT_EQ(DayBookService::getTodayExpenseData(),
        (Row {{"totalAmount", 0.0}, {"accountCount", 0}, {"avgAmount", 0.0}}));
    const Row pl = DayBookService::getTrueDailyPL();
    // The keys are present even without data, so a caller can read them as on any other day.
    EXPECT_EQ(pl.size(), 9);
    EXPECT_TRUE(DayBookService::getWeekCashFlow().value("days").toList().size() == 7);
    EXPECT_TRUE(DayBookService::getRecentCashVouchers().isEmpty());
    EXPECT_EQ(pl.value("salesCount").toInt(), 0);
}

} // namespace
} // namespace torvane

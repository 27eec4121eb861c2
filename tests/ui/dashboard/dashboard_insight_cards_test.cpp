/*
 * Tests the dashboard's insight cards by filling an in-memory cloud with products, accounts,
 * vouchers and rentals, then building a card and reading its labels by object name. Cards load on
 * their own after construction, so the fixture's reader waits for a label to appear before taking
 * its text. Cards that depend on the date get a manual clock set to 5 December 2026. A few pure
 * rules, the GST due dates and rupee formatting, are called directly.
 */
#include "ui/dashboard/dashboard_insight_cards.h"

#include "cloud/client/supabase_service.h"
#include "services/stock/product_draft.h"
#include "services/stock/product_service.h"
#include "services/trade/rental_calculator_service.h"
#include "support/insert_id.h"
#include "support/manual_clock.h"
#include "support/test_cloud.h"
#include "ui/dashboard/dashboard_active_customers.h"
#include "ui/dashboard/dashboard_card.h"
#include "ui/dashboard/dashboard_cash_flow.h"
#include "ui/dashboard/dashboard_recent_transactions.h"
#include "ui/dashboard/dashboard_rental_reminders.h"
#include "ui/dashboard/dashboard_stock_alerts.h"
#include "ui/dashboard/dashboard_style.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace torvane {
namespace {

class InsightCardsTest : public ::testing::Test
{
protected:
    void SetUp() override { cloud.signUp("asha@example.in"); }

    // Waits for the card's figures and gives the text of its label of that name.
    static QString shown(QWidget *card, const QString &name)
    {
        // Runs the event loop until the label exists or the wait times out. A timeout is recorded
        // as a failure but doesn't stop the test, which is why the label is checked for null again
        // below. The wait ends at once if a label of that name is already there, even with an
        // older figure.
        EXPECT_TRUE(QTest::qWaitFor([&] { return card->findChild<QLabel *>(name) != nullptr; }))
            << qPrintable(name);
        auto *label = card->findChild<QLabel *>(name);
        return label ? label->text() : QString();
    }

    static qint64 insightAccount(const QString &name, const QString &group)
    {
        return test::insertId("accounts", {{"account_name", name}, {"group_account", group}});
    }

    // Stores one voucher with its entries. The sign of an amount picks its side: zero or more is a
    // debit, less than zero a credit stored without its sign. Each voucher gets the next number,
    // so numbers stay distinct within a test.
    void insightVoucher(const QString &type, double total, const QString &date,
        const QList<std::pair<QString, double>> &lines)
    {
        const qint64 id = test::insertId("transactions",
            {{"voucher_no", QString("V-%1").arg(++vouchers)}, {"voucher_type", type},
                {"total_debit", total}, {"transaction_date", date}});
        // Written last line first, so only the line order names the party.
        int order = lines.size();
        // The order number counts down from the number of lines: of two lines the first gets 2 and
        // the second 1. A card that names the party of the lowest order therefore shows the last
        // line passed in.
        for (const auto &[account, amount] : lines)
            db().from("transaction_entries")
                .insert(Row {{"transaction_id", id}, {"account", account},
                    {amount >= 0 ? "debit_amount" : "credit_amount", std::abs(amount)},
                    {"entry_order", order--}})
                .execute();
    }

    test::TestCloud cloud;
    test::ManualClock clock {QDateTime(QDate(2026, 12, 5), QTime(10, 0))};
    int vouchers = 0;
};

TEST_F(InsightCardsTest, StockCardListsThreeLowItemsAndCountsTheRest)
{
    for (const char *name : {"Bolt", "Nut", "Washer", "Screw"}) {
        ProductDraft draft;
        draft.productName = name;
        draft.openingStock = "4";
        draft.openingStockValue = "10";
        ProductService::insertProduct(draft, {}, "");
    }
    // The card is local to the test, so it is destroyed before the fixture's clock that it points
    // to.
    std::unique_ptr<DashboardCard> card(new DashboardStockAlerts("ORG1", &clock));
    EXPECT_EQ(shown(card.get(), "stockMore"), "+ 1 more items need restocking");
    EXPECT_EQ(shown(card.get(), "dashboardStockAlertsTitle"), "Low Stock Alert");
    EXPECT_EQ(shown(card.get(), "dashboardStockAlertsSubtitle"), "4 items need attention");
    EXPECT_EQ(shown(card.get(), "stockAlert0Chip"), "4/10");
    // The opening value is the worth of a product's whole stock: four products at 10 make 40,
    // whereas a price per piece would make 160.
    EXPECT_EQ(shown(card.get(), "stockTotalChip"), "₹40");
    // Rows are numbered from 0, so index 3 would be the fourth. Checking for its absence makes
    // sense only here, after the waits above have seen the card filled.
    EXPECT_EQ(card->findChild<QLabel *>("stockAlert3Chip"), nullptr);
}

TEST_F(InsightCardsTest, StockCardCountsEachUnitApart)
{
    const struct
    {
        const char *name, *opening, *unit;
    } products[] = {{"Cloth", "450.5", "m"}, {"Lining", "20", "m"}, {"Button", "40", "pcs"},
        {"Loose", "3", ""}};
    for (const auto &p : products) {
        ProductDraft draft;
        draft.productName = p.name;
        draft.openingStock = p.opening;
        draft.openingStockValue = "10";
        draft.unit = QString(p.unit);
        ProductService::insertProduct(draft, {}, "");
    }
    std::unique_ptr<DashboardCard> card(new DashboardStockAlerts("ORG1", &clock));
    // The two metre products add up to 450.5 + 20 = 470.5, shown as 470. The product with a blank
    // unit gets its own group, labelled "units", and is not added to the pieces.
    EXPECT_EQ(shown(card.get(), "stockTotalText"), "Total Stock · Qty: 470 m, 40 pcs, 3 units");
}

TEST_F(InsightCardsTest, CashFlowCardTakesOnlyCashAccountsAndShowsTheNetWithoutItsSign)
{
    insightAccount("Cash", "Cash-in-hand");
    insightAccount("Counter", "Cash-in-hand");
    insightAccount("Goods", "Stock-in-hand");
    // The debit of 500 counts as inflow and the credit of 200 as outflow, leaving 300. The next
    // voucher touches only a stock account, so its 900 must not appear in any figure.
    insightVoucher("RECEIPT", 500, "2026-12-01", {{"Cash", 500}, {"Counter", -200}});
    insightVoucher("JOURNAL", 900, "2026-12-01", {{"Goods", 900}});

    std::unique_ptr<DashboardCard> card(new DashboardCashFlow("ORG1", &clock));
    EXPECT_EQ(shown(card.get(), "cashInflowChip"), "₹500");
    EXPECT_EQ(shown(card.get(), "cashOutflowChip"), "₹200");
    EXPECT_EQ(shown(card.get(), "cashBalanceChip"), "₹300");
    EXPECT_EQ(card->findChild<QLabel *>("cashBalanceChip")->property("hue").toString(), "green");
}

TEST_F(InsightCardsTest, RecentTransactionsNameTheFirstLineAndColourMoneyComingIn)
{
    // Dates run from newest to oldest, so the vouchers become rows 0, 1 and 2, and the November
    // receipt falls off as the fourth. Ravi Stores is passed last and so holds the lowest entry
    // order, which makes it the name shown.
    insightVoucher("SALE", 1499.6, "2026-12-03", {{"Sales", -1499.6}, {"Ravi Stores", 1499.6}});
    insightVoucher("PAYMENT", 10, "2026-12-02", {{"Rent", 10}});
    insightVoucher("JOURNAL", 5, "2026-12-01", {});
    insightVoucher("RECEIPT", 1, "2026-11-01", {});

    std::unique_ptr<DashboardCard> card(new DashboardRecentTransactions);
    EXPECT_EQ(shown(card.get(), "recentTransaction0Text"), "Ravi Stores");
    EXPECT_EQ(shown(card.get(), "recentTransaction0Chip"), "₹1500");
    EXPECT_EQ(
        card->findChild<QLabel *>("recentTransaction0Chip")->property("hue").toString(), "green");
    EXPECT_EQ(
        card->findChild<QLabel *>("recentTransaction1Chip")->property("hue").toString(), "red");
    // A voucher with no entries has no party to name, so its type is shown instead.
    EXPECT_EQ(shown(card.get(), "recentTransaction2Text"), "JOURNAL");
    EXPECT_EQ(card->findChild<QLabel *>("recentTransaction3Text"), nullptr);
}

TEST_F(InsightCardsTest, ATransferBetweenCashAndBankIsNeitherMoneyInNorOut)
{
    insightVoucher("CONTRA", 5000, "2026-12-03", {{"HDFC Bank", 5000}, {"Cash", -5000}});
    std::unique_ptr<DashboardCard> card(new DashboardRecentTransactions);
    // Cash is passed last and so has the lowest entry order. The blue hue sets a transfer apart
    // from the green and red of money in and out.
    EXPECT_EQ(shown(card.get(), "recentTransaction0Text"), "Cash");
    EXPECT_EQ(
        card->findChild<QLabel *>("recentTransaction0Chip")->property("hue").toString(), "blue");
}

TEST_F(InsightCardsTest, ActiveCustomersCountDebtorsWithEntries)
{
    db().from("group_accounts")
        .insert(Row {{"group_name", "Retail Debtors"}, {"parent_group", "Sundry Debtors"}})
        .execute();
    insightAccount("Ravi", "Sundry Debtors");
    insightAccount("Meena", "Retail Debtors");
    insightAccount("Idle", "Sundry Debtors");
    insightAccount("Supplier", "Sundry Creditors");
    // Ravi counts directly, and Meena through a group whose parent is Sundry Debtors. Idle has no
    // entries and Supplier is a creditor, which leaves two.
    insightVoucher("SALE", 10, "2026-12-01", {{"Ravi", 10}, {"Meena", 5}, {"Supplier", -15}});

    std::unique_ptr<DashboardCard> card(new DashboardActiveCustomers);
    EXPECT_EQ(shown(card.get(), "activeCustomersChip"), "2");
}

TEST_F(InsightCardsTest, GstReturnsFallDueNextMonthAndAmountsRoundToWholeRupees)
{
    // The last day of December checks that the following month also moves the year on.
    const auto december = DashboardInsightCards::gstReminders(QDate(2026, 12, 31));
    ASSERT_EQ(december.size(), 2);
    EXPECT_EQ(december[0].type, "GSTR-1");
    EXPECT_EQ(december[0].due, QDate(2027, 1, 11));
    EXPECT_EQ(december[1].due, QDate(2027, 1, 20));

    // One formatter rounds, so 1499.6 becomes 1500, while the other drops the fraction, so 1234.99
    // stays at 1234.
    EXPECT_EQ(DashboardStyle::rupees(1499.6), "₹1500");
    EXPECT_EQ(DashboardStyle::rupees(1499.4), "₹1499");
    EXPECT_EQ(DashboardStyle::rupeesCut(1234.99), "₹1234");
}

TEST_F(InsightCardsTest, RentalCardShowsTheEarliestDueWithItsProgressAndReloadsEveryTenMinutes)
{
    // Start and end are offsets from the manual clock, so the days left and the progress don't
    // change with the day the test runs.
    const auto rental = [this](const QString &voucher, int startedDaysAgo, int dueInDays) {
        db().from("rentals")
            .insert(Row {{"voucher_no", voucher}, {"account_name", "Meena"},
                {"product_name", "Hall"}, {"rent_amount", 2500.4}, {"status", "Active"},
                {"rental_start_time",
                    RentalCalculatorService::formatForDatabase(
                        clock.now().addDays(-startedDaysAgo))},
                {"rental_end_time",
                    RentalCalculatorService::formatForDatabase(clock.now().addDays(dueInDays))}})
            .execute();
    };
    rental("R-1", 10, 10); // beyond the week: left out
    rental("R-2", 2, 2);
    rental("R-3", 1, 5);

    DashboardRentalReminders card(&clock);
    // R-2 is due first. It has run for 2 of its 4 days, which gives 50%, and R-3 is the one more.
    EXPECT_EQ(shown(&card, "rentalReminderCount"), "2");
    EXPECT_EQ(shown(&card, "rentalReminderDue"), "Due in 2 days");
    EXPECT_EQ(shown(&card, "rentalReminderProgress"), "50%");
    EXPECT_EQ(shown(&card, "rentalReminderRent"), "₹2500");
    EXPECT_EQ(shown(&card, "rentalRemindersMore"), "+1 more rental reminders");

    db().from("rentals").remove().eq("voucher_no", "R-3").execute();
    // The row is removed before the clock moves, so the reload that becomes due finds just R-2.
    clock.advance(DashboardRentalReminders::kReloadMs);
    // Both conditions are needed: a card cleared for reloading has no "more" label either, so its
    // absence alone wouldn't show that the new figures have arrived.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return card.findChild<QLabel *>("rentalRemindersMore") == nullptr
            && card.findChild<QLabel *>("rentalReminderCount") != nullptr;
    }));
    EXPECT_EQ(shown(&card, "rentalReminderCount"), "1");
}

} // namespace
} // namespace torvane

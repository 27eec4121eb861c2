/*
 * Drives the expense analytics screen against a test account and checks the labels, filters, table
 * and chart it ends up showing. The fixture signs up, creates accounts and writes payment
 * vouchers; open() then pushes the screen and waits for its load. Vouchers written later stay
 * unseen until a filter change or a live clock tick reloads the screen, so the expected figures
 * follow from what was written before the last load.
 */
#include "ui/analytics/expense_analytics.h"

#include "cloud/client/supabase_service.h"
#include "support/ledger_vouchers.h"
#include "support/screen_load.h"
#include "support/sheet_window.h"
#include "support/test_cloud.h"
#include "ui/analytics/expense_filter_panel.h"
#include "ui/foundation/app_chart.h"

#include <QChart>
#include <QComboBox>
#include <QLabel>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace torvane {
namespace {

const Row kExpenseOrganization {{"organizationId", "ORG-E"}, {"organizationName", "Asha Traders"}};

class ExpenseAnalyticsScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cloud.signUp("expenses@example.in");
        db().from("accounts")
            .insert(RowList {{{"account_name", "Rent"}, {"group_account", "Indirect Expenses"}},
                {{"account_name", "Wages"}, {"group_account", "Direct Expenses"}},
                {{"account_name", "Cash"}, {"group_account", "Cash-in-hand"}}})
            .execute();
        spend("Rent", 2500, "2025-03-02");
        spend("Wages", 4000, "2025-03-05T18:00:00");
        w.window.resize(1366, 768);
        w.navigator->setGeometry(0, 0, 1366, 768);
    }
    void spend(const QString &account, double amount, const QString &date)
    {
        // The counter gives each voucher of a test its own number, E-1, E-2 and so on. The amount
        // stands against the account and, on the other side, against Cash, so the voucher
        // balances.
        test::writeLedgerVoucher(QStringLiteral("E-%1").arg(++number), "PAYMENT", date,
            {{account, amount, 0.0}, {"Cash", 0.0, amount}}, "Paid " + account);
    }
    ExpensesAnalytics *open()
    {
        auto *screen = new ExpensesAnalytics(kExpenseOrganization, &w.clock);
        // The push is handed over as the action to wait on, so the load it starts falls inside the
        // wait.
        test::waitForLoad(screen, [&] { w.navigator->push(screen); });
        return screen;
    }

    test::TestCloud cloud;
    test::SheetWindow w;
    int number = 0;
};

TEST_F(ExpenseAnalyticsScreen, CardsShowTheBooksExpensesAndNoInventedBudget)
{
    ExpensesAnalytics *screen = open();
    EXPECT_EQ(test::labelText(screen, "expenseTotalValue"), "₹6,500");
    EXPECT_EQ(test::labelText(screen, "expenseTotalSubtitle"), "2 entries (2 accounts)");
    EXPECT_EQ(test::labelText(screen, "expenseAverageValue"), "₹3,250");
    EXPECT_EQ(test::labelText(screen, "expenseBudgetValue"), "No budget set");
    EXPECT_EQ(test::labelText(screen, "expenseEfficiencyValue"), "100.0%");
    EXPECT_EQ(test::labelText(screen, "expenseInsightsCaption"), "Rule-based, from your books");
    // The match is case-sensitive, so the letters in a word such as "Paid" do not trip it.
    for (QLabel *label : screen->findChildren<QLabel *>())
        EXPECT_FALSE(label->text().contains("AI")) << label->text().toStdString();

    auto *vendor = screen->findChild<QComboBox *>("expenseVendorFilter");
    ASSERT_NE(vendor, nullptr);
    // Cash stays out of the list: its group is Cash-in-hand, not an expense group.
    EXPECT_EQ(vendor->count(), 3); // All Vendors, Rent, Wages
    test::waitForLoad(screen, [&] { vendor->setCurrentText("Rent"); });
    EXPECT_EQ(test::labelText(screen, "expenseTotalValue"), "₹2,500");
    // The end date lies before both vouchers, so no entry is left. The account count stays at 2
    // even with Rent chosen: it follows neither filter.
    test::waitForLoad(screen, [&] { screen->filters()->setEnd(QDate(2025, 3, 1)); });
    EXPECT_EQ(test::labelText(screen, "expenseTotalValue"), "₹0");
    EXPECT_EQ(test::labelText(screen, "expenseTotalSubtitle"), "0 entries (2 accounts)");
}

TEST_F(ExpenseAnalyticsScreen, TheHalfMinuteTickReloadsOnlyWhenLiveAndKeepsTheFilter)
{
    ExpensesAnalytics *screen = open();
    auto *vendor = screen->findChild<QComboBox *>("expenseVendorFilter");
    test::waitForLoad(screen, [&] { vendor->setCurrentText("Wages"); });
    spend("Wages", 1000, "2025-03-06");
    spend("Rent", 700, "2025-03-06");

    QSignalSpy loaded(screen, &ExpensesAnalytics::loaded);
    w.clock.advance(ExpensesAnalytics::kRefreshMs);
    // Real time, unlike the manual clock: a load started by the tick would get 200 ms to finish
    // and be seen.
    QTest::qWait(200);
    EXPECT_TRUE(loaded.isEmpty());
    EXPECT_EQ(test::labelText(screen, "expenseTotalValue"), "₹4,000");

    auto *live = screen->findChild<QPushButton *>("expenseLiveToggle");
    QTest::mouseClick(live, Qt::LeftButton);
    EXPECT_EQ(live->text(), "📶 Live");
    test::waitForLoad(screen, [&] { w.clock.advance(ExpensesAnalytics::kRefreshMs); });
    // The old 4,000 plus the new 1,000. A reload that dropped the Wages filter would show 8,200:
    // 2,500 + 4,000 + 1,000 + 700.
    EXPECT_EQ(test::labelText(screen, "expenseTotalValue"), "₹5,000");
    EXPECT_EQ(vendor->currentText(), "Wages");
}

TEST_F(ExpenseAnalyticsScreen, TheDetailedViewListsTheLinesNewestFirst)
{
    ExpensesAnalytics *screen = open();
    QTest::mouseClick(screen->findChild<QPushButton *>("expenseViewDetailed"), Qt::LeftButton);
    auto *table = screen->findChild<QTableWidget *>("expenseEntryTable");
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->item(0, 0)->text(), "05/03/2025");
    EXPECT_EQ(table->item(0, 3)->text(), "₹4,000.00");
    EXPECT_EQ(table->item(1, 5)->text(), "Paid Rent");
    EXPECT_EQ(test::labelText(screen, "expenseVendorsShare"), "(61.5%)");
    screen->showView("Predictive");
    // findChild also finds hidden widgets, so null means that the table has left the screen, and
    // the pointer above must not be used any more.
    EXPECT_EQ(screen->findChild<QTableWidget *>("expenseEntryTable"), nullptr);
}

TEST_F(ExpenseAnalyticsScreen, TheCategoryRingWrapsItsSixColours)
{
    for (int i = 0; i < 5; ++i) {
        const QString name = QStringLiteral("Cost %1").arg(i);
        db().from("accounts")
            .insert(Row {{"account_name", name},
                {"group_account", QStringLiteral("Group %1 Expenses").arg(i)}})
            .execute();
        // Amounts fall from 500 to 100 and add 1,500 to the fixture's 6,500. With Rent and Wages
        // that makes seven slices, one more than there are colours.
        spend(name, 100.0 * (5 - i), "2025-03-03");
    }
    ExpensesAnalytics *screen = open();
    auto *chart = screen->findChild<AppChart *>("expenseCategoryChart");
    ASSERT_NE(chart, nullptr);
    auto *ring = qobject_cast<QPieSeries *>(chart->chart()->series().value(0));
    ASSERT_NE(ring, nullptr);
    ASSERT_EQ(ring->count(), 7);
    EXPECT_EQ(ring->slices().at(6)->color(), ring->slices().at(0)->color());
    EXPECT_NE(ring->slices().at(5)->color(), ring->slices().at(0)->color());
    EXPECT_EQ(ring->slices().at(0)->label(), "50.0%"); // Wages, 4,000 of 8,000
}

} // namespace
} // namespace torvane

/*
 * Checks how the transactions screen turns sales, purchases and ledger vouchers into totals, rows
 * and charts. Each test writes its records first and then opens the screen on a fixed day in March
 * 2025, so the month shown and the one it is compared with are known. Changing the range or the
 * kind loads again, and those changes are made inside a wait for that load. Most expected figures
 * are small sums of the amounts written at the top of the test.
 */
#include "ui/analytics/transactions_analytics.h"

#include "cloud/client/supabase_service.h"
#include "support/ledger_vouchers.h"
#include "support/screen_load.h"
#include "support/sheet_window.h"
#include "support/test_cloud.h"
#include "ui/analytics/transactions_charts.h"
#include "ui/foundation/app_chart.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace torvane {
namespace {

const Row kFlowOrganization {{"organizationId", "ORG-T"}, {"organizationName", "Asha Traders"}};

class TransactionsAnalyticsScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cloud.signUp("flow@example.in");
        w.window.resize(1366, 768);
        w.navigator->setGeometry(0, 0, 1366, 768);
    }
    // Sales name their party in "account" and purchases in "party", so the column comes in as an
    // argument. The counter is shared with voucher(), which keeps the numbers distinct within a
    // test.
    void bill(const char *table, const char *party, double amount, const QDate &day)
    {
        db().from(table)
            .insert(Row {{"voucher_number", QStringLiteral("B-%1").arg(++number)},
                {"voucher_date", day.toString(Qt::ISODate)}, {party, "Asha Traders"},
                {"total_amount", amount}})
            .execute();
    }
    // The two lines balance, with Ravi debited and Cash credited by the same amount whatever the
    // type. The total is stored by a separate update after the voucher is written, since it is a
    // column of the transaction itself.
    void voucher(const QString &type, double amount, const QDate &day)
    {
        const qint64 id = test::writeLedgerVoucher(QStringLiteral("V-%1").arg(++number), type,
            day.toString(Qt::ISODate), {{"Ravi", amount, 0.0}, {"Cash", 0.0, amount}});
        db().from("transactions").update({{"total_debit", amount}}).eq("id", id).execute();
    }
    TransactionsAnalytics *open()
    {
        auto *screen = new TransactionsAnalytics(kFlowOrganization);
        screen->setToday(today);
        test::waitForLoad(screen, [&] { w.navigator->push(screen); });
        test::waitForLoad(screen, [&] { reload(screen); }); // again on the test's own today
        return screen;
    }
    // A click on the reset button stands for the reload. It only starts the load, so call this
    // inside waitForLoad.
    static void reload(TransactionsAnalytics *screen)
    {
        QTest::mouseClick(screen->findChild<QPushButton *>("transactionsReset"), Qt::LeftButton);
    }

    test::TestCloud cloud;
    test::SheetWindow w;
    QDate today {2025, 3, 12};
    int number = 0;
};

TEST_F(TransactionsAnalyticsScreen, TheMonthsFlowComesFromEveryKindOfVoucher)
{
    bill("sales", "account", 1000, QDate(2025, 3, 2));
    voucher("RECEIPT", 500, QDate(2025, 3, 3));
    bill("purchases", "party", 300, QDate(2025, 3, 4));
    voucher("JOURNAL", 200, QDate(2025, 3, 5));
    bill("sales", "account", 800, QDate(2025, 2, 10));
    TransactionsAnalytics *screen = open();
    // Inflow is the March sale of 1000 plus the receipt of 500. Against February's 800 that is 700
    // more, and 700 / 800 gives +87.5%.
    EXPECT_EQ(test::labelText(screen, "transactionsInflowValue"), "₹1,500");
    EXPECT_EQ(test::labelText(screen, "transactionsInflowChange"), "+87.5%");
    EXPECT_EQ(test::labelText(screen, "transactionsOutflowValue"), "₹300");
    // February has no purchases to compare with, so the change is left blank instead of dividing
    // by zero.
    EXPECT_EQ(test::labelText(screen, "transactionsOutflowChange"), "");
    EXPECT_EQ(test::labelText(screen, "transactionsNetValue"), "₹1,200");
    // The journal voucher is counted and listed but adds to neither inflow nor outflow, so the net
    // stays 1500 - 300. February's sale serves the comparison only.
    EXPECT_EQ(test::labelText(screen, "transactionsCount"), "4 transactions");
    auto *rows = screen->findChild<QTableWidget *>("transactionsRows");
    ASSERT_EQ(rows->rowCount(), 4);
    // Rows run from the newest day to the oldest: journal, purchase, receipt, sale.
    EXPECT_EQ(rows->item(0, 0)->text(), "Journal");
    EXPECT_EQ(rows->item(3, 1)->text(), "Mar 02, 2025");
    EXPECT_EQ(rows->item(1, 3)->text(), "Asha Traders"); // the purchase, under its party
    EXPECT_EQ(rows->item(2, 3)->text(), "Ravi"); // the receipt, under its first line

    // Both ends of the range are included: the receipt of 3 March and the purchase of 4 March make
    // the two.
    test::waitForLoad(
        screen, [&] { screen->setCustomRange(QDate(2025, 3, 3), QDate(2025, 3, 4)); });
    EXPECT_EQ(test::labelText(screen, "transactionsCount"), "2 transactions");
    EXPECT_EQ(screen->findChild<QPushButton *>("transactionsRange")->text(), "Mar 03 - Mar 04");
    auto *chart = screen->findChild<AppChart *>("transactionsChart");
    ASSERT_NE(chart, nullptr);
    EXPECT_FALSE(chart->isEmpty());
}

TEST_F(TransactionsAnalyticsScreen, AnOutflowAboveTheInflowShowsItsSignAndAnEmptyChartSaysSo)
{
    bill("purchases", "party", 1500, QDate(2025, 3, 4));
    bill("sales", "account", 300, QDate(2025, 3, 6));
    TransactionsAnalytics *screen = open();
    // The net is 300 - 1500, and the minus stands after the rupee sign.
    EXPECT_EQ(test::labelText(screen, "transactionsNetValue"), "₹-1,200");
    EXPECT_EQ(test::labelText(screen, "transactionsNetFlow"), "📈 ₹-1,200 Net Flow");
    // The records are one purchase and one sale, so choosing "Payment" leaves no rows and nothing
    // for the first chart to draw.
    test::waitForLoad(screen,
        [&] { screen->findChild<QComboBox *>("transactionsKind")->setCurrentText("Payment"); });
    EXPECT_EQ(test::labelText(screen, "transactionsCount"), "0 transactions");
    EXPECT_TRUE(screen->findChild<AppChart *>("transactionsChart")->isEmpty());
    QTest::mouseClick(screen->findChild<QPushButton *>("transactionsChartPie"), Qt::LeftButton);
    // The pie still has something to draw under the same choice of kind. The chart is looked up
    // again after the click rather than kept from before it.
    EXPECT_FALSE(screen->findChild<AppChart *>("transactionsChart")->isEmpty());
}

TEST_F(TransactionsAnalyticsScreen, AmountsAreWholeRupeesInIndianGroupingAndADayIsOnePoint)
{
    bill("sales", "account", 99999.6, QDate(2025, 3, 5));
    // This sale is inserted directly because bill() writes a date without a time. The time of day
    // must not split 5 March into a second point.
    db().from("sales")
        .insert(Row {{"voucher_number", "S-LATE"}, {"voucher_date", "2025-03-05T14:30:00"},
            {"account", "Mehta & Sons"}, {"total_amount", 400}})
        .execute();
    TransactionsAnalytics *screen = open();
    // The total is 99999.6 + 400 = 100399.6, shown as ₹1,00,400. The larger sale alone rounds up
    // to ₹1,00,000, which also moves it into the next group of digits.
    EXPECT_EQ(test::labelText(screen, "transactionsInflowValue"), "₹1,00,400");
    EXPECT_EQ(screen->findChild<QLabel *>("transactionsTopAmount")->text(), "₹1,00,000");
    EXPECT_EQ(TransactionsCharts::dayLabels(screen->filteredTotals()), QStringList {"Mar 05"});
}

} // namespace
} // namespace torvane

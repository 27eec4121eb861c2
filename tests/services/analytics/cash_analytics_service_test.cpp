/*
 * Checks the cash figures that CashAnalyticsService::load draws from vouchers on fixed dates, then
 * its two ratio rules on bare numbers. The fixture holds two cash accounts, one directly in the
 * cash group and one in a sub-group, so the totals are right only if both are gathered. The flows
 * are bound to the period asked for, while the recent lines also reach back before it.
 */
#include "services/analytics/cash_analytics_service.h"

#include "support/group_account_rows.h"
#include "support/ledger_books.h"
#include "support/ledger_vouchers.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

using test::writeLedgerVoucher;

class CashAnalyticsServiceTest : public test::LedgerBooks
{
protected:
    void SetUp() override
    {
        LedgerBooks::SetUp();
        account("Cash", 0, "Cash-in-hand");
        test::insertGroup("Petty Cash", "Cash-in-hand");
        account("Drawer", 0, "Petty Cash");
        for (const char *name : {"Sales", "Rent"})
            account(name);
    }
};

TEST_F(CashAnalyticsServiceTest, FiguresAreThePeriodsCashInAndOutByMonthWithTheBalances)
{
    // Written the evening before the period starts: it must stay out of the flows but still count
    // in the balance and in the recent lines.
    writeLedgerVoucher(
        "R-0", "RECEIPT", "2025-03-31T18:00:00", {{"Cash", 50, 0}, {"Sales", 0, 50}});
    writeLedgerVoucher(
        "R-1", "RECEIPT", "2025-04-02T10:00:00", {{"Cash", 1000, 0}, {"Sales", 0, 1000}});
    writeLedgerVoucher(
        "P-1", "PAYMENT", "2025-04-20T10:00:00", {{"Rent", 300, 0}, {"Drawer", 0, 300}});
    writeLedgerVoucher("R-2", "RECEIPT", "2025-05-03T10:00:00",
        {{"Drawer", 200, 0}, {"Sales", 0, 200}}, "Counter sales");
    // Late on the last day, so it is counted only if the period runs to the end of that day.
    writeLedgerVoucher("P-2", "PAYMENT", "2025-05-31T23:00:00", {{"Rent", 80, 0}, {"Cash", 0, 80}});

    const CashAnalyticsFigures figures
        = CashAnalyticsService::load({QDate(2025, 4, 1), QDate(2025, 5, 31)});
    ASSERT_TRUE(figures.signedIn);
    // In is 1000 + 200 and out is 300 + 80, over both accounts; the 50 of March is in neither.
    EXPECT_DOUBLE_EQ(figures.totalCashIn, 1200);
    EXPECT_DOUBLE_EQ(figures.totalCashOut, 380);
    EXPECT_DOUBLE_EQ(figures.netCashFlow, 820);
    ASSERT_EQ(figures.cashAccounts.size(), 2);
    EXPECT_EQ(figures.cashAccounts[0].value("account_name"), "Cash");
    // Cash holds 50 + 1000 - 80 = 970. Drawer paid 300 and took in 200, so it stands at -100, and
    // a negative balance is reported as it is.
    EXPECT_DOUBLE_EQ(figures.cashAccounts[0].value("balance").toDouble(), 970);
    EXPECT_DOUBLE_EQ(figures.cashAccounts[1].value("balance").toDouble(), -100);
    // One row for each month, oldest first, with both accounts added together: April has Cash's
    // 1000 in and Drawer's 300 out.
    ASSERT_EQ(figures.cashFlowData.size(), 2);
    EXPECT_EQ(figures.cashFlowData[0].value("month"), "2025-04");
    EXPECT_DOUBLE_EQ(figures.cashFlowData[0].value("cash_in").toDouble(), 1000);
    EXPECT_DOUBLE_EQ(figures.cashFlowData[0].value("cash_out").toDouble(), 300);
    EXPECT_DOUBLE_EQ(figures.cashFlowData[1].value("cash_out").toDouble(), 80);

    // All five vouchers, newest first, the one of 31 March among them.
    ASSERT_EQ(figures.recentTransactions.size(), 5);
    const Row &newest = figures.recentTransactions[0];
    EXPECT_EQ(newest.value("voucher_no"), "P-2");
    EXPECT_EQ(newest.value("type"), "Outflow");
    EXPECT_DOUBLE_EQ(newest.value("amount").toDouble(), 80);
    // P-2 was written without a narration, so its type is shown instead.
    EXPECT_EQ(newest.value("description"), "PAYMENT");
    const Row &second = figures.recentTransactions[1];
    EXPECT_EQ(second.value("account"), "Drawer");
    EXPECT_EQ(second.value("type"), "Inflow");
    EXPECT_EQ(second.value("description"), "Counter sales");
}

TEST_F(CashAnalyticsServiceTest, GivesNothingWhenSignedOut)
{
    signOut();
    EXPECT_FALSE(CashAnalyticsService::load({QDate(2025, 4, 1), QDate(2025, 4, 30)}).signedIn);
}

// These rules work on two numbers alone and need no books. Efficiency is in / out / 2, held at 1:
// 150 against 100 gives 1.5 and so 0.75, while 500 against 100 would give 2.5 and stops at 1. The
// text keeps the full ratio, "5.00". With nothing going out both are zero, not a division by zero.
TEST(CashAnalyticsRules, EfficiencyIsTheInOutRatioHalvedUpToTwo)
{
    const struct
    {
        double in, out, efficiency;
        const char *ratio;
    } cases[] = {
        {150, 100, 0.75, "1.50"},
        {500, 100, 1.0, "5.00"},
        {100, 0, 0.0, "0.00"},
        {0, 100, 0.0, "0.00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ratio);
        EXPECT_DOUBLE_EQ(CashAnalyticsService::efficiency(c.in, c.out), c.efficiency);
        EXPECT_EQ(CashAnalyticsService::ratioText(c.in, c.out), c.ratio);
    }
}

} // namespace
} // namespace torvane

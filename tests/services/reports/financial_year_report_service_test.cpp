#include "services/reports/financial_year_report_service.h"

#include "cloud/supabase_service.h"
#include "support/ledger_vouchers.h"
#include "support/test_cloud.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

// A year of books with vouchers before and after it: capital and a sale before, a sale, rent
// paid in cash and rent owed inside it, a sale after it.
class FinancialYearReportServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cloud.signUp("fyreport@example.in");
        db().from("group_accounts")
            .insert(RowList {{{"group_name", "Sale"}, {"parent_group", "Income"}},
                {{"group_name", "Cash-in-hand"}, {"parent_group", "Current Assets"}}})
            .execute();
        const QList<std::pair<const char *, const char *>> accounts {{"Cash", "Cash-in-hand"},
            {"Sales", "Sale"}, {"Rent", "Expenses"}, {"Landlord", "Current Liabilities"},
            {"Capital", "Capital Account"}};
        for (const auto &[name, group] : accounts)
            db().from("accounts")
                .insert(Row {{"account_name", name}, {"group_account", group}, {"balance", 0.0}})
                .execute();
        using test::writeLedgerVoucher;
        writeLedgerVoucher(
            "FY1", "JOURNAL", "2025-03-20", {{"Cash", 1000, 0}, {"Capital", 0, 1000}});
        writeLedgerVoucher(
            "FY2", "SALE", "2025-03-31T23:00:00", {{"Cash", 100, 0}, {"Sales", 0, 100}});
        writeLedgerVoucher("FY3", "SALE", "2025-04-01", {{"Cash", 800, 0}, {"Sales", 0, 800}});
        writeLedgerVoucher("FY4", "PAYMENT", "2025-05-01", {{"Rent", 300, 0}, {"Cash", 0, 300}});
        writeLedgerVoucher(
            "FY5", "JOURNAL", "2026-03-31T18:00:00", {{"Rent", 200.5, 0}, {"Landlord", 0, 200.5}});
        writeLedgerVoucher("FY6", "SALE", "2026-04-01", {{"Cash", 50, 0}, {"Sales", 0, 50}});
    }

    test::TestCloud cloud;
};

TEST_F(FinancialYearReportServiceTest, IncomeAndExpensesOfThePeriodAndThePositionAtItsEnd)
{
    const Row figures
        = FinancialYearReportService::getPeriodFigures(QDate(2025, 4, 1), QDate(2026, 3, 31));
    EXPECT_DOUBLE_EQ(figures.value("totalRevenue").toDouble(), 800.0) << "income shown positive";
    EXPECT_DOUBLE_EQ(figures.value("totalExpenses").toDouble(), 500.5);
    EXPECT_DOUBLE_EQ(figures.value("netProfit").toDouble(), 299.5);
    EXPECT_DOUBLE_EQ(figures.value("totalAssets").toDouble(), 1600.0)
        << "cash from the first voucher up to the last day, not after it";
    EXPECT_DOUBLE_EQ(figures.value("totalLiabilities").toDouble(), 200.5);
}

TEST_F(FinancialYearReportServiceTest, EachPeriodCountsItsOwnVouchersAndThePositionOfAllUpToItsEnd)
{
    const Row figures
        = FinancialYearReportService::getPeriodFigures(QDate(2024, 4, 1), QDate(2025, 3, 31));
    EXPECT_DOUBLE_EQ(figures.value("totalRevenue").toDouble(), 100.0);
    EXPECT_DOUBLE_EQ(figures.value("netProfit").toDouble(), 100.0);
    EXPECT_DOUBLE_EQ(figures.value("totalAssets").toDouble(), 1100.0);
    const Row empty
        = FinancialYearReportService::getPeriodFigures(QDate(2030, 4, 1), QDate(2031, 3, 31));
    EXPECT_DOUBLE_EQ(empty.value("totalRevenue").toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(empty.value("totalAssets").toDouble(), 1650.0);
}

TEST_F(FinancialYearReportServiceTest, NobodySignedInGivesNoFigures)
{
    SupabaseService::signOut();
    EXPECT_TRUE(FinancialYearReportService::getPeriodFigures(QDate(2025, 4, 1), QDate(2026, 3, 31))
                    .isEmpty());
}

} // namespace
} // namespace torvane

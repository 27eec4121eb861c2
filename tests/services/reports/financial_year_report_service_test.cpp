/*
 * Checks revenue, expenses, profit and position of a chosen period. The fixture posts six vouchers
 * on and around the edges of the year from April 2025 to March 2026, and the tests ask for that
 * year, the one before it and one far later. Income and expenses belong to the period alone, while
 * assets and liabilities add up from the first voucher to the period's last day. One test adds
 * stock movements on top, which change both the profit and the assets.
 */
#include "services/reports/financial_year_report_service.h"

#include "cloud/client/supabase_service.h"
#include "services/stock/centralized_stock_service.h"
#include "support/ledger_vouchers.h"
#include "support/test_cloud.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

// A movement of a product of the master, dated at noon of `day`.
void fyStockMovement(const QString &product, StockTransactionType type, double quantity,
    double amount, const QDate &day)
{
    // The product row is made on the first movement only, so later movements of the same name
    // don't add a second one.
    if (db().from("products").select("id").eq("product_name", product).execute().isEmpty())
        db().from("products").insert(Row {{"product_name", product}}).execute();
    StockTransactionModel movement;
    // The name serves as the id too, so the movement does not carry the id of the product's row.
    movement.productId = movement.productName = product;
    movement.transactionType = type;
    // The sign is the caller's: these tests pass sales with a negative quantity and a positive
    // amount.
    movement.quantity = quantity;
    movement.amount = amount;
    movement.transactionDate = QDateTime(day, QTime(12, 0));
    CentralizedStockService::addStockTransaction(movement);
}

// A year of books with vouchers before and after it: capital and a sale before, a sale, rent
// paid in cash and rent owed inside it, a sale after it.
class FinancialYearReportServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The sign-up comes first because the groups, accounts and vouchers below are written in
        // this user's session.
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
        // Late on the last day of the earlier year, and FY5 below is in the evening of the last
        // day of the tested one: both must count in the year that ends that day.
        writeLedgerVoucher(
            "FY2", "SALE", "2025-03-31T23:00:00", {{"Cash", 100, 0}, {"Sales", 0, 100}});
        writeLedgerVoucher("FY3", "SALE", "2025-04-01", {{"Cash", 800, 0}, {"Sales", 0, 800}});
        writeLedgerVoucher("FY4", "PAYMENT", "2025-05-01", {{"Rent", 300, 0}, {"Cash", 0, 300}});
        writeLedgerVoucher(
            "FY5", "JOURNAL", "2026-03-31T18:00:00", {{"Rent", 200.5, 0}, {"Landlord", 0, 200.5}});
        // The first day after the tested year, so its 50 may appear only in a position taken
        // later.
        writeLedgerVoucher("FY6", "SALE", "2026-04-01", {{"Cash", 50, 0}, {"Sales", 0, 50}});
    }

    test::TestCloud cloud;
};

TEST_F(FinancialYearReportServiceTest, IncomeAndExpensesOfThePeriodAndThePositionAtItsEnd)
{
    // Revenue is FY3's 800, expenses are 300 + 200.5, so the profit is 299.5. Cash stands at 1000
    // + 100 + 800 - 300 = 1600. The liabilities are the landlord's 200.5, without the capital of
    // 1000.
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
    // FY2 is the one sale of this year, and cash at its end is 1000 + 100 = 1100.
    const Row figures
        = FinancialYearReportService::getPeriodFigures(QDate(2024, 4, 1), QDate(2025, 3, 31));
    EXPECT_DOUBLE_EQ(figures.value("totalRevenue").toDouble(), 100.0);
    EXPECT_DOUBLE_EQ(figures.value("netProfit").toDouble(), 100.0);
    EXPECT_DOUBLE_EQ(figures.value("totalAssets").toDouble(), 1100.0);
    // A year without vouchers has no revenue but still a position: 1600 and FY6's 50 give 1650.
    const Row empty
        = FinancialYearReportService::getPeriodFigures(QDate(2030, 4, 1), QDate(2031, 3, 31));
    EXPECT_DOUBLE_EQ(empty.value("totalRevenue").toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(empty.value("totalAssets").toDouble(), 1650.0);
}

TEST_F(FinancialYearReportServiceTest, StockCountsAtCostAtBothEndsAndOpeningStockIsNoProfit)
{
    // Both receipts cost 20 each (200 / 10 and 100 / 5), so the average cost stays at 20. The
    // amounts of the sales are selling prices and must not be what lowers the stock's value.
    fyStockMovement("Bolt", StockTransactionType::opening, 10, 200, QDate(2025, 3, 1));
    fyStockMovement("Bolt", StockTransactionType::purchase, 5, 100, QDate(2025, 5, 1));
    fyStockMovement("Bolt", StockTransactionType::sale, -3, 150, QDate(2025, 6, 1));
    // Dated after both periods below, so it must not reduce the 10 + 5 - 3 = 12 left at the end of
    // March 2026.
    fyStockMovement("Bolt", StockTransactionType::sale, -1, 50, QDate(2026, 4, 2));
    struct Case
    {
        QDate from;
        QDate to;
        double netProfit;
        double assets;
    } const cases[] = {
        // 10 at 20 came in as opening stock inside the year: no profit, but an asset.
        {{2024, 4, 1}, {2025, 3, 31}, 100.0, 1100.0 + 200.0},
        // 12 left at 20 against 10 at the start: the ledger's 299.5 and 40 more stock.
        {{2025, 4, 1}, {2026, 3, 31}, 299.5 + 40.0, 1600.0 + 240.0},
    };
    for (const Case &c : cases) {
        const Row figures = FinancialYearReportService::getPeriodFigures(c.from, c.to);
        EXPECT_DOUBLE_EQ(figures.value("netProfit").toDouble(), c.netProfit) << c.from.year();
        EXPECT_DOUBLE_EQ(figures.value("totalAssets").toDouble(), c.assets) << c.from.year();
    }
}

TEST_F(FinancialYearReportServiceTest, NobodySignedInGivesNoFigures)
{
    // The books from the fixture are still there, so the empty row comes from the sign-out. It is
    // a row without keys, not one filled with zeros.
    SupabaseService::signOut();
    EXPECT_TRUE(FinancialYearReportService::getPeriodFigures(QDate(2025, 4, 1), QDate(2026, 3, 31))
                    .isEmpty());
}

} // namespace
} // namespace torvane

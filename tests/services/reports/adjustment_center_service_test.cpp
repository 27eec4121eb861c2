/*
 * Checks the opening balance figures gathered from ledger entries, products and accounts. Tests
 * write vouchers, products and accounts for a signed-in user, then compare the rows and totals the
 * service returns. One test feeds the row builder directly, so that entries lacking a voucher can
 * be tried without storing them.
 */
#include "services/reports/adjustment_center_service.h"

#include "cloud/client/supabase_service.h"
#include "support/ledger_vouchers.h"
#include "support/test_cloud.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

class AdjustmentCenterServiceTest : public ::testing::Test
{
protected:
    void SetUp() override { cloud.signUp("adjust@example.in"); }

    // The stored balance starts at zero, so a closing balance seen later comes from vouchers
    // alone.
    static void adjustmentAccount(const QString &name, const QString &group)
    {
        db().from("accounts")
            .insert(Row {{"account_name", name}, {"group_account", group}, {"balance", 0.0}})
            .execute();
    }
    static void adjustmentProduct(const QString &name, double units, double value)
    {
        db().from("products")
            .insert(Row {{"product_name", name}, {"opening_stock_units", units},
                {"opening_stock_units_value", value}})
            .execute();
    }

    test::TestCloud cloud;
};

TEST_F(AdjustmentCenterServiceTest, RowsCarryTheVoucherTheDateAndTheVouchersFirstDebit)
{
    // Each entry lists account, debit and credit. The returned id is kept because rows are named
    // after it, as ADJ- plus the id, and not after the text ADJ1.
    const qint64 both = test::writeLedgerVoucher("ADJ1", "JOURNAL", "2025-04-05T10:00:00",
        {{"Adjustment Account", 300, 0}, {"Cash", 0, 300}, {"Adjustment Account", 0, 100}},
        "Opening cash");
    const qint64 credit = test::writeLedgerVoucher(
        "ADJ2", "JOURNAL", "2025-04-06", {{"Capital", 500, 0}, {"Adjustment Account", 0, 500}});

    const auto adjustments = AdjustmentCenterService::adjustments();
    // Of the five entries written, two in the first voucher and one in the second are on the
    // adjustment account.
    ASSERT_EQ(adjustments.rows.size(), 3) << "only the lines on the adjustment account";
    QMap<QString, QStringList> debitAccounts;
    for (const Row &row : adjustments.rows)
        debitAccounts[row.value("voucherNo").toString()] << row.value("debitAccount").toString();
    // The debit account is looked up among the adjustment lines of the same voucher. In the first
    // voucher the line of 300 supplies it for the credit line of 100 too. In the second, the debit
    // on Capital is not among those lines, so the name stays Unknown.
    EXPECT_EQ(debitAccounts.value(QString("ADJ-%1").arg(both)),
        QStringList({"Adjustment Account", "Adjustment Account"}));
    EXPECT_EQ(debitAccounts.value(QString("ADJ-%1").arg(credit)), QStringList({"Unknown"}))
        << "a voucher that only credits the account has no debit line among its entries";
    for (const Row &row : adjustments.rows) {
        const bool first = row.value("voucherNo") == QString("ADJ-%1").arg(both);
        EXPECT_EQ(row.value("date").toString().left(10), first ? "2025-04-05" : "2025-04-06");
        EXPECT_EQ(row.value("account"), "Adjustment Account");
    }
    EXPECT_DOUBLE_EQ(adjustments.openingBalance, -300.0) << "300 debit less 100 and 500 credit";
}

TEST_F(AdjustmentCenterServiceTest, AnEntryWithoutVoucherIsNamedByItsOwnIdAndGetsTheNarration)
{
    // The second argument is empty, so the entry finds no voucher: its own id goes into the name
    // and the date is left empty. A null credit reads as 0, and a null narration gets the standard
    // text.
    const RowList rows = AdjustmentCenterService::adjustmentRows(
        {Row {{"entry_id", "E7"}, {"account", "Adjustment Account"}, {"debit_amount", 40.5},
            {"credit_amount", QVariant()}, {"short_narration", QVariant()}}},
        {});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().value("voucherNo"), "ADJ-E7");
    EXPECT_EQ(rows.first().value("debitAccount"), "Unknown");
    EXPECT_EQ(rows.first().value("date"), "");
    EXPECT_DOUBLE_EQ(rows.first().value("creditAmount").toDouble(), 0.0);
    EXPECT_EQ(rows.first().value("narration"), "Opening balance adjustment");
}

TEST_F(AdjustmentCenterServiceTest, OpeningStockSumsTheOpeningUnitsAndValueOfEveryProduct)
{
    adjustmentProduct("Bolt", 10, 200.10);
    adjustmentProduct("Nut", 2.5, 50.20);
    // The large figures would show in the sums if the nameless product were counted. The expected
    // totals are 10 + 2.5 = 12.5 units and 200.10 + 50.20 = 250.30, with the values added as they
    // are and not multiplied by the units.
    adjustmentProduct("", 99, 999);
    const auto stock = AdjustmentCenterService::openingStock();
    EXPECT_EQ(stock.rows.size(), 2) << "a product without a name is left out";
    EXPECT_DOUBLE_EQ(stock.units, 12.5);
    EXPECT_DOUBLE_EQ(stock.value, 250.30);
}

TEST_F(AdjustmentCenterServiceTest, OnlyAccountsThatSpeakOfOpeningBalancesAreListed)
{
    struct Case
    {
        const char *name;
        const char *group;
        bool listed;
    } const cases[] = {
        {"Cash", "Opening BALANCES", true},
        {"Opening Stock A/c", "Self", true},
        {"Trial", "Balance Group", true},
        {"Balance Carried", "Current Assets", false},
        {"Sales", "Sale", false},
    };
    for (const Case &c : cases) {
        // Each case is stored and also put to the rule directly, so the list read later can be
        // compared with the single answers.
        adjustmentAccount(c.name, c.group);
        EXPECT_EQ(AdjustmentCenterService::holdsOpeningBalance(
                      {{"accountName", c.name}, {"groupAccount", c.group}}),
            c.listed)
            << c.name;
    }
    // The account was stored with balance 0, so the 750 expected below has to come from this
    // debit.
    test::writeLedgerVoucher("OB1", "JOURNAL", "2025-04-01", {{"Cash", 750, 0}});
    const RowList listed = AdjustmentCenterService::openingBalanceAccounts();
    // The size is asserted first because the checks below read fixed positions.
    ASSERT_EQ(listed.size(), 3);
    EXPECT_EQ(listed.at(0).value("accountName"), "Cash");
    EXPECT_DOUBLE_EQ(listed.at(0).value("closingBalance").toDouble(), 750.0);
    EXPECT_EQ(listed.at(1).value("accountName"), "Opening Stock A/c");
    EXPECT_EQ(listed.at(2).value("accountName"), "Trial");
}

TEST_F(AdjustmentCenterServiceTest, NobodySignedInGivesEmptyListsAndZeroTotals)
{
    // The product and voucher are stored before signing out, so the empty results come from the
    // missing user and not from empty tables.
    adjustmentProduct("Bolt", 10, 200);
    test::writeLedgerVoucher("ADJ1", "JOURNAL", "2025-04-05", {{"Adjustment Account", 300, 0}});
    SupabaseService::signOut();
    EXPECT_TRUE(AdjustmentCenterService::adjustments().rows.isEmpty());
    const auto stock = AdjustmentCenterService::openingStock();
    EXPECT_TRUE(stock.rows.isEmpty());
    EXPECT_DOUBLE_EQ(stock.units, 0.0);
    EXPECT_TRUE(AdjustmentCenterService::openingBalanceAccounts().isEmpty());
}

} // namespace
} // namespace torvane

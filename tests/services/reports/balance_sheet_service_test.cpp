#include "services/reports/balance_sheet_service.h"

#include "cloud/supabase_service.h"
#include "core/money.h"
#include "support/test_cloud.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

Money paise(const QVariant &value)
{
    return Money::fromDouble(value.toDouble());
}

void voucher(const RowList &lines)
{
    static int number = 0;
    const qint64 id = db().from("transactions")
                          .insert(Row {{"voucher_no", QString("BS-%1").arg(++number)},
                              {"transaction_date", "2026-02-01T10:00:00.000"}})
                          .select()
                          .single()
                          .value("id")
                          .toLongLong();
    RowList entries = lines;
    for (Row &line : entries)
        line.insert("transaction_id", id);
    db().from("transaction_entries").insert(entries).execute();
}

Row line(const QString &account, double debit, double credit)
{
    return Row {{"account", account}, {"debit_amount", debit}, {"credit_amount", credit}};
}

// A small trading firm's year: capital in, a loan, goods bought and sold, rent and wages paid,
// rent received, an opening-balance adjustment.
class BalanceSheet : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cloud.signUp("asha@example.in");
        const QList<std::pair<const char *, const char *>> groupRows {
            {"Bank Accounts", "Current Assets"}, {"Cash-in-hand", "Current Assets"},
            {"Sundry Debtors", "Current Assets"}, {"Sundry Creditors", "Current Liabilities"},
            {"Duties & Taxes", "Current Liabilities"}, {"Secured Loans", "Loans (Liability)"},
            {"Capital Account", "Self"}, {"Expenses (Indirect)", "Expenses"},
            {"Expenses (Mfg/Development)", "Expenses"}, {"Income (Indirect)", "Income"},
            {"Empty Top", ""}};
        for (const auto &[name, parent] : groupRows)
            db().from("group_accounts")
                .insert(Row {{"group_name", name}, {"parent_group", parent}})
                .execute();
        const QList<std::pair<const char *, const char *>> accountRows {
            {"HDFC Bank", "Bank Accounts"}, {"Cash", "Cash-in-hand"},
            {"Mehta Traders", "Sundry Debtors"}, {"Gupta Suppliers", "Sundry Creditors"},
            {"Term Loan", "Secured Loans"}, {"Asha Capital", "Capital Account"},
            {"Rent", "Expenses (Indirect)"}, {"Wages", "Expenses (Mfg/Development)"},
            {"Rental Income", "Income (Indirect)"}, {"Interest Received", "Income (Indirect)"},
            {"Sales", "Sale"}, {"Purchase", "Purchase"}, {"Adjustment Account", "Suspense Account"},
            {"Unused", "Bank Accounts"}};
        for (const auto &[name, group] : accountRows)
            db().from("accounts")
                .insert(Row {{"account_name", name}, {"group_account", group}})
                .execute();

        voucher({line("HDFC Bank", 50000, 0), line("Asha Capital", 0, 50000)});
        voucher({line("HDFC Bank", 20000, 0), line("Term Loan", 0, 20000)});
        voucher({line("Purchase", 30000.25, 0), line("Gupta Suppliers", 0, 30000.25)});
        voucher({line("Gupta Suppliers", 25000, 0), line("HDFC Bank", 0, 25000)});
        voucher({line("Mehta Traders", 45000.10, 0), line("Sales", 0, 45000.10)});
        voucher({line("Cash", 40000, 0), line("Mehta Traders", 0, 40000)});
        voucher({line("Rent", 6000, 0), line("Cash", 0, 6000)});
        voucher({line("Wages", 4500.55, 0), line("Cash", 0, 4500.55)});
        voucher({line("Cash", 500, 0), line("Rental Income", 0, 500)});
        voucher({line("Cash", 300, 0), line("Rental Income", 0, 300)});
        voucher({line("HDFC Bank", 120, 0), line("Interest Received", 0, 120)});
        voucher({line("cash", 999, 0), line("Adjustment Account", 0, 999)}); // "cash" is no account
        voucher({line("Cash", 999, 0), line("cash", 0, 999)});

        db().from("sales")
            .insert(Row {{"voucher_date", "2026-02-01"}, {"total_item_amount", 45000.10}})
            .execute();
        db().from("purchases")
            .insert(Row {{"voucher_date", "2026-02-01"}, {"total_item_amount", 30000.25}})
            .execute();
        db().from("products")
            .insert(
                RowList {{{"current_stock_units_value", 7000.40}, {"opening_stock_units_value", 0}},
                    {{"current_stock_units_value", 1500}, {"opening_stock_units_value", 0}}})
            .execute();
    }

    test::TestCloud cloud;
};

TEST_F(BalanceSheet, TotalsGroupsStockAndProfitAndBothSidesAgreeToThePaisa)
{
    const Row data = BalanceSheetService::getBalanceSheetData();
    const QVariantMap balances = data.value("accountBalances").toMap();
    EXPECT_EQ(balances.value("HDFC Bank").toDouble(), 45120.0);
    EXPECT_EQ(balances.value("Cash").toDouble(), 31298.45);
    EXPECT_EQ(balances.value("Unused").toDouble(), 0.0);
    EXPECT_FALSE(balances.contains("cash"));

    const QVariantMap groups = data.value("groupTotals").toMap();
    struct Case
    {
        const char *group;
        double total;
    };
    const Case cases[] = {
        {"Bank Accounts", 45120.0},
        {"Current Assets", 45120.0 + 31298.45 + 5000.10},
        {"Current Liabilities", -5000.25},
        {"Loans (Liability)", -20000.0},
        {"Self", -50000.0},
        {"Expenses", 10500.55},
        {"Income", -920.0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(paise(groups.value(c.group)), Money::fromDouble(c.total)) << c.group;
    EXPECT_FALSE(groups.contains("Empty Top"));

    EXPECT_DOUBLE_EQ(data.value("stockValue").toDouble(), 8500.40);
    EXPECT_DOUBLE_EQ(data.value("adjustmentAmount").toDouble(), 999.0);
    const QVariantMap pl = data.value("plDetails").toMap();
    EXPECT_EQ(paise(pl.value("grossProfit")), Money::fromDouble(45000.10 + 8500.40 - 30000.25));
    EXPECT_DOUBLE_EQ(pl.value("rentalIncome").toDouble(), 800.0);
    EXPECT_DOUBLE_EQ(pl.value("otherIncome").toDouble(), 120.0);
    EXPECT_DOUBLE_EQ(pl.value("expenses").toDouble(), 10500.55);
    const Money net = Money::fromDouble(23500.25 + 800 + 120 - 10500.55);
    EXPECT_EQ(paise(pl.value("netProfit")), net);
    EXPECT_EQ(paise(data.value("profitLoss")), net);

    // Assets with the closing stock equal liabilities, capital and the year's profit; the
    // adjustment account stands apart.
    const Money assets = paise(groups.value("Current Assets")) + paise(data.value("stockValue"));
    const Money liabilities = -paise(groups.value("Current Liabilities"))
        - paise(groups.value("Loans (Liability)")) - paise(groups.value("Self")) + net
        + paise(data.value("adjustmentAmount"));
    EXPECT_EQ(assets, liabilities);
}

TEST_F(BalanceSheet, ACycleInTheGroupTreeOrSigningOutGivesTheEmptyResult)
{
    db().from("group_accounts")
        .insert(Row {{"group_name", "Loop"}, {"parent_group", "Loop"}})
        .execute();
    EXPECT_EQ(BalanceSheetService::getBalanceSheetData(), BalanceSheetService::emptyBalanceSheet());
    SupabaseService::signOut();
    const Row empty = BalanceSheetService::getBalanceSheetData();
    EXPECT_EQ(empty, BalanceSheetService::emptyBalanceSheet());
    EXPECT_TRUE(empty.value("groupTotals").toMap().isEmpty());
    EXPECT_DOUBLE_EQ(empty.value("plDetails").toMap().value("netProfit").toDouble(), 0.0);
}

TEST(BalanceSheetProfit, TradingFiguresWithOpeningStock)
{
    test::TestCloud cloud;
    cloud.signUp("asha@example.in");
    db().from("sales").insert(Row {{"total_item_amount", 10000}}).execute();
    db().from("purchases").insert(Row {{"total_item_amount", 6000}}).execute();
    db().from("products")
        .insert(Row {{"current_stock_units_value", 3000}, {"opening_stock_units_value", 2000}})
        .execute();
    const QVariantMap pl = BalanceSheetService::getBalanceSheetData().value("plDetails").toMap();
    EXPECT_DOUBLE_EQ(pl.value("grossProfit").toDouble(), 5000.0);
    EXPECT_DOUBLE_EQ(pl.value("netProfit").toDouble(), 5000.0);
    EXPECT_DOUBLE_EQ(pl.value("openingStock").toDouble(), 2000.0);
}

} // namespace
} // namespace torvane

/*
 * Builds small sets of books in a test cloud and checks the balance sheet drawn from them, both as
 * raw totals and as a two-sided statement. Raw figures are signed, debits positive and credits
 * negative, so assets, liabilities and capital add up to the profit; the statement shows the same
 * amounts as positive values on a side. Ledger lines go in through the voucher helper and goods
 * through the stock helper, except where a test posts through the services or fills in the figures
 * by hand. A test signs up before it writes anything, and amounts are mostly compared as Money so
 * that binary fractions cannot decide a result.
 */
#include "services/reports/balance_sheet_service.h"
#include "services/reports/balance_sheet_statement.h"
#include "services/reports/profit_loss_analytics_service.h"
#include "services/reports/profit_loss_service.h"

#include "cloud/client/supabase_service.h"
#include "core/money.h"
#include "services/ledger/transaction_service.h"
#include "services/masters/account_master_service.h"
#include "services/organization/default_system_data_service.h"
#include "services/stock/centralized_stock_service.h"
#include "services/stock/product_draft.h"
#include "services/stock/product_service.h"
#include "services/trade/purchase_service.h"
#include "services/trade/sales_service.h"
#include "support/test_cloud.h"
#include "support/trading_books.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

namespace torvane {
namespace {

// Brings a stored double to Money before it is compared. A sum such as 45120.0 + 31298.45 +
// 5000.10 can miss its decimal value by a tiny fraction as a double, while two Money values are
// equal when their paise are.
Money paise(const QVariant &value)
{
    return Money::fromDouble(value.toDouble());
}

// Writes one voucher straight into the tables, past the services, so a test can store lines that
// name accounts in unusual ways. Nothing here checks that debits equal credits: the caller must
// pass lines that balance if the sheet is to balance.
void voucher(const RowList &lines)
{
    // Static, so the count runs on through all the tests of one process and no two vouchers
    // written here share a number.
    static int number = 0;
    // The header goes in first because the entries need the id it is given. All vouchers share one
    // date and time, so nothing in these tests rests on their order in time.
    const qint64 id = db().from("transactions")
                          .insert(Row {{"voucher_no", QString("BS-%1").arg(++number)},
                              {"transaction_date", "2026-02-01T10:00:00.000"}})
                          .select()
                          .single()
                          .value("id")
                          .toLongLong();
    // A copy, since the caller's rows are const and each one must gain the transaction id before
    // the insert.
    RowList entries = lines;
    for (Row &line : entries)
        line.insert("transaction_id", id);
    db().from("transaction_entries").insert(entries).execute();
}

// Builds an entry that names its account by text alone. A caller that wants the line tied to an
// account by id adds account_id to the returned row.
Row line(const QString &account, double debit, double credit)
{
    return Row {{"account", account}, {"debit_amount", debit}, {"credit_amount", credit}};
}

// A stock movement of a product of the master, with its figures as stored.
void stockMovement(const QString &product, StockTransactionType type, double qty, double amount)
{
    // The product row is written only on the first movement of a name, so a purchase and a sale of
    // the same goods share one product.
    if (db().from("products").select("id").eq("product_name", product).execute().isEmpty())
        db().from("products").insert(Row {{"product_name", product}}).execute();
    StockTransactionModel m;
    // The name serves as the id as well, so the movements of one product are found under a single
    // key.
    m.productId = m.productName = product;
    m.transactionType = type;
    // Quantity is signed by the caller, negative for goods going out, while the amount stays
    // positive and is the total of the movement, not a price per unit.
    m.quantity = qty;
    m.amount = amount;
    m.transactionDate = QDateTime(QDate(2026, 2, 1), QTime(10, 0));
    CentralizedStockService::addStockTransaction(m);
}

// A small trading firm's year: capital in, a loan, goods bought and sold, rent and wages paid,
// rent received, an opening-balance adjustment.
class BalanceSheet : public ::testing::Test
{
protected:
    // The order matters: sign up first, then groups, accounts, vouchers and stock. The bank line
    // further down looks up an account id, so the accounts must exist before it is built.
    void SetUp() override
    {
        cloud.signUp("asha@example.in");
        // Top-level names such as Current Assets, Income and Self stand here only as parents and
        // have no row of their own, so their totals have to come from the parent text. Empty Top
        // is the opposite: a row with a blank parent and no account beneath it.
        const QList<std::pair<const char *, const char *>> groupRows {
            {"Bank Accounts", "Current Assets"}, {"Cash-in-hand", "Current Assets"},
            {"Sundry Debtors", "Current Assets"}, {"Sundry Creditors", "Current Liabilities"},
            {"Duties & Taxes", "Current Liabilities"}, {"Secured Loans", "Loans (Liability)"},
            {"Capital Account", "Self"}, {"Expenses (Indirect)", "Expenses"},
            {"Expenses (Mfg/Development)", "Expenses"}, {"Income (Indirect)", "Income"},
            {"Sale", "Income"}, {"Purchase", "Expenses"}, {"Empty Top", ""}};
        for (const auto &[name, parent] : groupRows)
            db().from("group_accounts")
                .insert(Row {{"group_name", name}, {"parent_group", parent}})
                .execute();
        // Adjustment Account hangs directly under Self, with no group between, and Unused gets no
        // voucher. Both are edge cases for the roll-up from account to group to top level.
        const QList<std::pair<const char *, const char *>> accountRows {
            {"HDFC Bank", "Bank Accounts"}, {"Cash", "Cash-in-hand"},
            {"Mehta Traders", "Sundry Debtors"}, {"Gupta Suppliers", "Sundry Creditors"},
            {"Term Loan", "Secured Loans"}, {"Asha Capital", "Capital Account"},
            {"Rent", "Expenses (Indirect)"}, {"Wages", "Expenses (Mfg/Development)"},
            {"Rental Income", "Income (Indirect)"}, {"Interest Received", "Income (Indirect)"},
            {"Sales", "Sale"}, {"Purchase", "Purchase"}, {"Adjustment Account", "Self"},
            {"Unused", "Bank Accounts"}};
        for (const auto &[name, group] : accountRows)
            db().from("accounts")
                .insert(Row {{"account_name", name}, {"group_account", group}})
                .execute();

        // Debits come first in each voucher, and both sides are equal. The bank ends at 50,000 +
        // 20,000 - 25,000 + 120 = 45,120, where the 120 comes from the line tied to it by id
        // below.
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
        // A line carrying the account's id belongs to it whatever its name says.
        Row interest = line("hdfc bank (old name)", 120, 0);
        // The name on this line matches no account, so only the id can carry the 120 to the bank.
        // The id is read back because the table hands it out on insert.
        interest.insert("account_id",
            db().from("accounts")
                .select("id")
                .eq("account_name", "HDFC Bank")
                .single()
                .value("id"));
        voucher({interest, line("Interest Received", 0, 120)});
        // "cash" names no account exactly, so it is matched by its normal form.
        voucher({line("cash", 999, 0), line("Adjustment Account", 0, 999)});
        // Both lines belong to the same account once the name is normalised, so this voucher moves
        // nothing: cash goes from 30,299.45 to 31,298.45 with the voucher before it and stays
        // there.
        voucher({line("Cash", 999, 0), line("cash", 0, 999)});

        // Stock on hand at cost: 7,000.40 and 1,500.
        stockMovement("Rice", StockTransactionType::purchase, 2, 7000.40 * 2);
        // The sale takes one of two units out at cost. Two bought for 14,000.80 average 7,000.40,
        // and that is what remains; the selling amount of 9,000 has no part in the stock value.
        stockMovement("Rice", StockTransactionType::sale, -1, 9000);
        stockMovement("Dal", StockTransactionType::purchase, 3, 1500);
    }

    test::TestCloud cloud;
};

// Follows the fixture's books upward, from account balances to group totals, then to profit and
// the three categories. The last check ties them together: 89,918.95 - 25,000.25 - 50,999.00 =
// 13,919.70, the same figure as the net profit reached separately from the trading side.
TEST_F(BalanceSheet, TotalsGroupsStockAndProfitAndBothSidesAgreeToThePaisa)
{
    const Row data = BalanceSheetService::getBalanceSheetData();
    const QVariantMap balances = data.value("accountBalances").toMap();
    EXPECT_EQ(balances.value("HDFC Bank").toDouble(), 45120.0);
    EXPECT_EQ(balances.value("Cash").toDouble(), 31298.45 + 999 - 999);
    EXPECT_EQ(balances.value("Unused").toDouble(), 0.0);
    // The lower-case spelling must not become an account of its own; its lines are folded into the
    // balance of the account it matches.
    EXPECT_FALSE(balances.contains("cash"));

    const QVariantMap groups = data.value("groupTotals").toMap();
    struct Case
    {
        const char *group;
        double total;
    };
    // Credit balances are negative here. Current Assets adds the bank, cash and debtor groups,
    // while Self holds the 50,000 of capital and the 999 of the adjustment account, which sits
    // directly under it.
    const Case cases[] = {
        {"Bank Accounts", 45120.0},
        {"Current Assets", 45120.0 + 31298.45 + 5000.10},
        {"Current Liabilities", -5000.25},
        {"Loans (Liability)", -20000.0},
        {"Self", -50000.0 - 999},
        {"Expenses", 10500.55 + 30000.25},
        {"Income", -920.0 - 45000.10},
    };
    for (const Case &c : cases)
        EXPECT_EQ(paise(groups.value(c.group)), Money::fromDouble(c.total)) << c.group;
    // A group with no accounts below it has no entry at all, rather than a zero.
    EXPECT_FALSE(groups.contains("Empty Top"));

    EXPECT_DOUBLE_EQ(data.value("stockValue").toDouble(), 8500.40);
    // The adjustment account has a credit balance of 999, held as -999 within Self, yet the amount
    // is reported as a positive 999.
    EXPECT_DOUBLE_EQ(data.value("adjustmentAmount").toDouble(), 999.0);
    const QVariantMap pl = data.value("plDetails").toMap();
    // Gross profit is sales plus closing stock less purchases, as there is no opening stock:
    // 45,000.10 + 8,500.40 - 30,000.25 = 23,500.25. Rental income is kept apart from other income,
    // so the 120 of interest stands alone in the latter.
    EXPECT_EQ(paise(pl.value("grossProfit")), Money::fromDouble(45000.10 + 8500.40 - 30000.25));
    EXPECT_DOUBLE_EQ(pl.value("rentalIncome").toDouble(), 800.0);
    EXPECT_DOUBLE_EQ(pl.value("otherIncome").toDouble(), 120.0);
    EXPECT_DOUBLE_EQ(pl.value("expenses").toDouble(), 10500.55);
    const Money net = Money::fromDouble(23500.25 + 800 + 120 - 10500.55);
    EXPECT_EQ(paise(pl.value("netProfit")), net);
    EXPECT_EQ(paise(data.value("profitLoss")), net);

    // Assets with the closing stock equal liabilities, capital and the year's profit.
    const QVariantMap categories = data.value("categoryTotals").toMap();
    // Closing stock is not posted to any ledger account in these books, so it is added to the
    // assets on top of the Current Assets total.
    EXPECT_EQ(paise(categories.value("assets")),
        Money::fromDouble(45120.0 + 31298.45 + 5000.10 + 8500.40));
    EXPECT_EQ(paise(categories.value("liabilities")), Money::fromDouble(-25000.25));
    EXPECT_EQ(paise(categories.value("capital")), Money::fromDouble(-50999.0));
    EXPECT_EQ(paise(categories.value("assets")) + paise(categories.value("liabilities"))
            + paise(categories.value("capital")),
        net);
}

// Two different causes must lead to the same complete result, with its keys present and its
// figures empty or zero, so a caller can read it without a special case. The cycle is tried while
// still signed in, before signing out could hide its effect.
TEST_F(BalanceSheet, ACycleInTheGroupTreeOrSigningOutGivesTheEmptyResult)
{
    // A group that is its own parent is the shortest possible cycle. No account uses it, yet it is
    // enough to turn the whole result into the empty one.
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

// Uses books of its own instead of the fixture, so that opening stock can be tested in round
// figures. Gross profit is 10,000 + 3,000 - 2,000 - 6,000 = 5,000, and with no other income or
// expense the net profit is the same.
TEST(BalanceSheetProfit, TradingFiguresComeFromTheLedgerAndStockAtCost)
{
    test::TestCloud cloud;
    cloud.signUp("asha@example.in");
    for (const auto &[name, parent] : QList<std::pair<const char *, const char *>> {
             {"Sale", "Income"}, {"Purchase", "Expenses"}, {"Sundry Debtors", "Current Assets"}})
        db().from("group_accounts")
            .insert(Row {{"group_name", name}, {"parent_group", parent}})
            .execute();
    for (const auto &[name, group] : QList<std::pair<const char *, const char *>> {
             {"Sales", "Sale"}, {"Purchase", "Purchase"}, {"Mehta Traders", "Sundry Debtors"}})
        db().from("accounts")
            .insert(Row {{"account_name", name}, {"group_account", group}})
            .execute();
    voucher({line("Mehta Traders", 10000, 0), line("Sales", 0, 10000)});
    // The purchase is credited to the same party that owes for the sale, which keeps the chart to
    // three accounts and leaves that party 4,000 in debit.
    voucher({line("Purchase", 6000, 0), line("Mehta Traders", 0, 6000)});
    // A sale row that never reached the books counts for nothing.
    db().from("sales").insert(Row {{"total_item_amount", 777}}).execute();
    // 20 brought in at 100 and 60 bought at 100; 50 sold at 200 leave 30 at cost.
    stockMovement("Rice", StockTransactionType::opening, 20, 2000);
    stockMovement("Rice", StockTransactionType::purchase, 60, 6000);
    // Of 80 units costing 8,000 in all, 50 leave at the average cost of 100, so 30 remain at
    // 3,000. Valued at the selling price of 200 they would wrongly come to 6,000.
    stockMovement("Rice", StockTransactionType::sale, -50, 10000);

    const Row data = BalanceSheetService::getBalanceSheetData();
    const QVariantMap pl = data.value("plDetails").toMap();
    struct Case
    {
        const char *key;
        double value;
    };
    const Case cases[]
        = {{"sales", 10000}, {"purchases", 6000}, {"openingStock", 2000}, {"closingStock", 3000},
            {"grossProfit", 5000}, {"netProfit", 5000}, {"otherIncome", 0}, {"expenses", 0}};
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(pl.value(c.key).toDouble(), c.value) << c.key;
    EXPECT_DOUBLE_EQ(data.value("stockValue").toDouble(), 3000);
}

// The rows of one side as "name | section | value".
QStringList sideRows(const Row &sheet, const char *side)
{
    QStringList out;
    for (const QVariant &row : sheet.value(side).toList()) {
        const QVariantMap map = row.toMap();
        out << QStringLiteral("%1 | %2 | %3")
                   .arg(map.value("name").toString(), map.value("section").toString(),
                       Money::fromDouble(map.value("value").toDouble()).toString());
    }
    return out;
}

// The input GST of a purchase is a credit against the output tax: it stands among the current
// assets, never among the expenses, so the profit and both sides come out as the books give.
TEST(BalanceSheetInputTax, StandsAmongTheCurrentAssetsAndNotInTheProfit)
{
    test::TestCloud cloud;
    cloud.signUp("meera@example.in");
    // Posts a shared set of books on one day in June 2025. The month range used for the
    // profit-and-loss details below must contain that day, or the input tax would not show up
    // there.
    test::postInputTaxBooks(QDateTime(QDate(2025, 6, 10), QTime(11, 0)));

    const Row sheet = BalanceSheetService::getBalanceSheet();
    // Both totals can be added up from the rows checked below: 2,250 + 2,250 + 15,818.18 + 14,780
    // + 2,000 on the asset side and 3,780 + 24,500 + 4,000 + 4,818.18 on the other, each
    // 37,098.18.
    EXPECT_EQ(paise(sheet.value("totalLiabilities")), Money::fromDouble(37098.18));
    EXPECT_EQ(paise(sheet.value("totalAssets")), Money::fromDouble(37098.18));
    EXPECT_TRUE(sheet.value("balanced").toBool());
    const QStringList assets = sideRows(sheet, "assets");
    for (const char *row :
        {"CGST Input (9%) | Current Assets | 2250.00", "SGST Input (9%) | Current Assets | 2250.00",
            "Stock-in-hand | Current Assets | 15818.18",
            "Sundry Debtors | Current Assets | 14780.00",
            "Cash-in-hand | Current Assets | 2000.00"})
        EXPECT_TRUE(assets.contains(QString::fromLatin1(row))) << row << "\n"
                                                               << assets.join("\n").toStdString();
    const QStringList liabilities = sideRows(sheet, "liabilities");
    for (const char *row : {"Duties & Taxes | Current Liabilities | 3780.00",
             "Sundry Creditors | Current Liabilities | 24500.00", "Opening Stock |  | 4000.00",
             "Profit & Loss A/c |  | 4818.18"})
        EXPECT_TRUE(liabilities.contains(QString::fromLatin1(row)))
            << row << "\n"
            << liabilities.join("\n").toStdString();

    // The same books seen by the profit and loss service. Purchases stay at 25,000 without the
    // 4,500 of input tax: 21,000 + 15,818.18 - 4,000 - 25,000 gives 7,818.18, and 3,000 of
    // expenses leaves the 4,818.18 shown on the sheet.
    const ProfitLossStatement pl = ProfitLossService::getProfitLoss();
    EXPECT_EQ(pl.purchases, Money::fromDouble(25000));
    EXPECT_EQ(pl.sales, Money::fromDouble(21000));
    EXPECT_EQ(pl.grossProfit, Money::fromDouble(7818.18));
    EXPECT_EQ(pl.totalExpenses(), Money::fromDouble(3000));
    EXPECT_EQ(pl.netProfit, Money::fromDouble(4818.18));

    // The profit-and-loss details read it as input tax.
    const DateRange month {QDate(2025, 6, 1), QDate(2025, 6, 30)};
    const ProfitLossDetails details
        = ProfitLossAnalyticsService::getDetails(ProfitLossAnalyticsService::getAnalytics(month),
            QDateTime(QDate(2025, 6, 30), QTime(12, 0)));
    QStringList input;
    // Joins name and amount so that one comparison covers the order of the rows, their number and
    // their figures.
    for (const auto &item : details.gstInput)
        input << item.name + " " + item.amount.toString();
    EXPECT_EQ(input, QStringList({"CGST Input (9%) 2250.00", "SGST Input (9%) 2250.00"}));
}

// A firm on the default chart, posted through the services only: opening balances and stock,
// a purchase and a sale with GST, a receipt, a payment, a journal, a stock shortage and an
// edited sale. After each, assets equal liabilities plus capital plus profit to the paisa.
TEST(BalanceSheetIdentity, HoldsAfterEveryPostingOnTheDefaultChart)
{
    test::TestCloud cloud;
    cloud.signUp("asha@example.in");
    DefaultSystemDataService::insertDefaultSystemData();
    const QDateTime day(QDate(2026, 4, 10), QTime(11, 0));
    // The side is D for a debit opening and C for a credit one. The openings used below balance by
    // themselves: 95,000 + 5,000 in debit against 100,000 in credit.
    auto account = [](const char *name, const char *group, const char *side, double opening) {
        AccountForm form;
        form.accountName = QString::fromLatin1(name);
        form.group = QString::fromLatin1(group);
        form.balanceType = QString::fromLatin1(side);
        form.openingAmount = Money::fromDouble(opening);
        AccountMasterService::createAccount(form);
    };
    auto item = [](double qty, double price) {
        return Row {
            {"product_name", "Rice"}, {"qty", qty}, {"price", price}, {"amount", qty * price}};
    };
    // Gives two tax rows of the same amount, so the tax on a document is twice the figure passed
    // in. The label carries the side, Input for a purchase and Output for a sale.
    auto gst = [](const char *side, double each) {
        return RowList {{{"label", QStringLiteral("CGST %1").arg(side)}, {"amount", each}},
            {{"label", QStringLiteral("SGST %1").arg(side)}, {"amount", each}}};
    };
    // With no value in editing this makes a new sale; with a sale id it saves over that sale. Tax
    // is 2.5% for each half, so 70 units at 55 are 3,850 of goods and 96.25 twice, 4,042.50 in
    // all.
    auto sale = [&](double qty, const std::optional<QString> &editing) {
        return SalesService::saveSale("Mehta Traders", gst("Output", qty * 55 * 0.025), {}, {}, {},
            "GST", {item(qty, 55)}, "Main", "", {}, day, "S-1", editing);
    };
    // Hides the file's table-writing helper of the same name, so vouchers in this test go through
    // the service. The service takes its amounts under debitAmount and creditAmount, not under the
    // column names the other helper uses.
    auto voucher = [&](const char *kind, const char *debit, const char *credit, double amount) {
        const RowList lines {{{"account", debit}, {"debitAmount", amount}, {"creditAmount", 0.0}},
            {{"account", credit}, {"debitAmount", 0.0}, {"creditAmount", amount}}};
        // Picks the service function by kind; any word other than receipt or payment posts a
        // journal. The three share one signature, which lets a single call below serve them all.
        const auto post = QLatin1String(kind) == QLatin1String("receipt")
            ? &TransactionService::createReceipt
            : QLatin1String(kind) == QLatin1String("payment") ? &TransactionService::createPayment
                                                              : &TransactionService::createJournal;
        return !post(lines, "", day, "", amount, amount).isEmpty();
    };
    // Filled in by the sale step and read by the last one, both through a reference, so the edit
    // has to run after the sale.
    QString saleId;
    struct Step
    {
        const char *name;
        std::function<bool()> post;
    };
    // The steps build on each other and run in this order. A step returns whether its posting
    // succeeded; those that call a service without looking at its result return true and rely on
    // the sheet checks that follow.
    const Step steps[] = {
        {"opening balances and opening stock",
            [&] {
                account("Asha Capital", "Capital Account", "C", 100000);
                account("Counter Cash", "Cash-in-hand", "D", 95000);
                account("Mehta Traders", "Sundry Debtors", "D", 5000);
                account("Gupta Suppliers", "Sundry Creditors", "D", 0);
                ProductDraft rice;
                rice.productName = "Rice";
                rice.openingStock = "100";
                rice.openingStockValue = "4000";
                ProductService::insertProduct(rice, {}, "");
                return true;
            }},
        {"a purchase with input tax",
            [&] {
                return PurchaseService::savePurchase(gst("Input", 52.5), {}, "GST", {item(50, 42)},
                    "Main", "", "Gupta Suppliers", "", day, "1")
                    .value("success")
                    .toBool();
            }},
        {"a sale with output tax",
            [&] {
                const Row saved = sale(60, std::nullopt);
                saleId = saved.value("sale_id").toString();
                return saved.value("success").toBool();
            }},
        {"a receipt", [&] { return voucher("receipt", "Counter Cash", "Mehta Traders", 3000); }},
        {"a payment", [&] { return voucher("payment", "Gupta Suppliers", "Counter Cash", 2000); }},
        {"a journal", [&] { return voucher("journal", "Rent Expenses", "Counter Cash", 1500); }},
        {"a stock shortage",
            [&] {
                CentralizedStockService::addStockAdjustmentTransaction("Rice", "Rice", "", -5, 40);
                return true;
            }},
        {"the sale edited", [&] { return sale(70, saleId).value("success").toBool(); }},
    };
    // Declared outside the loop so that the figures after the last step are still at hand for the
    // checks below it.
    Row data;
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        // An assertion, not an expectation: if a posting fails, the later steps would run on books
        // they were not written for.
        ASSERT_TRUE(step.post());
        data = BalanceSheetService::getBalanceSheetData();
        const QVariantMap sheet = data.value("categoryTotals").toMap();
        // The raw totals are signed, so the sum of the three must equal the profit, including when
        // it is a loss. The statement is then checked separately, where both sides are positive
        // and must agree.
        EXPECT_EQ(paise(sheet.value("assets")) + paise(sheet.value("liabilities"))
                + paise(sheet.value("capital")),
            paise(data.value("profitLoss")));
        const Row balanceSheet = BalanceSheetService::getBalanceSheet();
        EXPECT_TRUE(balanceSheet.value("balanced").toBool());
        EXPECT_EQ(paise(balanceSheet.value("totalLiabilities")),
            paise(balanceSheet.value("totalAssets")));
    }
    // 70 of 150 sold and 5 short, at the average cost of 6,100 / 150: 75 left worth 3,050; the
    // trading gain of 800 does not cover the rent of 1,500.
    const QVariantMap sheet = data.value("categoryTotals").toMap();
    struct Case
    {
        const char *figure;
        QVariant value;
        double expected;
    };
    // Assets are 94,500 of cash, 6,042.50 owed by the customer (5,000 + 4,042.50 - 3,000) and the
    // stock. Liabilities are 205 due to the supplier and 192.50 of output tax, less 105 of input
    // tax, which these totals net there. Capital includes the 4,000 of opening stock. Together:
    // 103,592.50 - 292.50 - 104,000 = -700.
    const Case cases[] = {
        {"stock value", data.value("stockValue"), 3050},
        {"gross profit", data.value("plDetails").toMap().value("grossProfit"), 800},
        {"profit", data.value("profitLoss"), -700},
        {"assets", sheet.value("assets"), 94500 + 6042.5 + 3050},
        {"liabilities", sheet.value("liabilities"), -205 + 105 - 192.5},
        {"capital", sheet.value("capital"), -100000 - 4000},
    };
    for (const Case &c : cases)
        EXPECT_EQ(paise(c.value), Money::fromDouble(c.expected)) << c.figure;
}

// Sheet figures from a small chart: every account once, on its category's side; the profit, a
// loss and the adjustment on the side their sign gives.
TEST(BalanceSheetStatementSides, PlaceEveryFigureOnItsSideAndBalanceInPaise)
{
    const RowList sheetGroups {{{"group_name", "Capital Account"}, {"parent_group", "Self"}},
        {{"group_name", "Sundry Debtors"}, {"parent_group", "Current Assets"}},
        {{"group_name", "Sale"}, {"parent_group", "Income"}},
        {{"group_name", "Rent Paid"}, {"parent_group", "Expenses"}}};
    auto sheetAccount = [](const char *name, const char *group) {
        return Row {{"account_name", name}, {"group_account", group}};
    };
    // The group of the last account is not in the list of groups. Its balance must still be
    // counted, or the sheet could not balance in the case that gives it 120.
    const RowList sheetAccounts {sheetAccount("Owner", "Capital Account"),
        sheetAccount("Mehta", "Sundry Debtors"), sheetAccount("Sales", "Sale"),
        sheetAccount("Rent", "Rent Paid"), sheetAccount("Adjustment Account", "Self"),
        sheetAccount("Odd", "Nowhere")};
    // Inputs carry ledger signs, debit positive and credit negative, while the expected profit is
    // the positive amount shown on the side named by the letter.
    struct Case
    {
        double capital, income, expenses, adjustment, odd;
        const char *profitSide; // "L" or "A"
        double profit;
    };
    // In the second case income of 100 against expenses of 250 is a loss of 150, shown with the
    // assets: 350 of debtors + 150 = 500 of capital. In the third, an adjustment credit of 300
    // joins the liabilities: 500 + 500 + 300 = 1,300, equal to the debtors.
    const Case cases[] = {
        {-500, -800, 300, 0, 0, "L", 500},
        {-500, -100, 250, 0, 0, "A", 150},
        {-500, -800, 300, -300, 0, "L", 500},
        {-500, -800, 300, 300, 120, "L", 500},
    };
    for (const Case &c : cases) {
        // The debtor balance is whatever brings all the accounts to zero, as double entry would.
        // In the last case that is -(-500 - 800 + 300 + 300 + 120) = 580.
        const double debtors = -(c.capital + c.income + c.expenses + c.adjustment + c.odd);
        BalanceSheetFigures figures;
        figures.groups = sheetGroups;
        figures.accounts = sheetAccounts;
        for (const auto &[name, balance] : QList<std::pair<const char *, double>> {
                 {"Owner", c.capital}, {"Mehta", debtors}, {"Sales", c.income},
                 {"Rent", c.expenses}, {"Adjustment Account", c.adjustment}, {"Odd", c.odd}})
            figures.accountBalances.insert(name, Money::fromDouble(balance));
        // Income is in credit and so negative; turning the sign of the sum makes a profit positive
        // and a loss negative, as in -(-800 + 300) = 500.
        figures.profitLoss = Money::fromDouble(-(c.income + c.expenses));
        const BalanceSheetStatement sheet(figures);
        SCOPED_TRACE(c.adjustment);
        EXPECT_TRUE(sheet.balances());
        const auto &profitSide = QLatin1String(c.profitSide) == QLatin1String("L")
            ? sheet.liabilities()
            : sheet.assets();
        const auto profit = std::find_if(profitSide.begin(), profitSide.end(),
            [](const auto &l) { return l.name == BalanceSheetStatement::profitRow; });
        // Stops the test when the row is absent, since reading through the end iterator on the
        // next line would be undefined.
        ASSERT_NE(profit, profitSide.end());
        EXPECT_EQ(profit->value, Money::fromDouble(c.profit));
        // The account appears under the name of its group, not its own, and its credit of 500 is
        // shown as a positive amount.
        const auto owner = std::find_if(sheet.liabilities().begin(), sheet.liabilities().end(),
            [](const auto &l) { return l.name == QLatin1String("Capital Account"); });
        ASSERT_NE(owner, sheet.liabilities().end());
        EXPECT_EQ(owner->value, Money::fromDouble(500));
        // A credit adjustment belongs with the liabilities and a debit one with the assets, in
        // both cases under its absolute value. When the adjustment is zero, the check below
        // accepts the sheet with or without such a row.
        const auto &adjustmentSide = c.adjustment < 0 ? sheet.liabilities() : sheet.assets();
        const bool adjustmentShown
            = std::any_of(adjustmentSide.begin(), adjustmentSide.end(), [&](const auto &l) {
                  return l.name == QLatin1String("Adjustment Account")
                      && l.value == Money::fromDouble(std::abs(c.adjustment));
              });
        EXPECT_TRUE(adjustmentShown || c.adjustment == 0);
    }
    // Sides that differ by a paisa do not balance.
    BalanceSheetFigures offFigures;
    offFigures.groups = sheetGroups;
    offFigures.accounts = sheetAccounts;
    // Capital of 500.00 stands against debtors of 499.99, with no profit given, so the gap is
    // exactly one paisa. There is no tolerance for rounding.
    offFigures.accountBalances
        = {{"Owner", Money::fromDouble(-500)}, {"Mehta", Money::fromDouble(499.99)}};
    const BalanceSheetStatement off(offFigures);
    EXPECT_FALSE(off.balances());
    EXPECT_EQ(off.difference(), Money::fromPaise(1));
}

} // namespace
} // namespace torvane

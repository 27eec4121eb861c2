/*
 * Fills a fresh set of books with known figures for report tests to check against. Both posting
 * functions run the same path: the default chart with extra accounts, one product with opening
 * stock, a purchase, one or more sales, then two-line vouchers through TransactionService.
 * Everything is dated the same day, so the order of the calls alone puts stock in before it is
 * sold. A refused step fails the test through the ASSERT macros, which return from the function
 * they stand in and not from its caller.
 */
#include "support/trading_books.h"

#include "core/money.h"
#include "services/ledger/transaction_service.h"
#include "services/masters/account_master_service.h"
#include "services/organization/default_system_data_service.h"
#include "services/stock/product_draft.h"
#include "services/stock/product_service.h"
#include "services/trade/purchase_service.h"
#include "services/trade/sales_service.h"

#include <gtest/gtest.h>

#include <tuple>

namespace torvane::test {

namespace {

struct Opening
{
    const char *name;
    const char *group;
    const char *side;
    double amount;
};

// The default chart with these accounts beside it.
void chartWith(const QList<Opening> &accounts)
{
    // The default data goes in first, and the accounts from the list are added to it. Accounts the
    // vouchers use but the lists leave out, such as "Rent Expenses", are not created here.
    DefaultSystemDataService::insertDefaultSystemData();
    for (const Opening &account : accounts) {
        AccountForm form;
        form.accountName = QString::fromLatin1(account.name);
        form.group = QString::fromLatin1(account.group);
        form.balanceType = QString::fromLatin1(account.side);
        form.openingAmount = Money::fromDouble(account.amount);
        AccountMasterService::createAccount(form);
    }
}

Row itemOf(const char *product, double qty, double price)
{
    // The amount is worked out here so that it agrees with quantity and price: 5 at 20 gives 100.
    return Row {{"product_name", QString::fromLatin1(product)}, {"qty", qty}, {"price", price},
        {"amount", qty * price}};
}

// A two-line voucher of `poster` (TransactionService::createReceipt and the like).
template <typename Poster>
void post(Poster poster, const QDateTime &day, const char *debit, const char *credit, double amount)
{
    // The two lines mirror each other, so debits and credits both come to `amount`, which is why
    // it is passed twice as the totals below.
    const RowList lines {{{"account", debit}, {"debitAmount", amount}, {"creditAmount", 0.0}},
        {{"account", credit}, {"debitAmount", 0.0}, {"creditAmount", amount}}};
    // An empty result counts as a refusal. The assertion leaves post() only, so the caller goes on
    // to its next voucher with the test already marked as failed.
    ASSERT_FALSE(poster(lines, "", day, "", amount, amount).isEmpty());
}

} // namespace

void postTradingBooks(const QDateTime &day)
{
    // Capital of 50,000 on the credit side matches the till's 50,000 on the debit side, so these
    // openings balance.
    chartWith(
        {{"Meera Capital", "Capital Account", "C", 50000}, {"Till", "Cash-in-hand", "D", 50000},
            {"Rao Stores", "Sundry Debtors", "D", 0}, {"Kumar Mills", "Sundry Creditors", "C", 0}});
    ProductDraft wheat;
    wheat.productName = "Wheat";
    wheat.openingStock = "10";
    wheat.openingStockValue = "200";
    ProductService::insertProduct(wheat, {}, "");
    // With the opening 10 worth 200, these 5 for 100 keep the average cost at 300 / 15 = 20, so
    // the 12 left after the sale are worth 240.
    ASSERT_TRUE(PurchaseService::savePurchase(
        {}, {}, "GST", {itemOf("Wheat", 5, 20)}, "Main", "", "Kumar Mills", "", day, "P-1")
                    .value("success")
                    .toBool());
    ASSERT_TRUE(SalesService::saveSale("Rao Stores", {}, {}, {}, {}, "GST",
        {itemOf("Wheat", 3, 50)}, "Main", "", {}, day, "S-1", std::nullopt)
                    .value("success")
                    .toBool());
    post(&TransactionService::createReceipt, day, "Till", "Rental Income", 700);
    post(&TransactionService::createJournal, day, "Rent Expenses", "Till", 250);
}

void postInputTaxBooks(const QDateTime &day)
{
    chartWith({{"Ganesh Wholesale", "Sundry Creditors", "C", 0},
        {"Rao Stores", "Sundry Debtors", "D", 0}, {"Delhi Mart", "Sundry Debtors", "D", 0}});
    ProductDraft tumbler;
    tumbler.productName = "Steel Tumbler";
    tumbler.openingStock = "10";
    tumbler.openingStockValue = "4000";
    tumbler.salePrice = "400";
    tumbler.costPerItem = "250";
    ProductService::insertProduct(tumbler, {}, "");
    // The amount is taken as given and not worked out from the percentage, so the two must be kept
    // in step by hand: 9% of 25,000 is 2,250.
    const auto tax = [](const char *label, double percent, double amount) {
        return Row {
            {"label", label}, {"percent", percent}, {"amount", amount}, {"isPositive", true}};
    };
    // The purchase has to come before the sales: the opening 10 alone would not cover the 50 sold
    // below.
    const Row bought = PurchaseService::savePurchase(
        {tax("CGST Input (9%)", 9, 2250), tax("SGST Input (9%)", 9, 2250)}, {}, "GST 18%",
        {itemOf("Steel Tumbler", 100, 250)}, "Main", "", "Ganesh Wholesale", "WindowsApp", day,
        "GW-1025");
    ASSERT_TRUE(bought.value("success").toBool())
        << bought.value("message").toString().toStdString();
    // Both tuples must deduce to the same type for the braced list to compile, which is why the
    // texts stay plain literals and become QString in the loop.
    for (const auto &[party, sundries, item, number] :
        {std::tuple {"Rao Stores",
             RowList {tax("CGST Output", 9, 1080), tax("SGST Output", 9, 1080)},
             itemOf("Steel Tumbler", 30, 400), "S-1"},
            {"Delhi Mart", RowList {tax("IGST Output", 18, 1620)}, itemOf("Steel Tumbler", 20, 450),
                "S-2"}}) {
        const Row sold = SalesService::saveSale(QString::fromLatin1(party), sundries, {}, {}, {},
            "GST 18%", {item}, "Main", "", {}, day, QString::fromLatin1(number), std::nullopt);
        ASSERT_TRUE(sold.value("success").toBool()) << sold.value("error").toString().toStdString();
    }
    // These leave 2,000 in cash, 4,160 owed by Rao Stores and 24,500 owed to Ganesh Wholesale.
    // With stock of 15,818.18, Delhi Mart's 10,620 and input tax of 4,500, the assets reach
    // 37,098.18.
    post(&TransactionService::createReceipt, day, "Cash", "Rao Stores", 10000);
    post(&TransactionService::createPayment, day, "Ganesh Wholesale", "Cash", 5000);
    post(&TransactionService::createJournal, day, "Rent Expenses", "Cash", 3000);
}

} // namespace torvane::test

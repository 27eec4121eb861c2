/*
 * Fills the books with a small set of GST trade through the application's own services, so that
 * the stored rows are those real use would give. Master data comes first, then one purchase, two
 * sales and three cash vouchers, all on the given day, since each step names accounts or products
 * that must already exist. Input tax comes to 4500 and output tax to 3780, leaving 720 more input
 * than output.
 */
#include "support/input_tax_books.h"

#include "core/money.h"
#include "services/ledger/transaction_service.h"
#include "services/masters/account_master_service.h"
#include "services/organization/default_system_data_service.h"
#include "services/stock/product_draft.h"
#include "services/stock/product_service.h"
#include "services/trade/purchase_service.h"
#include "services/trade/sales_service.h"

#include <gtest/gtest.h>

namespace torvane::test {

void postInputTaxBooks(const QDateTime &day)
{
    // Groups and accounts named below but not created here, such as Sundry Debtors, Cash and Rent
    // Expenses, have to come from this step.
    DefaultSystemDataService::insertDefaultSystemData();
    for (const auto &[name, group] : {std::pair {"Ganesh Wholesale", "Sundry Creditors"},
             {"Rao Stores", "Sundry Debtors"}, {"Delhi Mart", "Sundry Debtors"}}) {
        AccountForm form;
        form.accountName = QString::fromLatin1(name);
        form.group = QString::fromLatin1(group);
        AccountMasterService::createAccount(form);
    }
    // Opening stock is worth 400 a piece (4000 / 10), unlike the cost of 250. After 100 bought and
    // 30 and 20 sold, 60 pieces remain.
    ProductDraft tumbler;
    tumbler.productName = "Steel Tumbler";
    tumbler.openingStock = "10";
    tumbler.openingStockValue = "4000";
    tumbler.salePrice = "400";
    tumbler.costPerItem = "250";
    ProductService::insertProduct(tumbler, {}, "");
    const auto item = [](double qty, double price) {
        return Row {{"product_name", "Steel Tumbler"}, {"qty", qty}, {"price", price},
            {"amount", qty * price}};
    };
    const auto tax = [](const char *label, double percent, double amount) {
        return Row {
            {"label", label}, {"percent", percent}, {"amount", amount}, {"isPositive", true}};
    };
    // Tax amounts are passed in ready-made and must fit the lines: 100 x 250 = 25000, and 9% of
    // that is 2250 for each half.
    const Row bought = PurchaseService::savePurchase(
        {tax("CGST Input (9%)", 9, 2250), tax("SGST Input (9%)", 9, 2250)}, {}, "GST 18%",
        {item(100, 250)}, "Main", "", "Ganesh Wholesale", "WindowsApp", day, "GW-1025");
    ASSERT_TRUE(bought.value("success").toBool())
        << bought.value("message").toString().toStdString();
    // Rao Stores pays two halves, 9% of 12000 = 1080 each; Delhi Mart pays a single IGST of 18% on
    // 9000 = 1620.
    for (const auto &[party, sundries, line, number] :
        {std::tuple {"Rao Stores",
             RowList {tax("CGST Output", 9, 1080), tax("SGST Output", 9, 1080)}, item(30, 400),
             "S-1"},
            {"Delhi Mart", RowList {tax("IGST Output", 18, 1620)}, item(20, 450), "S-2"}}) {
        const Row sold = SalesService::saveSale(QString::fromLatin1(party), sundries, {}, {}, {},
            "GST 18%", {line}, "Main", "", {}, day, QString::fromLatin1(number), std::nullopt);
        ASSERT_TRUE(sold.value("success").toBool()) << sold.value("error").toString().toStdString();
    }
    // Both lines carry the same amount, so each voucher balances. Together the three raise Cash by
    // 2000 (10000 - 5000 - 3000).
    const auto post = [&](auto poster, const char *debit, const char *credit, double amount) {
        const RowList lines {{{"account", debit}, {"debitAmount", amount}, {"creditAmount", 0.0}},
            {{"account", credit}, {"debitAmount", 0.0}, {"creditAmount", amount}}};
        ASSERT_FALSE(poster(lines, "", day, "", amount, amount).isEmpty());
    };
    post(&TransactionService::createReceipt, "Cash", "Rao Stores", 10000);
    post(&TransactionService::createPayment, "Ganesh Wholesale", "Cash", 5000);
    post(&TransactionService::createJournal, "Rent Expenses", "Cash", 3000);
}

} // namespace torvane::test

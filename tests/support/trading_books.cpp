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

void postTradingBooks(const QDateTime &day)
{
    DefaultSystemDataService::insertDefaultSystemData();
    for (const auto &[name, group, side, opening] :
        QList<std::tuple<const char *, const char *, const char *, double>> {
            {"Meera Capital", "Capital Account", "C", 50000}, {"Till", "Cash-in-hand", "D", 50000},
            {"Rao Stores", "Sundry Debtors", "D", 0},
            {"Kumar Mills", "Sundry Creditors", "C", 0}}) {
        AccountForm form;
        form.accountName = QString::fromLatin1(name);
        form.group = QString::fromLatin1(group);
        form.balanceType = QString::fromLatin1(side);
        form.openingAmount = Money::fromDouble(opening);
        AccountMasterService::createAccount(form);
    }
    ProductDraft wheat;
    wheat.productName = "Wheat";
    wheat.openingStock = "10";
    wheat.openingStockValue = "200";
    ProductService::insertProduct(wheat, {}, "");
    const auto item = [](double qty, double price) {
        return Row {
            {"product_name", "Wheat"}, {"qty", qty}, {"price", price}, {"amount", qty * price}};
    };
    ASSERT_TRUE(PurchaseService::savePurchase(
        {}, {}, "GST", {item(5, 20)}, "Main", "", "Kumar Mills", "", day, "P-1")
                    .value("success")
                    .toBool());
    ASSERT_TRUE(SalesService::saveSale("Rao Stores", {}, {}, {}, {}, "GST", {item(3, 50)}, "Main",
        "", {}, day, "S-1", std::nullopt)
                    .value("success")
                    .toBool());
    const auto post = [&](auto poster, const char *debit, const char *credit, double amount) {
        const RowList lines {{{"account", debit}, {"debitAmount", amount}, {"creditAmount", 0.0}},
            {{"account", credit}, {"debitAmount", 0.0}, {"creditAmount", amount}}};
        ASSERT_FALSE(poster(lines, "", day, "", amount, amount).isEmpty());
    };
    post(&TransactionService::createReceipt, "Till", "Rental Income", 700);
    post(&TransactionService::createJournal, "Rent Expenses", "Till", 250);
}

} // namespace torvane::test

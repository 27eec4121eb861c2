#include "cloud/supabase_service.h"
#include "services/stock/centralized_stock_service.h"
#include "services/trade/rental_service.h"
#include "support/ledger_books.h"

namespace torvane {
namespace {

class RentalServiceTest : public test::LedgerBooks
{
protected:
    void SetUp() override
    {
        LedgerBooks::SetUp();
        for (const char *name : {"Tenant", "Rental Income", "Cash", "Stock", "StockMaintain"})
            account(QString::fromLatin1(name));
        db().from("products").insert(Row {{"product_name", "Tent"}}).execute();
        CentralizedStockService::addOpeningStockTransaction("Tent", 10, "", 40);
    }

    Row create(const QString &number, double rent, bool deposit = true)
    {
        ProductModel tent;
        tent.productName = "Tent";
        return RentalService::createRentalTransaction(
            {{"voucher_no", number}, {"voucher_date", "2026-05-01"}, {"account_name", "Tenant"},
                {"rent_amount", rent}, {"total_rental_amount", 900.0},
                {"deposit_expanded", deposit}, {"credit_amount", 500.0}, {"credit_account", "Cash"},
                {"status", "Active"}, {"product_name", "Tent"}, {"product_quantity", 3.0}},
            QStringLiteral("Tenant"), tent, 3);
    }

    qint64 rentalId() { return rows("rentals").first().value("id").toLongLong(); }
};

TEST_F(RentalServiceTest, RentalTakesStockOutAndPostsRentAndDeposit)
{
    const Row result = create("RNTL-1", 300);
    ASSERT_TRUE(result.value("success").toBool())
        << result.value("message").toString().toStdString();
    const Row movement = rows("stock_transactions").last();
    EXPECT_DOUBLE_EQ(movement.value("total_units_quantity").toDouble(), -3);
    EXPECT_DOUBLE_EQ(movement.value("rate").toDouble(), 100);
    EXPECT_EQ(movement.value("rental_id").toLongLong(), rentalId());
    EXPECT_EQ(count("transactions"), 2);
    EXPECT_DOUBLE_EQ(storedBalance("Tenant"), 400); // rent 900 less the 500 deposit
    EXPECT_DOUBLE_EQ(stockValue(), 280);
    EXPECT_EQ(balanceMismatches(), QStringList());

    EXPECT_TRUE(create("RNTL-1", 300)
                    .value("message")
                    .toString()
                    .contains("Voucher number already exists!"));
    EXPECT_TRUE(create("RNTL-2", 0)
                    .value("message")
                    .toString()
                    .contains("Rent amount must be greater than 0"));
    EXPECT_EQ(count("rentals"), 1);
}

TEST_F(RentalServiceTest, DeletionReversesVouchersAndRestoresStockOnlyWhileOut)
{
    struct Case
    {
        bool returned;
        double stockAfterDelete;
    };
    const Case cases[] = {{false, 10}, {true, 10}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.returned);
        ASSERT_TRUE(create("RNTL-3", 300, false).value("success").toBool());
        if (c.returned) {
            const Row receipt
                = RentalService::createRentalReceipt("On Time", "Tenant", "Tent", 3, "", rentalId(),
                    20, 0, 920, 900, 0, QDateTime::currentDateTime(), "10:00", "RNTL-3");
            ASSERT_TRUE(receipt.value("success").toBool())
                << receipt.value("message").toString().toStdString();
            EXPECT_EQ(rows("rentals").first().value("status").toString(), "Completed");
            EXPECT_DOUBLE_EQ(CentralizedStockService::getCurrentStockBalance("Tent"), 10);
            EXPECT_DOUBLE_EQ(storedBalance("Tenant"), 920);
        }
        const Row deleted = RentalService::deleteRental("RNTL-3");
        ASSERT_TRUE(deleted.value("success").toBool())
            << deleted.value("message").toString().toStdString();
        EXPECT_DOUBLE_EQ(
            CentralizedStockService::getCurrentStockBalance("Tent"), c.stockAfterDelete);
        EXPECT_EQ(count("transactions"), 0);
        EXPECT_DOUBLE_EQ(storedBalance("Tenant"), 0);
        EXPECT_DOUBLE_EQ(storedBalance("Rental Income"), 0);
        EXPECT_DOUBLE_EQ(stockValue(), 400);
        EXPECT_EQ(balanceMismatches(), QStringList());
    }
    EXPECT_FALSE(RentalService::deleteRental("RNTL-3").value("success").toBool());
}

} // namespace
} // namespace torvane

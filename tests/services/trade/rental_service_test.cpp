/*
 * Runs RentalService against test books and checks the stored rows, balances and stock after a
 * rental is created, returned, updated or deleted. SetUp seeds the accounts and ten tents,
 * create() opens a rental, and rentalId() links a later receipt to it. Order matters, since a
 * receipt needs a rental that is still out and a delete gives stock back only in that state.
 * Balances count debits as positive, so a tenant who owes stands above zero and rental income
 * below it.
 */
#include "cloud/client/supabase_service.h"
#include "services/stock/centralized_stock_service.h"
#include "services/trade/rental_service.h"
#include "support/ledger_books.h"

namespace torvane {
namespace {

// The tests read results back through inherited helpers such as rows() and storedBalance(), so a
// success flag in the returned Row is not enough to pass.
class RentalServiceTest : public test::LedgerBooks
{
protected:
    void SetUp() override
    {
        LedgerBooks::SetUp();
        for (const char *name : {"Tenant", "Rental Income", "Cash", "Stock", "StockMaintain"})
            account(QString::fromLatin1(name));
        db().from("products").insert(Row {{"product_name", "Tent"}}).execute();
        // Ten tents at 40 make a stock value of 400, the base of later figures: with 3 out, 7 x 40
        // = 280 remains.
        CentralizedStockService::addOpeningStockTransaction("Tent", 10, "", 40);
    }

    // Quantity 3, total 900 and a deposit of 500 through Cash are fixed. With deposit false the
    // 500 is still sent, but deposit_expanded keeps it from being posted, so the tenant owes 900
    // instead of 400. The total does not follow rent, so a call with rent 0 still carries 900 and
    // is refused for the rent alone.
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

    // Call this only after a rental is stored, as first() needs a non-empty list. It also relies
    // on the test holding a single rental at that moment.
    qint64 rentalId() { return rows("rentals").first().value("id").toLongLong(); }
};

TEST_F(RentalServiceTest, RentalTakesStockOutAndPostsRentAndDeposit)
{
    const Row result = create("RNTL-1", 300);
    ASSERT_TRUE(result.value("success").toBool())
        << result.value("message").toString().toStdString();
    // The opening stock is itself a movement, so the rental's own one is the last row.
    const Row movement = rows("stock_transactions").last();
    EXPECT_DOUBLE_EQ(movement.value("total_units_quantity").toDouble(), -3);
    // The movement carries a rate of 100, while the stock value below still falls by the cost of
    // 40 a tent.
    EXPECT_DOUBLE_EQ(movement.value("rate").toDouble(), 100);
    EXPECT_EQ(movement.value("rental_id").toLongLong(), rentalId());
    // One voucher for the rent and one for the deposit.
    EXPECT_EQ(count("transactions"), 2);
    EXPECT_DOUBLE_EQ(storedBalance("Tenant"), 400); // rent 900 less the 500 deposit
    EXPECT_DOUBLE_EQ(stockValue(), 280);
    EXPECT_EQ(balanceMismatches(), QStringList());

    // Both refusals must come before anything is written: the count below still finds just the
    // first rental.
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
    // Stock ends at 10 by two routes. A rental still out has 7 on hand and gets 3 back on
    // deletion; a returned one is already at 10, and adding 3 again would give 13.
    const Case cases[] = {{false, 10}, {true, 10}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.returned);
        // Both rounds use the same number, which works only because the first round's delete frees
        // it.
        ASSERT_TRUE(create("RNTL-3", 300, false).value("success").toBool());
        if (c.returned) {
            // A charge of 20 on top of the 900 rent gives the total of 920, which is also what the
            // tenant then owes.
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
        // The receipt's voucher must go as well as the rent's, or the 20 would stay on the tenant.
        EXPECT_EQ(count("transactions"), 0);
        EXPECT_DOUBLE_EQ(storedBalance("Tenant"), 0);
        EXPECT_DOUBLE_EQ(storedBalance("Rental Income"), 0);
        EXPECT_DOUBLE_EQ(stockValue(), 400);
        EXPECT_EQ(balanceMismatches(), QStringList());
    }
    // The number no longer names a rental, so a repeated delete reports failure.
    EXPECT_FALSE(RentalService::deleteRental("RNTL-3").value("success").toBool());
}

TEST_F(RentalServiceTest, UpdateRepostsVouchersAndStockOfARentalStillOut)
{
    account("Other Tenant");
    ASSERT_TRUE(create("RNTL-4", 300).value("success").toBool());
    // The edit changes tenant, amounts and quantity at once, so leftovers of the old posting would
    // show in one of the balances below.
    const Row updated = RentalService::updateRental("RNTL-4",
        {{"voucher_date", "2026-05-02"}, {"account_name", "Other Tenant"}, {"rent_amount", 200.0},
            {"total_rental_amount", 1200.0}, {"deposit_expanded", true}, {"credit_amount", 250.0},
            {"credit_account", "Cash"}, {"product_name", "Tent"}, {"product_quantity", 2.0},
            {"rental_period", "Per Month"}});
    ASSERT_TRUE(updated.value("success").toBool())
        << updated.value("message").toString().toStdString();
    EXPECT_DOUBLE_EQ(storedBalance("Tenant"), 0);
    // New rent 1200 less the new deposit 250.
    EXPECT_DOUBLE_EQ(storedBalance("Other Tenant"), 950);
    EXPECT_DOUBLE_EQ(storedBalance("Rental Income"), -1200);
    // The 3 tents come back before 2 go out: 10 - 2 = 8. Without the reversal it would be 5.
    EXPECT_DOUBLE_EQ(CentralizedStockService::getCurrentStockBalance("Tent"), 8);
    // Still two vouchers, as the old pair is replaced and not added to.
    EXPECT_EQ(count("transactions"), 2);
    EXPECT_EQ(balanceMismatches(), QStringList());
    const Row deposit = RentalService::getDepositDetails(rentalId());
    EXPECT_EQ(deposit.value("deposit_debit_account").toString(), "Cash");
    EXPECT_EQ(deposit.value("deposit_credit_account").toString(), "Other Tenant");
    EXPECT_DOUBLE_EQ(deposit.value("deposit_credit_amount").toDouble(), 250);
    EXPECT_EQ(
        deposit.value("deposit_narration").toString(), "Security deposit for rental RNTL-4 - Tent");

    // A write refused half-way leaves the rental as it was.
    refuse("transactions", "INSERT");
    // Had this edit gone through, Tenant would owe again and 9 tents would be on hand. The checks
    // below show that undoing the old vouchers is rolled back together with the failed insert.
    EXPECT_FALSE(RentalService::updateRental("RNTL-4",
        {{"account_name", "Tenant"}, {"rent_amount", 100.0}, {"total_rental_amount", 100.0},
            {"product_name", "Tent"}, {"product_quantity", 1.0}})
                     .value("success")
                     .toBool());
    allowAll();
    EXPECT_EQ(rows("rentals").first().value("account_name").toString(), "Other Tenant");
    EXPECT_DOUBLE_EQ(storedBalance("Other Tenant"), 950);
    EXPECT_DOUBLE_EQ(CentralizedStockService::getCurrentStockBalance("Tent"), 8);
    EXPECT_EQ(count("transactions"), 2);
}

TEST_F(RentalServiceTest, UpdateOfAReturnedRentalRewritesTheRowOnly)
{
    ASSERT_TRUE(create("RNTL-5", 300, false).value("success").toBool());
    ASSERT_TRUE(RentalService::createRentalReceipt("On Time", "Tenant", "Tent", 3, "", rentalId(),
        0, 0, 900, 900, 0, QDateTime::currentDateTime(), "10:00", "RNTL-5")
                    .value("success")
                    .toBool());
    // No total is given here. Since the rental is back, the edit must not repost, so the tenant
    // keeps owing 900 and stock stays at 10 instead of dropping to 7.
    ASSERT_TRUE(RentalService::updateRental("RNTL-5",
        {{"account_name", "Tenant"}, {"rent_amount", 300.0}, {"description", "kept"},
            {"product_name", "Tent"}, {"product_quantity", 3.0}})
                    .value("success")
                    .toBool());
    EXPECT_EQ(rows("rentals").first().value("description").toString(), "kept");
    EXPECT_DOUBLE_EQ(CentralizedStockService::getCurrentStockBalance("Tent"), 10);
    EXPECT_DOUBLE_EQ(storedBalance("Tenant"), 900);
}

TEST_F(RentalServiceTest, ReturnWithChargesPostsThemAndRefusesNegativeOnes)
{
    ASSERT_TRUE(create("RNTL-6", 300).value("success").toBool());
    // The figures add up (900 - 50 - 500 = 350), so it is the sign of the charge that is refused,
    // and the rental stays Active.
    const Row refused = RentalService::createRentalReceipt("1 Days", "Tenant", "Tent", 3, "",
        rentalId(), -50, 500, 350, 900, 0, QDateTime::currentDateTime(), "10:00", "RNTL-6");
    EXPECT_EQ(refused.value("message").toString(),
        "Failed to create receipt: Charges cannot be negative");
    EXPECT_EQ(rows("rentals").first().value("status").toString(), "Active");
    // The total is 900 + 150 + 300 - 500 = 850. The tenant already owes 400 from creation, so the
    // receipt adds only the two charges, 150 + 300 = 450.
    const Row returned = RentalService::createRentalReceipt("1 Days", "Tenant", "Tent", 3, "",
        rentalId(), 150, 500, 850, 900, 300, QDateTime::currentDateTime(), "10:00", "RNTL-6");
    ASSERT_TRUE(returned.value("success").toBool())
        << returned.value("message").toString().toStdString();
    EXPECT_DOUBLE_EQ(storedBalance("Tenant"), 400 + 450);
    EXPECT_DOUBLE_EQ(CentralizedStockService::getCurrentStockBalance("Tent"), 10);
    EXPECT_EQ(balanceMismatches(), QStringList());

    // The rental is back: a second return changes nothing.
    const int vouchers = count("transactions");
    const Row again = RentalService::createRentalReceipt("1 Days", "Tenant", "Tent", 3, "",
        rentalId(), 150, 500, 850, 900, 300, QDateTime::currentDateTime(), "10:00", "RNTL-6");
    EXPECT_FALSE(again.value("success").toBool());
    EXPECT_EQ(
        again.value("message").toString(), "Failed to create receipt: Rental already returned");
    EXPECT_EQ(count("rental_receipts"), 1);
    EXPECT_EQ(count("transactions"), vouchers);
    EXPECT_DOUBLE_EQ(storedBalance("Tenant"), 400 + 450);
    EXPECT_DOUBLE_EQ(CentralizedStockService::getCurrentStockBalance("Tent"), 10);
    // Deleting a returned rental leaves stock at 10, as its 3 tents came in with the receipt.
    ASSERT_TRUE(RentalService::deleteRental("RNTL-6").value("success").toBool());
    EXPECT_DOUBLE_EQ(CentralizedStockService::getCurrentStockBalance("Tent"), 10);
    EXPECT_EQ(balanceMismatches(), QStringList());
}

TEST_F(RentalServiceTest, NextNumberFollowsTheGreatestStoredNumber)
{
    // With no rentals stored, the number is the argument plus one, padded to two digits.
    EXPECT_EQ(RentalService::nextVoucherNumber(0), "RNTL-01");
    // Rows go in directly so that malformed numbers can be stored too.
    for (const char *no : {"RNTL-9", "RNTL-2", "DEP-RNTL-40", "RNTL-x"})
        db().from("rentals").insert(Row {{"user_id", userId}, {"voucher_no", no}}).execute();
    // Numbers compare by value, so 9 beats 2 and gives 10. The DEP- number and the non-numeric one
    // are passed over, and the argument 4 is not used.
    EXPECT_EQ(RentalService::nextVoucherNumber(4), "RNTL-10");
    signOut();
    // Signed out, the stored numbers are out of reach and the argument counts again: 4 + 1 = 05.
    EXPECT_EQ(RentalService::nextVoucherNumber(4), "RNTL-05");
}

} // namespace
} // namespace torvane

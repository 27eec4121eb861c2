#include "cloud/supabase_service.h"
#include "services/stock/centralized_stock_service.h"
#include "services/stock/product_service.h"
#include "services/trade/sales_service.h"
#include "support/ledger_books.h"

namespace torvane {
namespace {

class ProductServiceTest : public test::LedgerBooks
{
};

TEST_F(ProductServiceTest, CreateListRenameAndDeleteKeepToTheOwner)
{
    for (int i = 0; i < 2; ++i) {
        const Row created
            = ProductService::createProduct("Tools", "", "", "8205", "", "Hammer", 90, 120, "PCS");
        EXPECT_EQ(created.value("message").toString(), "Product created successfully");
    }
    EXPECT_EQ(count("products"), 2); // no check for an existing name
    EXPECT_EQ(rows("products").first().value("owner_id").toString(), "default_owner");
    CentralizedStockService::addOpeningStockTransaction("Hammer", 4, "", 90);
    ASSERT_TRUE(SalesService::saveSale("Cash", {}, {}, {}, {}, "",
        {{{"product_name", "Hammer"}, {"qty", 1.0}, {"price", 120.0}, {"amount", 120.0}}}, "", "",
        {}, QDateTime::currentDateTime(), "S-1")
                    .value("success")
                    .toBool());
    const RowList listed = ProductService::getAllProducts();
    ASSERT_EQ(listed.size(), 2);
    EXPECT_DOUBLE_EQ(listed.first().value("currentStock").toDouble(), 3);

    ProductService::updateProductNameEverywhere("Claw Hammer", "Hammer");
    EXPECT_EQ(rows("sale_items").first().value("item").toString(), "Claw Hammer");
    EXPECT_EQ(rows("sale_items").first().value("product_name").toString(), "Claw Hammer");
    EXPECT_DOUBLE_EQ(CentralizedStockService::getCurrentStockBalance("Claw Hammer"), 3);
    db().from("products")
        .update({{"product_name", "Claw Hammer"}})
        .eq("product_name", "Hammer")
        .execute();

    signInAsOther();
    ProductService::createProduct("", "", "", "", "", "Claw Hammer", 1, 1, "PCS");
    EXPECT_TRUE(ProductService::deleteProduct("Claw Hammer").value("success").toBool());
    signOut();
    EXPECT_TRUE(ProductService::deleteProduct("Claw Hammer")
                    .value("message")
                    .toString()
                    .startsWith("Error deleting product: "));
    EXPECT_TRUE(ProductService::createProduct("", "", "", "", "", "X", 1, 1, "")
                    .value("message")
                    .toString()
                    .startsWith("Error creating product: "));
}

TEST_F(ProductServiceTest, DeletingAProductTakesItsMovementsAndTheStockValueWithIt)
{
    ProductService::createProduct("", "", "", "", "", "Saw", 0, 0, "PCS");
    ProductService::createProduct("", "", "", "", "", "File", 0, 0, "PCS");
    CentralizedStockService::addOpeningStockTransaction("Saw", 2, "", 50);
    CentralizedStockService::addOpeningStockTransaction("File", 3, "", 10);
    EXPECT_DOUBLE_EQ(storedBalance("Stock"), 130);
    EXPECT_TRUE(ProductService::deleteProduct("Saw").value("success").toBool());
    EXPECT_EQ(count("products"), 1);
    EXPECT_EQ(count("stock_transactions"), 1);
    EXPECT_DOUBLE_EQ(storedBalance("Stock"), 30);
}

} // namespace
} // namespace torvane

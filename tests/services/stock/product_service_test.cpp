/*
 * Checks how ProductService creates, lists, renames, edits and deletes products, and that the
 * movements and sales naming a product stay in step with it. createProduct stores a row from plain
 * arguments, while insertProduct and updateProduct take a ProductDraft and also write the opening
 * stock movement. Tests change a product through the service, then read the stored rows directly
 * or ask CentralizedStockService for the balance. Switching users shows that calls reach only the
 * signed-in user's rows.
 */
#include "cloud/client/supabase_service.h"
#include "services/stock/centralized_stock_service.h"
#include "services/stock/product_draft.h"
#include "services/stock/product_service.h"
#include "services/trade/sales_service.h"
#include "support/ledger_books.h"

namespace torvane {
namespace {

// The sales below are cash sales, posted on the books' "Cash" and "Sales".
class ProductServiceTest : public test::LedgerBooks
{
protected:
    void SetUp() override
    {
        LedgerBooks::SetUp();
        account("Cash");
        account("Sales");
    }
};

TEST_F(ProductServiceTest, CreateListRenameAndDeleteKeepToTheOwner)
{
    // createProduct takes the same name twice and stores two rows, unlike insertProduct, which
    // refuses a name already taken.
    for (int i = 0; i < 2; ++i) {
        const Row created
            = ProductService::createProduct("Tools", "", "", "8205", "", "Hammer", 90, 120, "PCS");
        EXPECT_EQ(created.value("message").toString(), "Product created successfully");
    }
    EXPECT_EQ(count("products"), 2); // no check for an existing name
    EXPECT_EQ(rows("products").first().value("owner_id").toString(), "default_owner");
    // Both rows are called Hammer and movements go by name. 4 opening less 1 sold leaves the 3
    // checked on the first listed row.
    CentralizedStockService::addOpeningStockTransaction("Hammer", 4, "", 90);
    ASSERT_TRUE(SalesService::saveSale("Cash", {}, {}, {}, {}, "",
        {{{"product_name", "Hammer"}, {"qty", 1.0}, {"price", 120.0}, {"amount", 120.0}}}, "", "",
        {}, QDateTime::currentDateTime(), "S-1")
                    .value("success")
                    .toBool());
    const RowList listed = ProductService::getAllProducts();
    ASSERT_EQ(listed.size(), 2);
    EXPECT_DOUBLE_EQ(listed.first().value("currentStock").toDouble(), 3);

    // The new name comes first and the old one second. Sale items hold the name in two columns,
    // and both have to change, as do the stock movements, or the balance under the new name would
    // not be 3.
    ProductService::updateProductNameEverywhere("Claw Hammer", "Hammer");
    EXPECT_EQ(rows("sale_items").first().value("item").toString(), "Claw Hammer");
    EXPECT_EQ(rows("sale_items").first().value("product_name").toString(), "Claw Hammer");
    EXPECT_DOUBLE_EQ(CentralizedStockService::getCurrentStockBalance("Claw Hammer"), 3);
    // After this both product rows bear the new name, so the look-up below has two candidates and
    // must give the first.
    db().from("products")
        .update({{"product_name", "Claw Hammer"}})
        .eq("product_name", "Hammer")
        .execute();

    EXPECT_EQ(ProductService::productIdByName("Claw Hammer"),
        rows("products").first().value("id").toString());
    // The look-up by name respects letter case, unlike the check for a name already taken.
    EXPECT_FALSE(ProductService::productIdByName("claw hammer").has_value());

    signInAsOther();
    EXPECT_FALSE(ProductService::productIdByName("Claw Hammer").has_value());
    // The other user needs a product of the same name, since the first user's rows are out of
    // reach for the delete that follows.
    ProductService::createProduct("", "", "", "", "", "Claw Hammer", 1, 1, "PCS");
    EXPECT_TRUE(ProductService::deleteProduct("Claw Hammer").value("success").toBool());
    signOut();
    // Without a user, deleteProduct and createProduct report the failure in their message instead
    // of throwing.
    EXPECT_TRUE(ProductService::deleteProduct("Claw Hammer")
                    .value("message")
                    .toString()
                    .startsWith("Error deleting product: "));
    EXPECT_TRUE(ProductService::createProduct("", "", "", "", "", "X", 1, 1, "")
                    .value("message")
                    .toString()
                    .startsWith("Error creating product: "));
}

TEST_F(ProductServiceTest, NamedProductsAreTheSignedInUsersRowsThatHaveAName)
{
    ProductService::createProduct("Tools", "", "", "8205", "", "Hammer", 90, 120, "PCS");
    // A row with a cost but no name, written directly to the table, which the list must leave out.
    db().from("products").insert({{"cost_per_item", 5}}).execute();
    const RowList own = ProductService::namedProducts();
    ASSERT_EQ(own.size(), 1);
    EXPECT_EQ(own.first().value("product_name").toString(), "Hammer");
    // This list carries the stored rows without the stock figure that getAllProducts adds.
    EXPECT_FALSE(own.first().contains("currentStock"));

    signInAsOther();
    ProductService::createProduct("", "", "", "", "", "Chisel", 1, 1, "PCS");
    const RowList other = ProductService::namedProducts();
    ASSERT_EQ(other.size(), 1);
    EXPECT_EQ(other.first().value("product_name").toString(), "Chisel");
    signOut();
    EXPECT_TRUE(ProductService::namedProducts().isEmpty());
}

TEST_F(ProductServiceTest, DeletingAProductTakesItsMovementsAndTheStockValueWithIt)
{
    ProductService::createProduct("", "", "", "", "", "Saw", 0, 0, "PCS");
    ProductService::createProduct("", "", "", "", "", "File", 0, 0, "PCS");
    CentralizedStockService::addOpeningStockTransaction("Saw", 2, "", 50);
    CentralizedStockService::addOpeningStockTransaction("File", 3, "", 10);
    // 2 at 50 plus 3 at 10 is 130. Deleting Saw must also remove its movement, or its 100 would
    // still count in the stock value.
    EXPECT_DOUBLE_EQ(stockValue(), 130);
    EXPECT_TRUE(ProductService::deleteProduct("Saw").value("success").toBool());
    EXPECT_EQ(count("products"), 1);
    EXPECT_EQ(count("stock_transactions"), 1);
    EXPECT_DOUBLE_EQ(stockValue(), 30);
}

// Figures are passed as typed text, and what is left out stays empty, as in a form not filled in.
ProductDraft draft(const QString &name, const QString &opening = {}, const QString &value = {},
    const QString &mrp = {})
{
    ProductDraft d;
    d.productName = name;
    d.openingStock = opening;
    d.openingStockValue = value;
    d.price = mrp;
    return d;
}

int openingMovements(const RowList &movements)
{
    int n = 0;
    for (const Row &m : movements)
        n += m.value("transaction_type").toString() == "OPENING";
    return n;
}

TEST_F(ProductServiceTest, InsertWritesTheFormAsTheRowWithItsOpeningMovement)
{
    // Category and centre are stored in lower case, while the draft writes them with capitals, so
    // finding their ids takes a match that ignores case.
    db().from("categories").insert(Row {{"user_id", userId}, {"category_name", "tools"}}).execute();
    db().from("material_centers")
        .insert(Row {{"user_id", userId}, {"center_name", "main store"}})
        .execute();
    db().from("units").insert(Row {{"user_id", userId}, {"unit_name", "Piece"}}).execute();
    // The MRP is left empty and the sale price is no number, so both are stored as 0. The spaces
    // around the name, the cost and the HSN code are dropped.
    ProductDraft d = draft("  Soap  ", "10", "600", "");
    d.salePrice = "abc";
    d.costPerItem = " 12.5 ";
    d.minimumStock = "3";
    d.enableLowStockReminder = true;
    d.category = "Tools";
    // No unit of this name exists. The text is still kept on the product, but unit_id stays null.
    d.unit = "Box";
    d.materialCenter = "Main Store";
    d.hsnCode = " 3401 ";
    const Row stored = ProductService::insertProduct(d, {"/a/1.png", "/a/2.png"}, "owner-7");

    const Row row = rows("products").first();
    EXPECT_EQ(row.value("id"), stored.value("id"));
    EXPECT_EQ(row.value("product_name").toString(), "Soap");
    EXPECT_EQ(row.value("hsn_code").toString(), "3401");
    EXPECT_DOUBLE_EQ(row.value("price").toDouble(), 0);
    EXPECT_DOUBLE_EQ(row.value("sale_price").toDouble(), 0);
    EXPECT_DOUBLE_EQ(row.value("cost_per_item").toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(row.value("current_stock_units").toDouble(), 10);
    EXPECT_DOUBLE_EQ(row.value("current_stock_units_value").toDouble(), 600);
    // The flag is stored as the number 1, not as a boolean.
    EXPECT_NE(row.value("enable_low_stock_reminder").typeId(), QMetaType::Bool);
    EXPECT_EQ(row.value("enable_low_stock_reminder").toInt(), 1);
    EXPECT_DOUBLE_EQ(row.value("minimum_stock").toDouble(), 3);
    EXPECT_EQ(
        row.value("category_id").toString(), rows("categories").first().value("id").toString());
    EXPECT_EQ(row.value("unit").toString(), "Box");
    EXPECT_TRUE(row.value("unit_id").isNull());
    EXPECT_EQ(row.value("material_center").toString(), "Main Store");
    EXPECT_EQ(row.value("material_center_id").toString(),
        rows("material_centers").first().value("id").toString());
    // The image paths share one column, joined by commas in the order given.
    EXPECT_EQ(row.value("image_paths").toString(), "/a/1.png,/a/2.png");
    EXPECT_EQ(row.value("qr_code").toString(), "");
    EXPECT_EQ(row.value("owner_id").toString(), "owner-7");

    const RowList movements = rows("stock_transactions");
    ASSERT_EQ(movements.size(), 1);
    EXPECT_DOUBLE_EQ(movements.first().value("total_units_quantity").toDouble(), 10);
    // The rate is not typed in but worked out from the opening figures: 600 / 10 = 60.
    EXPECT_DOUBLE_EQ(movements.first().value("rate").toDouble(), 60);
    EXPECT_DOUBLE_EQ(movements.first().value("total_units_value").toDouble(), 600);
    EXPECT_EQ(
        movements.first().value("narration").toString(), "Initial opening stock - Product created");
}

TEST_F(ProductServiceTest, NamesAreUniqueIgnoringCaseWithTheEditedProductExempt)
{
    struct Case
    {
        QString name;
        QStringList listed;
        std::optional<QString> editing;
        bool taken;
    } cases[] = {
        {"soap", {"Soap"}, std::nullopt, true},
        {" SOAP ", {"Rod", "soap"}, std::nullopt, true},
        {"Soap", {"Soap"}, QString("Soap"), false},
        {"SOAP", {"Soap"}, QString("Soap"), false},
        {"Soap", {"Soap", "soap"}, QString("Soap"), true},
        {"Rod", {"Soap"}, std::nullopt, false},
    };
    // Case and outer spaces are ignored. While a product is being edited its own entry is exempt,
    // so Soap may become SOAP, but with both "Soap" and "soap" listed the second is another
    // product and the name is taken.
    for (const Case &c : cases)
        EXPECT_EQ(ProductService::isNameTaken(c.name, c.listed, c.editing), c.taken)
            << qPrintable(c.name);

    ProductService::insertProduct(draft("Soap"), {}, "o");
    const qint64 rod
        = ProductService::insertProduct(draft("Rod"), {}, "o").value("id").toLongLong();
    // The same rule holds when writing: a clash throws and adds no row, while Rod may still change
    // its own letters to ROD.
    EXPECT_THROW(ProductService::insertProduct(draft("sOAP"), {}, "o"), std::exception);
    EXPECT_THROW(ProductService::updateProduct(rod, draft("SOAP")), std::exception);
    EXPECT_EQ(count("products"), 2);
    EXPECT_NO_THROW(ProductService::updateProduct(rod, draft("ROD")));
}

TEST_F(ProductServiceTest, EditingTheOpeningStockKeepsOneOpeningMovementAtTheNewFigure)
{
    // No opening value is given, so the rate is the MRP of 5.
    const qint64 id = ProductService::insertProduct(draft("Nail", "10", "", "5"), {}, "o")
                          .value("id")
                          .toLongLong();
    struct Step
    {
        QString opening;
        bool changed;
        int movements;
        double onHand;
    } steps[] = {
        {"15", true, 1, 15},
        {"15", false, 1, 15},
        {"8", true, 1, 8},
        {"abc", true, 0, 0},
        {"4", true, 1, 4},
    };
    // Each step edits what the previous one left, so their order matters. The result is true when
    // the opening figure moves and false when 15 is saved again. The old movement is replaced, not
    // added to, and "abc" reads as 0, which leaves no opening movement at all.
    for (const Step &s : steps) {
        EXPECT_EQ(ProductService::updateProduct(id, draft("Nail", s.opening, "", "5")), s.changed)
            << qPrintable(s.opening);
        EXPECT_EQ(openingMovements(rows("stock_transactions")), s.movements);
        EXPECT_DOUBLE_EQ(CentralizedStockService::getCurrentStockBalance("Nail"), s.onHand);
    }
    // The step before the last had removed the movement, so going from 0 to 4 is recorded as a
    // first opening stock, not as an update.
    EXPECT_EQ(rows("stock_transactions").first().value("narration").toString(),
        "Initial opening stock - Product created");
    // Here a movement of 4 exists, so the new one names both figures. The stock is then worth 6 at
    // 5, which is 30.
    ProductService::updateProduct(id, draft("Nail", "6", "", "5"));
    EXPECT_EQ(rows("stock_transactions").first().value("narration").toString(),
        "Updated opening stock: 4.0 → 6.0");
    EXPECT_DOUBLE_EQ(stockValue(), 30);
}

TEST_F(ProductServiceTest, UpdateKeepsOwnerQrCodeStockAndCreationTime)
{
    const Row stored
        = ProductService::insertProduct(draft("Bolt", "10", "100"), {"/i/x.png"}, "owner-7");
    const qint64 id = stored.value("id").toLongLong();
    ASSERT_TRUE(ProductService::setQrCode(id, "PRODUCT:Bolt|HSN:|PRICE:0.0|ID:1"));
    ProductDraft d = draft("Bolt", "20", "400");
    d.salePrice = "20";
    // The draft holds no owner, QR code or image, and no images are passed, so those columns must
    // come through the update untouched.
    ProductService::updateProduct(id, d);

    const Row row = rows("products").first();
    EXPECT_EQ(row.value("owner_id").toString(), "owner-7");
    EXPECT_EQ(row.value("qr_code").toString(), "PRODUCT:Bolt|HSN:|PRICE:0.0|ID:1");
    EXPECT_EQ(row.value("created_at"), stored.value("created_at"));
    EXPECT_FALSE(row.value("updated_at").toString().isEmpty());
    EXPECT_EQ(row.value("image_paths").toString(), "/i/x.png");
    // The edit moves the opening figure from 10 to 20 but leaves current_stock_units as first
    // stored. The balance from movements is the figure that follows the edit.
    EXPECT_DOUBLE_EQ(row.value("current_stock_units").toDouble(), 10);
    EXPECT_DOUBLE_EQ(row.value("opening_stock_units").toDouble(), 20);
    EXPECT_DOUBLE_EQ(row.value("sale_price").toDouble(), 20);
    // The replaced opening movement takes its rate from the new figures: 400 / 20 = 20.
    EXPECT_DOUBLE_EQ(rows("stock_transactions").first().value("rate").toDouble(), 20);
}

TEST_F(ProductServiceTest, ACaseOnlyRenameReachesSalesAndMovements)
{
    // Balances match names with their letter case, so a rename that changes only capitals must
    // still reach each row that holds the name. A movement left as "steel rod" would drop out of
    // the balance.
    const qint64 id = ProductService::insertProduct(draft("steel rod", "5", "", "100"), {}, "o")
                          .value("id")
                          .toLongLong();
    ASSERT_TRUE(SalesService::saveSale("Cash", {}, {}, {}, {}, "",
        {{{"product_name", "steel rod"}, {"qty", 1.0}, {"price", 120.0}, {"amount", 120.0}}}, "",
        "", {}, QDateTime::currentDateTime(), "S-1")
                    .value("success")
                    .toBool());
    ProductService::updateProduct(id, draft("Steel Rod", "5", "", "100"));

    EXPECT_EQ(rows("products").first().value("product_name").toString(), "Steel Rod");
    EXPECT_EQ(rows("sale_items").first().value("item").toString(), "Steel Rod");
    EXPECT_EQ(rows("sale_items").first().value("product_name").toString(), "Steel Rod");
    for (const Row &m : rows("stock_transactions"))
        EXPECT_EQ(m.value("product_name").toString(), "Steel Rod");
    // The opening figure is still 5, so its movement is renamed and no second one is added. 5 less
    // 1 sold leaves 4.
    EXPECT_EQ(openingMovements(rows("stock_transactions")), 1);
    EXPECT_DOUBLE_EQ(CentralizedStockService::getCurrentStockBalance("Steel Rod"), 4);
}

TEST_F(ProductServiceTest, AFailedUpdateLeavesNothingHalfDone)
{
    const qint64 id = ProductService::insertProduct(draft("Tap", "3", "", "10"), {}, "o")
                          .value("id")
                          .toLongLong();
    // Moving the opening stock from 3 to 9 needs a new movement, and the refusal blocks that
    // insert. The rename to Faucet and the removal of the old movement belong to the same update,
    // so they must be undone with it.
    refuse("stock_transactions", "INSERT");
    EXPECT_THROW(ProductService::updateProduct(id, draft("Faucet", "9", "", "10")), std::exception);
    allowAll();
    EXPECT_EQ(rows("products").first().value("product_name").toString(), "Tap");
    EXPECT_DOUBLE_EQ(CentralizedStockService::getCurrentStockBalance("Tap"), 3);
}

TEST_F(ProductServiceTest, WritesByIdReachOnlyTheSignedInUsersRows)
{
    const qint64 mine = ProductService::insertProduct(draft("Pipe", "2", "", "10"), {}, "o")
                            .value("id")
                            .toLongLong();
    signInAsOther();
    // The three calls report a row they cannot reach in different ways: setQrCode returns false,
    // updateProduct throws and deleteProductById answers with a message.
    EXPECT_FALSE(ProductService::setQrCode(mine, "x"));
    EXPECT_THROW(ProductService::updateProduct(mine, draft("Pipe")), std::exception);
    EXPECT_EQ(ProductService::deleteProductById(mine).value("message").toString(),
        "Product not found: nothing was deleted");
    signOut();
    // With nobody signed in the message names that cause, so it can be told apart from a product
    // that was not found.
    EXPECT_EQ(ProductService::deleteProductById(mine).value("message").toString(),
        "Error deleting product: User not authenticated");
    EXPECT_THROW(ProductService::insertProduct(draft("Pipe"), {}, "o"), std::exception);
}

TEST_F(ProductServiceTest, DeleteByIdTakesTheProductsMovements)
{
    const qint64 pipe = ProductService::insertProduct(draft("Pipe", "2", "", "10"), {}, "o")
                            .value("id")
                            .toLongLong();
    ProductService::insertProduct(draft("Hose", "1", "", "7"), {}, "o");
    const Row result = ProductService::deleteProductById(pipe);
    EXPECT_EQ(result.value("message").toString(), "Product deleted successfully");
    EXPECT_EQ(count("products"), 1);
    EXPECT_EQ(count("stock_transactions"), 1);
    // Only Hose remains, 1 at its MRP of 7.
    EXPECT_DOUBLE_EQ(stockValue(), 7);
}

} // namespace
} // namespace torvane

/*
 * Checks the stock figures that CentralizedStockService derives from stored movements: balances,
 * average cost, COGS, analytics, sales by product and transfers. Tests write movements through the
 * service's own recording calls or through the movement helper, then read the reports back for the
 * signed-in user. Stock on hand is the sum of the signed quantities, while cost comes from
 * incoming stock alone, so the sign and the type of a movement matter separately. The fixtures lay
 * down the products first, and StockTransferTest adds an opening stock of Bolt on which its
 * expected balances rest.
 */
#include "cloud/client/supabase_service.h"
#include "core/money.h"
#include "core/row_values.h"
#include "services/stock/centralized_stock_service.h"
#include "support/ledger_books.h"

#include <QDateTime>

namespace torvane {
namespace {

// Gives each test the products Bolt, Nut and Pipe with no stock and no category. Movements are
// tied to them by name, so a name in a test must match in letter case too.
class CentralizedStockServiceTest : public test::LedgerBooks
{
protected:
    void SetUp() override
    {
        LedgerBooks::SetUp();
        for (const char *name : {"Bolt", "Nut", "Pipe"})
            db().from("products").insert(Row {{"product_name", name}, {"unit", "PCS"}}).execute();
    }

    // A movement with its figures as stored: signed quantity and amount.
    static void movement(const QString &name, const QString &type, double qty, double rate,
        double amount, const QString &date = "2026-04-01T10:00:00.000")
    {
        // Quantity and amount go in as given, with no check that they agree, so the caller
        // supplies the signs: a sale of 4 at 50 is a quantity of -4 with an amount of 200.
        StockTransactionModel m;
        m.productId = name;
        m.productName = name;
        m.transactionType = StockTransactionModel::parseType(type);
        m.quantity = qty;
        m.rate = rate;
        m.amount = amount;
        m.transactionDate = QDateTime::fromString(date, Qt::ISODate);
        CentralizedStockService::addStockTransaction(m);
    }

    // An unlisted product gives an empty Row whose figures read as 0. An expected 0 therefore
    // needs a text or non-zero check beside it, as the stock status does for Nut.
    static Row productOf(const Row &analytics, const QString &name)
    {
        for (const QVariant &p : analytics.value("productAnalytics").toList())
            if (p.toMap().value("productName") == name)
                return p.toMap();
        return {};
    }
};

TEST(StockTransactionModel, ReadsStoredTypesAndToleratesBadRows)
{
    struct Case
    {
        const char *text;
        StockTransactionType type;
    };
    // Letter case and outer spaces do not matter, returnrental is another spelling of
    // rental_return, and an unknown or empty type becomes an adjustment.
    const Case cases[]
        = {{"buy", StockTransactionType::purchase}, {" SELL ", StockTransactionType::sale},
            {"returnrental", StockTransactionType::rental_return},
            {"opening_stock", StockTransactionType::opening},
            {"transfer", StockTransactionType::adjustment}, {"", StockTransactionType::adjustment},
            {"RETURN_OUT", StockTransactionType::return_out}};
    for (const Case &c : cases)
        EXPECT_EQ(StockTransactionModel::parseType(c.text), c.type) << c.text;

    // Without a stored value the amount is the size of the quantity times the rate: 4 at 2.5 is
    // 10, positive although the quantity is -4.
    const auto noAmount = StockTransactionModel::fromMap(CentralizedStockService::convertFromDbMap(
        {{"product_name", "Bolt"}, {"total_units_quantity", -4.0}, {"rate", 2.5},
            {"transaction_date", "2026-04-01T10:00:00.000"}}));
    EXPECT_DOUBLE_EQ(noAmount.amount, 10);

    // An unreadable date does not throw. The model keeps the product name and puts the reason in
    // the notes, but its quantity falls from 3 to 0, so such a row cannot shift a balance.
    const auto badDate = StockTransactionModel::fromMap(
        CentralizedStockService::convertFromDbMap({{"product_name", "Bolt"},
            {"total_units_quantity", 3.0}, {"transaction_date", "not a date"}}));
    EXPECT_EQ(badDate.productName, "Bolt");
    EXPECT_DOUBLE_EQ(badDate.quantity, 0);
    EXPECT_EQ(badDate.transactionType, StockTransactionType::adjustment);
    EXPECT_TRUE(badDate.notes->startsWith("Error parsing transaction data: "));
}

TEST_F(CentralizedStockServiceTest, RecordingsStoreSignedFiguresAndKeepTheStockValue)
{
    CentralizedStockService::addOpeningStockTransaction("Bolt", 10, "", 15);
    CentralizedStockService::addStockAdjustmentTransaction("Bolt", "Bolt", "", -3, 10);
    CentralizedStockService::addRentalTransaction("Bolt", "Bolt", "R-1", "", "", 2, 50);
    const RowList stored = rows("stock_transactions");
    struct Case
    {
        const char *type;
        double qty, value;
        bool hasProduct;
    };
    // The sign of the value does not always follow the quantity. The adjustment of -3 at 10 is
    // stored as -30, but the rental of 2 at 50 is stored as a quantity of -2 with a value of +100.
    const Case cases[] = {{"OPENING", 10, 150, true}, {"ADJUSTMENT", -3, -30, true},
        {"RENTAL_RETURN", -2, 100, true}};
    // Stops the test on a wrong count, because the loop reads stored by position.
    ASSERT_EQ(stored.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(stored[i].value("transaction_type").toString(), cases[i].type);
        EXPECT_DOUBLE_EQ(stored[i].value("total_units_quantity").toDouble(), cases[i].qty);
        EXPECT_DOUBLE_EQ(stored[i].value("total_units_value").toDouble(), cases[i].value);
        EXPECT_FALSE(stored[i].value("product_id").isNull());
    }
    EXPECT_EQ(count("stock_transactions_entries"), 0);
    // 10 opening, less 3 adjusted and 2 rented out, leaves 5. The name is matched with its letter
    // case, so "bolt" finds nothing and gives 0.
    EXPECT_DOUBLE_EQ(CentralizedStockService::getCurrentStockBalance("Bolt"), 5);
    EXPECT_DOUBLE_EQ(CentralizedStockService::getCurrentStockBalance("bolt"), 0);
    // 5 at 15, read from the running figures; no ledger account is made to carry it.
    EXPECT_DOUBLE_EQ(stockValue(), 75);
    EXPECT_EQ(count("accounts"), 0);

    // Without a user, recording throws, while reading a balance quietly gives 0.
    signOut();
    EXPECT_THROW(
        CentralizedStockService::addOpeningStockTransaction("Bolt", 1, "", 1), std::exception);
    EXPECT_DOUBLE_EQ(CentralizedStockService::getCurrentStockBalance("Bolt"), 0);
}

TEST_F(CentralizedStockServiceTest, AverageCostCountsOnlyStockInAndRespectsTheDate)
{
    // Only the purchase and the opening stock count towards cost: (100 + 300) / (10 + 10) = 20.
    // The sale and the adjustment change the balance, 10 + 10 - 4 - 1 = 15, but not the average.
    movement("Bolt", "PURCHASE", 10, 10, 100);
    movement("Bolt", "OPENING", 10, 30, 300);
    movement("Bolt", "SALE", -4, 50, 200);
    movement("Bolt", "ADJUSTMENT", -1, 5, -5);
    EXPECT_DOUBLE_EQ(CentralizedStockService::getAveragePrice("Bolt"), 20);
    EXPECT_DOUBLE_EQ(CentralizedStockService::getCurrentStockBalance("Bolt"), 15);
    // Nut was sold but never bought, so there is no incoming quantity to divide by and the average
    // is 0.
    movement("Nut", "SALE", -2, 5, 10);
    EXPECT_DOUBLE_EQ(CentralizedStockService::getAveragePrice("Nut"), 0);

    // The sale lies between two purchases at different rates, so the cost at its date, 5, differs
    // from the average over both purchases, (50 + 150) / 20 = 10.
    movement("Pipe", "PURCHASE", 10, 5, 50, "2026-04-01T09:00:00.000");
    movement("Pipe", "SALE", -4, 9, 36, "2026-04-02T09:00:00.000");
    movement("Pipe", "PURCHASE", 10, 15, 150, "2026-04-03T09:00:00.000");
    const Row cogs = CentralizedStockService::getCOGSReport();
    // The 4 sold are costed at 5, the average when they were sold, which gives 20. The average
    // over both purchases would give 40, so a later purchase must not change the cost of an
    // earlier sale.
    EXPECT_DOUBLE_EQ(cogs.value("productCOGS").toMap().value("Pipe").toDouble(), 20);
    // One sale each of Bolt, Nut and Pipe.
    EXPECT_EQ(cogs.value("totalSalesCount").toInt(), 3);
    EXPECT_DOUBLE_EQ(CentralizedStockService::getAveragePriceUpToDate(
                         "Pipe", QDateTime::fromString("2026-04-02T09:00:00", Qt::ISODate)),
        5);
}

TEST_F(CentralizedStockServiceTest, AnalyticsAndMovementAnalysisUseSignedQuantities)
{
    // The two rental movements share a type and differ only in sign, so they cancel out in the
    // stock: 10 - 3 - 4 - 2 + 2 = 3. Their amounts stay out of the sales figures.
    movement("Bolt", "PURCHASE", 10, 8, 80);
    movement("Bolt", "SALE", -3, 12, 36);
    movement("Bolt", "SALE", -4, 12, 48);
    movement("Bolt", "RENTAL_RETURN", -2, 50, 100);
    movement("Bolt", "RENTAL_RETURN", 2, 50, -100);
    movement("Nut", "SALE", -2, 6, 12);
    movement("Pipe", "PURCHASE", 10, 1, 10);

    const Row analytics = CentralizedStockService::getStockAnalytics();
    const Row bolt = productOf(analytics, "Bolt");
    EXPECT_DOUBLE_EQ(bolt.value("currentStock").toDouble(), 3);
    EXPECT_EQ(bolt.value("stockStatus").toString(), "Low Stock");
    EXPECT_DOUBLE_EQ(bolt.value("avgPurchasePrice").toDouble(), 8);
    EXPECT_DOUBLE_EQ(bolt.value("avgSalePrice").toDouble(), 12);
    // Sales quantity is reported as a positive number, 3 + 4 = 7. Gross profit is the 84 sold less
    // 7 at the average cost of 8, 84 - 56 = 28, and the margin is taken on sales: 28 / 84 = 33.33
    // percent.
    EXPECT_DOUBLE_EQ(bolt.value("totalSalesQuantity").toDouble(), 7);
    EXPECT_DOUBLE_EQ(bolt.value("grossProfit").toDouble(), 28);
    EXPECT_NEAR(bolt.value("profitMargin").toDouble(), 33.33, 0.01);
    // The 3 on hand are valued at the average cost of 8, not at the sale price of 12.
    EXPECT_DOUBLE_EQ(bolt.value("stockValue").toDouble(), 24);
    const std::pair<const char *, double> boltFigures[]
        = {{"avgPrice", 8}, {"totalSalesAmount", 84}, {"salesCount", 2},
            {"totalPurchaseQuantity", 10}, {"totalPurchaseAmount", 80}, {"purchaseCount", 1}};
    for (const auto &[key, figure] : boltFigures)
        EXPECT_DOUBLE_EQ(bolt.value(key).toDouble(), figure) << key;
    EXPECT_EQ(bolt.value("category"), QString());
    EXPECT_EQ(bolt.value("unit"), "PCS");
    const Row nut = productOf(analytics, "Nut");
    // A balance below zero, here -2, counts as out of stock.
    EXPECT_EQ(nut.value("stockStatus").toString(), "Out of Stock");
    // Never valued at its sale price: with nothing bought, it has no cost.
    EXPECT_DOUBLE_EQ(nut.value("stockValue").toDouble(), 0);
    EXPECT_EQ(productOf(analytics, "Pipe").value("stockStatus").toString(), "In Stock");
    const Row summary = analytics.value("summary").toMap();
    EXPECT_EQ(summary.value("outOfStockProducts").toInt(), 1);
    EXPECT_EQ(summary.value("lowStockProducts").toInt(), 1);

    // A rental going out and coming back: out 2, in 2 through the signed quantity.
    const QVariantList movements
        = CentralizedStockService::getStockMovementAnalysis().value("movements").toList();
    Row boltMoves;
    for (const QVariant &m : movements)
        if (m.toMap().value("productName") == "Bolt")
            boltMoves = m.toMap();
    // Direction follows the sign, not the type: in is 10 bought + 2 returned = 12, out is 3 + 4 +
    // 2 = 9. The net of 3 has to agree with currentStock above.
    EXPECT_DOUBLE_EQ(boltMoves.value("totalIn").toDouble(), 12);
    EXPECT_DOUBLE_EQ(boltMoves.value("totalOut").toDouble(), 9);
    EXPECT_DOUBLE_EQ(boltMoves.value("netMovement").toDouble(), 3);

    // Another user sees neither these products nor their movements.
    signInAsOther();
    EXPECT_EQ(
        CentralizedStockService::getStockAnalytics().value("productAnalytics").toList().size(), 0);
    EXPECT_TRUE(CentralizedStockService::loadStockTransactions().isEmpty());
}

// 1.5 at 12.33 is 18.495: each product's sales round to 18.50 once, and the summary adds the
// rounded amounts, so the totals a screen shows are the sums of the rows it shows.
TEST_F(CentralizedStockServiceTest, AnalyticsTotalsAreTheSumsOfTheProductsAmounts)
{
    for (const char *name : {"Bolt", "Nut"}) {
        movement(name, "PURCHASE", 10, 10, 100);
        movement(name, "SALE", -1.5, 12.33, 18.5);
    }
    const Row analytics = CentralizedStockService::getStockAnalytics();
    for (const char *name : {"Bolt", "Nut"}) {
        const Row product = productOf(analytics, name);
        // Profit is taken from the rounded sales: 18.50 less 1.5 at a cost of 10 leaves 3.50.
        EXPECT_EQ(RowValues::money(product, "totalSalesAmount"), Money::fromPaise(1850)) << name;
        EXPECT_EQ(RowValues::money(product, "grossProfit"), Money::fromPaise(350)) << name;
    }
    const Row summary = analytics.value("summary").toMap();
    // Two unrounded amounts of 18.495 would add up to 36.99, one paisa short of the two rows of
    // 18.50 shown. The summary must therefore be 37.00, less a COGS of 30.00, leaving 7.00.
    const std::pair<const char *, Money> totals[] = {{"totalSales", Money::fromPaise(3700)},
        {"totalCOGS", Money::fromPaise(3000)}, {"grossProfit", Money::fromPaise(700)}};
    for (const auto &[key, total] : totals)
        EXPECT_EQ(RowValues::money(summary, key), total) << key;
}

// The dashboard reads the movement totals once for its analytics and its movement analysis:
// each is the report read alone, with names that have no product, a nameless movement and
// movements at the first and last instant of a day among them.
TEST_F(CentralizedStockServiceTest, AnalyticsAndMovementReadTogetherAreTheReportsReadAlone)
{
    movement("Bolt", "PURCHASE", 10, 8, 80, "2026-03-31T23:59:59.999");
    movement("Bolt", "SALE", -1.5, 12.33, 18.5, "2026-04-01T00:00:00.000");
    movement("Bolt", "RENTAL_RETURN", -2, 50, 100);
    movement("Nut", "ADJUSTMENT", -3, 6, -18);
    movement("Gear", "PURCHASE", 4, 2.5, 10); // moved, but no product of that name
    movement("", "SALE", -1, 9, 9);
    // Each report is built by its own call, so the report date is taken out and only the figures
    // are compared.
    const auto withoutDate = [](Row report) {
        report.remove("reportDate");
        return report;
    };
    const CentralizedStockService::AnalyticsAndMovement together
        = CentralizedStockService::getStockAnalyticsAndMovement();
    EXPECT_EQ(
        withoutDate(together.analytics), withoutDate(CentralizedStockService::getStockAnalytics()));
    EXPECT_EQ(withoutDate(together.movement),
        withoutDate(CentralizedStockService::getStockMovementAnalysis()));
    // 10 - 1.5 - 2 = 6.5. This fixed figure also keeps the comparisons above from passing on two
    // equally empty reports.
    EXPECT_DOUBLE_EQ(productOf(together.analytics, "Bolt").value("currentStock").toDouble(), 6.5);
    QStringList moved;
    for (const QVariant &m : together.movement.value("movements").toList())
        moved << m.toMap().value("productName").toString();
    // The six movements carry four different names, the empty one among them, so the three of Bolt
    // must fold into one entry.
    EXPECT_EQ(moved.size(), 4);
    EXPECT_TRUE(moved.contains("Gear"));

    signInAsOther();
    const CentralizedStockService::AnalyticsAndMovement other
        = CentralizedStockService::getStockAnalyticsAndMovement();
    EXPECT_TRUE(other.analytics.value("productAnalytics").toList().isEmpty());
    EXPECT_TRUE(other.movement.value("movements").toList().isEmpty());
}

// The sales of a period by product as the analytics of that period and category count them,
// read from the period's movements alone.
TEST_F(CentralizedStockServiceTest, SalesByProductAreThoseOfTheAnalyticsOfThePeriod)
{
    // Tap is the only product with a category, so the Fittings filter has one product to keep and
    // others to drop.
    db().from("products")
        .insert(Row {{"product_name", "Tap"}, {"unit", "PCS"}, {"category", "Fittings"}})
        .execute();
    // The dates sit on the edges of April. The sale at midnight on the 1st and the rent in the
    // last second of the 30th count, while the Nut sale one second before April and the Bolt sale
    // at midnight on 1 May do not.
    movement("Bolt", "PURCHASE", 10, 8, 80, "2026-03-01T10:00:00.000");
    movement("Bolt", "SALE", -1.5, 12.33, 18.5, "2026-04-01T00:00:00.000");
    movement("Bolt", "RENT", -1, 5, 5, "2026-04-30T23:59:59.000");
    movement("Bolt", "SALE", -2, 12, 24, "2026-05-01T00:00:00.000");
    movement("Nut", "SALE", -2, 6, 12, "2026-03-31T23:59:59.000");
    movement("Tap", "SALE", -1, 40, 40, "2026-04-15T10:00:00.000");
    const DateRange april {QDate(2026, 4, 1), QDate(2026, 4, 30)};
    for (const QString &category : {QString(), QStringLiteral("Fittings")}) {
        QHash<QString, Money> analysed;
        // The += makes an entry for each product the analytics list, even one with no sales, so
        // the comparison below covers the set of names as well as the amounts.
        for (const StockAnalysis::Product &p :
            CentralizedStockService::analytics(april, category).products)
            analysed[p.name] += p.salesAmount;
        EXPECT_EQ(CentralizedStockService::salesByProduct(april, category), analysed)
            << category.toStdString();
    }
    const QHash<QString, Money> sold = CentralizedStockService::salesByProduct(april, {});
    // Rent counts as sales: 18.50 + 5.00 = 23.50. The sale of 24 in May is left out.
    EXPECT_EQ(sold.value("Bolt"), Money::fromPaise(2350)); // 1.5 at 12.33 is 18.50, and 5 rent
    // value() gives a default Money for a missing key, so this holds whether Nut is absent or
    // listed with nothing sold.
    EXPECT_EQ(sold.value("Nut"), Money());
    EXPECT_EQ(sold.value("Tap"), Money::fromPaise(4000));
    EXPECT_EQ(
        CentralizedStockService::salesByProduct(april, "Fittings").keys(), QList<QString>({"Tap"}));
    signInAsOther();
    EXPECT_TRUE(CentralizedStockService::salesByProduct(april, {}).isEmpty());
}

} // namespace
} // namespace torvane

namespace torvane {
namespace {

// Bolt has 20 in stock at 20; the "Stock" account holds what the books put there.
class StockTransferTest : public test::LedgerBooks
{
protected:
    void SetUp() override
    {
        LedgerBooks::SetUp();
        for (const char *name : {"Bolt", "Nut"})
            db().from("products").insert(Row {{"product_name", name}}).execute();
        // The account is opened by hand at 20 x 20 = 400, because recording stock posts to no
        // account. Transfers must leave this figure alone.
        account("Stock", 400);
        CentralizedStockService::addOpeningStockTransaction("Bolt", 20, "", 20);
    }

    // A transfer of 5 Bolt at 20 to the given product. Passing "Bolt" itself stands for a move
    // between centres, where source and target are the same product.
    static CentralizedStockService::Transfer transferOf(const QString &to)
    {
        return {"Bolt", to, "Transfer out - ", "Transfer in - ", 5, 20};
    }
};

TEST_F(StockTransferTest, RecordsTheOutMovementThenTheInMovement)
{
    struct Case
    {
        const char *to;
        double boltAfter;
        double nutAfter;
    };
    // One after the other on the same books: the transfer between centres leaves Bolt as it was.
    const Case cases[] = {{"Bolt", 20, 0}, {"Nut", 15, 5}};
    // The cases build on each other, so their order matters: the first takes 5 from Bolt and puts
    // 5 back, leaving 20, and the second then leaves Bolt at 15 and Nut at 5.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.to);
        CentralizedStockService::addStockTransfer(transferOf(c.to));
        // Picks the last two rows, which are the ones this transfer added, since the opening stock
        // and the earlier transfer come before them.
        const RowList moved = rows("stock_transactions").mid(count("stock_transactions") - 2);
        ASSERT_EQ(moved.size(), 2);
        const QString names[] = {"Bolt", c.to};
        const double quantities[] = {-5, 5};
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(moved[i].value("product_name").toString(), names[i]);
            EXPECT_EQ(moved[i].value("transaction_type").toString(), "ADJUSTMENT");
            EXPECT_DOUBLE_EQ(moved[i].value("total_units_quantity").toDouble(), quantities[i]);
            // An adjustment's value has the sign of its quantity, -100 out and +100 in, so the
            // pair adds nothing to the total value.
            EXPECT_DOUBLE_EQ(moved[i].value("total_units_value").toDouble(), quantities[i] * 20);
        }
        EXPECT_EQ(moved[0].value("narration").toString(), "Transfer out - ");
        EXPECT_DOUBLE_EQ(CentralizedStockService::getCurrentStockBalance("Bolt"), c.boltAfter);
        EXPECT_DOUBLE_EQ(CentralizedStockService::getCurrentStockBalance("Nut"), c.nutAfter);
        EXPECT_DOUBLE_EQ(storedBalance("Stock"), 400);
    }
}

TEST_F(StockTransferTest, LeavesNoMovementWhenTheInMovementIsRefused)
{
    const double valueBefore = stockValue();
    // The condition lets the out movement of -5 through and refuses the in movement of +5, so the
    // failure comes when half of the transfer is already written.
    refuse("stock_transactions", "INSERT", "NEW.total_units_quantity > 0");
    EXPECT_THROW(CentralizedStockService::addStockTransfer(transferOf("Nut")), std::exception);
    allowAll();
    // The one row left is the opening stock from SetUp. The out movement has to be undone with the
    // refused one, or 5 Bolt would vanish from the books.
    EXPECT_EQ(count("stock_transactions"), 1);
    EXPECT_DOUBLE_EQ(CentralizedStockService::getCurrentStockBalance("Bolt"), 20);
    EXPECT_DOUBLE_EQ(CentralizedStockService::getCurrentStockBalance("Nut"), 0);
    EXPECT_DOUBLE_EQ(stockValue(), valueBefore);
    EXPECT_DOUBLE_EQ(storedBalance("Stock"), 400);
}

} // namespace
} // namespace torvane

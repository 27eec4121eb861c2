/*
 * Runs purchases through saving, editing, listing and deleting against a test database, and checks
 * what each step leaves in the ledger, the account balances and the stock. A save writes to
 * several tables that have to agree, so the tests look at entries and stored balances together and
 * also make single writes fail. Further cases cover the numbering with its PUV_ prefix, the
 * listing order and the separation between owners.
 */
#include "cloud/client/supabase_service.h"
#include "core/money.h"
#include "services/stock/centralized_stock_service.h"
#include "services/trade/purchase_service.h"
#include "support/ledger_books.h"

#include <QDateTime>

namespace torvane {
namespace {

// Gives each test the accounts and the one product that its purchases refer to, plus a short way
// to save a purchase.
class PurchaseServiceTest : public test::LedgerBooks
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because account() and db() below work on the books it
        // prepares.
        LedgerBooks::SetUp();
        for (const char *name : {"Supplier", "Purchase", "Stock", "StockMaintain"})
            account(QString::fromLatin1(name));
        db().from("products").insert(Row {{"product_name", "Cable"}}).execute();
    }

    // Saves one line of Cable at 10.0 each, so a quantity of 4 makes an amount of 40. Passing a
    // purchase id as editing rewrites that purchase; without it a new one is made.
    Row save(const QString &number, double qty, const RowList &sundries = {},
        const std::optional<QString> &editing = std::nullopt, QDate day = QDate(2026, 4, 2))
    {
        const RowList items {
            {{"product_name", "Cable"}, {"qty", qty}, {"price", 10.0}, {"amount", qty * 10}}};
        return PurchaseService::savePurchase(sundries, {{"organizationId", "KBZ000001"}}, "GST",
            items, "Main", "", "Supplier", "WindowsApp", QDateTime(day, QTime(9, 0)), number,
            editing);
    }
};

TEST_F(PurchaseServiceTest, PurchasePostsInputGstBySignAndKeepsBalancesToEntries)
{
    const Row result = save("17", 10,
        {{{"label", "CGST Input (9.0%)"}, {"amount", 9.0}},
            {{"label", "SGST Input (9.0%)"}, {"amount", 9.0}},
            {{"label", "Discount"}, {"amount", -5.0}, {"isPositive", false}}});
    ASSERT_TRUE(result.value("success").toBool())
        << result.value("message").toString().toStdString();
    EXPECT_EQ(rows("purchases").first().value("voucher_number").toString(), "PUV_17");
    // 100 for the goods + 9 + 9 tax - 5 discount = 113.
    EXPECT_DOUBLE_EQ(result.value("total_amount").toDouble(), 113);

    struct Case
    {
        const char *account;
        double debit, credit;
    };
    // Both sides add up to 118: 100 + 9 + 9 in debit, 5 + 113 in credit. The negative discount is
    // posted as a positive credit, and "9.0%" in a label becomes "9%" in the account name. The
    // rows are compared by position, so the posting order counts as well.
    const Case cases[] = {{"Purchase", 100, 0}, {"CGST Input (9%)", 9, 0},
        {"SGST Input (9%)", 9, 0}, {"Discount", 0, 5}, {"Supplier", 0, 113}};
    const RowList entries = rows("transaction_entries");
    ASSERT_EQ(entries.size(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(entries[i].value("account").toString(), cases[i].account);
        EXPECT_DOUBLE_EQ(entries[i].value("debit_amount").toDouble(), cases[i].debit);
        EXPECT_DOUBLE_EQ(entries[i].value("credit_amount").toDouble(), cases[i].credit);
    }
    // The sundry accounts were made, under the names the callers send as "label".
    const auto cgst
        = db().from("accounts").select("*").eq("account_name", "CGST Input (9%)").single();
    EXPECT_EQ(cgst.value("sundry_type").toString(), "addition");
    EXPECT_EQ(db().from("accounts")
                  .select("*")
                  .eq("account_name", "Discount")
                  .single()
                  .value("sundry_type")
                  .toString(),
        "deduction");
    EXPECT_EQ(balanceMismatches(), QStringList());
    // A credit balance is stored as a negative number. The stock is valued at the goods' price
    // alone, without tax or discount.
    EXPECT_DOUBLE_EQ(storedBalance("Supplier"), -113);
    EXPECT_DOUBLE_EQ(stockValue(), 100);
    EXPECT_EQ(count("stock_transactions_entries"), 2);
}

TEST_F(PurchaseServiceTest, EditRewritesItsOwnRowByIdAndDeleteTakesEverythingBack)
{
    const QString first = save("9", 4).value("purchase_id").toString();
    const QString second = save("10", 2).value("purchase_id").toString();
    // The edit gives the first purchase the second's number: refused, the second untouched.
    EXPECT_FALSE(save("10", 5, {}, first).value("success").toBool());
    // Keeping its own number must not count as a clash with itself.
    const Row edited = save("9", 6, {}, first);
    ASSERT_TRUE(edited.value("success").toBool())
        << edited.value("message").toString().toStdString();
    // The edited purchase is now 60 and the other 20, which makes 80. Had the edit added to the
    // old posting of 40 instead of replacing it, the balance would be -120.
    EXPECT_DOUBLE_EQ(storedBalance("Supplier"), -80);
    EXPECT_DOUBLE_EQ(CentralizedStockService::getCurrentStockBalance("Cable"), 8);
    EXPECT_EQ(balanceMismatches(), QStringList());

    const RowList listed = PurchaseService::loadExistingPurchase();
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(listed[0].value("voucher_number").toString(), "PUV_9");
    EXPECT_EQ(listed[1].value("voucher_number").toString(), "PUV_10");
    EXPECT_EQ(listed[1].value("purchase_items").toList().size(), 1);
    // The lines and the sundries are each offered under two keys, and both have to carry the same
    // content.
    EXPECT_EQ(listed[1].value("items"), listed[1].value("purchase_items"));
    EXPECT_EQ(listed[1].value("billSundryItems").toList().size(), 0);
    EXPECT_EQ(listed[1].value("bill_sundry_items").toList().size(), 0);

    // No purchase id is passed, so this counts as a new purchase with a taken number. The message
    // quotes the number as typed, without the prefix.
    EXPECT_EQ(save("10", 1).value("message").toString(),
        "Voucher number \"10\" already exists. Please use a different voucher number.");

    const Row deleted = PurchaseService::deletePurchase(first);
    EXPECT_TRUE(deleted.value("success").toBool());
    EXPECT_EQ(deleted.value("message").toString(), "Purchase deleted successfully");
    ASSERT_TRUE(PurchaseService::deletePurchase(second).value("success").toBool());
    // With both purchases gone the balances must return to exactly zero, which shows that deleting
    // reverses the postings as well as removing rows.
    EXPECT_DOUBLE_EQ(storedBalance("Supplier"), 0);
    EXPECT_DOUBLE_EQ(storedBalance("Purchase"), 0);
    EXPECT_DOUBLE_EQ(stockValue(), 0);
    EXPECT_EQ(count("stock_transactions"), 0);
    EXPECT_EQ(count("transactions"), 0);
}

TEST_F(PurchaseServiceTest, AFailureAtAnyWriteLeavesNoTraceAndTheNumberSavesOnRetry)
{
    // No IGST account exists beforehand, so the save has to create one. Otherwise refusing inserts
    // into "accounts" would stop nothing, and that round would fail its expectation.
    const RowList gst {{{"label", "IGST Input (18.0%)"}, {"amount", 18.0}}};
    for (const char *table :
        {"purchases", "purchase_items", "purchase_bill_sundry", "stock_transactions",
            "stock_transactions_entries", "accounts", "transactions", "transaction_entries"}) {
        SCOPED_TRACE(table);
        // Each round blocks a different table, so the save breaks off at a different point and has
        // more or less earlier work to undo.
        refuse(table, "INSERT");
        EXPECT_FALSE(save("21", 10, gst).value("success").toBool());
        allowAll();
        EXPECT_EQ(count("purchases"), 0);
        EXPECT_EQ(count("stock_transactions"), 0);
        EXPECT_EQ(count("transactions"), 0);
        EXPECT_DOUBLE_EQ(storedBalance("Supplier"), 0);
        EXPECT_DOUBLE_EQ(stockValue(), 0);
    }
    // After eight failed attempts number 21 must still be free; a leftover purchase row would make
    // this save report a duplicate.
    const Row retried = save("21", 10, gst);
    EXPECT_TRUE(retried.value("success").toBool())
        << retried.value("message").toString().toStdString();
    EXPECT_EQ(rows("transactions").first().value("voucher_no").toString(), "PUV_21");
}

TEST_F(PurchaseServiceTest, RefusesIncompleteOrSignedOutSavesAndOtherOwnersRows)
{
    struct Case
    {
        const char *number, *party;
        bool items;
        const char *message;
    };
    // Each case breaks a single requirement. A number or party made of blanks counts as missing.
    const Case cases[] = {{" ", "Supplier", true, "Voucher number is required"},
        {"1", " ", true, "Party name is required"},
        {"1", "Supplier", false, "At least one item is required"}};
    for (const Case &c : cases) {
        const Row r = PurchaseService::savePurchase({}, {}, "",
            c.items ? RowList {{{"product_name", "Cable"}}} : RowList {}, "", "", c.party,
            "WindowsApp", QDateTime::currentDateTime(), c.number);
        EXPECT_EQ(r.value("message").toString(), c.message);
    }
    const QString id
        = save("3", 1, {{{"label", "Freight"}, {"amount", 5.0}}}).value("purchase_id").toString();
    const auto loaded = PurchaseService::getPurchaseById(id);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->value("voucher_number").toString(), "PUV_3");
    EXPECT_EQ(loaded->value("items").toList().size(), 1);
    EXPECT_EQ(loaded->value("bill_sundry_items").toList().size(), 1);
    EXPECT_EQ(loaded->value("billSundryItems"), loaded->value("bill_sundry_items"));
    EXPECT_FALSE(PurchaseService::getPurchaseById("999").has_value());
    // The purchase still exists, but from here on another user is asking. Reading finds nothing
    // and deleting answers as for an unknown id.
    signInAsOther();
    EXPECT_TRUE(PurchaseService::loadExistingPurchase().isEmpty());
    EXPECT_FALSE(PurchaseService::getPurchaseById(id).has_value());
    EXPECT_FALSE(PurchaseService::voucherExists("3"));
    const Row refused = PurchaseService::deletePurchase(id);
    EXPECT_FALSE(refused.value("success").toBool());
    EXPECT_EQ(refused.value("error").toString(), "Purchase not found");
    signOut();
    EXPECT_EQ(
        save("4", 1).value("message").toString(), "User not authenticated. Please login again.");
}

TEST_F(PurchaseServiceTest, ListsByDayThenByNumberInNaturalOrder)
{
    // Saved out of order on purpose. PUV_11 leads because its day is earlier; within 3 April, 9
    // comes before 10 by value, and letters follow the digits.
    save("10", 1, {}, std::nullopt, QDate(2026, 4, 3));
    save("9", 1, {}, std::nullopt, QDate(2026, 4, 3));
    save("B", 1, {}, std::nullopt, QDate(2026, 4, 3));
    save("A", 1, {}, std::nullopt, QDate(2026, 4, 3));
    save("11", 1, {}, std::nullopt, QDate(2026, 4, 1));
    QStringList numbers;
    for (const Row &purchase : PurchaseService::loadExistingPurchase())
        numbers << purchase.value("voucher_number").toString();
    EXPECT_EQ(numbers, QStringList({"PUV_11", "PUV_9", "PUV_10", "PUV_A", "PUV_B"}));
}

TEST(PurchaseServiceListing, OrdersByDayThenNumberKeepingEqualOnesAsGiven)
{
    // Unreadable days count as 1 Jan 1970; a time of day does not part a day's purchases.
    const auto order = PurchaseService::listingOrder(
        {"2026-04-03T10:00:00", "2026-04-01", "bad", "2026-04-03", "2026-04-03", ""},
        {"10", "11", "Z", "9", "9", "A"});
    // The result lists positions in the input. Both unreadable days come first, A (5) before Z
    // (2), then 1 April (1), then the two equal 9s in their given order (3, 4) and last 10 (0).
    ASSERT_TRUE(order);
    EXPECT_EQ(*order, QList<qsizetype>({5, 2, 1, 3, 4, 0}));
    // These purchases already stand in the right order, and the answer is then an empty optional
    // instead of a list of positions.
    EXPECT_FALSE(PurchaseService::listingOrder(
        {"2026-04-01", "2026-04-01T09:00", "2026-04-02"}, {"PUV_9", "PUV_10", "PUV_1"}));
}

TEST_F(PurchaseServiceTest, FindsANumberTakenWithOrWithoutItsPrefixExceptByTheExcludedPurchase)
{
    const QString id = save("7", 1).value("purchase_id").toString();
    save("8", 1);
    struct Case
    {
        const char *number;
        std::optional<QString> exclude;
        bool taken;
    };
    // Blanks around the number are ignored, and 70 is not mistaken for 7. Excluding a purchase
    // frees its own number but not the 8 that belongs to the other one.
    const Case cases[]
        = {{"7", std::nullopt, true}, {"PUV_7", std::nullopt, true}, {" 7 ", std::nullopt, true},
            {"70", std::nullopt, false}, {"7", id, false}, {"8", id, true}};
    for (const Case &c : cases)
        EXPECT_EQ(PurchaseService::voucherExists(c.number, c.exclude), c.taken) << c.number;
}

} // namespace
} // namespace torvane

/*
 * Runs sales and purchases through the same posting, lookup and removal code and checks that the
 * traits of each kind alone account for the differences. A test takes the traits for a kind, saves
 * a bill through TradePosting, and uses the table and column names in the traits to find the rows
 * it wrote. TradeLookups then answers for the same bill, and remove() has to take back its rows,
 * stock and balances. Cases share one database per test, so each must leave the books fit for the
 * next.
 */
#include "cloud/client/supabase_service.h"
#include "services/stock/centralized_stock_service.h"
#include "services/trade/trade_lookups.h"
#include "services/trade/trade_posting.h"
#include "services/trade/trade_voucher_traits.h"
#include "support/ledger_books.h"

#include <QDateTime>

#include <limits>

namespace torvane {
namespace {

// The accounts cover both kinds, Sales for one and Purchase for the other, along with the charge,
// tax and round-off labels used as sundries.
class TradeVoucherTraitsTest : public test::LedgerBooks
{
protected:
    void SetUp() override
    {
        LedgerBooks::SetUp();
        for (const char *name : {"Party", "Sales", "Purchase", "Stock", "StockMaintain", "Freight",
                 "Discount", "Round Off", "CGST 9%", "SGST 9%"})
            account(QString::fromLatin1(name));
        db().from("products").insert(Row {{"product_name", "Widget"}}).execute();
        // Ten on hand is the figure that both kinds start from, and the one a refusal or removal
        // must leave.
        CentralizedStockService::addOpeningStockTransaction("Widget", 10, "", 40);
    }

    // The user's rows of `table` whose `column` holds `value`.
    RowList rowsWhere(const QString &table, const QString &column, const QString &value) const
    {
        // Values are compared as text, so an id matches whether the row holds a number or a
        // string.
        RowList out;
        for (const Row &row : rows(table))
            if (row.value(column).toString() == value)
                out.append(row);
        return out;
    }
};

// Each kind's traits decide where its rows land, which side its party and goods lines take,
// how its number is stored and looked for, and what a removal takes back.
TEST_F(TradeVoucherTraitsTest, EachKindPostsReadsChecksAndRemovesByItsTraits)
{
    struct Case
    {
        TradeKind kind;
        const char *typed;
        const char *stored;
        double partyDebit, partyCredit, goodsDebit, goodsCredit, freightDebit, freightCredit;
        double stockAfter; // Widget on hand
    };
    // The bill is 100 of goods plus 10 freight. A sale debits the party 110 and credits goods and
    // freight, and stock falls to 8; a purchase swaps the sides and stock rises to 12. A sale
    // number is stored as typed, spaces included, while a purchase number is trimmed and prefixed.
    const Case cases[] = {
        {TradeKind::Sale, " S-1 ", " S-1 ", 110, 0, 0, 100, 0, 10, 8},
        {TradeKind::Purchase, " 12 ", "PUV_12", 0, 110, 100, 0, 10, 0, 12},
    };
    for (const Case &c : cases) {
        const TradeVoucherTraits &traits = TradeVoucherTraits::of(c.kind);
        SCOPED_TRACE(traits.word.toStdString());
        // Tax nature and material centre are left at their defaults, as the checks do not depend
        // on them.
        const Row result = TradePosting::save(c.kind,
            {.party = "Party",
                .items
                = {{{"product_name", "Widget"}, {"qty", 2.0}, {"price", 50.0}, {"amount", 100.0}}},
                .billSundries = {{{"label", "Freight"}, {"amount", 10.0}}},
                .voucherDate = QDateTime(QDate(2026, 4, 2), QTime(10, 0)),
                .voucherNumber = c.typed});
        ASSERT_TRUE(result.value("success").toBool())
            << result.value("message").toString().toStdString();
        EXPECT_EQ(result.value("message").toString(), traits.savedMessage);
        EXPECT_DOUBLE_EQ(result.value("total_amount").toDouble(), 110);
        // The link column's name is also the key of the id in the result, and it ties items,
        // sundries and voucher to the header.
        const QString id = result.value(traits.linkColumn).toString();

        const RowList headers = rowsWhere(traits.headerTable, "id", id);
        ASSERT_EQ(headers.size(), 1);
        EXPECT_EQ(headers.first().value("voucher_number").toString(), c.stored);
        EXPECT_EQ(headers.first().value(traits.partyColumn).toString(), "Party");
        EXPECT_EQ(rowsWhere(traits.itemTable, traits.linkColumn, id).size(), 1);
        EXPECT_EQ(rowsWhere(traits.sundryTable, traits.linkColumn, id).size(), 1);
        EXPECT_DOUBLE_EQ(CentralizedStockService::getCurrentStockBalance("Widget"), c.stockAfter);

        const RowList vouchers = rowsWhere("transactions", traits.linkColumn, id);
        ASSERT_EQ(vouchers.size(), 1);
        EXPECT_EQ(vouchers.first().value("voucher_type").toString(), traits.voucherType);
        // Keyed by account, so it relies on the voucher having one line per account. An account
        // with no line reads as 0 on both sides.
        QMap<QString, std::pair<double, double>> sides;
        for (const Row &e : rowsWhere(
                 "transaction_entries", "transaction_id", vouchers.first().value("id").toString()))
            sides.insert(e.value("account").toString(),
                {e.value("debit_amount").toDouble(), e.value("credit_amount").toDouble()});
        EXPECT_EQ(sides.value("Party"), std::pair(c.partyDebit, c.partyCredit));
        EXPECT_EQ(sides.value(traits.goodsAccount), std::pair(c.goodsDebit, c.goodsCredit));
        EXPECT_EQ(sides.value("Freight"), std::pair(c.freightDebit, c.freightCredit));

        // The number is looked for as it is stored; the voucher itself leaves its own out.
        EXPECT_TRUE(TradeLookups::numberTaken(c.kind, c.typed));
        // The stored form is recognised too, so PUV_12 is not given a second prefix before the
        // search.
        EXPECT_TRUE(TradeLookups::numberTaken(c.kind, c.stored));
        EXPECT_FALSE(TradeLookups::numberTaken(c.kind, c.typed, id));
        const auto loaded = TradeLookups::one(c.kind, id);
        ASSERT_TRUE(loaded.has_value());
        // A loaded bill can offer its items, and likewise its sundries, under more than one key,
        // and each key must hold the row.
        for (const QString &key : traits.loadedItemKeys)
            EXPECT_EQ(loaded->value(key).toList().size(), 1) << key.toStdString();
        for (const QString &key : traits.sundryKeys)
            EXPECT_EQ(loaded->value(key).toList().size(), 1) << key.toStdString();

        // The first removal succeeds and the second finds nothing, so it returns false and does
        // not move stock again.
        EXPECT_TRUE(TradePosting::remove(c.kind, id, userId));
        EXPECT_FALSE(TradePosting::remove(c.kind, id, userId));
        EXPECT_FALSE(TradeLookups::exists(c.kind, id));
        EXPECT_TRUE(rowsWhere(traits.itemTable, traits.linkColumn, id).isEmpty());
        EXPECT_TRUE(rowsWhere("transactions", traits.linkColumn, id).isEmpty());
        // Stock is back at 10 and the party at 0, which the next kind needs for its own figures to
        // hold.
        EXPECT_DOUBLE_EQ(CentralizedStockService::getCurrentStockBalance("Widget"), 10);
        EXPECT_DOUBLE_EQ(storedBalance("Party"), 0);
    }
}

// The bill keeps the value its GST was charged on: the items with the charges and discounts,
// without the GST rows and the round-off.
TEST_F(TradeVoucherTraitsTest, EachKindStoresTheValueItsGstIsChargedOn)
{
    for (const TradeKind kind : {TradeKind::Sale, TradeKind::Purchase}) {
        const TradeVoucherTraits &traits = TradeVoucherTraits::of(kind);
        SCOPED_TRACE(traits.word.toStdString());
        TradeDraft::Maps maps;
        maps.party = "Party";
        maps.items = {
            {{"product_name", "Widget"}, {"qty", 1.0}, {"price", 12453.25}, {"amount", 12453.25}}};
        // The tax base is 12453.25 + 250 - 100 = 12603.25. Nine per cent of it is 1134.2925,
        // rounded to 1134.29 for each of the two taxes. Adding 2268.58 gives 14871.83, and the
        // round-off of 0.17 brings the bill to 14872.
        maps.billSundries = {{{"label", "Freight"}, {"amount", 250.0}},
            {{"label", "CGST 9%"}, {"percent", 9.0}, {"amount", 1134.29}},
            {{"label", "SGST 9%"}, {"percent", 9.0}, {"amount", 1134.29}},
            {{"label", "Discount"}, {"amount", -100.0}},
            {{"label", "Round Off"}, {"amount", 0.17}}};
        maps.voucherDate = QDateTime(QDate(2026, 4, 2), QTime(10, 0));
        maps.voucherNumber = kind == TradeKind::Sale ? "S-2" : "2";
        const Row result = TradePosting::save(kind, maps);
        ASSERT_TRUE(result.value("success").toBool())
            << result.value("message").toString().toStdString();
        const RowList headers
            = rowsWhere(traits.headerTable, "id", result.value(traits.linkColumn).toString());
        ASSERT_EQ(headers.size(), 1);
        // The three stored figures differ on purpose: the base with charges and discount, the
        // items alone, and the whole bill.
        EXPECT_DOUBLE_EQ(headers.first().value("final_price").toDouble(), 12603.25);
        EXPECT_DOUBLE_EQ(headers.first().value("total_item_amount").toDouble(), 12453.25);
        EXPECT_DOUBLE_EQ(headers.first().value("total_amount").toDouble(), 14872);
    }
}

// A bill is refused whole, in words, when its party is no account of the books or a figure of
// an item is no number.
TEST_F(TradeVoucherTraitsTest, EachKindRefusesAPartyOutsideTheBooksAndAFigureThatIsNoNumber)
{
    // NaN compares false with any number, so a plain check such as quantity <= 0 would let it
    // through.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char *party;
        double qty;
        const char *refusal;
    };
    // Each case has one thing wrong. In the second the amount is still 100, so the bad quantity
    // must be noticed by itself and not through the total.
    const Case cases[] = {
        {"Nobody Such", 2.0, "Account \"Nobody Such\" does not exist in the books"},
        {"Party", nan, "The quantity of \"Widget\" is not a number"},
    };
    for (const TradeKind kind : {TradeKind::Sale, TradeKind::Purchase}) {
        const TradeVoucherTraits &traits = TradeVoucherTraits::of(kind);
        for (const Case &c : cases) {
            SCOPED_TRACE(traits.word.toStdString() + " " + c.refusal);
            // Number 7 serves all the rounds, as a refused bill does not store it.
            const Row result = TradePosting::save(kind,
                {.party = c.party,
                    .items = {{{"product_name", "Widget"}, {"qty", c.qty}, {"price", 50.0},
                        {"amount", 100.0}}},
                    .voucherDate = QDateTime(QDate(2026, 4, 2), QTime(10, 0)),
                    .voucherNumber = "7"});
            EXPECT_FALSE(result.value("success").toBool());
            // The two fields are joined, so the test does not depend on which of them carries the
            // reason.
            const QString said
                = result.value("error").toString() + " " + result.value("message").toString();
            EXPECT_TRUE(said.contains(c.refusal)) << said.toStdString();
            // Header, voucher and stock are checked separately, because a refusal that came too
            // late could leave one of them behind.
            EXPECT_TRUE(rows(traits.headerTable).isEmpty());
            EXPECT_TRUE(rows("transactions").isEmpty());
            EXPECT_DOUBLE_EQ(CentralizedStockService::getCurrentStockBalance("Widget"), 10);
        }
    }
}

} // namespace
} // namespace torvane

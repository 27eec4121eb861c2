/*
 * Saves, edits and deletes sales through SalesService and checks the header, item, sundry, stock
 * and ledger rows that result. One save writes to seven tables and updates account balances, and
 * the tests hold that it does so wholly or not at all. Most go through the save() helper, where
 * passing a sale's id turns a new sale into an edit. Stock moves at average cost while the ledger
 * voucher carries the sale price, so the two are checked apart.
 */
#include "cloud/client/supabase_service.h"
#include "core/money.h"
#include "services/stock/centralized_stock_service.h"
#include "services/trade/sales_service.h"
#include "services/trade/trade_posting.h"
#include "support/ledger_books.h"

#include <QDateTime>

namespace torvane {
namespace {

// Party, date, tax nature and material centre are fixed by the helpers, which leaves items,
// sundries, number and edited id as what the tests vary.
class SalesServiceTest : public test::LedgerBooks
{
protected:
    void SetUp() override
    {
        LedgerBooks::SetUp();
        for (const char *name :
            {"Acme Traders", "Sales", "Stock", "StockMaintain", "CGST Output", "Discount"})
            account(QString::fromLatin1(name));
        db().from("products").insert(Row {{"product_name", "Widget"}}).execute();
        // 10 in at 8, so a sale moves the stock value by whole paise.
        CentralizedStockService::addOpeningStockTransaction("Widget", 10, "", 8);
    }

    // Leaving out editing makes a new sale. An id makes the call replace that sale, though an id
    // that no longer exists is saved as a new one.
    Row save(const RowList &items, const RowList &sundries, const QString &number,
        const std::optional<QString> &editing = std::nullopt)
    {
        return SalesService::saveSale("Acme Traders", sundries, {}, {}, {}, "GST", items, "Main",
            "", {}, QDateTime(QDate(2026, 4, 2), QTime(10, 0)), number, editing);
    }

    // The amount is derived from quantity and price, so an item built here agrees with itself.
    static Row item(double qty, double price)
    {
        return {
            {"product_name", "Widget"}, {"qty", qty}, {"price", price}, {"amount", qty * price}};
    }

    // A snapshot for comparing before and after. QMap compares the doubles exactly, so an edit or
    // a rollback has to restore the same stored figures and not merely come close.
    QMap<QString, double> balances()
    {
        QMap<QString, double> out;
        for (const char *name : {"Acme Traders", "Sales", "CGST Output", "Discount", "Stock"})
            out.insert(QString::fromLatin1(name), storedBalance(QString::fromLatin1(name)));
        return out;
    }

    // Joins entries to their voucher by transaction_id and compares the two sums. They are kept as
    // Money because doubles drift: 100.5 + 9.05 - 10 must equal 99.55 exactly.
    void expectBalancedVouchers()
    {
        for (const Row &voucher : rows("transactions")) {
            Money debit, credit;
            for (const Row &e : rows("transaction_entries")) {
                // Entries of the other vouchers are skipped, so one unbalanced voucher cannot be
                // hidden by another that errs the opposite way.
                if (e.value("transaction_id") != voucher.value("id"))
                    continue;
                debit += Money::fromDouble(e.value("debit_amount").toDouble());
                credit += Money::fromDouble(e.value("credit_amount").toDouble());
            }
            EXPECT_EQ(debit, credit) << voucher.value("voucher_no").toString().toStdString();
        }
    }
};

TEST_F(SalesServiceTest, SaleRecordsTheOutwardMovementWithItsTwoStockLines)
{
    const Row result = save({item(5, 20)}, {}, "S-1");
    ASSERT_TRUE(result.value("success").toBool()) << result.value("error").toString().toStdString();
    EXPECT_EQ(result.value("message").toString(), "Sale saved successfully");

    const RowList movements = rows("stock_transactions");
    // The opening stock and the sale. The opening stock adds no lines of its own, as the count of
    // 2 further down shows.
    ASSERT_EQ(movements.size(), 2);
    const Row &sale = movements.last();
    EXPECT_EQ(sale.value("transaction_type").toString(), "SALE");
    // Outward movements are negative. The value beside it is positive and at sale price, 5 x 20 =
    // 100.
    EXPECT_DOUBLE_EQ(sale.value("total_units_quantity").toDouble(), -5);
    EXPECT_DOUBLE_EQ(sale.value("total_units_value").toDouble(), 100);
    // Ids are compared as text, so it does not matter whether a row holds them as a number or a
    // string.
    EXPECT_EQ(sale.value("sale_id").toString(), result.value("sale_id").toString());

    const RowList lines = rows("stock_transactions_entries");
    ASSERT_EQ(lines.size(), 2);
    struct Case
    {
        const char *account, *direction;
        double units, value;
        int order;
    };
    // The lines move stock at its average cost of 8, not at the sale price of 20.
    const Case cases[] = {{"Stock", "OUT", 5, 40, 1}, {"StockMaintain", "IN", -5, -40, 2}};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(lines[i].value("account").toString(), cases[i].account);
        EXPECT_EQ(lines[i].value("movement_type").toString(), cases[i].direction);
        EXPECT_DOUBLE_EQ(lines[i].value("units_quantity").toDouble(), cases[i].units);
        EXPECT_DOUBLE_EQ(lines[i].value("unit_rate").toDouble(), 8);
        EXPECT_DOUBLE_EQ(lines[i].value("total_units_value").toDouble(), cases[i].value);
        EXPECT_EQ(lines[i].value("entry_order").toInt(), cases[i].order);
    }
    // 5 left at an average of 8; no ledger account carries that value.
    EXPECT_DOUBLE_EQ(stockValue(), 40);
    EXPECT_DOUBLE_EQ(storedBalance("Stock"), 0);
}

TEST_F(SalesServiceTest, VoucherLinesCarryPartySalesAndSundriesBySign)
{
    // Items come to 2 x 50 + 1 x 0.5 = 100.5, and with 9.05 tax and a discount of 10 the party
    // owes 99.55.
    const Row result = save({item(2, 50), item(1, 0.5)},
        {{{"label", "CGST Output"}, {"amount", 9.05}}, {{"label", "Discount"}, {"amount", -10}},
            {{"label", "Freight"}, {"amount", 0}}},
        "S-2");
    ASSERT_TRUE(result.value("success").toBool()) << result.value("error").toString().toStdString();
    EXPECT_DOUBLE_EQ(result.value("total_amount").toDouble(), 99.55);
    // The zero Freight row is stored with the sale but gets no voucher line, hence 3 sundries here
    // and only 4 entries below.
    EXPECT_EQ(count("sale_bill_sundry"), 3);

    const RowList entries = rows("transaction_entries");
    struct Case
    {
        const char *account;
        double debit, credit;
    };
    // The order is part of the check: party, goods, then the sundries as given. The discount stays
    // on the credit side as -10 and is not turned into a debit of 10, so credits still sum to
    // 99.55.
    const Case cases[] = {{"Acme Traders", 99.55, 0}, {"Sales", 0, 100.5}, {"CGST Output", 0, 9.05},
        {"Discount", 0, -10}};
    ASSERT_EQ(entries.size(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(entries[i].value("account").toString(), cases[i].account);
        EXPECT_DOUBLE_EQ(entries[i].value("debit_amount").toDouble(), cases[i].debit);
        EXPECT_DOUBLE_EQ(entries[i].value("credit_amount").toDouble(), cases[i].credit);
    }
    const Row voucher = rows("transactions").first();
    EXPECT_EQ(voucher.value("voucher_type").toString(), "SALE");
    EXPECT_EQ(voucher.value("voucher_no").toString(), "S-2");
    EXPECT_EQ(voucher.value("sale_id").toString(), result.value("sale_id").toString());
    expectBalancedVouchers();
    EXPECT_EQ(balanceMismatches(), QStringList());
    EXPECT_DOUBLE_EQ(storedBalance("Acme Traders"), 99.55);
}

TEST_F(SalesServiceTest, EditThenDeleteReturnsEveryBalanceToWhereItWas)
{
    // Taken before the first save, as the delete at the end must lead back to this state.
    const auto before = balances();
    const Row first = save({item(3, 20)}, {{{"label", "CGST Output"}, {"amount", 5.4}}}, "S-3");
    ASSERT_TRUE(first.value("success").toBool());
    const QString id = first.value("sale_id").toString();

    // The edit replaces 60 + 5.40 by 100 + 9 = 109 under the same id. If the first posting were
    // not taken back, the party would owe 174.40.
    const Row edited = save({item(4, 25)}, {{{"label", "CGST Output"}, {"amount", 9}}}, "S-3", id);
    ASSERT_TRUE(edited.value("success").toBool()) << edited.value("error").toString().toStdString();
    EXPECT_EQ(edited.value("sale_id").toString(), id);
    EXPECT_DOUBLE_EQ(storedBalance("Acme Traders"), 109);
    EXPECT_EQ(count("transactions"), 1);
    // The number comes back without a suffix, so the old voucher no longer holds it when the new
    // one is written.
    EXPECT_EQ(rows("transactions").first().value("voucher_no").toString(), "S-3");
    EXPECT_EQ(count("sale_items"), 1);
    EXPECT_EQ(count("stock_transactions_entries"), 2);
    EXPECT_EQ(balanceMismatches(), QStringList());
    // Six of ten are left: 6 x 8 = 48. With both quantities taken out it would be 3 x 8 = 24.
    EXPECT_DOUBLE_EQ(stockValue(), 48);

    EXPECT_TRUE(SalesService::deleteSale(id));
    EXPECT_EQ(balances(), before);
    EXPECT_EQ(count("sales"), 0);
    EXPECT_EQ(count("transactions"), 0);
    // Only the opening stock remains.
    EXPECT_EQ(count("stock_transactions"), 1);
    EXPECT_EQ(balanceMismatches(), QStringList());
}

TEST_F(SalesServiceTest, AFailureAtAnyWriteLeavesNoTraceAndTheNumberSavesOnRetry)
{
    // The tables one save inserts into. Each is refused in turn, so the failure falls at a
    // different depth of the save.
    const char *tables[] = {"sales", "sale_items", "sale_bill_sundry", "stock_transactions",
        "stock_transactions_entries", "transactions", "transaction_entries"};
    for (const char *table : tables) {
        SCOPED_TRACE(table);
        const auto before = balances();
        const int movements = count("stock_transactions");
        refuse(table, "INSERT");
        // The tax sundry is needed here: without one nothing would be inserted into
        // sale_bill_sundry, and refusing that table would not make the save fail.
        const Row failed
            = save({item(2, 10)}, {{{"label", "CGST Output"}, {"amount", 1.8}}}, "S-4");
        EXPECT_FALSE(failed.value("success").toBool());
        // The message stays the same whichever write was refused.
        EXPECT_EQ(failed.value("message").toString(), "Failed to save sale");
        // Lifted within the loop so that the next round is refused at its own table alone.
        allowAll();
        EXPECT_EQ(count("sales"), 0);
        EXPECT_EQ(count("transactions"), 0);
        EXPECT_EQ(count("stock_transactions"), movements);
        EXPECT_EQ(balances(), before);
    }
    // Balances are written by updating accounts, not by inserting, so this step has to be refused
    // separately.
    refuse("accounts", "UPDATE");
    EXPECT_FALSE(save({item(2, 10)}, {}, "S-4").value("success").toBool());
    allowAll();
    EXPECT_EQ(count("sales"), 0);

    const Row retried = save({item(2, 10)}, {}, "S-4");
    EXPECT_TRUE(retried.value("success").toBool())
        << retried.value("error").toString().toStdString();
    // A plain S-4 shows that none of the failed rounds left a voucher holding the number, as that
    // would have brought a suffix.
    EXPECT_EQ(rows("transactions").first().value("voucher_no").toString(), "S-4");
}

TEST_F(SalesServiceTest, SignedOutSaveFailsAndLooksUpsKeepToTheOwner)
{
    ASSERT_TRUE(save({item(1, 10)}, {}, "S-5").value("success").toBool());
    // The id is kept as text for use after the user changes, when the list no longer gives it.
    const QString id = SalesService::loadExistingSales().first().value("id").toString();
    ASSERT_TRUE(SalesService::getSaleById(id).has_value());
    EXPECT_EQ(SalesService::getSaleById(id)->value("items").toList().size(), 1);
    EXPECT_TRUE(SalesService::voucherExists("S-5"));
    // The match is exact, and a trailing space makes it another number.
    EXPECT_FALSE(SalesService::voucherExists("S-5 "));

    EXPECT_TRUE(SalesService::voucherNumberTaken("S-5"));
    // Passing a sale's own id leaves it out of the search, so an unchanged number does not block
    // its edit.
    EXPECT_FALSE(SalesService::voucherNumberTaken("S-5", id));
    EXPECT_TRUE(SalesService::saleExists(id));

    // The id and number still exist, but under another user they read as absent, and the delete
    // returns false.
    signInAsOther();
    EXPECT_TRUE(SalesService::loadExistingSales().isEmpty());
    EXPECT_FALSE(SalesService::getSaleById(id).has_value());
    EXPECT_FALSE(SalesService::voucherExists("S-5"));
    EXPECT_FALSE(SalesService::voucherNumberTaken("S-5"));
    EXPECT_FALSE(SalesService::saleExists(id));
    EXPECT_FALSE(SalesService::deleteSale(id));

    signOut();
    const Row result = save({item(1, 10)}, {}, "S-6");
    EXPECT_FALSE(result.value("success").toBool());
    // Saving reports the missing user in its result, whereas the two checks below throw.
    EXPECT_EQ(result.value("error").toString(), "No authenticated user");
    // A check that cannot be made is never taken for a free number.
    EXPECT_THROW(SalesService::voucherNumberTaken("S-6"), std::exception);
    EXPECT_THROW(SalesService::saleExists(id), std::exception);
}

TEST_F(SalesServiceTest, ANumberTwoSalesShareStaysTakenForEitherOfThem)
{
    // Books written before numbers were checked may hold two sales of one number.
    ASSERT_TRUE(save({item(1, 10)}, {}, "S-8").value("success").toBool());
    // save() would refuse a second S-8, so the twin is a copy of the row inserted directly. Its id
    // is removed so that the database gives it a new one.
    Row twin = rows("sales").first();
    twin.remove("id");
    db().from("sales").insert(twin).execute();
    const QString first = rows("sales").first().value("id").toString();
    // Leaving out the first sale still finds the twin, so the number counts as taken.
    EXPECT_TRUE(SalesService::voucherNumberTaken("S-8", first));
    EXPECT_FALSE(SalesService::voucherNumberTaken("S-9", first));
}

TEST_F(SalesServiceTest, ATakenVoucherNumberGetsASuffixWhileTheHeaderKeepsIt)
{
    // The number is held by a journal voucher and not by a sale, so the sale is accepted. A number
    // held by another sale is refused instead.
    db().from("transactions")
        .insert(Row {{"voucher_no", "S-7"}, {"voucher_type", "JOURNAL"}})
        .execute();
    ASSERT_TRUE(save({item(1, 10)}, {}, "S-7").value("success").toBool());
    EXPECT_EQ(rows("sales").first().value("voucher_number").toString(), "S-7");
    // The journal voucher comes first, so the sale's is the last row. Only the prefix is checked,
    // as the rest of the suffix is not fixed here.
    const QString number = rows("transactions").last().value("voucher_no").toString();
    EXPECT_TRUE(number.startsWith("S-7_")) << number.toStdString();
}

TEST_F(SalesServiceTest, ATakenNumberIsRefusedInWordsUnlessItIsTheEditedSalesOwn)
{
    const QString taken = "Voucher number \"S-10\" already exists! Please use a different number.";
    const Row first = save({item(1, 10)}, {}, "S-10");
    ASSERT_TRUE(first.value("success").toBool());
    const QString id = first.value("sale_id").toString();

    // The second sale differs in quantity, so it is the number alone that gets it refused.
    const Row again = save({item(2, 10)}, {}, "S-10");
    EXPECT_FALSE(again.value("success").toBool());
    // The text appears in both fields, unlike a failed write, where message stays general.
    EXPECT_EQ(again.value("message").toString(), taken);
    EXPECT_EQ(again.value("error").toString(), taken);
    EXPECT_EQ(count("sales"), 1);
    EXPECT_EQ(count("transactions"), 1);

    const Row other = save({item(1, 10)}, {}, "S-11");
    ASSERT_TRUE(other.value("success").toBool());
    const QString otherId = other.value("sale_id").toString();
    // An edit may not take over another sale's number. The edited sale keeps S-11 afterwards.
    EXPECT_EQ(save({item(1, 10)}, {}, "S-10", otherId).value("message").toString(), taken);
    EXPECT_EQ(rows("sales").last().value("voucher_number").toString(), "S-11");

    // Keeping its own number is allowed, and the new quantity counts: 3 x 10 = 30.
    const Row edited = save({item(3, 10)}, {}, "S-10", id);
    EXPECT_TRUE(edited.value("success").toBool()) << edited.value("error").toString().toStdString();
    EXPECT_DOUBLE_EQ(edited.value("total_amount").toDouble(), 30);

    // A number two sales share from older books stays the edited one's own.
    Row twin = rows("sales").first();
    twin.remove("id");
    db().from("sales").insert(twin).execute();
    // TradePosting is called directly because save() has no parameter for the number a sale
    // already bears. Designated initializers must follow the order in which the members are
    // declared.
    const TradeDraft::Maps maps {.party = "Acme Traders",
        .items = {item(4, 10)},
        .gstNature = "GST",
        .materialCentre = "Main",
        .voucherDate = QDateTime(QDate(2026, 4, 2), QTime(10, 0)),
        .voucherNumber = "S-10"};
    // With the twin stored, leaving out the sale's own id is not enough. Only when the fourth
    // argument says that S-10 is already this sale's number does the save go through.
    EXPECT_FALSE(TradePosting::save(TradeKind::Sale, maps, id).value("success").toBool());
    const Row own = TradePosting::save(TradeKind::Sale, maps, id, QString("S-10"));
    EXPECT_TRUE(own.value("success").toBool()) << own.value("error").toString().toStdString();
}

TEST_F(SalesServiceTest, LinesNamingNoIdTakeTheIdsOfTheirNames)
{
    // The lines differ in whether the id key is present. Without the key the id is looked up by
    // name; with the key set to null, the null is kept.
    const Row result = save({item(1, 10),
                                Row {{"product_name", "Widget"}, {"product_id", {}}, {"qty", 1},
                                    {"price", 10}, {"amount", 10}}},
        {{{"label", "CGST Output"}, {"amount", 0.9}},
            {{"label", "Discount"}, {"amount", -1}, {"account_id", {}}}},
        "S-12");
    ASSERT_TRUE(result.value("success").toBool()) << result.value("error").toString().toStdString();
    const QVariant widget = rows("products").first().value("id");
    const RowList lines = rows("sale_items");
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines.at(0).value("product_id").toString(), widget.toString());
    EXPECT_TRUE(lines.at(1).value("product_id").isNull()); // named none: as given
    const RowList sundries = rows("sale_bill_sundry");
    ASSERT_EQ(sundries.size(), 2);
    // Finds the expected account id by name in the stored accounts.
    const auto accountNamed = [&](const QString &name) {
        for (const Row &a : rows("accounts"))
            if (a.value("account_name").toString() == name)
                return a.value("id").toString();
        return QString();
    };
    EXPECT_EQ(sundries.at(0).value("account_id").toString(), accountNamed("CGST Output"));
    EXPECT_TRUE(sundries.at(1).value("account_id").isNull());

    // An unknown product does not stop the sale. The line keeps its name and gets no id, while an
    // unknown party would be refused.
    const Row unknown = save(
        {Row {{"product_name", "Gizmo"}, {"qty", 1}, {"price", 5}, {"amount", 5}}}, {}, "S-13");
    ASSERT_TRUE(unknown.value("success").toBool())
        << unknown.value("error").toString().toStdString();
    EXPECT_TRUE(rows("sale_items").last().value("product_id").isNull());
    EXPECT_EQ(rows("sale_items").last().value("product_name").toString(), "Gizmo");
}

TEST_F(SalesServiceTest, AnEditOfASaleRemovedMeanwhileSavesItAnew)
{
    const Row first = save({item(2, 10)}, {}, "S-14");
    ASSERT_TRUE(first.value("success").toBool());
    const QString id = first.value("sale_id").toString();
    ASSERT_TRUE(SalesService::deleteSale(id));

    // The id no longer names a sale, so the edit turns into a new sale with a new id and the usual
    // message for one.
    const Row edited = save({item(3, 10)}, {}, "S-14", id);
    ASSERT_TRUE(edited.value("success").toBool()) << edited.value("error").toString().toStdString();
    EXPECT_EQ(edited.value("message").toString(), "Sale saved successfully");
    EXPECT_NE(edited.value("sale_id").toString(), id);
    EXPECT_EQ(count("sales"), 1);
    EXPECT_EQ(count("sale_items"), 1);
    EXPECT_EQ(count("transactions"), 1);
    // Only the new 3 x 10 counts; the deleted sale's 20 must not come back.
    EXPECT_DOUBLE_EQ(storedBalance("Acme Traders"), 30);
    EXPECT_EQ(balanceMismatches(), QStringList());
}

} // namespace
} // namespace torvane

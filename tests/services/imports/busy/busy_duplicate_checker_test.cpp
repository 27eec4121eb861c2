/*
 * Checks the two kinds of duplicate search done before an import. Within a batch, the first record
 * of each key is kept and later ones are dropped. Against the books, records are looked up in the
 * stored tables and in the keys left by earlier imports, and come back as labelled lists. A failed
 * look-up must raise, or it would pass for "no duplicates".
 */
#include "services/imports/busy/busy_duplicate_checker.h"

#include "cloud/client/supabase_service.h"
#include "services/imports/import_key_store.h"
#include "support/ledger_books.h"

#include <gtest/gtest.h>

using namespace torvane;

namespace {

// A row without the key adds an empty string, so the list keeps one entry per row and shows where
// a name sits under another key.
QStringList namesOf(const RowList &rows, const char *key)
{
    QStringList out;
    for (const Row &row : rows)
        out << row.value(key).toString();
    return out;
}

} // namespace

TEST(BusyDuplicateChecker, KeepsTheFirstRecordOfEachKeyWithinABatch)
{
    const RowList accounts {{{"accountName", "Cash"}}, {{"accountName", "CASH"}},
        {{"accountName", " Cash"}}, {{"accountName", ""}, {"name", "Bank"}}};
    EXPECT_EQ(namesOf(BusyDuplicateChecker::removeDuplicateAccounts(accounts), "accountName"),
        QStringList({"Cash", " Cash"}))
        << "letter case only: no trimming, and an empty name stops the key chain";

    const RowList purchases {{{"voucher_number", ""}, {"voucher_date", "01-04-2024"}},
        {{"voucher_number", ""}, {"voucher_date", "01-04-2024"}}, {{"voucher_number", ""}},
        {{"voucher_number", ""}}};
    EXPECT_EQ(BusyDuplicateChecker::removeDuplicatePurchases(purchases).size(), 1)
        << "one without a number on a date stays; none without number and date";

    // A voucher's key is its number in any letter case together with its date. S-1 on the 2nd is
    // therefore another voucher, while s-1 on the 1st repeats the first.
    const RowList sales {{{"voucher_number", "S-1"}, {"voucher_date", "01-04-2024"}},
        {{"voucher_number", "S-1"}, {"voucher_date", "02-04-2024"}},
        {{"voucher_number", "s-1"}, {"voucher_date", "01-04-2024"}}};
    EXPECT_EQ(BusyDuplicateChecker::removeDuplicateSales(sales).size(), 2);

    BusyExport batch;
    batch.groups = {{{"groupName", "Debtors"}}, {{"groupName", "debtors"}}};
    // Dal is named under itemName, so it survives the search but reads as an empty string when the
    // names are listed by "name" below.
    batch.products = {{{"name", "Rice"}}, {{"itemName", "Dal"}}, {{"name", "RICE"}}};
    BusyDuplicateChecker::removeDuplicates(batch);
    EXPECT_EQ(batch.groups.size(), 1);
    EXPECT_EQ(namesOf(batch.products, "name"), QStringList({"Rice", ""}));
}

class BusyDuplicateCheckerBooks : public test::LedgerBooks
{
protected:
    void store(const QString &table, const Row &row) { db().from(table).insert(row).execute(); }
};

TEST_F(BusyDuplicateCheckerBooks, FindsStoredMastersAndVouchersOfTheSameKindOnly)
{
    account("Cash");
    // Stored with a prefix that the batch does not have: purchase 101 must still be found as
    // PUV_101.
    store("purchases", {{"voucher_number", "PUV_101"}});
    store("sales", {{"voucher_number", "S-7"}});
    store("brokers", {{"broker_name", "Mehta"}});
    ImportKeyStore keys("busy");
    // No sale S-9 is stored, just its import key. The batch shows that sale as SL_5, so it can be
    // found only by its VchNo and date, with 20-04-2024 read as the same day as 2024-04-20.
    keys.record("SALE", "S-9", "2024-04-20");

    BusyExport batch;
    batch.accounts = {{{"accountName", "cash"}}, {{"accountName", " cash"}}};
    batch.brokers = {{{"name", "MEHTA"}}};
    batch.purchases
        = {{{"voucher_number", "101"}, {"VchNo", "101"}, {"voucher_date", "01-04-2024"}}};
    batch.sales = {{{"voucher_number", "101"}, {"VchNo", "101"}, {"voucher_date", "01-04-2024"}},
        {{"voucher_number", "S-7"}, {"VchNo", "S-7"}, {"voucher_date", "02-04-2024"}},
        {{"voucher_number", "SL_5"}, {"VchNo", "S-9"}, {"voucher_date", "20-04-2024"}}};
    // A new key store is used instead of the one that recorded S-9, so the key has to come from
    // the books and not from that object's memory.
    const QList<BusyDuplicateChecker::Found> found
        = BusyDuplicateChecker::findDuplicates(batch, ImportKeyStore("busy"));

    QStringList shown;
    for (const auto &kind : found)
        shown << kind.label + ": " + kind.items.join(", ");
    EXPECT_EQ(shown,
        QStringList({"Accounts: cash", "Brokers: MEHTA", "Purchase Vouchers: 101 (01-04-2024)",
            "Sales Vouchers: S-7 (02-04-2024), SL_5 (20-04-2024)"}))
        << "a sale numbered as a stored purchase is no duplicate";
    // One account, one broker, one purchase and two sales. The account " cash" is not among them,
    // since blanks count as part of a name.
    EXPECT_EQ(BusyDuplicateChecker::total(found), 5);
    EXPECT_TRUE(BusyDuplicateChecker::findDuplicates(BusyExport(), keys).isEmpty());
}

TEST_F(BusyDuplicateCheckerBooks, RaisesWhenALookUpFails)
{
    BusyExport batch;
    batch.accounts = {{{"accountName", "Cash"}}};
    // Built while still signed in, so that the exception checked below can come from the look-up
    // alone.
    const ImportKeyStore keys("busy");
    signOut();
    EXPECT_ANY_THROW(BusyDuplicateChecker::findDuplicates(batch, keys));
}

/*
 * Pins how vouchers whose numbers are blank or clash get fresh ones. A number is checked against
 * those already taken, the earlier rows of the batch and the import key store, while the Busy
 * number in VchNo stays as it was. The fixture supplies the ledger database, into which the cash
 * voucher test puts a stored receipt.
 */
#include "services/imports/busy/busy_voucher_renumbering.h"

#include "cloud/client/supabase_service.h"
#include "services/imports/import_key_store.h"
#include "support/ledger_books.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace torvane;

namespace {

Row renumberSale(const QString &number, const QString &date)
{
    // Both fields start out equal, so a later difference shows what the renumbering changed.
    return {{"VchNo", number}, {"voucher_number", number}, {"voucher_date", date}};
}

QStringList numbersOf(const RowList &rows, const char *key)
{
    QStringList out;
    for (const Row &row : rows)
        out << row.value(key).toString();
    return out;
}

} // namespace

class BusyVoucherRenumberingTest : public test::LedgerBooks
{
};

TEST_F(BusyVoucherRenumberingTest, RenumbersOnlyClashesAndKeepsBusyNumbersForTheImportKeys)
{
    ImportKeyStore keys("busy");
    // The key has an ISO date while the sale row says 03-04-2024, so the match needs both forms to
    // mean the same day.
    keys.record("SALE", "S-3", "2024-04-03");
    RowList sales {renumberSale("", "01-04-2024"), renumberSale("S-2", "02-04-2024"),
        renumberSale("S-2", "05-04-2024"), renumberSale("S-3", "03-04-2024"),
        renumberSale("S-4", "04-04-2024")};
    const int handedOut = BusyVoucherRenumbering::renumber(
        {&sales, "SALE", "voucher_number", "SL_", {"S-4", "SL_101"}, {}}, keys);

    // The blank number, the second S-2 and S-4, which is in the taken set, are replaced.
    EXPECT_EQ(handedOut, 3);
    const QStringList numbers = numbersOf(sales, "voucher_number");
    const QRegularExpression fresh("^SL_(\\d{3})$");
    for (int i : {0, 2, 4}) {
        const auto match = fresh.match(numbers[i]);
        ASSERT_TRUE(match.hasMatch()) << numbers[i].toStdString();
        EXPECT_GE(match.captured(1).toInt(), 102) << "SL_101 is taken";
        EXPECT_LE(match.captured(1).toInt(), 999);
    }
    EXPECT_EQ(numbers[1], "S-2") << "the first of a number keeps it";
    EXPECT_EQ(numbers[3], "S-3") << "an imported sale is left for its saver to skip";
    EXPECT_EQ(QSet<QString>(numbers.begin(), numbers.end()).size(), 5);
    EXPECT_EQ(numbersOf(sales, "VchNo"), QStringList({"", "S-2", "S-2", "S-3", "S-4"}));
}

TEST_F(BusyVoucherRenumberingTest, StopsWhenNoNumberIsLeft)
{
    QSet<QString> taken;
    // Uses up the range from 101 to 999 in its stored form: the function passed below turns a
    // candidate such as PU_101 into PUV_PU_101 for the comparison.
    for (int n = 101; n <= 999; ++n)
        taken.insert("PUV_PU_" + QString::number(n));
    RowList purchases {renumberSale("", "01-04-2024")};
    const ImportKeyStore keys("busy");
    EXPECT_ANY_THROW(
        BusyVoucherRenumbering::renumber({&purchases, "PURCHASE", "voucher_number", "PU_", taken,
                                             [](const QString &n) { return "PUV_" + n; }},
            keys));
}

TEST_F(BusyVoucherRenumberingTest, NumbersEachCashVoucherTypeAgainstItsOwnStoredVouchers)
{
    db().from("transactions")
        .insert(Row {{"voucher_no", "R-1"}, {"voucher_type", "RECEIPT"}})
        .execute();
    BusyExport batch;
    const auto voucher = [](const char *type, const char *number) {
        return Row {{"voucher_type", type}, {"VchNo", number}, {"voucher_no", number},
            {"voucher_number", number}, {"Date", "01-04-2024"}};
    };
    batch.vouchers = {voucher("PAYMENT", "R-1"), voucher("receipt", "R-1"), voucher("CONTRA", "")};
    // The payment keeps R-1 because the stored R-1 is a receipt. The lower-case receipt still
    // clashes with it, and the contra has no number, which makes two.
    EXPECT_EQ(BusyVoucherRenumbering::replaceDuplicateVouchers(batch, ImportKeyStore("busy")), 2);
    EXPECT_EQ(batch.vouchers[0].value("voucher_no").toString(), "R-1");
    EXPECT_TRUE(batch.vouchers[1].value("voucher_no").toString().startsWith("RC_"));
    EXPECT_EQ(batch.vouchers[1].value("voucher_number"), batch.vouchers[1].value("voucher_no"));
    EXPECT_TRUE(batch.vouchers[2].value("voucher_no").toString().startsWith("CV_"));
    EXPECT_EQ(BusyVoucherRenumbering::prefixOf("credit_note"), "JV_");
}

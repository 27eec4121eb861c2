/*
 * Checks how stored vouchers become the rows of the bank voucher screen. rowOf() picks the bank
 * line out of a voucher's entries by account name, rowsOf() does so for a list, and filtered()
 * narrows and orders the result; these run on literal rows without a ledger. load() is tried on
 * real books, where it also returns the accounts, paging details and the next voucher number.
 */
#include "services/banking/bank_voucher_list.h"

#include "services/ledger/transaction_service.h"
#include "support/ledger_books.h"

#include <gtest/gtest.h>

using namespace torvane;

namespace {

// Entries carry only an account name, so these names decide which lines are bank lines, and the
// ids are what a row's "bankid" takes.
const RowList kBankListBanks
    = {{{"id", 7}, {"account_name", "HDFC Bank"}}, {{"id", 9}, {"account_name", "SBI Current"}}};

Row bankListEntry(const QString &account, const QString &debit, const QString &credit)
{
    return {{"account", account}, {"debit_amount", debit}, {"credit_amount", credit},
        {"short_narration", "line of " + account}};
}

// Without a narration the null QVariant stays in place, and the row's description falls back to
// the short narration of the bank line.
Row bankListVoucher(int id, const QString &date, const QVariantList &entries,
    const QVariant &narration = QVariant(), const QString &number = "BV_01")
{
    return {{"id", id}, {"transaction_date", date}, {"voucher_no", number},
        {"long_narration", narration}, {"entries", entries}};
}

class BankVoucherListLoad : public test::LedgerBooks
{
};

} // namespace

TEST(BankVoucherList, TakesTheLastBankLineAsTheBankEntry)
{
    // Both HDFC Bank and SBI Current are bank lines, and the later one wins. The sides do not
    // balance, 250 against 500.50, which does not keep a row from being made.
    const Row voucher = bankListVoucher(1, "2024-04-10T10:00:00",
        {bankListEntry("HDFC Bank", "100", "0"), bankListEntry("Rent", "0", "250"),
            bankListEntry("SBI Current", "0", "250.50"), bankListEntry("Cash", "150", "0")});
    const auto row = BankVoucherList::rowOf(voucher, kBankListBanks);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->value("bankAccountName").toString(), "SBI Current");
    EXPECT_EQ(row->value("bankid").toInt(), 9);
    EXPECT_EQ(row->value("transactionType").toString(), "CREDIT");
    EXPECT_DOUBLE_EQ(row->value("amount").toDouble(), 250.50);
    EXPECT_EQ(row->value("otherAccountName").toString(), "Cash");
    EXPECT_EQ(row->value("description").toString(), "line of SBI Current");
    EXPECT_EQ(row->value("entries").toList().size(), 4);

    // No line matches a bank, so there is no row at all, not one with blank bank fields.
    const Row noBank = bankListVoucher(2, "2024-04-10", {bankListEntry("Rent", "5", "0")});
    EXPECT_FALSE(BankVoucherList::rowOf(noBank, kBankListBanks));
    // A lone bank line with an unreadable date still gives a row: the other account gets a
    // placeholder name and the date is a valid one. Here the long narration wins over the line's
    // own.
    const Row alone = bankListVoucher(3, "junk", {bankListEntry("HDFC Bank", "5", "0")}, "paid");
    const auto lone = BankVoucherList::rowOf(alone, kBankListBanks);
    ASSERT_TRUE(lone);
    EXPECT_EQ(lone->value("otherAccountName").toString(), "Unknown Account");
    EXPECT_EQ(lone->value("transactionType").toString(), "DEBIT");
    EXPECT_EQ(lone->value("description").toString(), "paid");
    EXPECT_TRUE(lone->value("transactionDate").toDateTime().isValid());
}

TEST(BankVoucherList, FiltersByBankTypeSearchAndWholeDays)
{
    // Given oldest first, with times on the day borders: the first minute of the 10th, the last of
    // the 12th and midnight of the 13th.
    const RowList rows = BankVoucherList::rowsOf(
        {
            bankListVoucher(1, "2024-04-09T12:00:00", {bankListEntry("HDFC Bank", "10", "0")},
                "Rent April", "BV_01"),
            bankListVoucher(2, "2024-04-10T00:00:00", {bankListEntry("HDFC Bank", "0", "10")},
                "Salary", "BV_02"),
            bankListVoucher(3, "2024-04-12T23:59:00", {bankListEntry("SBI Current", "10", "0")},
                "Electricity", "BV_03"),
            bankListVoucher(4, "2024-04-13T00:00:00", {bankListEntry("HDFC Bank", "10", "0")},
                "Water", "bv_04"),
        },
        kBankListBanks);
    // Keeps the order of the filtered rows, so each case checks the sorting as well as the
    // selection.
    auto ids = [&](const BankVoucherFilter &filter) {
        QList<int> kept;
        for (const Row &row : BankVoucherList::filtered(rows, filter))
            kept << row.value("id").toInt();
        return kept;
    };
    struct Case
    {
        const char *name;
        // An empty bank id and the type "All" narrow nothing. Days 10 to 12 keep 23:59 on the 12th
        // but not 00:00 on the 13th. In the combined case voucher 2 drops out as a credit and
        // voucher 3 as another bank's.
        BankVoucherFilter filter;
        QList<int> kept;
    } const cases[] = {
        {"none, newest first", {}, {4, 3, 2, 1}},
        {"bank", {"7"}, {4, 2, 1}},
        {"type", {"", "CREDIT"}, {2}},
        {"search any case", {"", "All", "RENT"}, {1}},
        {"search number", {"", "All", "BV_0"}, {4, 3, 2, 1}},
        {"days 10 to 12", {"", "All", "", QDate(2024, 4, 10), QDate(2024, 4, 12)}, {3, 2}},
        {"all together", {"7", "DEBIT", "a", QDate(2024, 4, 9), QDate(2024, 4, 13)}, {4, 1}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ids(c.filter), c.kept) << c.name;
}

TEST_F(BankVoucherListLoad, LoadsAccountsRowsAndTheNextNumber)
{
    // The group "Bank Accounts" is what sets this account apart: two accounts are loaded below,
    // but just one as a bank.
    const qint64 hdfc = account("HDFC Bank", 0, "Bank Accounts");
    account("Rent", 0, "Indirect Expenses");
    TransactionService::createBankTransaction(
        {{{"account", "Rent"}, {"debitAmount", 700.0}, {"creditAmount", 0.0}},
            {{"account", "HDFC Bank"}, {"debitAmount", 0.0}, {"creditAmount", 700.0}}},
        "April rent", QDateTime(QDate(2024, 4, 1), QTime(9, 0)), "BV_07", 700, 700);

    const BankVoucherScreenData data = BankVoucherList::load();
    EXPECT_EQ(data.accounts.size(), 2);
    ASSERT_EQ(data.bankAccounts.size(), 1);
    const RowList &rows = data.page.rows;
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value("bankid").toLongLong(), hdfc);
    EXPECT_EQ(rows[0].value("otherAccountName").toString(), "Rent");
    EXPECT_EQ(rows[0].value("transactionType").toString(), "CREDIT");
    EXPECT_EQ(data.page.vouchersRead, 1);
    EXPECT_FALSE(data.page.more);
    // One above the BV_07 just posted, with the prefix and the zero padding kept.
    EXPECT_EQ(data.nextNumber, "BV_08");
}

/*
 * Checks the column names in VoucherColumns against the schema, then posts vouchers through
 * TransactionService and reads back the stored rows. One test follows the keys of entry lines
 * through a contra, the other the header keys of a journal posting. Both take the input and the
 * expectations from one table of cases, so a key is inserted and later looked up from the same
 * entry.
 */
#include "services/base/voucher_columns.h"

#include "cloud/client/supabase_service.h"
#include "services/ledger/transaction_service.h"
#include "support/ledger_books.h"
#include "support/schema_columns.h"

#include <QDateTime>

namespace torvane {
namespace {

// The lists are written out by hand, so a constant added to VoucherColumns is checked only once it
// is added here too.
TEST(VoucherColumns, NameColumnsOfTheirTablesInTheSchema)
{
    using C = VoucherColumns;
    test::expectInSchema({
        {C::transactions,
            {C::id, C::userId, C::createdAt, C::voucherNo, C::voucherSeq, C::voucherType,
                C::transactionDate, C::totalDebit, C::totalCredit, C::longNarration,
                C::financialYearId, C::saleId, C::purchaseId, C::rentalId, C::loanId, C::assetId,
                C::chequeId}},
        {C::transactionEntries,
            {C::id, C::userId, C::createdAt, C::transactionId, C::account, C::accountId,
                C::debitAmount, C::creditAmount, C::shortNarration, C::entryOrder}},
    });
}

class VoucherColumnsTest : public test::LedgerBooks
{
};

// Each key of the voucher screens' lines, with the column a user then finds its value under.
TEST_F(VoucherColumnsTest, ScreenLineKeysAreStoredUnderTheirColumns)
{
    const qint64 cash = account("Cash");
    const qint64 bank = account("Bank");
    struct Case
    {
        const char *key;
        const char *column;
        QVariant first, second; // the two lines' values
    };
    const Case cases[] = {
        {"account", "account", "Cash", "Bank"},
        {"account_id", "account_id", cash, bank},
        {"debitAmount", "debit_amount", 40.25, 0.0},
        {"creditAmount", "credit_amount", 0.0, 40.25},
        {"shortNarration", "short_narration", "into the bank", "from the till"},
    };
    // Debit and credit are mirrored, 40.25 against 0.0 and 0.0 against 40.25, so the contra
    // balances and a value stored in the opposite column or line is noticed.
    Row first, second;
    for (const Case &c : cases) {
        first.insert(c.key, c.first);
        second.insert(c.key, c.second);
    }
    // A contra keeps the ids its lines carry.
    TransactionService::createContra({first, second}, "deposit",
        QDateTime(QDate(2026, 4, 2), QTime(10, 0)), "C-1", 40.25, 40.25);
    const RowList stored = rows("transaction_entries");
    ASSERT_EQ(stored.size(), 2);
    for (const Case &c : cases) {
        // Compared as text, so 0.0 matches whether it comes back as a whole number or a double;
        // both read "0".
        EXPECT_EQ(stored[0].value(c.column).toString(), c.first.toString()) << c.key;
        EXPECT_EQ(stored[1].value(c.column).toString(), c.second.toString()) << c.key;
    }
}

// The keys of a journal posting's header, as a caller hands them in.
TEST_F(VoucherColumnsTest, PostingKeysAreStoredUnderTheirColumns)
{
    struct Case
    {
        const char *key;
        const char *column;
        QVariant value;
    };
    const Case cases[] = {
        {"voucherType", "voucher_type", "RENTAL_DEPOSIT"},
        {"voucherNo", "voucher_no", "DEP-7"},
        {"journalDate", "transaction_date", "2026-04-02T10:00:00.000"},
        {"totalDebit", "total_debit", 12.5},
        {"totalCredit", "total_credit", 12.5},
        {"longNarration", "long_narration", "Deposit for the April let"},
        {"rentalId", "rental_id", 7},
    };
    account("Cash");
    account("Deposits");
    // Two entries of 12.5 on opposite sides match the header's totals. They name their accounts
    // but carry no ids.
    Row posting {{"entries",
        QVariantList {Row {{"account", "Cash"}, {"debitAmount", 12.5}},
            Row {{"account", "Deposits"}, {"creditAmount", 12.5}}}}};
    for (const Case &c : cases)
        posting.insert(c.key, c.value);
    TransactionService::addTransaction(posting);
    const RowList stored = rows("transactions");
    // The posting is judged here: one stored header means it went through.
    ASSERT_EQ(stored.size(), 1);
    for (const Case &c : cases)
        EXPECT_EQ(stored[0].value(c.column).toString(), c.value.toString()) << c.key;
}

} // namespace
} // namespace torvane

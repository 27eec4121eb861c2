/*
 * Writes vouchers into a test ledger and checks the cash book loaded from them for one account
 * over March 2025, from the 6th to the 31st. Lines before the range make up the opening balance,
 * lines inside it become the rows, and the closing balance follows from both. The fixture supplies
 * a cash account and a few others to post against, and its helpers read one column of the book as
 * text so that order, number and content of the rows are compared at once.
 */
#include "services/reports/cash_book_service.h"

#include "cloud/client/supabase_service.h"
#include "support/group_account_rows.h"
#include "support/ledger_books.h"
#include "support/ledger_vouchers.h"

#include <QFile>

#include <gtest/gtest.h>

namespace torvane {
namespace {

using test::writeLedgerVoucher;

// The range starts on the 6th, not on the 1st, so that a test can place vouchers in the same month
// but before it.
const QDate kCashBookFrom(2025, 3, 6);
const QDate kCashBookTo(2025, 3, 31);

class CashBookServiceTest : public test::LedgerBooks
{
protected:
    void SetUp() override
    {
        LedgerBooks::SetUp();
        // Only this account is put in the cash group. Its id is kept for the test that ties an
        // entry to the account under a different name.
        cashId = account("Cash", 0, "Cash-in-hand");
        for (const char *name : {"Asha", "Bina", "Chetan", "Rent"})
            account(name);
    }
    static CashBook load(const QString &name = "Cash")
    {
        return CashBookService::load(name, kCashBookFrom, kCashBookTo);
    }
    static QStringList column(const CashBook &book, const QString &key)
    {
        QStringList out;
        for (const Row &line : book.lines)
            out << shownValue(line, key);
        return out;
    }
    // Voucher fields sit in a nested map, and the key is cut after the 13 characters of its prefix
    // to look them up there. A line marked show_blank yields an empty text for them, just as the
    // reader of the book would see it; amounts and the contra account are shown regardless.
    static QString shownValue(const Row &line, const QString &key)
    {
        if (key.startsWith("transactions."))
            return line.value("show_blank").toBool()
                ? QString()
                : line.value("transactions").toMap().value(key.mid(13)).toString();
        return line.value(key).toString();
    }
    qint64 cashId = 0;
};

// A single cash line of 600 is split by the lines facing it, 100 + 200 + 300, and only the first
// of the three repeats the voucher's number and type. The total debit stays at 600, so the split
// does not count the money twice.
TEST_F(CashBookServiceTest, OneCashDebitAgainstThreeCreditsBecomesThreeLinesWithTheirAmounts)
{
    writeLedgerVoucher("R-1", "RECEIPT", "2025-03-10T10:00:00.000",
        {{"Cash", 600, 0}, {"Asha", 0, 100}, {"Bina", 0, 200}, {"Chetan", 0, 300}});
    // One other line: the cash line keeps its own amounts, even where the other's differ.
    writeLedgerVoucher(
        "P-1", "PAYMENT", "2025-03-11T09:00:00.000", {{"Rent", 450, 0}, {"Cash", 0, 500}});

    const CashBook book = load();
    EXPECT_EQ(column(book, "contra_account"), QStringList({"Asha", "Bina", "Chetan", "Rent"}));
    EXPECT_EQ(column(book, "debit_amount"), QStringList({"100", "200", "300", "0"}));
    EXPECT_EQ(column(book, "credit_amount"), QStringList({"0", "0", "0", "500"}));
    EXPECT_EQ(column(book, "transactions.voucher_no"), QStringList({"R-1", "", "", "P-1"}));
    EXPECT_EQ(
        column(book, "transactions.voucher_type"), QStringList({"RECEIPT", "", "", "PAYMENT"}));
    EXPECT_DOUBLE_EQ(book.totalDebit, 600);
    EXPECT_DOUBLE_EQ(book.totalCredit, 500);
}

// Puts vouchers on both edges of the range. The opening is 1,000 - 250 + 20 = 770, with the 250
// paid in the last second before the range, and the receipt of 80 on the last evening brings the
// closing to 850.
TEST_F(CashBookServiceTest, TheRangeHoldsItsWholeLastDayAndTheOpeningIsEverythingBefore)
{
    writeLedgerVoucher("O-1", "JOURNAL", "2025-03-01", {{"Cash", 1000, 0}, {"Asha", 0, 1000}});
    writeLedgerVoucher(
        "P-1", "PAYMENT", "2025-03-05T23:59:59.000", {{"Rent", 250, 0}, {"Cash", 0, 250}});
    writeLedgerVoucher(
        "R-1", "RECEIPT", "2025-03-31T18:00:00.000", {{"Cash", 80, 0}, {"Bina", 0, 80}});
    // Midnight after the last day is the first moment outside the range, so this 999 must not
    // appear in the rows or the closing balance.
    writeLedgerVoucher(
        "R-2", "RECEIPT", "2025-04-01T00:00:00.000", {{"Cash", 999, 0}, {"Bina", 0, 999}});
    // A voucher with no date counts neither as before the range nor as within it; its 5 is in
    // neither balance.
    writeLedgerVoucher("R-3", "RECEIPT", QVariant(), {{"Cash", 5, 0}, {"Bina", 0, 5}});
    // Before the range too: a line by name alone, and other accounts' lines that leave it be.
    writeLedgerVoucher(
        "J-1", "JOURNAL", "2025-02-10T10:00:00.000", {{"  CASH ", 20, 0}, {"Chetan", 0, 20}});
    writeLedgerVoucher(
        "J-2", "JOURNAL", "2025-02-11T10:00:00.000", {{"Rent", 40, 0}, {"Chetan", 0, 40}});

    const CashBook book = load();
    EXPECT_EQ(column(book, "transactions.voucher_no"), QStringList({"R-1"}));
    EXPECT_DOUBLE_EQ(book.opening, 770);
    EXPECT_DOUBLE_EQ(book.closing, 850);

    // A range whose end lies before its start gives no rows, and the closing balance is simply the
    // opening one.
    const CashBook backwards = CashBookService::load("Cash", kCashBookTo, kCashBookFrom);
    EXPECT_TRUE(backwards.lines.isEmpty());
    EXPECT_DOUBLE_EQ(backwards.closing, backwards.opening);
}

TEST_F(CashBookServiceTest, LinesComeByDateThenByVoucherThenByLine)
{
    // Written first, so it gets the lower id although its time is later than that of the next
    // voucher. Sorting by id alone would put it ahead of A.
    const qint64 later = writeLedgerVoucher(
        "B", "RECEIPT", "2025-03-10T10:00:00.000", {{"Cash", 10, 0}, {"Asha", 0, 10}});
    const qint64 earlier = writeLedgerVoucher(
        "A", "RECEIPT", "2025-03-10T09:00:00.000", {{"Cash", 20, 0}, {"Asha", 0, 20}});
    // Shares its time with B, so the voucher id decides between them, and its two cash lines keep
    // the order in which they were written.
    writeLedgerVoucher("C", "JOURNAL", "2025-03-10T10:00:00.000",
        {{"Cash", 1, 0}, {"Cash", 2, 0}, {"Bina", 0, 3}});
    // The ordering checks mean something only if ids rise as vouchers are written, so that is made
    // sure of first.
    ASSERT_GT(earlier, later);

    const CashBook book = load();
    EXPECT_EQ(column(book, "transactions.voucher_no"), QStringList({"A", "B", "C", "C"}));
    EXPECT_EQ(column(book, "debit_amount"), QStringList({"20", "10", "1", "2"}));
}

TEST_F(CashBookServiceTest, LinesBelongToTheAccountByItsIdElseByItsNormalisedName)
{
    // By id under another spelling, and by a name written with odd case and blanks.
    const qint64 voucher
        = writeLedgerVoucher("J-1", "JOURNAL", "2025-03-12T10:00:00.000", {{"Asha", 0, 70}});
    // Added straight to the table because the line needs a name that does not match its account
    // id. The id wins, and the 70 counts as cash.
    db().from("transaction_entries")
        .insert(Row {{"transaction_id", voucher}, {"account", "Petty"}, {"account_id", cashId},
            {"debit_amount", 70}, {"credit_amount", 0}})
        .execute();
    writeLedgerVoucher(
        "J-2", "JOURNAL", "2025-03-13T10:00:00.000", {{"  CASH ", 30, 0}, {"Bina", 0, 30}});
    // Every other line names the account itself: the other side is unknown.
    writeLedgerVoucher(
        "J-3", "JOURNAL", "2025-03-14T10:00:00.000", {{"Cash", 5, 0}, {"cash", 0, 5}});

    const CashBook book = load();
    EXPECT_EQ(column(book, "transactions.voucher_no"), QStringList({"J-1", "J-2", "J-3", "J-3"}));
    EXPECT_EQ(column(book, "contra_account"), QStringList({"Asha", "Bina", "Unknown", "Unknown"}));
    EXPECT_DOUBLE_EQ(book.closing, 100);
}

TEST_F(CashBookServiceTest, OffersTheCashGroupWithItsSubGroupsAndFallsBackToTheFirst)
{
    test::insertGroup("Petty Cash", "Cash-in-hand");
    account("Drawer", 0, "Petty Cash");
    // The group name ends in a blank, and that is enough to keep this account out of the list:
    // group names are matched exactly here, unlike account names on ledger lines. Asking for it
    // therefore opens the first account on offer.
    account("Till", 0, "Cash-in-hand ");
    const CashBook book = load("Till");
    EXPECT_EQ(book.accounts, QStringList({"Cash", "Drawer"}));
    EXPECT_EQ(book.account, "Cash");
}

using CashBookServiceEmptyBooks = test::LedgerBooks;

// With no account in the cash group, the book still offers Cash and loads its lines, even though
// another name was asked for. Signed out, the list of accounts is empty and the book says so
// through its flag.
TEST_F(CashBookServiceEmptyBooks, OffersCashWhenTheGroupHasNoAccountAndNothingWhenSignedOut)
{
    account("Cash");
    writeLedgerVoucher(
        "R-1", "RECEIPT", "2025-03-10T10:00:00.000", {{"Cash", 40, 0}, {"Asha", 0, 40}});
    const CashBook book = CashBookService::load("Drawer", kCashBookFrom, kCashBookTo);
    EXPECT_EQ(book.accounts, QStringList({"Cash"}));
    EXPECT_EQ(book.account, "Cash");
    EXPECT_DOUBLE_EQ(book.closing, 40);

    signOut();
    const CashBook signedOut = CashBookService::load("Cash", kCashBookFrom, kCashBookTo);
    EXPECT_FALSE(signedOut.signedIn);
    EXPECT_TRUE(signedOut.accounts.isEmpty());
}

// The name with a comma must be quoted or it would split into two columns. The second row starts
// with three empty fields, as date, number and type are given once per voucher, and the empty last
// field is the credit.
TEST_F(CashBookServiceTest, WritesTheBookAsCsv)
{
    writeLedgerVoucher("R-1", "RECEIPT", "2025-03-10T10:00:00.000",
        {{"Cash", 600, 0}, {"Asha, Pune", 0, 100}, {"Bina", 0, 500}});
    const CashBook book = load();
    const QString path = CashBookService::exportToFile(book, kCashBookFrom, kCashBookTo);
    QFile file(path);
    // Without an open file the text checks below would only report empty content, so the test
    // stops here.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(path.endsWith(".csv"));
    EXPECT_TRUE(
        text.contains("2025-03-10,R-1,RECEIPT,\"Asha, Pune\",100.00,\r\n,,,Bina,500.00,\r\n"))
        << text.toStdString();
    // Nothing comes before the range, so the closing equals the 600 received; as a debit balance
    // it stands in the debit column.
    EXPECT_TRUE(text.contains(",,,Closing Balance,600.00,")) << text.toStdString();
}

} // namespace
} // namespace torvane

/*
 * Runs the cheque service against ledger books: adding cheque books, issuing, editing and deleting
 * cheques, and the two-line voucher that each cheque posts. Cheque row and voucher have to change
 * together, so the tests read both back, and balanceMismatches() has to stay empty after the
 * writes. refuse() makes a table reject one kind of write until allowAll(), which is how a failure
 * halfway through is produced. Refusals by the service itself are compared by message through
 * failureOf().
 */
#include "services/banking/cheque_service.h"

#include "cloud/client/supabase_service.h"
#include "support/failure_of.h"
#include "support/ledger_books.h"

#include <gtest/gtest.h>

using namespace torvane;

namespace {

using test::failureOf;

class ChequeServiceTest : public test::LedgerBooks
{
protected:
    void SetUp() override
    {
        // gtest calls only this override, so the base version has to be called by hand, and before
        // account() uses the books.
        LedgerBooks::SetUp();
        hdfc = account("HDFC Bank", 0, "Bank Accounts");
        sbi = account("SBI Current", 0, "Bank Accounts");
        account("Ravi Traders", 0, "Sundry Creditors");
    }

    // A bank of 0 stands for hdfc, because a non-static member cannot be a default argument.
    ChequeBookModel book(const QString &start, const QString &end, qint64 bank = 0)
    {
        return ChequeService::addChequeBook(
            {"B-1", bank ? bank : hdfc, start, end, QDateTime(QDate(2024, 4, 1), QTime()), ""});
    }
    // Leaves the type at its default, which the service posts as an issued cheque. The book must
    // already be saved, as its id is copied.
    static ChequeModel outgoing(const ChequeBookModel &from, const QString &number,
        double amount = 500.0, const QString &payee = "Ravi Traders")
    {
        ChequeModel cheque;
        cheque.chequeBookId = from.id;
        cheque.chequeNumber = number;
        cheque.payeeName = payee;
        cheque.amount = amount;
        cheque.chequeDate = QDateTime(QDate(2024, 4, 5), QTime());
        return cheque;
    }
    // The lines of the cheque's voucher as "account Dr/Cr amount narration", in line order.
    QStringList voucherOf(const ChequeModel &cheque) const
    {
        // Looks the voucher up by cheque id, not number, since two books may hold the same number.
        // A leftover second voucher would show as extra lines.
        QStringList lines;
        for (const Row &voucher :
            db().from("transactions").select("id").eq("cheque_id", *cheque.id).execute()) {
            for (const Row &e : db().from("transaction_entries")
                                    .select("*")
                                    .eq("transaction_id", voucher.value("id"))
                                    .order("entry_order", cloud::Order::Asc)
                                    .execute()) {
                // A line carries its amount on one side, so a debit above zero decides between Dr
                // and Cr.
                const double debit = e.value("debit_amount").toDouble();
                lines << QStringLiteral("%1 %2 %3 %4")
                             .arg(e.value("account").toString(), debit > 0 ? "Dr" : "Cr")
                             .arg(
                                 debit > 0 ? debit : e.value("credit_amount").toDouble(), 0, 'f', 2)
                             .arg(e.value("short_narration").toString());
            }
        }
        return lines;
    }

    qint64 hdfc = 0;
    qint64 sbi = 0;
};

} // namespace

TEST_F(ChequeServiceTest, AddsABookOfDigitsOnlyAndKeepsItsZeros)
{
    const ChequeBookModel made = book("000101", "000150");
    // Both ends count: 150 - 101 + 1 = 50. The numbers are stored as text, which is what keeps the
    // leading zeros.
    EXPECT_EQ(made.totalCheques, 50);
    EXPECT_EQ(rows("cheque_books").value(0).value("start_cheque_number").toString(), "000101");
    EXPECT_EQ(rows("cheque_books").value(0).value("user_id").toString(), userId);

    struct Case
    {
        QString start;
        QString end;
        // A flag, not an id: 1 becomes hdfc's id in the loop and 0 becomes no bank.
        qint64 bank;
        QString message;
    } const cases[] = {
        {"100", "100", 1, "The end number must be greater than the start number"},
        {"150", "100", 1, "The end number must be greater than the start number"},
        {"abc", "100", 1, "Please enter a valid number"},
        {"100", "1 50", 1, "Please enter a valid number"},
        {"100", "150", 0, "Please select a bank account"},
    };
    for (const Case &c : cases) {
        const std::optional<qint64> bank = c.bank ? std::optional<qint64>(hdfc) : std::nullopt;
        EXPECT_EQ(failureOf([&] {
            ChequeService::addChequeBook(
                {"B-2", bank, c.start, c.end, QDateTime::currentDateTime(), ""});
        }),
            c.message)
            << c.start.toStdString() << "-" << c.end.toStdString();
    }
    // Just the first book remains, so none of the refused ones left a row behind.
    EXPECT_EQ(count("cheque_books"), 1);
}

TEST_F(ChequeServiceTest, CountsUsedAndRemainingFromTheChequesNotTheStoredColumns)
{
    const ChequeBookModel full = book("1", "25");
    book("26", "30");
    for (int n = 1; n <= 25; ++n)
        ChequeService::issueCheque(outgoing(full, QString::number(n)));
    // Makes the stored columns claim an unused book, so the 25 used and 0 remaining expected below
    // can come only from counting the cheques.
    db().from("cheque_books")
        .update({{"used_cheques", 0}, {"remaining_cheques", 25}})
        .eq("id", *full.id)
        .execute();

    const QList<ChequeBookModel> books = ChequeService::getChequeBooks();
    ASSERT_EQ(books.size(), 2);
    EXPECT_EQ(books[0].usedCheques, 25);
    EXPECT_EQ(books[0].remainingCheques, 0);
    EXPECT_EQ(books[0].status, "EXHAUSTED");
    EXPECT_EQ(books[1].remainingCheques, 5);
    EXPECT_EQ(books[1].status, "ACTIVE");
    EXPECT_TRUE(balanceMismatches().isEmpty()) << balanceMismatches().join("\n").toStdString();
}

TEST_F(ChequeServiceTest, ComparesChequeNumbersAsWholeNumbers)
{
    const ChequeBookModel made = book("000101", "000110");
    const QList<qint64> offered = ChequeService::bookNumbers(made);
    ASSERT_EQ(offered.size(), 10);
    EXPECT_EQ(offered.first(), 101);
    EXPECT_EQ(offered.last(), 110);

    ChequeService::issueCheque(outgoing(made, "000105"));
    EXPECT_EQ(ChequeService::usedNumbers(*made.id), QList<qint64> {105});
    // "105" and the issued "000105" are different texts but the same number, so the second is
    // refused.
    EXPECT_EQ(failureOf([&] { ChequeService::issueCheque(outgoing(made, "105")); }),
        "This cheque is already used");
    // The book ends at 110, so 111 is the first number outside it.
    EXPECT_EQ(failureOf([&] { ChequeService::issueCheque(outgoing(made, "111")); }),
        "Cheque #111 is not in this book");
    EXPECT_EQ(count("cheques"), 1);
}

TEST_F(ChequeServiceTest, PostsOutgoingOnTheBooksBankAndIncomingOnTheChosenBank)
{
    const ChequeBookModel made = book("101", "110");
    const ChequeModel paid = ChequeService::issueCheque(outgoing(made, "101", 700.0));
    EXPECT_EQ(voucherOf(paid),
        (QStringList {"Ravi Traders Dr 700.00 Cheque #101 issued",
            "HDFC Bank Cr 700.00 Cheque #101 issued"}));

    // Built from the outgoing helper, so it arrives with a book id. For an incoming cheque the
    // service clears that id and does not hold 9001 against the book's range of 101 to 110.
    ChequeModel received = outgoing(made, "9001", 300.0);
    received.type = "INCOMING";
    received.bankAccountId = sbi;
    received = ChequeService::issueCheque(received);
    EXPECT_FALSE(received.chequeBookId.has_value());
    EXPECT_EQ(voucherOf(received),
        (QStringList {"SBI Current Dr 300.00 Cheque #9001 received",
            "Ravi Traders Cr 300.00 Cheque #9001 received"}));
    // A debit raises the stored balance and a credit lowers it, which gives 300 for the receiving
    // bank and -700 for the paying one.
    EXPECT_DOUBLE_EQ(storedBalance("SBI Current"), 300.0);
    EXPECT_DOUBLE_EQ(storedBalance("HDFC Bank"), -700.0);

    ChequeModel unbanked = received;
    // Without an id the copy counts as a new cheque, so the missing bank is what gets refused.
    unbanked.id.reset();
    unbanked.bankAccountId = 0;
    EXPECT_EQ(
        failureOf([&] { ChequeService::issueCheque(unbanked); }), "Please select a bank account");
    EXPECT_TRUE(balanceMismatches().isEmpty()) << balanceMismatches().join("\n").toStdString();
}

TEST_F(ChequeServiceTest, AnEditRewritesOnlyItsOwnVoucher)
{
    // Both cheques have the same number, payee and narration and differ in book and bank, so a
    // voucher matched by anything but its cheque would be rewritten or deleted along with the
    // other's.
    const ChequeModel first
        = ChequeService::issueCheque(outgoing(book("101", "110"), "105", 500.0));
    const ChequeModel second
        = ChequeService::issueCheque(outgoing(book("101", "110", sbi), "105", 200.0));

    ChequeModel changed = first;
    changed.amount = 650.0;
    ChequeService::updateCheque(changed);
    EXPECT_EQ(voucherOf(first),
        (QStringList {"Ravi Traders Dr 650.00 Cheque #105 issued",
            "HDFC Bank Cr 650.00 Cheque #105 issued"}));
    EXPECT_EQ(voucherOf(second),
        (QStringList {"Ravi Traders Dr 200.00 Cheque #105 issued",
            "SBI Current Cr 200.00 Cheque #105 issued"}));

    ChequeService::deleteCheque(second);
    EXPECT_TRUE(voucherOf(second).isEmpty());
    EXPECT_EQ(voucherOf(first).size(), 2);
    EXPECT_EQ(count("cheques"), 1);
    // The edit replaced 500 with 650 and the deletion took back the 200, so only 650 is left.
    EXPECT_DOUBLE_EQ(storedBalance("Ravi Traders"), 650.0);
    EXPECT_TRUE(balanceMismatches().isEmpty()) << balanceMismatches().join("\n").toStdString();
}

TEST_F(ChequeServiceTest, AWriteRefusedAtTheRowOrTheVoucherLeavesNeither)
{
    const ChequeBookModel made = book("101", "110");
    // The three inserts behind issuing a cheque: its row, the voucher and the voucher's lines.
    // Whichever is refused, the earlier ones have to be undone.
    struct Case
    {
        const char *table;
        const char *event;
    } const refusals[]
        = {{"cheques", "INSERT"}, {"transactions", "INSERT"}, {"transaction_entries", "INSERT"}};
    for (const Case &c : refusals) {
        refuse(c.table, c.event);
        EXPECT_FALSE(
            failureOf([&] { ChequeService::issueCheque(outgoing(made, "101")); }).isEmpty());
        // Lifts the refusal so that it does not stay in force for the next round.
        allowAll();
        EXPECT_EQ(count("cheques"), 0) << c.table;
        EXPECT_EQ(count("transactions"), 0) << c.table;
    }

    const ChequeModel kept = ChequeService::issueCheque(outgoing(made, "102"));
    // The voucher has to survive when the cheque row cannot be deleted, or the cheque would stand
    // without its posting.
    refuse("cheques", "DELETE");
    EXPECT_FALSE(failureOf([&] { ChequeService::deleteCheque(kept); }).isEmpty());
    allowAll();
    EXPECT_EQ(voucherOf(kept).size(), 2);

    ChequeModel changed = kept;
    changed.amount = 900.0;
    // An edit posts its voucher anew, so refusing this insert stops it partway. The old amount of
    // 500 and the old two lines must both still be there.
    refuse("transactions", "INSERT");
    EXPECT_FALSE(failureOf([&] { ChequeService::updateCheque(changed); }).isEmpty());
    allowAll();
    EXPECT_DOUBLE_EQ(rows("cheques").value(0).value("amount").toDouble(), 500.0);
    EXPECT_EQ(voucherOf(kept).size(), 2);
    EXPECT_TRUE(balanceMismatches().isEmpty()) << balanceMismatches().join("\n").toStdString();
}

TEST_F(ChequeServiceTest, RefusesWritesWhenSignedOut)
{
    // Made while still signed in, so that the refusals below come from signing out and not from a
    // missing book.
    const ChequeBookModel made = book("101", "110");
    signOut();
    EXPECT_EQ(failureOf([&] { ChequeService::issueCheque(outgoing(made, "101")); }),
        "User not authenticated");
    EXPECT_EQ(failureOf([&] { book("201", "210"); }), "User not authenticated");
    EXPECT_EQ(failureOf([&] { ChequeService::getChequeBooks(); }), "User not authenticated");
}

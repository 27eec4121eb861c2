/*
 * Exercises voucher posting end to end: vouchers go in through TransactionService or straight to
 * the store's post_voucher call, and the resulting rows and account balances are read back from
 * the database. Most tests open accounts first, since a posted line has to resolve to an account
 * in the books, then post, rewrite or delete and compare stored headers, entries and balances.
 * Debits raise a balance and credits lower it, so expected figures are the opening balance plus
 * debits minus credits. The service tests check numbering, narration, paging and wording of
 * failures; the store tests bypass the service to show that double entry also holds below it.
 * Refused work is expected to leave rows and balances as they were.
 */
#include "services/ledger/transaction_service.h"

#include "cloud/client/supabase_service.h"
#include "services/base/ledger_error.h"
#include "services/ledger/account_ledger_service.h"
#include "support/cloud_error_of.h"
#include "support/failure_of.h"
#include "support/ledger_books.h"

#include <QSet>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace torvane;

namespace {

using test::failureOf;

// Builds on the ledger fixture, which supplies the signed-in user, the accounts and the row and
// balance readers. The helpers here come in two key styles: line() uses the service's camelCase
// amounts, while storeLine() and storeMove() use the store's column names, so they can't be
// swapped.
class TransactionServiceTest : public test::LedgerBooks
{
protected:
    // With the default accountId the line carries a null id and names its account by text alone,
    // which makes a create call look the account up.
    static Row line(const QString &account, double debit, double credit,
        const QVariant &accountId = {}, const QString &narration = {})
    {
        return {{"account", account}, {"account_id", accountId}, {"debitAmount", debit},
            {"creditAmount", credit}, {"shortNarration", narration}};
    }
    // Takes a day of April 2024, so d has to stay within 1 to 30; tests that need later dates add
    // days to the result instead.
    static QDateTime day(int d) { return QDateTime(QDate(2024, 4, d), QTime(10, 0)); }

    Row header(const QVariant &id) const
    {
        return db().from("transactions").select("*").eq("id", id).single();
    }
    // Sorting by entry_order lets callers index the result by line position: entriesOf(id)[1] is
    // the second line of the voucher as it was handed over.
    RowList entriesOf(const QVariant &id) const
    {
        return db()
            .from("transaction_entries")
            .select("*")
            .eq("transaction_id", id)
            .order("entry_order", cloud::Order::Asc)
            .execute();
    }
    // A line and a balance move as a direct caller hands them to post_voucher.
    static QVariant storeLine(
        const QString &account, const QVariant &id, double debit, double credit)
    {
        return Row {{"account", account}, {"account_id", id}, {"debit_amount", debit},
            {"credit_amount", credit}};
    }
    // The amount is signed as debit minus credit: a line debiting 100 goes with a move of 100, a
    // line crediting 60 with a move of -60.
    static QVariant storeMove(qint64 id, double amount)
    {
        return Row {{"account_id", id}, {"amount", amount}};
    }
    // Uses one total for both sides of the header, so it can only state a balanced voucher. It
    // returns the stored header row, whose created_at the caller needs, together with the number,
    // to take the voucher back.
    static Row postDirect(
        const QString &number, double total, const QVariantList &entries, const QVariantList &moves)
    {
        return db()
            .rpc("post_voucher",
                {{"p_voucher",
                     Row {{"voucher_no", number}, {"voucher_type", "JOURNAL"},
                         {"total_debit", total}, {"total_credit", total}}},
                    {"p_entries", entries}, {"p_moves", moves}})
            .toMap()
            .value("transaction")
            .toMap();
    }
    // Debits the from account and credits the to account, so receipt(100) takes Cash up by 100 and
    // Sales down by 100. The "R" is the caller's own number; it ends up in the narration, while
    // the stored number is generated.
    QString receipt(double amount, const QString &from = "Cash", const QString &to = "Sales")
    {
        const Row made = TransactionService::createReceipt(
            {line(from, amount, 0), line(to, 0, amount)}, "n", day(1), "R", amount, amount);
        return made.value("transaction_id").toString();
    }
};

} // namespace

// Each case fills an emptied table with earlier vouchers, posts one receipt and reads the number
// it was given. Numbers are compared as integers and within the receipt type, but the result must
// also be free among the other types.
TEST_F(TransactionServiceTest, NumbersEachTypeOneAboveItsGreatestStoredNumber)
{
    struct Case
    {
        const char *what;
        QStringList stored; // "TYPE:number"
        bool throughService; // else written by another program, without the running-number column
        const char *next;
    };
    // Two cases worth tracing: RV_9999 and RV_10000 must give RV_10001, though as text RV_9999
    // sorts higher. With RV_1001 held by a payment and RV_1002 by a journal, no receipt is stored,
    // so the count starts at 1001 and steps past both to RV_1003. The start of 1001 is no lower
    // limit: a stored RV_5 leads to RV_6.
    const Case cases[] = {
        {"first", {}, true, "RV_1001"},
        {"running", {"RECEIPT:RV_1001", "RECEIPT:RV_1002", "RECEIPT:RV_1005", "RECEIPT:RV_1003"},
            true, "RV_1006"},
        {"as numbers", {"RECEIPT:RV_9999", "RECEIPT:RV_10000"}, true, "RV_10001"},
        {"as numbers, foreign rows", {"RECEIPT:RV_10000", "RECEIPT:RV_9999"}, false, "RV_10001"},
        {"unreadable counts as 1000", {"RECEIPT:RV_X12"}, false, "RV_1001"},
        {"small numbers", {"RECEIPT:RV_5"}, true, "RV_6"},
        {"a number taken by another type", {"PAYMENT:RV_1001", "JOURNAL:RV_1002"}, true, "RV_1003"},
        {"other types never count", {"PAYMENT:RV_5000", "PAYMENT:PV_7000", "RECEIPT:BT_9000"}, true,
            "RV_1001"},
    };
    account("Cash");
    account("Sales");
    for (const Case &c : cases) {
        // Numbers left by the previous case would otherwise count towards this one. Account
        // balances aren't reset, which is harmless because only numbers are checked here.
        db().from("transactions").remove().eq("user_id", userId).execute();
        for (const QString &stored : c.stored) {
            // The type is the part before the first colon and the number is the remainder, as in
            // "RECEIPT:RV_1001".
            const QString type = stored.section(':', 0, 0);
            const QString number = stored.section(':', 1);
            if (c.throughService)
                TransactionService::createTransaction(
                    {{"voucher_no", number}, {"voucher_type", type}});
            else
                db().from("transactions")
                    .insert(Row {{"voucher_no", number}, {"voucher_type", type}})
                    .execute();
        }
        const QString id = receipt(10);
        EXPECT_EQ(header(id).value("voucher_no").toString(), QString::fromUtf8(c.next)) << c.what;
    }
}

TEST_F(TransactionServiceTest, NumbersPastTheFirstThousandStoredVouchers)
{
    // The rows run from JV_1001 to JV_2200. A next number worked out from just the first thousand
    // of them would be JV_2001, which is already taken.
    RowList stored;
    for (int i = 1; i <= 1200; ++i)
        stored.append(
            {{"voucher_no", QString("JV_%1").arg(1000 + i)}, {"voucher_type", "JOURNAL"}});
    db().from("transactions").insert(stored).execute();
    account("Cash");
    account("Sales");
    const Row made = TransactionService::createJournal(
        {line("Cash", 5, 0), line("Sales", 0, 5)}, "", day(2), "J", 5, 5);
    EXPECT_EQ(header(made.value("transaction_id")).value("voucher_no"), "JV_2201");
    // Posting again shows that the number generated a moment ago counts along with the inserted
    // rows.
    const Row again = TransactionService::createJournal(
        {line("Cash", 5, 0), line("Sales", 0, 5)}, "", day(2), "J", 5, 5);
    EXPECT_EQ(header(again.value("transaction_id")).value("voucher_no"), "JV_2202");
}

TEST_F(TransactionServiceTest, ReceiptStoresItsOwnNumberFindsAccountsAndMovesBalances)
{
    const qint64 bank = account("Cash & Bank", 100);
    const qint64 hand = account("Cash in Hand");
    const qint64 rent = account("Rent Received");
    // The names differ from the accounts in an HTML entity, letter case and spacing, yet each has
    // to find its account. The last line carries no amount and is still stored as an entry with
    // its account id.
    const Row made = TransactionService::createReceipt(
        {line("Cash &amp; Bank", 600, 0, {}, "first"), line(" CASH  IN HAND ", 400, 0),
            line("Rent Received", 0, 1000), line("rent  RECEIVED", 0, 0)},
        "Rent", day(3), "RV_0007", 1000, 1000);
    const Row stored = header(made.value("transaction_id"));
    // The caller's RV_0007 isn't used as the voucher number; it is kept in front of the narration
    // instead.
    EXPECT_EQ(stored.value("voucher_no"), "RV_1001");
    EXPECT_EQ(stored.value("voucher_type"), "RECEIPT");
    EXPECT_EQ(stored.value("long_narration"), "Original Voucher: RV_0007 | Rent");
    EXPECT_EQ(stored.value("transaction_date"), "2024-04-03T10:00:00.000");

    const RowList entries = entriesOf(made.value("transaction_id"));
    ASSERT_EQ(entries.size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(entries[i].value("entry_order").toInt(), i);
    // The entry keeps the account text exactly as typed, entity included; only the id beside it
    // shows which account was matched.
    EXPECT_EQ(entries[0].value("account"), "Cash &amp; Bank");
    EXPECT_EQ(entries[0].value("account_id").toLongLong(), bank);
    EXPECT_EQ(entries[0].value("short_narration"), "first");
    EXPECT_EQ(entries[1].value("account_id").toLongLong(), hand);
    EXPECT_EQ(entries[3].value("account_id").toLongLong(), rent);

    // Cash & Bank opened at 100 and is debited 600, giving 700; the other two opened at zero, so
    // they show their own lines of 400 and -1000.
    EXPECT_DOUBLE_EQ(storedBalance("Cash & Bank"), 700);
    EXPECT_DOUBLE_EQ(storedBalance("Cash in Hand"), 400);
    EXPECT_DOUBLE_EQ(storedBalance("Rent Received"), -1000);

    const Row second = TransactionService::createReceipt(
        {line("Cash in Hand", 1, 0), line("Rent Received", 0, 1)}, "", day(3), "RV_0008", 1, 1);
    // An empty narration still leaves the separator and its trailing space after the original
    // number.
    EXPECT_EQ(header(second.value("transaction_id")).value("long_narration"),
        "Original Voucher: RV_0008 | ");
}

TEST_F(TransactionServiceTest, ContraMovesItsBalancesAndBankVoucherKeepsItsNumber)
{
    const qint64 cash = account("Cash", 500);
    const qint64 bank = account("Bank", 0);
    // The ids are passed as strings here and still have to be stored as the accounts' numeric ids.
    const Row contra = TransactionService::createContra(
        {line("Cash", 0, 200, QString::number(cash)), line("Bank", 200, 0, QString::number(bank))},
        "deposit", day(4), "C-1", 200, 200);
    EXPECT_EQ(header(contra.value("transaction_id")).value("voucher_no"), "CV_1001");
    EXPECT_EQ(entriesOf(contra.value("transaction_id"))[1].value("account_id").toLongLong(), bank);
    EXPECT_DOUBLE_EQ(storedBalance("Cash"), 300);
    EXPECT_DOUBLE_EQ(storedBalance("Bank"), 200);

    // Unlike a receipt, a bank voucher keeps a number it is given, and its narration is stored
    // untouched, without a prefix and with its outer spaces.
    const Row given = TransactionService::createBankTransaction(
        {line("Bank", 50, 0), line("Cash", 0, 50)}, " as typed ", day(5), "BV_12", 50, 50);
    const Row stored = header(given.value("transaction_id"));
    EXPECT_EQ(stored.value("voucher_no"), "BV_12");
    EXPECT_EQ(stored.value("long_narration"), " as typed ");
    // The contra left Bank at 200, and the debit of 50 brings it to 250.
    EXPECT_DOUBLE_EQ(storedBalance("Bank"), 250);

    // An empty number asks for a generated one. It comes from the BT_ series and starts at 1001,
    // whatever the BV_12 stored just before.
    const Row generated = TransactionService::createBankTransaction(
        {line("Bank", 1, 0), line("Cash", 0, 1)}, "", day(5), "", 1, 1);
    EXPECT_EQ(header(generated.value("transaction_id")).value("voucher_no"), "BT_1001");
}

TEST_F(TransactionServiceTest, RefusesVouchersWhoseDebitsAndCreditsDiffer)
{
    account("Cash");
    account("Sales");
    // This one valid voucher, RV_1001, is the target of the rewrites below and the yardstick for
    // the checks that nothing changed.
    const QString id = receipt(100);
    struct Case
    {
        const char *what;
        RowList lines;
        // Credit stands before debit because the calls below pass the two totals in that order.
        double credit;
        double debit;
    };
    // The first case has matching totals over lines that differ by 0.01, the second has matching
    // lines under totals that differ by 0.01, and the third has no credit at all. Lines and totals
    // therefore each have to balance by themselves.
    const Case cases[] = {
        {"lines", {line("Cash", 100, 0), line("Sales", 0, 99.99)}, 100, 100},
        {"totals", {line("Cash", 100, 0), line("Sales", 0, 100)}, 100, 100.01},
        {"one side only", {line("Cash", 100, 0)}, 0, 100},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(failureOf([&] {
            TransactionService::createPayment(c.lines, "", day(1), "P", c.credit, c.debit);
        }),
            "Failed to create payment: Debit and credit totals differ")
            << c.what;
        EXPECT_EQ(failureOf([&] {
            TransactionService::updateReceipt(
                c.lines, "", day(1), id, "RV_1001", c.credit, c.debit);
        }),
            "Failed to update receipt: Debit and credit totals differ")
            << c.what;
    }
    // Eight of these figures' possible causes are ruled out at once: had one refused create or
    // rewrite been stored, the single voucher, its two entries or the balance of 100 would have
    // changed.
    EXPECT_EQ(count("transactions"), 1);
    EXPECT_EQ(count("transaction_entries"), 2);
    EXPECT_DOUBLE_EQ(storedBalance("Cash"), 100);
    // Sums are exact in paise: 0.1 + 0.2 balances 0.3.
    EXPECT_NO_THROW(TransactionService::createJournal(
        {line("Cash", 0.1, 0), line("Cash", 0.2, 0), line("Sales", 0, 0.3)}, "", day(1), "J", 0.3,
        0.3));
}

TEST_F(TransactionServiceTest, CreateRewriteAndDeleteKeepStoredBalancesEqualToTheEntries)
{
    for (const char *name : {"X", "Y", "Z", "Cash", "Adjustment Account"})
        account(name);
    // The opening balance is written to the account first. The voucher that follows only accounts
    // for it: Cash stays at 250 instead of becoming 500, and the other side takes Adjustment
    // Account to -250.
    db().from("accounts").update({{"balance", 250.0}}).eq("account_name", "Cash").execute();
    TransactionService::createOpeningBalanceTransaction("Cash", "D", 250);
    EXPECT_TRUE(balanceMismatches().isEmpty()) << balanceMismatches().join("; ").toStdString();
    EXPECT_DOUBLE_EQ(storedBalance("Cash"), 250);
    EXPECT_DOUBLE_EQ(storedBalance("Adjustment Account"), -250);

    const QString keep = receipt(70, "X", "Y");
    // After both vouchers X stands at 70 + 30 = 100 and Y at -70 - 30 = -100.
    const Row payment = TransactionService::createPayment(
        {line("X", 30, 0), line("Y", 0, 30)}, "", day(2), "P", 30, 30);
    const QString id = payment.value("transaction_id").toString();
    EXPECT_DOUBLE_EQ(storedBalance("X"), 100);

    // The rewrite takes back the payment's old lines before the new ones count: X returns to 70, Y
    // goes from -100 to -70 and then to -24.5, and Z, found through a lower-case name, falls to
    // -45.5.
    const Row rewritten
        = TransactionService::updatePayment({line("Y", 45.5, 0), line("z", 0, 45.5)},
            "Original Voucher: P | moved", day(6), id, "PV_1001", 45.5, 45.5);
    // A rewrite stores the narration as passed in, so the caller has to supply the "Original
    // Voucher" prefix again if it is to stay.
    EXPECT_EQ(rewritten.value("long_narration"), "Original Voucher: P | moved");
    EXPECT_EQ(rewritten.value("voucher_type"), "PAYMENT");
    EXPECT_EQ(rewritten.value("total_debit").toDouble(), 45.5);
    EXPECT_DOUBLE_EQ(storedBalance("X"), 70);
    EXPECT_DOUBLE_EQ(storedBalance("Y"), -24.5);
    EXPECT_DOUBLE_EQ(storedBalance("Z"), -45.5);
    EXPECT_TRUE(balanceMismatches().isEmpty()) << balanceMismatches().join("; ").toStdString();

    // Any voucher goes by its id, whatever its kind.
    TransactionService::deleteJournal(id);
    // Deleting an id that isn't found passes quietly instead of throwing.
    TransactionService::deleteContra("no such id");
    EXPECT_DOUBLE_EQ(storedBalance("Z"), 0);
    EXPECT_DOUBLE_EQ(storedBalance("Y"), -70);
    EXPECT_TRUE(entriesOf(id).isEmpty());
    // The opening balance voucher and the first receipt remain.
    EXPECT_EQ(count("transactions"), 2);
    EXPECT_TRUE(balanceMismatches().isEmpty()) << balanceMismatches().join("; ").toStdString();
    TransactionService::deleteReceipt(keep);
    EXPECT_TRUE(balanceMismatches().isEmpty()) << balanceMismatches().join("; ").toStdString();
    EXPECT_DOUBLE_EQ(storedBalance("X"), 0);
}

TEST_F(TransactionServiceTest, RewriteCopiesOrLooksUpAccountIdsByKind)
{
    const qint64 cash = account("Cash");
    account("Sales");
    const QString id = receipt(10);
    // Rewriting as a receipt copies the ids from the lines, so both a null id and an empty string
    // are stored as null, even though the accounts exist by name.
    TransactionService::updateReceipt(
        {line("Cash", 10, 0), line("Sales", 0, 10, "")}, "", day(1), id, "RV_1001", 10, 10);
    for (const Row &entry : entriesOf(id))
        EXPECT_TRUE(entry.value("account_id").isNull());
    // Rewriting the same voucher as a payment looks the names up, so the same null ids now become
    // real ones.
    TransactionService::updatePayment(
        {line("Cash", 10, 0), line("Sales", 0, 10)}, "", day(1), id, "RV_1001", 10, 10);
    EXPECT_EQ(entriesOf(id)[0].value("account_id").toLongLong(), cash);
    EXPECT_TRUE(balanceMismatches().isEmpty()) << balanceMismatches().join("; ").toStdString();
    // Only the prefix is compared, since this call has two things against it: an id that isn't
    // stored and an empty list of lines.
    EXPECT_EQ(failureOf([&] {
        TransactionService::updateJournal({}, "", day(1), "987654", "JV_1", 0, 0);
    }).startsWith("Failed to update journal: "),
        true);
}

// Makes one chosen write fail in the middle of a create, rewrite or delete, then compares full
// copies of the three tables taken before and after. A case passes only if the writes that had
// already gone through were undone too.
TEST_F(TransactionServiceTest, AFailureAtAnyWriteLeavesTheBooksAsTheyWere)
{
    account("Cash", 10);
    account("Sales");
    // Used by the rewrite and delete cases in turn, which works because each of them fails and so
    // leaves this voucher in place.
    const QString existing = receipt(40);
    struct Case
    {
        const char *what;
        const char *table;
        const char *event;
        // Condition for refusing the write: "1" holds for any row, while a test on the new row
        // picks out one entry or one account, which places the failure early or late in the
        // sequence.
        const char *when;
        std::function<void()> work;
        const char *phrase;
    };
    const auto create = [&] { receipt(25); };
    // The sides are swapped so that both balances really change: Cash would go from 50 to 5 and
    // Sales from -40 to 5. That gives the refusal on Sales an update to catch.
    const auto rewrite = [&] {
        TransactionService::updateReceipt(
            {line("Sales", 5, 0), line("Cash", 0, 5)}, "", day(1), existing, "RV_1001", 5, 5);
    };
    const auto remove = [&] { TransactionService::deleteReceipt(existing); };
    const Case cases[] = {
        {"header", "transactions", "INSERT", "1", create, "Failed to create receipt: "},
        {"first entry", "transaction_entries", "INSERT", "NEW.entry_order = 0", create,
            "Failed to create receipt: "},
        {"last entry", "transaction_entries", "INSERT", "NEW.entry_order = 1", create,
            "Failed to create receipt: "},
        {"first balance", "accounts", "UPDATE", "NEW.account_name = 'Cash'", create,
            "Failed to create receipt: "},
        {"last balance", "accounts", "UPDATE", "NEW.account_name = 'Sales'", create,
            "Failed to create receipt: "},
        {"rewritten header", "transactions", "UPDATE", "1", rewrite, "Failed to update receipt: "},
        {"old entries", "transaction_entries", "DELETE", "1", rewrite,
            "Failed to update receipt: "},
        {"new entries", "transaction_entries", "INSERT", "NEW.entry_order = 1", rewrite,
            "Failed to update receipt: "},
        {"recalculation", "accounts", "UPDATE", "NEW.account_name = 'Sales'", rewrite,
            "Failed to update receipt: "},
        {"entries of a delete", "transaction_entries", "DELETE", "1", remove,
            "Failed to delete receipt: "},
        {"header of a delete", "transactions", "DELETE", "1", remove, "Failed to delete receipt: "},
        {"balance of a delete", "accounts", "UPDATE", "NEW.account_name = 'Cash'", remove,
            "Failed to delete receipt: "},
    };
    for (const Case &c : cases) {
        const RowList headers = rows("transactions");
        const RowList entries = rows("transaction_entries");
        const RowList accounts = rows("accounts");
        refuse(c.table, c.event, c.when);
        const QString failure = failureOf(c.work);
        // The refusal has to be lifted before the next case, or that case could fail at this write
        // instead of its own.
        allowAll();
        EXPECT_TRUE(failure.startsWith(c.phrase)) << c.what << ": " << failure.toStdString();
        // Proves that the failure came from the refused write and not from some earlier check that
        // would also have left the tables alone.
        EXPECT_TRUE(failure.contains("injected failure")) << c.what;
        EXPECT_EQ(rows("transactions"), headers) << c.what;
        EXPECT_EQ(rows("transaction_entries"), entries) << c.what;
        EXPECT_EQ(rows("accounts"), accounts) << c.what;
    }
}

TEST_F(TransactionServiceTest, ChequePostingAndItsRemovalByChequeNumber)
{
    const qint64 bank = account("Bank A");
    account("Payee A");
    // The type is left at its default, which posts as OUTGOING: the payee is debited and the bank
    // credited.
    ChequeModel first;
    first.chequeNumber = "111";
    first.bankAccountId = bank;
    first.payeeName = "Payee A";
    first.amount = 5000;
    first.chequeDate = day(7);
    first.remarks = "rent";
    const Row made = TransactionService::createChequeTransaction(first);
    const Row stored = header(made.value("transaction_id"));
    EXPECT_EQ(stored.value("voucher_no"), "CHQ_1001");
    EXPECT_EQ(stored.value("long_narration"), "Cheque OUTGOING: Payee A - rent");
    const RowList entries = entriesOf(made.value("transaction_id"));
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].value("account"), "Payee A");
    EXPECT_EQ(entries[0].value("debit_amount").toDouble(), 5000);
    EXPECT_EQ(entries[1].value("account"), "Bank A");
    EXPECT_EQ(entries[1].value("credit_amount").toDouble(), 5000);
    EXPECT_EQ(entries[1].value("short_narration"), "Cheque #111 issued");
    EXPECT_DOUBLE_EQ(storedBalance("Bank A"), -5000);
    EXPECT_DOUBLE_EQ(storedBalance("Payee A"), 5000);

    // An incoming cheque reverses the sides, so the bank goes from -5000 to -4700 and the payee
    // from 5000 to 4700.
    ChequeModel second = first;
    second.chequeNumber = "222";
    second.type = "INCOMING";
    second.amount = 300;
    // Missing remarks leave the narration ending in the separator and a space.
    second.remarks.reset();
    const Row received = TransactionService::createChequeTransaction(second);
    EXPECT_EQ(header(received.value("transaction_id")).value("long_narration"),
        "Cheque INCOMING: Payee A - ");
    EXPECT_DOUBLE_EQ(storedBalance("Bank A"), -4700);

    // Both narrations contain the payee; only the first cheque's voucher goes.
    TransactionService::deleteChequeTransactionByCheque("111", "Payee A");
    EXPECT_EQ(count("transactions"), 1);
    EXPECT_EQ(rows("transactions")[0].value("voucher_no"), "CHQ_1002");
    // Taking back the 5000 turns the bank's -4700 into 300 and the payee's 4700 into -300, which
    // is the second cheque alone.
    EXPECT_DOUBLE_EQ(storedBalance("Bank A"), 300);
    EXPECT_DOUBLE_EQ(storedBalance("Payee A"), -300);
    // A cheque number that matches no voucher is not an error, even when the payee does match.
    TransactionService::deleteChequeTransactionByCheque("999", "Payee A");
    EXPECT_EQ(count("transactions"), 1);

    // The bank is found by id, so an id with no account behind it has to fail the posting.
    ChequeModel nowhere = first;
    nowhere.bankAccountId = 424242;
    EXPECT_TRUE(failureOf([&] {
        TransactionService::createChequeTransaction(nowhere);
    }).startsWith("Failed to create cheque transaction: "));
    EXPECT_TRUE(balanceMismatches().isEmpty()) << balanceMismatches().join("; ").toStdString();
}

// This entry point takes the caller's number as it is, upper-cases the type, falls back to JOURNAL
// when the type is null, and leaves the entries without account ids and the balances alone.
TEST_F(TransactionServiceTest, AddTransactionWritesTheCallersVoucherWithoutMovingBalances)
{
    account("Cash", 0);
    account("Rent", 0);
    struct Case
    {
        QVariant type;
        QVariantList entries;
        const char *storedType;
        int entryCount;
    };
    // Each line gives just the side it uses; the absent amount is accepted.
    const QVariantList two = {Row {{"account", "Cash"}, {"debitAmount", 10}},
        Row {{"account", "Rent"}, {"creditAmount", 10}}};
    const Case cases[] = {
        {"rental_deposit", two, "RENTAL_DEPOSIT", 2},
        {{}, two, "JOURNAL", 2},
    };
    int n = 0;
    for (const Case &c : cases) {
        // Numbers differ per case because the stored voucher is looked up by its number.
        const QString number = QString("DEP-%1").arg(++n);
        TransactionService::addTransaction({{"voucherNo", number}, {"voucherType", c.type},
            {"journalDate", "2024-04-01T00:00:00.000"}, {"totalDebit", 10}, {"totalCredit", 10},
            {"entries", c.entries}});
        const Row stored = db().from("transactions").select("*").eq("voucher_no", number).single();
        EXPECT_EQ(stored.value("voucher_type"), c.storedType);
        const RowList entries = entriesOf(stored.value("id"));
        EXPECT_EQ(entries.size(), c.entryCount);
        for (const Row &entry : entries)
            EXPECT_TRUE(entry.value("account_id").isNull());
    }
    EXPECT_DOUBLE_EQ(storedBalance("Cash"), 0);
    // A header with an amount and no lines would be a voucher nothing can explain.
    EXPECT_THROW(
        TransactionService::addTransaction({{"voucherNo", "DEP-9"}, {"voucherType", "RENTAL"},
            {"totalDebit", 10}, {"totalCredit", 10}, {"entries", QVariantList()}}),
        LedgerError);
    EXPECT_TRUE(
        db().from("transactions").select("*").eq("voucher_no", "DEP-9").execute().isEmpty());
}

// Covers the page limit, the order and the values an entry gets for columns that were never
// supplied.
TEST_F(TransactionServiceTest, PagesHoldFiftyVouchersNewestFirstWithTheirEntries)
{
    RowList headers;
    for (int i = 1; i <= 55; ++i)
        headers.append({{"voucher_no", QString("RV_%1").arg(1000 + i)}, {"voucher_type", "RECEIPT"},
            {"transaction_date", day(1).addDays(i).toString("yyyy-MM-ddTHH:mm:ss.zzz")}});
    db().from("transactions").insert(headers).execute();
    const Row newest = rows("transactions").last();
    // Only the transaction id and the account are given, so the amount, narration, order and
    // account id checked below are the defaults.
    TransactionService::createTransactionEntry(
        {{"transaction_id", newest.value("id")}, {"account", "Cash"}});

    const RowList first = TransactionService::getReceiptsWithEntries();
    ASSERT_EQ(first.size(), 50);
    EXPECT_EQ(first[0].value("voucher_no"), "RV_1055");
    const QVariantList entries = first[0].value("entries").toList();
    ASSERT_EQ(entries.size(), 1);
    const Row entry = entries[0].toMap();
    EXPECT_EQ(entry.value("debit_amount").toDouble(), 0.0);
    EXPECT_EQ(entry.value("short_narration"), "");
    EXPECT_EQ(entry.value("entry_order").toInt(), 0);
    EXPECT_TRUE(entry.value("account_id").isNull());
    // A voucher without entries still appears on the page, with an empty list.
    EXPECT_TRUE(first[1].value("entries").toList().isEmpty());
    // The argument is a row offset, not a page number: skipping the 50 newest of 55 leaves RV_1005
    // down to RV_1001.
    const RowList second = TransactionService::getReceiptsWithEntries(50);
    ASSERT_EQ(second.size(), 5);
    EXPECT_EQ(second[0].value("voucher_no"), "RV_1005");
    EXPECT_TRUE(TransactionService::getPaymentsWithEntries().isEmpty());
}

// The short number query has to return the same vouchers in the same order as the first full page,
// including where dates tie or are missing.
TEST_F(TransactionServiceTest, TheNewestNumbersAreThoseOfTheFirstPageAlone)
{
    // Two vouchers of one moment (the later key first), an undated one and a payment beside
    // 55 receipts.
    RowList headers;
    // The remainder makes RV_1051 to RV_1055 share their moments with RV_1001 to RV_1005, so the
    // date alone can't settle the order of those pairs.
    for (int i = 1; i <= 55; ++i)
        headers.append({{"voucher_no", QString("RV_%1").arg(1000 + i)}, {"voucher_type", "RECEIPT"},
            {"transaction_date", day(1).addDays(i % 50).toString("yyyy-MM-ddTHH:mm:ss.zzz")}});
    headers.append({{"voucher_no", "RV_9999"}, {"voucher_type", "RECEIPT"}});
    // Dated later than the receipts, so it would lead the receipt list if the type were ignored.
    headers.append({{"voucher_no", "PV_7"}, {"voucher_type", "PAYMENT"},
        {"transaction_date", day(1).addDays(60).toString("yyyy-MM-ddTHH:mm:ss.zzz")}});
    db().from("transactions").insert(headers).execute();

    const auto numbers = [](const RowList &vouchers) {
        QStringList out;
        for (const Row &voucher : vouchers)
            out << voucher.value("voucher_no").toString();
        return out;
    };
    const RowList newest = TransactionService::newestVoucherNumbers("RECEIPT");
    // Where the undated voucher falls isn't stated here; what matters is that both queries place
    // it alike.
    EXPECT_EQ(numbers(newest), numbers(TransactionService::getReceiptsWithEntries()));
    ASSERT_EQ(newest.size(), TransactionService::kPageSize);
    // The rows carry the number and nothing else, which keeps this query lighter than a full page.
    EXPECT_EQ(newest.first().keys(), QStringList({"voucher_no"}));
    EXPECT_EQ(numbers(TransactionService::newestVoucherNumbers("PAYMENT")), QStringList({"PV_7"}));
    signOut();
    EXPECT_TRUE(TransactionService::newestVoucherNumbers("RECEIPT").isEmpty());
}

// Voucher n is dated n days after 1 April at 10:00, so RV_1002 falls on 3 April and RV_1003 on 4
// April. The search applies before paging, so offsets count matching vouchers only.
TEST_F(TransactionServiceTest, TheStoreFindsOlderVouchersBySearchAndDaysAPageAtATime)
{
    RowList headers;
    for (int i = 1; i <= 60; ++i)
        headers.append({{"voucher_no", QString("RV_%1").arg(1000 + i)}, {"voucher_type", "RECEIPT"},
            {"long_narration", i == 1 ? "Diwali 50% advance" : "counter sale"},
            {"transaction_date", day(1).addDays(i).toString("yyyy-MM-ddTHH:mm:ss.zzz")}});
    headers.append({{"voucher_no", "PV_1"}, {"voucher_type", "PAYMENT"},
        {"long_narration", "Diwali lights"}, {"transaction_date", "2024-04-03T09:00:00.000"}});
    db().from("transactions").insert(headers).execute();
    // A search is a text followed by a first and last day, both included: the range ending on 4
    // April still finds a voucher of 10:00 that day. "50%" must match the percent sign literally;
    // as a wildcard it would also find RV_1050. "RV_10" occurs in all 60 receipts, so offset 55
    // leaves the five oldest.
    struct Case
    {
        const char *name;
        VoucherSearch search;
        int offset;
        QStringList numbers;
    } const cases[] = {
        {"narration, any case", {"DIWALI"}, 0, {"RV_1001"}},
        {"percent is a character", {"50%"}, 0, {"RV_1001"}},
        {"number", {"rv_100"}, 0,
            {"RV_1009", "RV_1008", "RV_1007", "RV_1006", "RV_1005", "RV_1004", "RV_1003", "RV_1002",
                "RV_1001"}},
        {"whole days", {"", QDate(2024, 4, 3), QDate(2024, 4, 4)}, 0, {"RV_1003", "RV_1002"}},
        {"days and text", {"sale", QDate(2024, 4, 2), QDate(2024, 4, 4)}, 0,
            {"RV_1003", "RV_1002"}},
        {"the next page", {"RV_10"}, 55, {"RV_1005", "RV_1004", "RV_1003", "RV_1002", "RV_1001"}},
        {"nothing", {"Holi"}, 0, {}},
    };
    for (const Case &c : cases) {
        QStringList numbers;
        for (const Row &voucher : TransactionService::getReceiptsWithEntries(c.offset, c.search))
            numbers << voucher.value("voucher_no").toString();
        EXPECT_EQ(numbers, c.numbers) << c.name;
    }
    // Sixty receipts match, yet one call still returns no more than a page.
    EXPECT_EQ(TransactionService::getReceiptsWithEntries(0, {"RV_10"}).size(),
        TransactionService::kPageSize);
}

TEST_F(TransactionServiceTest, SignedOutEveryPostingFailsBeforeWriting)
{
    account("Cash");
    // Posted while signed in, so that the delete and the rewrite below name a voucher that exists.
    const QString id = receipt(5, "Cash", "Cash");
    signOut();
    struct Case
    {
        std::function<void()> work;
        const char *failure;
    };
    // The rewrite passes no lines and the bare create has no type, yet both report the missing
    // sign-in, so that check comes before any look at the voucher itself.
    const Case cases[] = {
        {[&] { receipt(5); }, "Failed to create receipt: User not authenticated"},
        {[&] { TransactionService::deletePayment(id); },
            "Failed to delete payment: User not authenticated"},
        {[&] { TransactionService::updateContra({}, "", day(1), id, "CV_1", 0, 0); },
            "Failed to update contra: User not authenticated"},
        {[&] {
             TransactionService::createTransaction({{"voucher_no", "X"}});
         },
            "Failed to create transaction: User not authenticated"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(failureOf(c.work), c.failure);
    // Reading while signed out gives an empty list instead of an exception.
    EXPECT_TRUE(TransactionService::getReceiptsWithEntries().isEmpty());
}

// Two threads post 15 receipts each. Reading the greatest number and storing the next has to act
// as one step, and so does reading and writing a balance; otherwise the threads could take the
// same number or overwrite each other's move.
TEST_F(TransactionServiceTest, PostingsFromTwoThreadsNeverShareANumberOrLoseAMove)
{
    account("Cash");
    account("Sales");
    std::atomic<int> failures = 0;
    const auto post = [&] {
        for (int i = 0; i < 15; ++i) {
            // An exception leaving a thread function would end the whole program, so failures are
            // counted here and checked after both joins. The counter is atomic because both
            // threads may raise it.
            try {
                receipt(1.5);
            } catch (const std::exception &) {
                ++failures;
            }
        }
    };
    std::thread first(post);
    std::thread second(post);
    first.join();
    second.join();
    EXPECT_EQ(failures, 0);
    QSet<QString> numbers;
    for (const Row &row : rows("transactions"))
        numbers.insert(row.value("voucher_no").toString());
    // Thirty distinct numbers that include RV_1030 mean the series ran from RV_1001 without a gap,
    // and 30 receipts of 1.5 make 45.
    EXPECT_EQ(numbers.size(), 30);
    EXPECT_TRUE(numbers.contains("RV_1030"));
    EXPECT_DOUBLE_EQ(storedBalance("Cash"), 45);
    EXPECT_TRUE(balanceMismatches().isEmpty()) << balanceMismatches().join("; ").toStdString();
}

TEST_F(TransactionServiceTest, AVoucherThatWouldNotHangTogetherIsRefusedAndNothingIsStored)
{
    const qint64 bank = account("Bank A");
    account("Cash");
    account("Sales");
    // The bank and the payee both exist, which leaves the unknown type as the reason for the
    // refusal.
    ChequeModel bounced;
    bounced.chequeNumber = "9";
    bounced.bankAccountId = bank;
    bounced.payeeName = "Sales";
    bounced.amount = 500;
    bounced.type = "BOUNCED";
    struct Case
    {
        const char *what;
        std::function<void()> post;
        const char *failure;
    };
    // The totals of 5 and 5 agree with each other but not with lines of 100, so comparing the two
    // totals isn't enough. For the overflow case, 5e16 is 5e18 paise, which a signed 64-bit
    // integer can hold, while two of them make 1e19, which it can't. In the last case each line of
    // 9e12 fits the column but the total of 1.8e13 doesn't.
    const Case cases[] = {
        {"header totals over other lines",
            [] {
                TransactionService::createJournal(
                    {line("Cash", 100, 0), line("Sales", 0, 100)}, "", day(1), "J", 5, 5);
            },
            "Failed to create journal: The voucher totals differ from its lines"},
        {"no lines", [] { TransactionService::createJournal({}, "", day(1), "J", 0, 0); },
            "Failed to create journal: A voucher needs at least one line"},
        {"a line on an account the books do not hold",
            [] {
                TransactionService::createJournal(
                    {line("Cash", 100, 0), line("Nobody Such", 0, 100)}, "", day(1), "J", 100, 100);
            },
            "Failed to create journal: Account \"Nobody Such\" does not exist in the books"},
        {"an unknown cheque direction",
            [&] { TransactionService::createChequeTransaction(bounced); },
            "Failed to create cheque transaction: Unknown cheque type \"BOUNCED\": it must be "
            "OUTGOING or INCOMING"},
        {"lines whose sum overflows",
            [] {
                TransactionService::createJournal(
                    {line("Cash", 5e16, 0), line("Cash", 5e16, 0), line("Sales", 0, 5e16),
                        line("Sales", 0, 5e16)},
                    "", day(1), "J", 0, 0);
            },
            "Failed to create journal: The amounts are too large to be stored"},
        {"totals beyond a money column",
            [] {
                TransactionService::createJournal(
                    {line("Cash", 9e12, 0), line("Cash", 9e12, 0), line("Sales", 0, 1.8e13)}, "",
                    day(1), "J", 1.8e13, 1.8e13);
            },
            "Failed to create journal: The amounts are too large to be stored"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(failureOf(c.post), c.failure) << c.what;
        EXPECT_TRUE(rows("transactions").isEmpty()) << c.what;
        EXPECT_TRUE(rows("transaction_entries").isEmpty()) << c.what;
    }
    EXPECT_TRUE(balanceMismatches().isEmpty());
}

// The store keeps double entry itself, for callers that skip the service's checks.
TEST_F(TransactionServiceTest, TheStoreRefusesADirectPostingThatBreaksDoubleEntry)
{
    // An account of another user is made first and its id kept, so that a later posting by the
    // owner can name a real account that isn't theirs.
    signInAsOther();
    const qint64 theirs = account("Theirs");
    signOut();
    SupabaseService::signInWithEmail("owner@example.test", "secret-123");
    const qint64 cash = account("Cash & Bank", 100);
    const qint64 sales = account("Sales");
    const qint64 other = account("Drawings");
    const auto entry = storeLine;
    const auto move = storeMove;
    // Takes the two header totals separately, unlike postDirect, so that a header can be stated
    // out of balance.
    const auto post
        = [](double debit, double credit, const QVariantList &entries, const QVariantList &moves) {
              db().rpc("post_voucher",
                  {{"p_voucher",
                       Row {{"voucher_no", "JV_9"}, {"voucher_type", "JOURNAL"},
                           {"total_debit", debit}, {"total_credit", credit}}},
                      {"p_entries", entries}, {"p_moves", moves}});
          };
    const QVariantList balanced {entry("Cash & Bank", cash, 100, 0), entry("Sales", sales, 0, 100)};
    struct Case
    {
        const char *what;
        double debit;
        double credit;
        QVariantList entries;
        QVariantList moves;
        QString refusal;
    };
    const QString notTheLines
        = "A balance move is not the net of the voucher's lines on its account";
    // Moves are checked per account against the net of the lines resolved to it. In the case of a
    // name another account has, the line resolves to Drawings while the move names Cash & Bank, so
    // neither account agrees. In the case without its move, both names do resolve, but Sales has a
    // net of -100 and no move: once moves are listed, each account with a net needs its own.
    const Case cases[] = {
        {"debits over credits", 100, 60,
            {entry("Cash & Bank", cash, 100, 0), entry("Sales", sales, 0, 60)},
            {move(cash, 100), move(sales, -60)}, "Debit and credit totals differ"},
        {"one side only", 100, 0, {entry("Cash & Bank", cash, 100, 0)}, {move(cash, 100)},
            "Debit and credit totals differ"},
        {"a move on an account no line names", 100, 100, balanced,
            {move(cash, 100), move(sales, -100), move(other, 5000)}, notTheLines},
        {"a move larger than its lines", 100, 100, balanced,
            {move(cash, 1000000), move(sales, -100)}, notTheLines},
        {"a move by a name another account has", 100, 100,
            {entry("Drawings", {}, 100, 0), entry("Sales", sales, 0, 100)},
            {move(cash, 100), move(sales, -100)}, notTheLines},
        {"a line on an account the books do not hold", 100, 100,
            {entry("Nobody Such", {}, 100, 0), entry("Sales", sales, 0, 100)}, {},
            "Account \"Nobody Such\" does not exist in the books"},
        {"a line on another owner's account", 100, 100,
            {entry("Theirs", theirs, 100, 0), entry("Sales", sales, 0, 100)},
            {move(theirs, 100), move(sales, -100)},
            "Account \"Theirs\" does not exist in the books"},
        {"a line naming no account", 100, 100,
            {entry(" ", {}, 100, 0), entry("Sales", sales, 0, 100)}, {},
            "A line of the voucher names no account"},
        {"a line without its move", 100, 100,
            {entry(" cash &amp; bank ", {}, 100, 0), entry("Sales", {}, 0, 100)}, {move(cash, 100)},
            notTheLines},
        {"one line of nothing", 0, 0, {entry("Cash & Bank", cash, 0, 0)}, {},
            "A voucher needs at least two lines"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(
            test::cloudErrorOf([&] { post(c.debit, c.credit, c.entries, c.moves); }), c.refusal)
            << c.what;
        // The refusal has to come before anything is kept: no header, no entry, and balances still
        // at their opening 100 and 0.
        EXPECT_EQ(count("transactions"), 0) << c.what;
        EXPECT_EQ(count("transaction_entries"), 0) << c.what;
        EXPECT_DOUBLE_EQ(storedBalance("Cash & Bank"), 100) << c.what;
        EXPECT_DOUBLE_EQ(storedBalance("Drawings"), 0) << c.what;
    }
    // A line without an id names its account by name, as every match by name does.
    post(100, 100, {entry(" cash &amp;  BANK ", {}, 100, 0), entry("Sales", sales, 0, 100)},
        {move(cash, 100), move(sales, -100)});
    // The accepted posting adds its 100 to the opening 100.
    EXPECT_DOUBLE_EQ(storedBalance("Cash & Bank"), 200);
    EXPECT_DOUBLE_EQ(storedBalance("Sales"), -100);
}

// Balances move in whole paise, so 0.10 and 0.20 make 0.30 exactly, and each move is answered
// with the balance before and after it; taking the voucher back restores them.
TEST_F(TransactionServiceTest, TheStoreMovesBalancesInPaiseAndTakesThemBack)
{
    // These amounts are chosen because adding 0.1 and 0.2 as doubles gives slightly more than 0.3,
    // which an exact comparison would notice.
    const qint64 cash = account("Cash & Bank", 0.1);
    const qint64 sales = account("Sales", -0.05);
    const auto entry = [](const QString &account, qint64 id, double debit, double credit) {
        return QVariant(Row {{"account", account}, {"account_id", id}, {"debit_amount", debit},
            {"credit_amount", credit}});
    };
    // The same list is sent again when the voucher is taken back: the store reverses these moves,
    // so the caller doesn't negate them.
    const QVariantList moves {
        Row {{"account_id", cash}, {"amount", 0.2}}, Row {{"account_id", sales}, {"amount", -0.2}}};
    const Row posted = db().rpc("post_voucher",
                               {{"p_voucher",
                                    Row {{"voucher_no", "JV_9"}, {"voucher_type", "JOURNAL"},
                                        {"total_debit", 0.2}, {"total_credit", 0.2}}},
                                   {"p_entries",
                                       QVariantList {entry("Cash & Bank", cash, 0.2, 0),
                                           entry("Sales", sales, 0, 0.2)}},
                                   {"p_moves", moves}})
                           .toMap();
    const QVariantList answered = posted.value("moves").toList();
    ASSERT_EQ(answered.size(), 2);
    struct Expected
    {
        qint64 id;
        double before;
        double after;
    };
    // The answers are expected in the order in which the moves were listed, each with the balance
    // on both sides of the move.
    const Expected expected[] = {{cash, 0.1, 0.3}, {sales, -0.05, -0.25}};
    for (size_t i = 0; i < std::size(expected); ++i) {
        const Row move = answered.at(qsizetype(i)).toMap();
        EXPECT_EQ(move.value("id").toLongLong(), expected[i].id);
        // Exactly the two-decimal amounts, not a sum of doubles.
        EXPECT_EQ(move.value("old_balance").toDouble(), expected[i].before);
        EXPECT_EQ(move.value("balance").toDouble(), expected[i].after);
    }
    // Compared exactly on purpose; a comparison with tolerance would also accept the sum of
    // doubles.
    EXPECT_EQ(storedBalance("Cash & Bank"), 0.3);
    const Row voucher = posted.value("transaction").toMap();
    // The voucher is identified by its number together with the created_at that the posting
    // returned.
    EXPECT_TRUE(db().rpc("unpost_voucher",
                        {{"p_voucher_no", "JV_9"}, {"p_created_at", voucher.value("created_at")},
                            {"p_moves", moves}})
                    .toBool());
    EXPECT_EQ(storedBalance("Cash & Bank"), 0.1);
    EXPECT_EQ(storedBalance("Sales"), -0.05);
    EXPECT_EQ(count("transactions"), 0);
}

// Taking a voucher back takes back the moves of its own lines, whatever moves the caller lists:
// none for a voucher posted without them.
TEST_F(TransactionServiceTest, TheStoreTakesBackExactlyTheLinesOfAVoucher)
{
    const qint64 cash = account("Cash & Bank", 100);
    const qint64 sales = account("Sales");
    const qint64 capital = account("Capital", 500);
    // The first line has no id and a differently written name, so taking the voucher back also has
    // to resolve it to Cash & Bank.
    const QVariantList lines {
        storeLine(" CASH &amp; BANK ", {}, 40, 0), storeLine("Sales", sales, 0, 40)};
    const QVariantList own {storeMove(cash, 40), storeMove(sales, -40)};
    struct Case
    {
        const char *what;
        // The moves sent when posting; an empty list stores the voucher and leaves the balances
        // alone.
        QVariantList posted;
        // The moves sent when taking the voucher back, which in these cases disagree with what was
        // posted.
        QVariantList listed;
    };
    // With ten times the amount listed, following the list would take Cash & Bank from 140 to
    // -260; the expected 100 comes from reversing the voucher's own 40. In the last case nothing
    // was moved at posting, so reversing the listed 40 would wrongly leave 60.
    const Case cases[] = {
        {"a move of another account listed", own, {storeMove(capital, -1000000)}},
        {"ten times the amount listed", own, {storeMove(cash, 400), storeMove(sales, -400)}},
        {"no moves listed", own, {}},
        {"a voucher posted without moves", {}, own},
    };
    for (const Case &c : cases) {
        // The number JV_9 is used again in each case, after the previous voucher has been taken
        // back.
        const Row voucher = postDirect("JV_9", 40, lines, c.posted);
        EXPECT_TRUE(
            db().rpc("unpost_voucher",
                    {{"p_voucher_no", "JV_9"}, {"p_created_at", voucher.value("created_at")},
                        {"p_moves", c.listed}})
                .toBool())
            << c.what;
        EXPECT_EQ(count("transactions"), 0) << c.what;
        EXPECT_DOUBLE_EQ(storedBalance("Cash & Bank"), 100) << c.what;
        EXPECT_DOUBLE_EQ(storedBalance("Sales"), 0) << c.what;
        EXPECT_DOUBLE_EQ(storedBalance("Capital"), 500) << c.what;
    }
}

// A balance stays within what its column holds, on either store: the move that would pass it is
// refused with the account it concerns, and the voucher with it.
TEST_F(TransactionServiceTest, ABalanceMoveBeyondWhatTheColumnHoldsIsRefused)
{
    account("Cash");
    account("Capital");
    // The greatest balance the column holds, so Cash is full after the first journal and a further
    // debit of 10 has nowhere to go.
    const double most = 9999999999999.99;
    TransactionService::createJournal(
        {line("Cash", most, 0), line("Capital", 0, most)}, "", day(1), "J", most, most);
    // The voucher itself is small and balanced, so the checks on its lines and totals pass. The
    // refusal comes from the balance move, which is why the message has the inner "Failed to
    // create transaction" prefix as well.
    EXPECT_EQ(failureOf([] {
        TransactionService::createJournal(
            {line("Cash", 10, 0), line("Capital", 0, 10)}, "", day(2), "J", 10, 10);
    }),
        "Failed to create journal: Failed to create transaction: The balance of \"Cash\" would be "
        "too large to be stored");
    EXPECT_EQ(storedBalance("Cash"), most);
    EXPECT_EQ(count("transactions"), 1);
}

// A rewrite says so in words when the voucher has gone meanwhile, and refuses a line on an
// account the books do not hold as a new voucher does.
TEST_F(TransactionServiceTest, ARewriteOfAVoucherGoneOrOnAnAccountNotHeldIsRefused)
{
    account("Cash");
    account("Sales");
    const QString kept = receipt(100);
    const QString gone = receipt(50);
    TransactionService::deleteReceipt(gone);
    // Returns the text of the failure, so one lambda serves both the voucher that is gone and the
    // account that isn't there.
    const auto rewrite = [](const QString &id, const QString &account) {
        return failureOf([&] {
            TransactionService::updateReceipt(
                {line("Cash", 70, 0), line(account, 0, 70)}, "n", day(2), id, "RV_7", 70, 70);
        });
    };
    // The lines are valid here, so the missing voucher is the only reason to refuse.
    EXPECT_EQ(rewrite(gone, "Sales"),
        "Failed to update receipt: This voucher no longer exists: it may have been deleted in "
        "another window or program");
    EXPECT_EQ(rewrite(kept, "Nobody Such"),
        "Failed to update receipt: Account \"Nobody Such\" does not exist in the books");
    EXPECT_EQ(count("transactions"), 1);
    // The second entry still names Sales, so the old entries were not lost to the refused rewrite.
    // value(1) gives an empty row if there is no second entry, which fails the comparison instead
    // of reading past the end.
    EXPECT_EQ(entriesOf(kept).value(1).value("account"), "Sales");
    // The receipt of 50 was added and taken back again, leaving the 100 of the voucher that was
    // kept.
    EXPECT_DOUBLE_EQ(storedBalance("Cash"), 100);
    EXPECT_TRUE(balanceMismatches().isEmpty());
}

TEST_F(TransactionServiceTest, FindsAVoucherByNumberAndStoredTypeWithItsLinesInOrder)
{
    account("Cash", 0);
    account("Sales", 0);
    const QString id = receipt(500);
    const QString number = header(id).value("voucher_no").toString();
    // The result may be empty, so it is asserted before being dereferenced below.
    const auto found = TransactionService::findVoucherWithEntries(number, "RECEIPT");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->value("id").toString(), id);
    const QVariantList entries = found->value("entries").toList();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries.at(0).toMap().value("account"), "Cash");
    EXPECT_EQ(entries.at(1).toMap().value("account"), "Sales");
    // Types are stored upper-case and matched exactly.
    EXPECT_FALSE(TransactionService::findVoucherWithEntries(number, "Receipt"));
    EXPECT_FALSE(TransactionService::findVoucherWithEntries("RV_404", "RECEIPT"));
    // Lookup by id needs no type; an id that isn't stored gives an empty result, as the next check
    // shows.
    EXPECT_EQ(TransactionService::getTransactionWithEntries(id)->value("voucher_no"), number);
    EXPECT_FALSE(TransactionService::getTransactionWithEntries("404"));
}

TEST_F(TransactionServiceTest, DeletingByIdSaysWhetherAVoucherWentAndKeepsOthersVouchers)
{
    account("Cash", 0);
    account("Sales", 0);
    const QString id = receipt(500);
    // The first delete reports true. The second finds nothing and reports false, and so does an id
    // that can't be read as a number, without an exception.
    EXPECT_TRUE(TransactionService::deleteVoucherById(id));
    EXPECT_FALSE(TransactionService::deleteVoucherById(id));
    EXPECT_FALSE(TransactionService::deleteVoucherById("not a number"));
    EXPECT_EQ(count("transactions"), 0);
    EXPECT_EQ(count("transaction_entries"), 0);
    EXPECT_TRUE(balanceMismatches().isEmpty()) << balanceMismatches().join("\n").toStdString();

    // Vouchers posted on behalf of another record are refused here, and the message names the
    // place that manages that record.
    struct Case
    {
        const char *type;
        const char *names;
        const char *link = nullptr; // a column tying the voucher to the record that posted it
    };
    // A plain journal isn't refused for its type, so the last case needs its asset_id filled to
    // count as belonging to an asset.
    const Case cases[] = {
        {"SALE", "Sales Management"},
        {"PURCHASE", "Purchase Management"},
        {"RENTAL_DEPOSIT", "Rental Management"},
        {"CHEQUE", "Cheque Management"},
        {"LOAN", "Loan Management"},
        {"JOURNAL", "Assets Management", "asset_id"},
    };
    int n = 0;
    for (const Case &c : cases) {
        const QString number = QString("OWN-%1").arg(++n);
        TransactionService::addTransaction({{"voucherNo", number}, {"voucherType", c.type},
            {"totalDebit", 10}, {"totalCredit", 10},
            {"entries",
                QVariantList {Row {{"account", "Cash"}, {"debitAmount", 10}},
                    Row {{"account", "Sales"}, {"creditAmount", 10}}}}});
        const QString owned = db().from("transactions")
                                  .select("id")
                                  .eq("voucher_no", number)
                                  .single()
                                  .value("id")
                                  .toString();
        // The link is written to the stored row directly, after the voucher has been added without
        // it.
        if (c.link)
            db().from("transactions").update({{c.link, 7}}).eq("id", owned.toLongLong()).execute();
        EXPECT_THAT(failureOf([&] { TransactionService::deleteVoucherById(owned); }).toStdString(),
            ::testing::HasSubstr(c.names))
            << c.type;
        // The refusal has to come before the entries are touched, so both are still there.
        EXPECT_EQ(entriesOf(owned).size(), 2) << c.type;
    }
}

// The next bank voucher number is offered to the user in advance: one above the greatest readable
// BV_ number, padded to at least two digits.
TEST_F(TransactionServiceTest, NumbersBankVouchersAfterTheGreatestBvNumberOfAllOfThem)
{
    struct Case
    {
        const char *name;
        QStringList stored; // oldest first
        // BV_07 is newer than BV_12, yet BV_13 is expected, so the greatest number decides and not
        // the latest voucher. Other prefixes and unreadable numbers are passed over, and padding
        // doesn't cut BV_100 short.
        QString next;
    } const cases[] = {
        {"none", {}, "BV_01"},
        {"greatest counts", {"BV_12", "BV_07"}, "BV_13"},
        {"other prefix", {"BT_1001"}, "BV_01"},
        {"unreadable", {"BV_abc"}, "BV_01"},
        {"three digits", {"BV_99"}, "BV_100"},
    };
    account("HDFC");
    account("Cash");
    for (const Case &c : cases) {
        db().from("transactions").remove().eq("user_id", userId).execute();
        // Later list entries get later days, which is what makes the list run from oldest to
        // newest.
        for (int i = 0; i < c.stored.size(); ++i)
            TransactionService::createBankTransaction(
                {line("HDFC", 10, 0), line("Cash", 0, 10)}, "n", day(i + 1), c.stored[i], 10, 10);
        EXPECT_EQ(TransactionService::nextBankVoucherNumber(), c.next) << c.name;
    }
}

TEST_F(TransactionServiceTest, NumbersBankVouchersOverMoreThanTheNewestFifty)
{
    account("HDFC");
    account("Cash");
    // Holds the greatest number but the oldest date, so it falls off the first page once fifty
    // newer vouchers exist.
    TransactionService::createBankTransaction(
        {line("HDFC", 10, 0), line("Cash", 0, 10)}, "old", day(1), "BV_60", 10, 10);
    // Stores BV_01 to BV_50, one second apart and all newer than BV_60. Counting from the newest
    // page alone would then give BV_51.
    for (int i = 1; i <= 50; ++i)
        TransactionService::createBankTransaction({line("HDFC", 10, 0), line("Cash", 0, 10)}, "n",
            day(2).addSecs(i), QStringLiteral("BV_%1").arg(i, 2, 10, QLatin1Char('0')), 10, 10);
    EXPECT_EQ(TransactionService::getBankTransactionsWithEntries().size(), 50);
    EXPECT_EQ(TransactionService::nextBankVoucherNumber(), "BV_61");
}

TEST_F(TransactionServiceTest, RefusesABankVoucherNumberAnotherVoucherHolds)
{
    account("HDFC");
    account("Cash");
    const Row made = TransactionService::createBankTransaction(
        {line("HDFC", 10, 0), line("Cash", 0, 10)}, "n", day(1), "BV_07", 10, 10);
    // A second voucher with a number of its own, so that a rewrite can try to take over BV_07.
    const Row other = TransactionService::createBankTransaction(
        {line("HDFC", 10, 0), line("Cash", 0, 10)}, "n", day(1), "BV_08", 10, 10);
    EXPECT_EQ(failureOf([&] {
        TransactionService::createBankTransaction(
            {line("HDFC", 5, 0), line("Cash", 0, 5)}, "n", day(2), "BV_07", 5, 5);
    }),
        "Failed to create bank transaction: Voucher number BV_07 is already used by another "
        "voucher");
    // The check on a rewrite leaves out the voucher being rewritten and looks at the others, so
    // moving BV_08 to BV_07 is refused.
    EXPECT_EQ(failureOf([&] {
        TransactionService::updateBankTransaction({line("HDFC", 5, 0), line("Cash", 0, 5)}, "n",
            day(2), other.value("transaction_id").toString(), "BV_07", 5, 5);
    }),
        "Failed to update bank transaction: Voucher number BV_07 is already used by another "
        "voucher");
    // Saving a voucher under its own number is no clash.
    EXPECT_NO_THROW(
        TransactionService::updateBankTransaction({line("HDFC", 5, 0), line("Cash", 0, 5)}, "n",
            day(2), made.value("transaction_id").toString(), "BV_07", 5, 5));
    // Neither refused call added or removed a voucher.
    EXPECT_EQ(count("transactions"), 2);
}

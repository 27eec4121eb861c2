/*
 * Pins how stored account balances are moved, how balances are derived from voucher entries, and
 * how an account statement is ordered, labelled and summed. The tests build books through the
 * fixture, either by posting with the services or by inserting voucher rows straight into the
 * store, and then compare the service's answers with worked figures. Direct inserts leave the
 * stored balances alone, so a test can tell a stored balance from one computed out of entries.
 * Balances are signed: debits raise them and credits lower them. Setup order matters, because
 * accounts must exist before lines can match them, and vouchers sharing one moment are expected in
 * the order they were written.
 */
#include "services/ledger/account_ledger_service.h"

#include "cloud/client/supabase_service.h"
#include "services/base/kept_lookups.h"
#include "services/ledger/account_service.h"
#include "services/ledger/transaction_service.h"
#include "support/ledger_books.h"

#include <gtest/gtest.h>

#include <functional>

using namespace torvane;

namespace {

// Adds voucher builders to the shared ledger fixture, which supplies the signed-in user, the
// accounts and the stored-balance reader. The two row builders differ in their keys: one makes the
// input of a balance move, the other a row of the entries table.
class AccountLedgerServiceTest : public test::LedgerBooks
{
protected:
    static Row line(const QString &account, double debit, double credit)
    {
        return {{"account", account}, {"debitAmount", debit}, {"creditAmount", credit}};
    }
    // The row carries no account_id, so it can be matched to an account by name alone; tests that
    // need an id insert it afterwards. An omitted narration is stored as null, which is not the
    // same as the empty string some vouchers pass.
    static Row entry(
        const QString &account, double debit, double credit, const QVariant &narration = {})
    {
        return {{"account", account}, {"debit_amount", debit}, {"credit_amount", credit},
            {"short_narration", narration}};
    }
    // A voucher written as another program would write it: entries matched by name only.
    void voucher(const QString &number, const QString &type, const QVariant &date,
        const RowList &entries, const QString &narration = {})
    {
        // The header goes in first because each entry needs its generated id. A null date is
        // passed through as it is, which is how the undated vouchers are made.
        const Row header = db().from("transactions")
                               .insert(Row {{"voucher_no", number}, {"voucher_type", type},
                                   {"transaction_date", date}, {"long_narration", narration}})
                               .select("id")
                               .single();
        RowList rows;
        // Line order follows the position in the list, starting at 0. A test that needs another
        // order passes no entries and inserts its own rows with an explicit entry_order.
        int order = 0;
        for (Row e : entries) {
            e.insert("transaction_id", header.value("id"));
            e.insert("entry_order", order++);
            rows.append(e);
        }
        // With an empty list the header still stands alone, ready for lines that are added later.
        if (!rows.isEmpty())
            db().from("transaction_entries").insert(rows).execute();
    }
};

} // namespace

// Amounts are rounded to two decimals with halves going away from zero: a debit of 0.125 gives
// 0.13 and a credit of 0.125 gives -0.13. 2.675 has no exact binary form and is stored slightly
// below the half, yet 2.68 is expected, so the rounding must work on the decimal value and not on
// the raw double.
TEST_F(AccountLedgerServiceTest, MovesStoredBalancesExactlyInPaise)
{
    struct Case
    {
        double stored;
        double debit;
        double credit;
        double expected;
    };
    const Case cases[] = {
        {0.1, 0.2, 0, 0.3},
        {0, 2.675, 0, 2.68},
        {0, 0.125, 0, 0.13},
        {0, 0, 0.125, -0.13},
        {100, 0, 250.5, -150.5},
    };
    for (const Case &c : cases) {
        // Each case starts from a single Cash account holding its own stored figure; without the
        // removal, the balance of the previous case would remain beside it.
        db().from("accounts").remove().eq("user_id", userId).execute();
        account("Cash", c.stored);
        AccountLedgerService::updateMultipleAccountBalances(
            {line("Cash", c.debit, c.credit)}, "journal", "JV_1");
        EXPECT_DOUBLE_EQ(storedBalance("Cash"), c.expected) << c.stored << " " << c.debit;
    }
}

// Two lines reach Cash, one through padding and lower case: 10 + 100 + 50 = 160. Sales gets
// nothing from its zero line and -150 from the line written in lower case. The nameless line and
// the line for an account that does not exist are passed over without failing the call.
TEST_F(AccountLedgerServiceTest, MovesEveryLineOfAnAccountAndSkipsEmptyOrUnknownLines)
{
    account("Cash", 10);
    account("Sales");
    AccountLedgerService::updateMultipleAccountBalances(
        {line("Cash", 100, 0), line(" cash ", 50, 0), line("Sales", 0, 0), line("", 5, 0),
            line("Nobody", 0, 7), line("sales", 0, 150)},
        "receipt", "RV_1");
    EXPECT_DOUBLE_EQ(storedBalance("Cash"), 160);
    EXPECT_DOUBLE_EQ(storedBalance("Sales"), -150);
}

TEST_F(AccountLedgerServiceTest, AFailedMoveFailsTheWholeCallAndMovesNothing)
{
    account("Cash", 10);
    account("Sales", 0);
    // The condition refuses the update of the Sales row alone. Cash comes first in the call and
    // could be moved on its own, so finding it still at 10 shows that the moves stand or fall
    // together.
    refuse("accounts", "UPDATE", "NEW.account_name = 'Sales'");
    EXPECT_ANY_THROW(AccountLedgerService::updateMultipleAccountBalances(
        {line("Cash", 40, 0), line("Sales", 0, 40)}, "receipt", "RV_1"));
    allowAll();
    EXPECT_DOUBLE_EQ(storedBalance("Cash"), 10);
    EXPECT_DOUBLE_EQ(storedBalance("Sales"), 0);
}

// A load keeps the accounts and the whole-book totals in its scope; after each kind of write
// the next read inside it gives what a read outside it gives.
TEST_F(AccountLedgerServiceTest, ALoadReadsTheBooksAgainAfterAWriteInItsScope)
{
    account("Cash");
    account("Sales");
    const auto journal = [](double amount) {
        const auto line = [](const QString &name, double debit, double credit) {
            return Row {{"account", name}, {"debitAmount", debit}, {"creditAmount", credit}};
        };
        return TransactionService::createJournal(
            {line("Cash", amount, 0), line("Sales", 0, amount)}, "",
            QDateTime(QDate(2024, 4, 2), QTime(10, 0)), "J", amount, amount)
            .value("transaction_id")
            .toString();
    };
    // Filled by the before step of the removal case and read by its write step. Both lambdas
    // capture it by reference, so it has to outlive the table.
    QString removed;
    struct Case
    {
        const char *label;
        std::function<void()> before;
        std::function<void()> write;
    };
    // The cases run in turn on the same books, so each one starts with the vouchers and accounts
    // left by those before it.
    const Case cases[] = {
        {"a posted voucher", [] {}, [&] { journal(25); }},
        {"lines by name only", [] {},
            [&] {
                voucher(
                    "X-1", "JOURNAL", "2024-04-03", {entry("Cash", 5, 0), entry("Sales", 0, 5)});
            }},
        {"a removed voucher", [&] { removed = journal(7); },
            [&] { ASSERT_TRUE(TransactionService::deleteVoucherById(removed)); }},
        {"an added account", [] {}, [&] { account("Rent"); }},
    };
    for (const Case &c : cases) {
        // Runs outside the scope, so that the voucher to be removed is already in the books when
        // the first reads are kept and the removal is the one write made inside.
        c.before();
        RowList balances;
        RowList accounts;
        {
            KeptLookups kept;
            const KeptLookups::Scope scope(kept);
            // The results are dropped on purpose: these two reads fill what the scope keeps, so
            // that the write has something to make stale.
            AccountLedgerService::getAllAccountsBalance(QString());
            AccountService::getAccounts();
            c.write();
            balances = AccountLedgerService::getAllAccountsBalance(QString());
            accounts = AccountService::getAccounts();
        }
        // The scope has closed by now, so these calls read the books afresh and serve as the
        // reference for what was read inside it.
        EXPECT_EQ(balances, AccountLedgerService::getAllAccountsBalance(QString())) << c.label;
        EXPECT_EQ(accounts, AccountService::getAccounts()) << c.label;
    }
}

// Names match after case, outer and repeated spaces and the &amp; entity are evened out, so both
// vouchers reach Cash & Bank: 100 - 30.1 = 69.9. The line for Stray belongs to no account and must
// not add a row to the full list.
TEST_F(AccountLedgerServiceTest, EntryBalancesMatchNamesUnderNormalisation)
{
    account("Cash & Bank");
    account("Sales");
    voucher(
        "A", "JOURNAL", "2024-04-01", {entry("CASH &amp;  bank ", 100, 0), entry("Sales", 0, 100)});
    voucher("B", "JOURNAL", "2024-04-02", {entry("cash & bank", 0, 30.1), entry("Stray", 30.1, 0)});
    // The first two names normalise to the same account. The balance is expected under the first
    // and 0 under the second, so adding up the answer counts the account once.
    const auto balances = AccountLedgerService::getBatchAccountBalances(
        {"Cash & Bank", "cash &amp; bank", "Sales", "Unknown"});
    EXPECT_DOUBLE_EQ(balances.value("Cash & Bank"), 69.9);
    EXPECT_DOUBLE_EQ(balances.value("cash &amp; bank"), 0.0);
    EXPECT_DOUBLE_EQ(balances.value("Sales"), -100);
    // Looking up a missing key would also give 0.0, so the presence of the key is checked
    // separately.
    EXPECT_TRUE(balances.contains("Unknown"));
    EXPECT_DOUBLE_EQ(balances.value("Unknown"), 0.0);

    const RowList all = AccountLedgerService::getAllAccountsBalance("/org");
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[0].value("accountName"), "Cash & Bank");
    EXPECT_DOUBLE_EQ(all[0].value("closingBalance").toDouble(), 69.9);
    EXPECT_DOUBLE_EQ(all[0].value("totalDebits").toDouble(), 100);
    EXPECT_DOUBLE_EQ(all[0].value("totalCredits").toDouble(), 30.1);
    // Counts the entries of the account, one in each of the two vouchers.
    EXPECT_EQ(all[0].value("totalTransactions").toInt(), 2);
    EXPECT_EQ(all[1].value("accountName"), "Sales");

    // The summary reports the stored balance, which no posting moved here.
    const Row summary = AccountLedgerService::getAccountSummary("Cash & Bank");
    EXPECT_DOUBLE_EQ(summary.value("closingBalance").toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(summary.value("totalDebits").toDouble(), 100);
    // No range was asked for, so the summary has no starting date to report.
    EXPECT_TRUE(summary.value("fromDate").isNull());

    // Replaces the stored balances, still 0 after the direct inserts, with the sums of the
    // entries. A name without an account in the list must not stop the others.
    AccountLedgerService::recalculateAccountBalances({"Cash & Bank", "Sales", "Unknown"});
    EXPECT_DOUBLE_EQ(storedBalance("Cash & Bank"), 69.9);
    EXPECT_DOUBLE_EQ(AccountLedgerService::getAccountBalance("cash & bank"), 69.9);
    EXPECT_TRUE(balanceMismatches().isEmpty()) << balanceMismatches().join("; ").toStdString();
}

// An opening balance is itself a voucher, so a recalculation has to find it among the entries: D
// 1200 becomes 1200 and C 800.25 becomes -800.25.
TEST_F(AccountLedgerServiceTest, RecalculationKeepsOpeningVouchers)
{
    struct Case
    {
        const char *type;
        double amount;
        double expected;
    };
    const Case cases[] = {{"D", 1200, 1200}, {"C", 800.25, -800.25}};
    account("Adjustment Account");
    for (const Case &c : cases) {
        const QString name = QString("Party %1").arg(c.type);
        account(name, 0);
        TransactionService::createOpeningBalanceTransaction(name, c.type, c.amount);
        // Wipes the stored balance, so that the expected figure can come from nothing but the
        // recalculation.
        db().from("accounts").update({{"balance", 0.0}}).eq("account_name", name).execute();
        AccountLedgerService::recalculateAccountBalances({name});
        EXPECT_DOUBLE_EQ(storedBalance(name), c.expected) << c.type;
        // The voucher number is built from the account name with the space turned into an
        // underscore: Party D gives OB_Party_D.
        const Row stored = db().from("transactions")
                               .select("*")
                               .eq("voucher_no", "OB_Party_" + QString(c.type))
                               .single();
        EXPECT_EQ(stored.value("voucher_type"), "ADJUSTMENT");
        EXPECT_EQ(stored.value("long_narration"), "Opening Balance Entry for " + name);
    }
    const RowList adjustments = TransactionService::getAdjustmentAccountEntries();
    // One balancing entry is expected for each party. The first listed belongs to the second case:
    // the party was credited 800.25, so the adjustment side holds the same amount as a debit.
    ASSERT_EQ(adjustments.size(), 2);
    EXPECT_EQ(adjustments[0].value("credit_amount").toDouble(), 0.0);
    EXPECT_EQ(adjustments[0].value("debit_amount").toDouble(), 800.25);
    EXPECT_EQ(adjustments[0].value("short_narration"), "Opening Balance Adjustment");
}

TEST_F(AccountLedgerServiceTest, StatementListsTheAccountsEntriesWithParticularsAndBalance)
{
    account("Cash");
    account("Sales");
    // Cash is the second line here, so the other side has to be found by skipping the account's
    // own lines and not by taking a fixed position.
    voucher(
        "S1", "SALE", "2024-04-02T10:00:00.000", {entry("Sales", 0, 500), entry("Cash", 500, 0)});
    voucher("R1", "RECEIPT", "2024-04-02T10:00:00.000",
        {entry("Cash", 250.5, 0, "Received from Ravi, advance")});
    // A lone Cash line has no other side to name. Its narration contains the letters "to " inside
    // a word, which must not be read as introducing a party.
    voucher("P1", "PAYMENT", "2024-04-01", {entry("Cash", 0, 1000, "photo frame")});
    // The line's own narration is empty while the voucher has one. The expected label is Suspense
    // Account, so the party in the voucher's narration is not picked up.
    voucher("J1", "JOURNAL", "2024-04-03T09:00:00.000", {entry("Cash", 0, 10, "")},
        "Paid to City Traders");
    voucher("C1", "CONTRA", "2024-04-02T10:00:00.000", {entry("Cash", 1, 0), entry("CASH", 0, 1)});
    voucher("X1", "JOURNAL", "2024-04-04", {entry("Sales", 7, 0)});

    const RowTable rows = AccountLedgerService::getAccountLedger("Cash");
    struct Expected
    {
        const char *number;
        const char *particulars;
        double balance;
    };
    // Sorted by date, with the 10:00 vouchers in the order S1, R1, C1. The balance runs from zero:
    // -1000, +500 gives -500, +250.5 gives -249.5, then +1, -1 and -10 end at -259.5. C1 has two
    // lines of the account and gets a row for each; X1 has none and is absent.
    const Expected expected[] = {
        {"P1", "Unknown Account", -1000},
        {"S1", "Sales", -500},
        {"R1", "Ravi, advance", -249.5},
        {"C1", "Unknown Account", -248.5},
        {"C1", "Unknown Account", -249.5},
        {"J1", "Suspense Account", -259.5},
    };
    // Stops the test on a wrong count, since the loop below indexes the rows.
    ASSERT_EQ(rows.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(rows[i].value("voucherNo"), expected[i].number) << i;
        EXPECT_EQ(rows[i].value("particulars"), expected[i].particulars) << i;
        EXPECT_DOUBLE_EQ(rows[i].value("balance").toDouble(), expected[i].balance) << i;
        EXPECT_EQ(rows[i].value("account"), "Cash");
    }
    // An empty line narration is shown as empty and is not replaced by the voucher's long
    // narration.
    EXPECT_EQ(rows[5].value("narration"), "");

    const QDateTime from(QDate(2024, 4, 2), QTime(10, 0));
    // The lower bound includes vouchers at exactly that moment. The running balance starts at zero
    // inside the range, so the first row shows 500 and not -500: the earlier payment of 1000 is
    // not brought forward.
    const RowTable ranged
        = AccountLedgerService::getAccountLedger("Cash", from, QDate(2024, 4, 2).endOfDay());
    ASSERT_EQ(ranged.size(), 4);
    EXPECT_DOUBLE_EQ(ranged[0].value("balance").toDouble(), 500);

    const QString csv = AccountLedgerService::exportLedgerToCsv("Cash", from, from);
    EXPECT_EQ(csv.section('\n', 0, 0),
        "Date,Voucher Type,Voucher No,Particulars,Debit,Credit,Balance,Narration");
    // The second data row, after the header and S1: 500 + 250.50 = 750.50. Fields containing a
    // comma are quoted, amounts have two decimals, and day and month have no leading zero.
    EXPECT_EQ(csv.section('\n', 2, 2),
        "2-4-2024,RECEIPT,R1,\"Ravi, advance\",250.50,0.00,750.50,\"Received from Ravi, advance\"");
    // An account without entries still exports the heading line with its line break.
    EXPECT_EQ(AccountLedgerService::exportLedgerToCsv("Nobody", std::nullopt, std::nullopt),
        "Date,Voucher Type,Voucher No,Particulars,Debit,Credit,Balance,Narration\n");
}

// A voucher without a date counts as now: it comes after the dated ones and shows the moment the
// statement was read, whether its line carries the account's id (the store answers them flat),
// sits beside lines by name (their vouchers read with them) or names the account only.
TEST_F(AccountLedgerServiceTest, StatementShowsAnUndatedVoucherAsReadNow)
{
    const qint64 cash = account("Cash");
    const qint64 bank = account("Bank");
    account("Sales");
    const auto byId = [](const QString &name, qint64 id, double debit, double credit) {
        Row e = entry(name, debit, credit);
        e.insert("account_id", id);
        return e;
    };
    voucher("C1", "RECEIPT", "2024-04-02T10:00:00.000",
        {byId("Cash", cash, 10, 0), entry("Sales", 0, 10)});
    voucher("C2", "RECEIPT", QVariant(), {byId("Cash", cash, 5, 0), entry("Sales", 0, 5)});
    voucher("C3", "PAYMENT", "2024-04-01T09:00:00.000",
        {byId("Cash", cash, 0, 3), entry("Sales", 3, 0)});
    voucher("B1", "RECEIPT", QVariant(), {byId("Bank", bank, 7, 0), entry("Sales", 0, 7)});
    voucher("B2", "RECEIPT", QVariant(), {entry("Bank", 2, 0), entry("Sales", 0, 2)});
    voucher(
        "B3", "PAYMENT", "2024-04-03T09:00:00.000", {entry("Bank", 0, 1), entry("Sales", 1, 0)});

    struct Case
    {
        const char *account;
        QStringList numbers;
        QList<double> balances;
    };
    // Worked balances: Cash runs -3, +10 = 7, +5 = 12, and Bank runs -1, +7 = 6, +2 = 8. The lines
    // of Cash all carry its id, while Bank mixes one line by id with two by name. B3 was written
    // last but is dated, so it comes first.
    const Case cases[] = {
        {"Cash", {"C3", "C1", "C2"}, {-3, 7, 12}},
        {"Bank", {"B3", "B1", "B2"}, {-1, 6, 8}},
    };
    for (const Case &c : cases) {
        // The reading time lies between the two clock samples. Each end is widened by a
        // millisecond because the shown date holds no finer precision.
        const QDateTime before = QDateTime::currentDateTime().addMSecs(-1);
        const RowTable rows = AccountLedgerService::getAccountLedger(c.account);
        const QDateTime after = QDateTime::currentDateTime().addMSecs(1);
        ASSERT_EQ(rows.size(), c.numbers.size()) << c.account;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].value("voucherNo"), c.numbers.at(i)) << c.account << i;
            EXPECT_EQ(rows[i].value("particulars"), "Sales") << c.account << i;
            EXPECT_DOUBLE_EQ(rows[i].value("balance").toDouble(), c.balances.at(i)) << c.account;
        }
        // Row 0 is a dated voucher in both cases, so the check starts at the second row.
        for (qsizetype i = 1; i < rows.size(); ++i) {
            const QVariant date = rows[i].value("date");
            EXPECT_EQ(date.typeId(), QMetaType::QString) << c.account << i;
            const QDateTime shown = QDateTime::fromString(date.toString(), Qt::ISODateWithMs);
            // The one dated voucher past the first row must keep its written time unchanged.
            if (c.numbers.at(i) == QLatin1String("C1")) {
                EXPECT_EQ(date.toString(), "2024-04-02T10:00:00.000");
                continue;
            }
            EXPECT_TRUE(shown >= before && shown <= after)
                << c.account << i << date.toString().toStdString();
        }
    }
}

TEST_F(AccountLedgerServiceTest, StatementKeepsTheWrittenOrderOfLinesByIdAndByName)
{
    const qint64 cash = account("Cash");
    const qint64 sales = account("Sales");
    const qint64 rent = account("Rent");
    const auto byId = [](const QString &name, qint64 id, double debit, double credit,
                          const QVariant &narration = {}) {
        Row e = entry(name, debit, credit, narration);
        e.insert("account_id", id);
        return e;
    };
    // One moment and one kind throughout, so only the order of writing orders the statement.
    const QString at = "2024-04-05T10:00:00.000";
    voucher("V1", "JOURNAL", at, {byId("Cash", cash, 100, 0), byId("Sales", sales, 0, 100)});
    // Two lines by name in odd spelling both belong to Cash, giving 100 + 40 = 140 and then 140 -
    // 15 = 125, in line order.
    voucher("V2", "JOURNAL", at,
        {entry(" CASH ", 40, 0), entry("cash", 0, 15), byId("Sales", sales, 0, 25)});
    // The nameless line between the two sides must not be taken as the other side, here or in V4.
    voucher("V3", "JOURNAL", at,
        {byId("Sales", sales, 30, 0), entry("", 0, 0), byId("Cash", cash, 0, 30)});
    voucher("V4", "JOURNAL", at, {byId("Cash", cash, 5, 0), entry("", 0, 0), entry("Rent", 0, 5)});
    voucher("V5", "JOURNAL", at, {byId("Cash", cash, 0, 7, "Paid to Landlord")});
    // One line matches by id and the other by name, yet both are the account's own. Nothing is
    // left to name as the other side, so both rows read Unknown Account.
    voucher("V6", "JOURNAL", at, {byId("Cash", cash, 1, 0), entry("cash", 0, 1)});
    voucher("V7", "JOURNAL", at, {byId("Rent", rent, 9, 0), entry("Sales", 0, 9)});
    // Written out of line order: the other side is the first line, not the first written.
    voucher("V8", "JOURNAL", at, {});
    const QVariant v8
        = db().from("transactions").select("id").eq("voucher_no", "V8").single().value("id");
    RowList lines
        = {byId("Rent", rent, 0, 1), byId("Sales", sales, 0, 1), byId("Cash", cash, 2, 0)};
    const int order[] = {1, 0, 2};
    for (int i = 0; i < 3; ++i) {
        lines[i].insert("transaction_id", v8);
        lines[i].insert("entry_order", order[i]);
    }
    db().from("transaction_entries").insert(lines).execute();

    struct Expected
    {
        const char *number;
        const char *particulars;
        double balance;
    };
    // V7 does not touch Cash and has no row, so V8 continues from the 93 of V6 to 95.
    const Expected expected[] = {
        {"V1", "Sales", 100},
        {"V2", "Sales", 140},
        {"V2", "Sales", 125},
        {"V3", "Sales", 95},
        {"V4", "Rent", 100},
        {"V5", "Landlord", 93},
        {"V6", "Unknown Account", 94},
        {"V6", "Unknown Account", 93},
        {"V8", "Sales", 95},
    };
    const RowTable rows = AccountLedgerService::getAccountLedger("cash");
    ASSERT_EQ(rows.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(rows[i].value("voucherNo"), expected[i].number) << i;
        EXPECT_EQ(rows[i].value("particulars"), expected[i].particulars) << i;
        EXPECT_EQ(rows[i].value("contraAccount"), expected[i].particulars) << i;
        EXPECT_DOUBLE_EQ(rows[i].value("balance").toDouble(), expected[i].balance) << i;
    }
}

TEST_F(AccountLedgerServiceTest, StatementOfLinesByIdReadsTheOtherSideInLineOrder)
{
    const qint64 bank = account("Bank");
    const qint64 sales = account("Sales");
    const qint64 rent = account("Rent");
    struct Line
    {
        const char *account;
        qint64 id;
        int order;
        double debit;
        QVariant narration;
    };
    // Writes a header without lines, looks its id up by number, and then inserts lines with
    // explicit positions, so that the order of writing and entry_order can differ.
    const auto write = [&](const QString &number, const QString &date, const QList<Line> &lines) {
        voucher(number, "JOURNAL", date, {});
        const QVariant header
            = db().from("transactions").select("id").eq("voucher_no", number).single().value("id");
        RowList rows;
        for (const Line &l : lines) {
            rows.append({{"transaction_id", header}, {"account", l.account}, {"account_id", l.id},
                {"entry_order", l.order}, {"debit_amount", l.debit}, {"credit_amount", 0},
                {"short_narration", l.narration}});
        }
        db().from("transaction_entries").insert(rows).execute();
    };
    write("B1", "2024-04-01",
        {{"Rent", rent, 1, 0, {}}, {"Sales", sales, 0, 0, {}}, {"Bank", bank, 2, 10, {}}});
    // Both lines belong to Bank, so there is no other side. The line with a zero amount still gets
    // a row.
    write("B2", "2024-04-02", {{"Bank", bank, 0, 4, {}}, {"Bank", bank, 1, 0, {}}});
    write("B3", "2024-04-03", {{"Bank", bank, 0, 2, QStringLiteral("Received from Ravi")}});

    const RowTable rows = AccountLedgerService::getAccountLedger("Bank");
    QStringList seen;
    for (const auto &row : rows)
        seen << row.value("voucherNo").toString() + ": " + row.value("particulars").toString();
    EXPECT_EQ(seen,
        (QStringList {"B1: Sales", "B2: Unknown Account", "B2: Unknown Account", "B3: Ravi"}));
    ASSERT_EQ(rows.size(), 4);
    // The debits add up across the vouchers: 10 + 4 + 0 + 2 = 16.
    EXPECT_DOUBLE_EQ(rows[3].value("balance").toDouble(), 16);
}

// Every line of the account carries its id, so the store names each voucher's other side; a
// voucher whose first named other line has no id, or that has none, is read line by line.
TEST_F(AccountLedgerServiceTest, StatementOfLinesByIdNamesTheFirstOtherLineWithoutTheId)
{
    const qint64 cash = account("Cash");
    const qint64 rent = account("Rent");
    const qint64 sales = account("Sales");
    const auto line
        = [](const char *name, const QVariant &id, double debit, const QVariant &narration = {}) {
              Row e = entry(name, debit, 0, narration);
              e.insert("account_id", id);
              return e;
          };
    const QString at = "2024-04-05T10:00:00.000";
    voucher("P1", "JOURNAL", at, {line("Cash", cash, 1), line("Sales", sales, 0)});
    voucher("P2", "JOURNAL", at, {line("Cash", cash, 2), line("Petty Expenses", {}, 0)});
    voucher("P3", "JOURNAL", at, {line("Cash", cash, 3), line("Cash", cash, 0)});
    // With no other line in the voucher, the name is taken from the line's narration.
    voucher("P4", "JOURNAL", at, {line("Cash", cash, 4, "Paid to Landlord")});
    // The first other line has an id but a blank name, so it is passed over and Rent, the next
    // line with a name, is chosen ahead of Sales.
    voucher("P5", "JOURNAL", at,
        {line("Cash", cash, 5), line("", rent, 0), line("Rent", rent, 0), line("Sales", sales, 0)});
    // The line without an id comes before Rent and must win. Choosing only among lines with ids
    // would wrongly name Rent.
    voucher(
        "P6", "JOURNAL", at, {line("Cash", cash, 6), line("Misc", {}, 0), line("Rent", rent, 0)});

    QStringList seen;
    for (const auto &row : AccountLedgerService::getAccountLedger("Cash"))
        seen << row.value("voucherNo").toString() + ": " + row.value("particulars").toString() + " "
                + row.value("balance").toString();
    EXPECT_EQ(seen,
        (QStringList {"P1: Sales 1", "P2: Petty Expenses 3", "P3: Unknown Account 6",
            "P3: Unknown Account 6", "P4: Landlord 10", "P5: Rent 15", "P6: Misc 21"}));
}

// A line without a name is in none of the store's totals, yet an account whose name is blank
// claims it: the statement of such an account still finds its lines without names.
TEST_F(AccountLedgerServiceTest, StatementOfABlankNamedAccountFindsItsLinesWithoutNames)
{
    account("  ");
    account("Sales");
    voucher("N1", "JOURNAL", "2024-04-05T10:00:00.000", {entry("", 5, 0), entry("Sales", 0, 5)});
    // A single space and no name at all both count as the blank account, so the balance runs 5 and
    // then 5 - 2 = 3.
    voucher("N2", "JOURNAL", "2024-04-06T10:00:00.000", {entry(" ", 0, 2), entry("Sales", 2, 0)});

    const RowTable rows = AccountLedgerService::getAccountLedger("  ");
    QStringList seen;
    for (const auto &row : rows)
        seen << row.value("voucherNo").toString() + ": " + row.value("particulars").toString() + " "
                + row.value("balance").toString();
    EXPECT_EQ(seen, (QStringList {"N1: Sales 5", "N2: Sales 3"}));
}

TEST_F(AccountLedgerServiceTest, SignedOutReadsAreEmptyAndWritesDoNothing)
{
    // The account is created while the user is still signed in, so the empty answers below come
    // from the missing session and not from empty books.
    account("Cash", 5);
    signOut();
    EXPECT_TRUE(AccountLedgerService::getAllAccountsBalance("").isEmpty());
    // The map is empty here, whereas a signed-in request for an unknown name gets a key with 0.
    EXPECT_TRUE(AccountLedgerService::getBatchAccountBalances({"Cash"}).isEmpty());
    EXPECT_TRUE(AccountLedgerService::getAccountLedger("Cash").isEmpty());
    // The stored balance is 5, so 0.0 shows that it was not read.
    EXPECT_DOUBLE_EQ(AccountLedgerService::getAccountBalance("Cash"), 0.0);
    EXPECT_NO_THROW(
        AccountLedgerService::updateMultipleAccountBalances({line("Cash", 1, 0)}, "j", "1"));
    EXPECT_NO_THROW(AccountLedgerService::recalculateAccountBalances({"Cash"}));
}

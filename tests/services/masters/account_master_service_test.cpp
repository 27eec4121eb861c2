/*
 * Checks creating, editing, renaming, deleting and disabling accounts, together with the opening
 * voucher that a non-zero opening amount brings along. The first tests cover pure rules; the
 * others write through the service into a test ledger and read the rows back from its tables. An
 * account and its voucher are tied by the voucher number, which is derived from the account name,
 * so creating, editing and renaming have to keep both in step. A stored balance is the signed
 * opening amount plus later postings, debits positive. Journal postings block both renaming and
 * deleting.
 */
#include "services/masters/account_master_service.h"

#include "cloud/client/supabase_service.h"
#include "services/ledger/transaction_service.h"
#include "support/failure_of.h"
#include "support/ledger_books.h"
#include "support/test_cloud.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <QDateTime>

#include <gtest/gtest.h>

namespace torvane {
namespace {

using test::failureOf;

// Builds the form as typed text would: the amount passes through parseOpeningAmount, so words
// become zero.
AccountForm accountForm(const QString &name, const QString &amount, const QString &side = "D",
    const QString &group = "Sundry Debtors")
{
    AccountForm f;
    f.group = group;
    f.accountName = name;
    f.balanceType = side;
    f.openingAmount = AccountMasterService::parseOpeningAmount(amount);
    return f;
}

Row journalLine(const QString &account, double debit, double credit)
{
    return {{"account", account}, {"debitAmount", debit}, {"creditAmount", credit}};
}

class AccountMasterServiceTest : public test::LedgerBooks
{
protected:
    // Finds the voucher by its number and returns its lines by entry_order, so index 0 is the
    // first line. The list is empty when there is no header, which is how tests see that a voucher
    // is gone.
    RowList openingEntries(const QString &voucherNo) const
    {
        const auto header
            = db().from("transactions").select("id").eq("voucher_no", voucherNo).maybeSingle();
        if (!header)
            return {};
        return db()
            .from("transaction_entries")
            .select("*")
            .eq("transaction_id", header->value("id"))
            .order("entry_order", cloud::Order::Asc)
            .execute();
    }
    Row stored(const QString &name) const
    {
        return db().from("accounts").select("*").eq("account_name", name).single();
    }
    // Posts a balanced two-line journal, debit line first, on a fixed date, so results don't
    // depend on the day of the run.
    void postJournal(const QString &debitAccount, const QString &creditAccount, double amount)
    {
        TransactionService::createJournal(
            {journalLine(debitAccount, amount, 0), journalLine(creditAccount, 0, amount)}, "",
            QDateTime(QDate(2024, 4, 2), QTime(10, 0)), "J", amount, amount);
    }
};

TEST(AccountMasterRules, AccountTypeComesFromTheExactGroupName)
{
    // The match is exact: cash-in-hand in small letters falls through to User like an empty or
    // unlisted group. Of these groups only the bank and cash ones are special.
    const struct
    {
        const char *group;
        const char *type;
        bool special;
    } cases[] = {
        {"Bank Accounts", "Bank", true},
        {"Employees", "Employee", false},
        {"Cash-in-hand", "Cash", true},
        {"Sundry Debtors", "Debtors", false},
        {"Sundry Creditors", "Creditors", false},
        {"Expenses (Indirect/Admn.)", "Expense", false},
        {"Expenses (Mfg/Development)", "Expense", false},
        {"Duties & Taxes", "Tax", false},
        {"Income (Indirect)", "Income", false},
        {"Income (Direct)", "Income", false},
        {"Fixed Assets", "Asset", false},
        {"Current Assets", "Asset", false},
        {"Stock-in-hand", "Stock", false},
        {"Bill Sundry", "BillSundry", false},
        {"Capital Account", "User", false},
        {"cash-in-hand", "User", false},
        {"", "User", false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(AccountMasterService::accountTypeFromGroup(c.group), c.type) << c.group;
        EXPECT_EQ(AccountMasterService::isSpecialGroup(c.group), c.special) << c.group;
    }
}

TEST(AccountMasterRules, OpeningAmountIsTheTrimmedNumberOrZero)
{
    // The whole text must be a number, so 12abc gives 0 and not 12. Blanks around it are ignored,
    // the sign is kept and 2.675 rounds to 268 paise.
    const struct
    {
        const char *text;
        qint64 paise;
    } cases[] = {{"", 0}, {"0", 0}, {"abc", 0}, {"12abc", 0}, {" 2500 ", 250000}, {"-500", -50000},
        {"2.675", 268}, {"1500.0", 150000}};
    for (const auto &c : cases)
        EXPECT_EQ(AccountMasterService::parseOpeningAmount(c.text).paise(), c.paise) << c.text;
}

TEST_F(AccountMasterServiceTest, CreateWritesTheRowAndItsOpeningVoucherInLineOrder)
{
    // The side decides the order of the lines. On C the Adjustment Account is debited first and
    // the new account credited second, giving a balance of -2500; on D the new account comes
    // first. A negative amount stays on its side: -500 on D is a debit of -500 against a credit of
    // -500.
    const struct
    {
        const char *name;
        const char *amount;
        const char *side;
        const char *firstAccount;
        double firstDebit;
        const char *secondAccount;
        double secondCredit;
        double balance;
    } cases[] = {
        {"Office Rent", "2500", "C", "Adjustment Account", 2500, "Office Rent", 2500, -2500},
        {"Shop Deposit", "1200", "D", "Shop Deposit", 1200, "Adjustment Account", 1200, 1200},
        {"Old Loan", "-500", "D", "Old Loan", -500, "Adjustment Account", -500, -500},
    };
    account("Adjustment Account");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        AccountMasterService::createAccount(accountForm(c.name, c.amount, c.side));
        const Row row = stored(c.name);
        EXPECT_EQ(row.value("account_type"), "Debtors");
        EXPECT_EQ(row.value("balance_type"), c.side);
        EXPECT_EQ(row.value("created_by"), "user");
        EXPECT_DOUBLE_EQ(row.value("balance").toDouble(), c.balance);
        const RowList entries = openingEntries(AccountMasterService::openingVoucherNo(c.name));
        ASSERT_EQ(entries.size(), 2);
        EXPECT_EQ(entries[0].value("account"), c.firstAccount);
        EXPECT_DOUBLE_EQ(entries[0].value("debit_amount").toDouble(), c.firstDebit);
        EXPECT_EQ(
            entries[0].value("short_narration").toString().startsWith("Opening Balance"), true);
        EXPECT_EQ(entries[1].value("account"), c.secondAccount);
        EXPECT_DOUBLE_EQ(entries[1].value("credit_amount").toDouble(), c.secondCredit);
        EXPECT_EQ(entries[1].value("entry_order").toInt(), 1);
    }
    // Blanks in the name become underscores.
    EXPECT_EQ(AccountMasterService::openingVoucherNo("Office Rent"), "OB_Office_Rent");
}

TEST_F(AccountMasterServiceTest, NoVoucherForAnEmptyZeroOrNonNumericOpening)
{
    for (const char *amount : {"", "0", "letters"})
        AccountMasterService::createAccount(accountForm(QString("Party %1").arg(amount), amount));
    EXPECT_EQ(count("accounts"), 3);
    EXPECT_EQ(count("transactions"), 0);
    EXPECT_EQ(count("transaction_entries"), 0);
}

TEST_F(AccountMasterServiceTest, AFailedOpeningVoucherLeavesNoAccountAndNoHeader)
{
    // The refused insert hits the voucher lines, and neither the account nor the header may
    // survive it: the creation is all or nothing.
    refuse("transaction_entries", "INSERT");
    const QString error = failureOf(
        [] { AccountMasterService::createAccount(accountForm("Office Rent", "2500")); });
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(count("accounts"), 0);
    EXPECT_EQ(count("transactions"), 0);
}

TEST_F(AccountMasterServiceTest, EditKeepsPostingsInTheBalanceAndRepostsTheOpening)
{
    account("Sales");
    account("Adjustment Account");
    AccountMasterService::createAccount(accountForm("Rent", "1000"));
    postJournal("Rent", "Sales", 300);
    ASSERT_DOUBLE_EQ(storedBalance("Rent"), 1300);

    // The opening amount is unchanged here, so the 300 posted since must stay in the balance.
    AccountForm phoneOnly = accountForm("Rent", "1000");
    phoneOnly.phoneNumber = " 98450 00000 ";
    AccountMasterService::updateAccount("Rent", phoneOnly);
    EXPECT_DOUBLE_EQ(storedBalance("Rent"), 1300);
    EXPECT_EQ(stored("Rent").value("phone_number"), "98450 00000");

    // Only the opening part is exchanged: 1500 + 300 = 1800, then a credit of 200 gives -200 + 300
    // = 100, and zero leaves the 300 and removes the voucher.
    AccountMasterService::updateAccount("Rent", accountForm("Rent", "1500"));
    EXPECT_DOUBLE_EQ(storedBalance("Rent"), 1800);
    EXPECT_DOUBLE_EQ(stored("Rent").value("opening_balance").toDouble(), 1500);
    const RowList entries = openingEntries("OB_Rent");
    ASSERT_EQ(entries.size(), 2);
    EXPECT_DOUBLE_EQ(entries[0].value("debit_amount").toDouble(), 1500);

    AccountMasterService::updateAccount("Rent", accountForm("Rent", "200", "C"));
    EXPECT_DOUBLE_EQ(storedBalance("Rent"), 100);
    AccountMasterService::updateAccount("Rent", accountForm("Rent", "0"));
    EXPECT_DOUBLE_EQ(storedBalance("Rent"), 300);
    EXPECT_TRUE(openingEntries("OB_Rent").isEmpty());
    EXPECT_TRUE(balanceMismatches().isEmpty()) << balanceMismatches().join("; ").toStdString();
}

TEST_F(AccountMasterServiceTest, RenameCarriesTheOpeningVoucherButIsRefusedForAnAccountInUse)
{
    account("Sales");
    account("Adjustment Account");
    AccountMasterService::createAccount(accountForm("Rent", "1000"));
    // The account's own opening voucher doesn't stop a rename. It gets the new number and its line
    // the new name, so nothing is left under OB_Rent.
    AccountMasterService::updateAccount("Rent", accountForm("Office Rent", "1000"));
    EXPECT_EQ(count("accounts"), 3);
    EXPECT_EQ(openingEntries("OB_Office_Rent").value(0).value("account"), "Office Rent");
    EXPECT_TRUE(openingEntries("OB_Rent").isEmpty());

    postJournal("Office Rent", "Sales", 50);
    // Now a journal names the account. The refusal must leave the balance of 1000 + 50 and the
    // voucher as they were.
    const QString error = failureOf(
        [] { AccountMasterService::updateAccount("Office Rent", accountForm("Rent", "1000")); });
    EXPECT_TRUE(error.contains("cannot be renamed")) << error.toStdString();
    EXPECT_DOUBLE_EQ(storedBalance("Office Rent"), 1050);
    EXPECT_FALSE(openingEntries("OB_Office_Rent").isEmpty());
}

TEST_F(AccountMasterServiceTest, UpdateOfAnAccountDeletedMeanwhileFails)
{
    // Ghost was never stored, which the update can't tell from an account deleted after the form
    // was opened.
    EXPECT_TRUE(failureOf([] {
        AccountMasterService::updateAccount("Ghost", accountForm("Ghost", "1"));
    }).contains("not found"));
}

TEST_F(AccountMasterServiceTest, DeleteIsRefusedForAnAccountNamedByEntriesSalesOrPurchases)
{
    // The first two are used only by a sales or purchase row, Party C only by a journal and Party
    // D only by its own opening voucher, so each source of use is tested alone.
    const struct
    {
        const char *name;
        const char *table;
        const char *column;
    } uses[] = {{"Party A", "sales", "account"}, {"Party B", "purchases", "party"}};
    for (const auto &use : uses) {
        account(use.name);
        db().from(use.table).insert(Row {{use.column, use.name}}).execute();
    }
    account("Sales");
    account("Adjustment Account");
    account("Party C");
    postJournal("Party C", "Sales", 10);
    AccountMasterService::createAccount(accountForm("Party D", "100"));
    account("Free");
    for (const char *name : {"Party A", "Party B", "Party C", "Party D"}) {
        EXPECT_TRUE(AccountMasterService::isAccountInUse(name)) << name;
        EXPECT_TRUE(
            failureOf([name] { AccountMasterService::deleteAccount(name); }).contains("is in use"))
            << name;
    }
    EXPECT_FALSE(AccountMasterService::isAccountInUse("Free"));
    AccountMasterService::deleteAccount("Free");
    // Seven accounts were made, and only Free may be gone.
    EXPECT_EQ(count("accounts"), 6);
}

// Postings match accounts without case and blanks, so an account named in another spelling is
// in use all the same, whether the line carries its id or only the name.
TEST_F(AccountMasterServiceTest, AnAccountAVoucherNamesInAnotherSpellingIsInUse)
{
    account("Cash");
    account("Rent");
    account("Office Rent");
    postJournal("rent", "Cash", 250);
    // This spelling differs from Office Rent in case, outer blanks and a run of inner blanks.
    TransactionService::addTransaction(
        {{"voucherNo", "X-1"}, {"totalDebit", 40}, {"totalCredit", 40},
            {"entries",
                QVariantList {Row {{"account", "  office   RENT "}, {"debitAmount", 40}},
                    Row {{"account", "Cash"}, {"creditAmount", 40}}}}});
    for (const char *name : {"Rent", "Office Rent"}) {
        EXPECT_TRUE(AccountMasterService::isAccountInUse(name)) << name;
        EXPECT_TRUE(
            failureOf([name] { AccountMasterService::deleteAccount(name); }).contains("is in use"))
            << name;
    }
    EXPECT_EQ(count("accounts"), 3);
}

TEST(AccountMasterDelete, AFailedInUseCheckRefusesTheDelete)
{
    test::TestCloud cloud;
    cloud.signUp("owner@example.test");
    AccountMasterService::createAccount(accountForm("Free", ""));
    // With purchases gone the in-use question can't be answered. The check must throw, not answer
    // false, or the delete would go ahead unchecked.
    SQLite::Database(cloud.databasePath().toStdString(), SQLite::OPEN_READWRITE)
        .exec("DROP TABLE purchases");
    EXPECT_THROW(AccountMasterService::isAccountInUse("Free"), std::exception);
    EXPECT_FALSE(failureOf([] { AccountMasterService::deleteAccount("Free"); }).isEmpty());
    EXPECT_EQ(db().from("accounts").select("id").execute().size(), 1);
}

TEST_F(AccountMasterServiceTest, WritesByKeyTouchOnlyTheSignedInUsersRows)
{
    const qint64 theirs = account("Theirs");
    signInAsOther();
    // Neither call may fail here: for another user's account they change nothing and raise no
    // error, while the same delete without a sign-in is refused.
    AccountMasterService::setAccountEnabled(theirs, false);
    AccountMasterService::deleteAccount("Theirs");
    signOut();
    EXPECT_TRUE(failureOf([] {
        AccountMasterService::deleteAccount("Theirs");
    }).contains("not authenticated"));
    // stored() reads as the signed-in user, so the owner has to come back to prove that the
    // account is there and still enabled.
    SupabaseService::signInWithEmail("owner@example.test", "secret-123");
    EXPECT_EQ(count("accounts"), 1);
    EXPECT_TRUE(stored("Theirs").value("is_enabled").toBool());
}

} // namespace
} // namespace torvane

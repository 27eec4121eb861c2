/*
 * Checks bank accounts from stored row to deletion. The first tests feed rows and models straight
 * into the reading and totalling functions, with no database. The rest use the ledger fixture,
 * where an opening balance becomes a voucher against the Adjustment Account and later edits must
 * keep stored balances and voucher lines in step. Deletion, taken names and the enabled switch are
 * checked through the messages the service gives and the rows it leaves behind.
 */
#include "services/banking/bank_account_service.h"

#include "cloud/client/supabase_service.h"
#include "services/masters/account_master_service.h"
#include "support/bank_account_draft.h"
#include "support/failure_of.h"
#include "support/ledger_books.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

// A fixed load time, so that a row whose date cannot be read has a known value to fall back on.
const QDateTime kBankLoadTime(QDate(2024, 6, 1), QTime(9, 30));

// Rows are matched by the exact group name, with case and blanks counting. A value of the wrong
// type drops the whole row, whereas a missing one takes a default.
TEST(BankAccountRows, KeepReadableRowsOfExactlyTheBankGroup)
{
    struct Case
    {
        const char *what;
        Row row;
        bool kept;
        // The defaults serve the rows that leave them out: an account without is_enabled reads as
        // disabled, and one without a balance as 0.
        bool enabled = false;
        double balance = 0;
    } cases[] = {
        {"the bank group, enabled true", {{"group_account", "Bank Accounts"}, {"is_enabled", true}},
            true, true},
        {"enabled 1", {{"group_account", "Bank Accounts"}, {"is_enabled", 1}}, true, true},
        {"enabled false", {{"group_account", "Bank Accounts"}, {"is_enabled", false}}, true},
        {"enabled 0", {{"group_account", "Bank Accounts"}, {"is_enabled", 0}}, true},
        {"enabled missing", {{"group_account", "Bank Accounts"}}, true},
        {"other case", {{"group_account", "bank accounts"}}, false},
        {"trailing blank", {{"group_account", "Bank Accounts "}}, false},
        {"balance before current_balance",
            {{"group_account", "Bank Accounts"}, {"balance", 300.5}, {"current_balance", 100}},
            true, false, 300.5},
        {"a balance that is no number", {{"group_account", "Bank Accounts"}, {"balance", "abc"}},
            false},
        {"an id that is no integer", {{"group_account", "Bank Accounts"}, {"id", "seven"}}, false},
        {"a created_at that is no text", {{"group_account", "Bank Accounts"}, {"created_at", 5}},
            false},
    };
    for (const Case &c : cases) {
        Row row = c.row;
        // Added to each row here so that the cases list only the columns they are about.
        row.insert("account_name", "HDFC");
        const QList<AccountModel> accounts = BankAccountService::fromRows({row}, kBankLoadTime);
        // Has to stop the test on a mismatch, because the checks below index the first account.
        ASSERT_EQ(accounts.size(), c.kept ? 1 : 0) << c.what;
        if (!c.kept)
            continue;
        EXPECT_EQ(accounts[0].isEnabled, c.enabled) << c.what;
        EXPECT_DOUBLE_EQ(accounts[0].balance, c.balance) << c.what;
        EXPECT_EQ(accounts[0].accountType, "Bank") << c.what;
        // None of the rows names a kind of bank account, so this is the default.
        EXPECT_EQ(accounts[0].bankAccountType, "SAVINGS") << c.what;
    }
}

TEST(BankAccountRows, ABadRowIsLeftOutAndAnUnreadableDateIsTheLoadTime)
{
    // The first row has text that is no date and is kept with the load time; the second has a
    // balance that is no number and is dropped. The third is fully readable, and its neighbour's
    // failure must not affect it.
    const RowList rows {{{"id", 1}, {"account_name", "A"}, {"group_account", "Bank Accounts"},
                            {"created_at", "yesterday"}},
        {{"id", 2}, {"account_name", "B"}, {"group_account", "Bank Accounts"}, {"balance", "x"}},
        {{"id", 3}, {"account_name", "C"}, {"group_account", "Bank Accounts"},
            {"created_at", "2024-05-01T10:00:00"}, {"opening_balance", 250},
            {"balance_type", "C"}}};
    const QList<AccountModel> accounts = BankAccountService::fromRows(rows, kBankLoadTime);
    ASSERT_EQ(accounts.size(), 2);
    EXPECT_EQ(accounts[0].id, 1);
    EXPECT_EQ(accounts[0].createdAt, kBankLoadTime);
    EXPECT_EQ(accounts[1].id, 3);
    EXPECT_EQ(accounts[1].createdAt, QDateTime(QDate(2024, 5, 1), QTime(10, 0)));
    // The opening balance is signed by its type: 250 on the credit side, "C", is read as -250.
    EXPECT_DOUBLE_EQ(accounts[1].openingBalance, -250);
}

TEST(BankAccountTotals, CountAccountsActiveOnesAndSumBalancesInPaise)
{
    auto bank = [](double balance, bool enabled) {
        AccountModel a;
        a.balance = balance;
        a.isEnabled = enabled;
        return a;
    };
    struct Case
    {
        QList<AccountModel> accounts;
        int total;
        int active;
        QString balance;
    } cases[] = {
        {{}, 0, 0, "0.00"},
        {{bank(1000.5, true), bank(-200, false)}, 2, 1, "800.50"},
        {{bank(0.1, true), bank(0.2, true)}, 2, 2, "0.30"},
    };
    for (const Case &c : cases) {
        const BankAccountTotals totals = BankAccountService::totals(c.accounts);
        EXPECT_EQ(totals.accounts, c.total);
        EXPECT_EQ(totals.active, c.active);
        EXPECT_EQ(totals.balance.toString(), c.balance);
    }
}

class BankAccountServiceTest : public test::LedgerBooks
{
protected:
    static BankAccountDraft draft(const QString &name, double opening = 0)
    {
        return test::hdfcDraft(name, opening);
    }
    Row stored(const QString &name) const
    {
        // Reads the raw row, so a test can check columns that the account model may not carry. An
        // unknown name gives an empty row.
        for (const Row &row : rows("accounts"))
            if (row.value("account_name") == name)
                return row;
        return {};
    }
};

TEST_F(BankAccountServiceTest, AnOpeningBalanceIsPostedAsAVoucherAgainstTheAdjustmentAccount)
{
    // The opposite side of the opening voucher is posted to this account, so it is set up before
    // the bank account is created.
    account("Adjustment Account");
    const Row row = BankAccountService::create(draft("HDFC Current", 5000));
    EXPECT_DOUBLE_EQ(storedBalance("HDFC Current"), 5000);
    // The opening amount is balanced by the same amount on the other side, so the two together add
    // nothing to the books.
    EXPECT_DOUBLE_EQ(storedBalance("Adjustment Account"), -5000);
    EXPECT_TRUE(balanceMismatches().isEmpty()) << balanceMismatches().join("\n").toStdString();
    const QList<AccountModel> banks = BankAccountService::getBankAccounts();
    ASSERT_EQ(banks.size(), 1);
    EXPECT_EQ(banks[0].id, row.value("id").toLongLong());
    EXPECT_DOUBLE_EQ(banks[0].balance, 5000);
    EXPECT_DOUBLE_EQ(banks[0].openingBalance, 5000);
    EXPECT_EQ(banks[0].bankName, "HDFC Bank");
    EXPECT_EQ(banks[0].accountType, "Bank");
}

// An edit must write only the columns its form shows. A changed opening balance shifts the current
// balance by the difference, so that later entries are not lost.
TEST_F(BankAccountServiceTest, AnEditKeepsTheColumnsTheFormDoesNotShowAndMovesTheBalanceByTheChange)
{
    account("Adjustment Account");
    const qint64 id
        = BankAccountService::create(draft("HDFC Current", 5000)).value("id").toLongLong();
    // These columns are not part of the draft, so they are stored directly. An edit that rewrote
    // the whole row would wipe them.
    db().from("accounts")
        .update({{"phone_number", "98200 12345"}, {"gstin", "27AAPFU0939F1ZV"},
            {"online_banking_id", "NET-7"}})
        .eq("id", id)
        .execute();
    voucherLine({{"account", "HDFC Current"}, {"debit_amount", 0}, {"credit_amount", 1200}});
    // Brings the stored balance in line with the credit just written: 5000 - 1200 = 3800.
    db().from("accounts").update({{"balance", 3800}}).eq("id", id).execute();

    // The opening balance rises by 1000, from 5000 to 6000.
    BankAccountDraft changed = draft("HDFC Current", 6000);
    changed.bankName = "HDFC Bank Ltd";
    changed.active = false;
    BankAccountService::update(id, changed);
    Row row = stored("HDFC Current");
    EXPECT_EQ(row.value("phone_number"), "98200 12345");
    EXPECT_EQ(row.value("gstin"), "27AAPFU0939F1ZV");
    EXPECT_EQ(row.value("online_banking_id"), "NET-7");
    EXPECT_EQ(row.value("bank_name"), "HDFC Bank Ltd");
    EXPECT_FALSE(row.value("is_enabled").toBool());
    EXPECT_DOUBLE_EQ(row.value("opening_balance").toDouble(), 6000);
    // 3800 plus the change of 1000 gives 4800. Setting the balance to the new opening of 6000
    // would forget the 1200 paid out.
    EXPECT_DOUBLE_EQ(storedBalance("HDFC Current"), 4800);
    EXPECT_TRUE(balanceMismatches().isEmpty()) << balanceMismatches().join("\n").toStdString();

    // The ledger master's form saves its own fields and leaves the bank columns alone.
    AccountForm form = AccountMasterService::storedForm(row);
    form.phoneNumber = "022 2345 6789";
    // The form was filled from the stored row, so only the phone number changes. The balance must
    // not move, as the opening balance is the same.
    AccountMasterService::updateAccount("HDFC Current", form);
    row = stored("HDFC Current");
    EXPECT_EQ(row.value("phone_number"), "022 2345 6789");
    EXPECT_EQ(row.value("gstin"), "27AAPFU0939F1ZV");
    EXPECT_EQ(row.value("bank_name"), "HDFC Bank Ltd");
    EXPECT_DOUBLE_EQ(storedBalance("HDFC Current"), 4800);
}

// Three kinds of use block a deletion, and each is tried alone so that one cannot hide a gap in
// another. Once the use is gone, the same account can be deleted.
TEST_F(BankAccountServiceTest, AnAccountThatEntriesChequesOrBooksNameIsNotDeleted)
{
    struct Case
    {
        const char *what;
        std::function<void(qint64 id)> use;
    } cases[] = {
        {"a voucher",
            [this](qint64) {
                voucherLine({{"account", "SBI"}, {"debit_amount", 10}, {"credit_amount", 0}});
            }},
        {"a cheque book",
            [](qint64 id) {
                db().from("cheque_books")
                    .insert(Row {{"book_number", "B1"}, {"bank_account_id", id},
                        {"issued_date", "2024-05-01"}, {"created_at", "2024-05-01"}})
                    .execute();
            }},
        {"a cheque",
            [](qint64 id) {
                db().from("cheques")
                    .insert(Row {{"cheque_number", "000101"}, {"bank_account_id", id},
                        {"cheque_date", "2024-05-01"}, {"created_at", "2024-05-01"}})
                    .execute();
            }},
    };
    for (const Case &c : cases) {
        // Created anew for each case, since the previous round ended by deleting it. There is no
        // opening balance, so no voucher is posted that would itself count as use.
        const qint64 id = BankAccountService::create(draft("SBI")).value("id").toLongLong();
        c.use(id);
        EXPECT_EQ(test::failureOf([id] { BankAccountService::remove(id); }),
            "Account \"SBI\" is in use and cannot be deleted")
            << c.what;
        // The refusal must leave the account in place; the message alone would not show that.
        EXPECT_EQ(count("accounts"), 1) << c.what;
        // Clears every kind of use whichever case ran, with entries before the transactions they
        // belong to.
        for (const char *table : {"transaction_entries", "transactions", "cheque_books", "cheques"})
            db().from(table).remove().eq("user_id", userId).execute();
        BankAccountService::remove(id);
        EXPECT_EQ(count("accounts"), 0) << c.what;
    }
}

// Names are unique over all accounts and not just among banks: the "SBI" already there belongs to
// Sundry Debtors.
TEST_F(BankAccountServiceTest, ATakenNameIsRefusedPlainlyAndTheStatusSwitchIsStored)
{
    account("SBI", 0, "Sundry Debtors");
    EXPECT_EQ(test::failureOf([] { BankAccountService::create(draft("SBI")); }),
        "An account named \"SBI\" already exists");
    const qint64 id = BankAccountService::create(draft("SBI Savings")).value("id").toLongLong();
    BankAccountService::setEnabled(id, false);
    EXPECT_FALSE(stored("SBI Savings").value("is_enabled").toBool());
    // The list holds just this one bank account, because the other belongs to a different group,
    // so the first element is the one switched off.
    EXPECT_FALSE(BankAccountService::getBankAccounts().value(0).isEnabled);
    // An id that no account has must be reported, not passed over as an update of zero rows.
    EXPECT_EQ(test::failureOf([] { BankAccountService::setEnabled(424242, true); }),
        "Account not found in database");
}

} // namespace
} // namespace torvane

/*
 * Follows a bank voucher from the draft a user types to the lines that get posted, and back again.
 * BankVoucherForm::check() returns a variant holding either a refusal text or a BankVoucherPosting
 * with its lines and both totals. The refusal table changes one detail of a balanced draft at a
 * time, while the books test posts a voucher through TransactionService, loads it with
 * BankVoucherList, turns it back into a draft, saves it and deletes it, checking the account
 * balances after each write.
 */
#include "services/banking/bank_voucher_form.h"

#include "services/banking/bank_voucher_list.h"
#include "services/ledger/transaction_service.h"
#include "support/ledger_books.h"

#include <gtest/gtest.h>

using namespace torvane;

namespace {

// A draft that passes as it stands. The bank side keeps its default, which posts as a debit, and
// the other account takes the same 1000 on the opposite side, so the two balance without added
// rows.
BankVoucherDraft bankFormDraft()
{
    BankVoucherDraft draft;
    draft.voucherNumber = "BV_05";
    draft.bankAccountId = "7";
    draft.bankAccountName = "HDFC Bank";
    draft.amountText = "1000";
    draft.otherAccountName = "Cash";
    draft.description = "deposit";
    return draft;
}

// Amounts are text as typed, with "" for the column the row does not use.
VoucherRowDraft bankFormRow(
    DCOption side, const QString &account, const QString &debit, const QString &credit)
{
    return {side, account, {}, debit, credit, "ref"};
}

QString refusalOf(const BankVoucherDraft &draft)
{
    // An accepted draft gives empty text, which is why "" in the table below means that nothing
    // was refused.
    const auto result = BankVoucherForm::check(draft);
    return std::holds_alternative<QString>(result) ? std::get<QString>(result) : QString();
}

// gtest does not allow TEST and TEST_F under one suite name, so the tests that need ledger books
// get a fixture name of their own.
class BankVoucherFormBooks : public test::LedgerBooks
{
};

} // namespace

TEST(BankVoucherForm, RefusesASaveWithTheFirstFailedCheck)
{
    struct Case
    {
        const char *name;
        std::function<void(BankVoucherDraft &)> change;
        QString message;
    } const cases[] = {
        {"blank number", [](BankVoucherDraft &d) { d.voucherNumber = "  "; },
            "Voucher No. is required"},
        {"number before accounts",
            [](BankVoucherDraft &d) {
                // Two faults at once: the message shows that the number is checked before the
                // accounts.
                d.voucherNumber.clear();
                d.otherAccountName.clear();
            },
            "Voucher No. is required"},
        {"no bank", [](BankVoucherDraft &d) { d.bankAccountId.clear(); },
            "Please select Bank Account and Other Account"},
        {"no other account", [](BankVoucherDraft &d) { d.otherAccountName.clear(); },
            "Please select Bank Account and Other Account"},
        {"no side", [](BankVoucherDraft &d) { d.bankSide.reset(); },
            "Please enter amount in the transaction entries"},
        {"unreadable amount", [](BankVoucherDraft &d) { d.amountText = "abc"; },
            "Please enter amount in the transaction entries"},
        {"added amount without account",
            [](BankVoucherDraft &d) { d.added = {bankFormRow(DCOption::Debit, "", "200", "")}; },
            "Please select account for all entries with amounts"},
        {"negative amount", [](BankVoucherDraft &d) { d.amountText = "-50"; },
            "Transaction must have at least one debit and one credit entry"},
        {"700 against 500",
            [](BankVoucherDraft &d) {
                // The bank is credited 500 and the other account debited 500; the added debit of
                // 200 then makes 700 against 500.
                d.bankSide = DCOption::Credit;
                d.amountText = "500";
                d.added = {bankFormRow(DCOption::Debit, "Rent", "200", "")};
            },
            QStringLiteral("Debit (₹700.00) and Credit (₹500.00) amounts must be equal")},
        {"one paisa apart",
            [](BankVoucherDraft &d) {
                // Debits come to 1000 + 0.01, so a difference of a single paisa is already
                // refused.
                d.added = {bankFormRow(DCOption::Debit, "Rent", "0.01", "")};
            },
            QStringLiteral("Debit (₹1000.01) and Credit (₹1000.00) amounts must be equal")},
        {"added row without amount is left out",
            [](BankVoucherDraft &d) { d.added = {bankFormRow(DCOption::Debit, "Rent", "", "")}; },
            ""},
    };
    for (const Case &c : cases) {
        // A new draft for each case, so that no change carries over into the next.
        BankVoucherDraft draft = bankFormDraft();
        c.change(draft);
        EXPECT_EQ(refusalOf(draft), c.message) << c.name;
    }
}

TEST(BankVoucherForm, PostsTheBankLineThenTheOtherLineThenTheAddedRows)
{
    BankVoucherDraft draft = bankFormDraft();
    // The added rows cancel each other out, 300 credit against 300 debit, so both totals rise from
    // 1000 to 1300.00, which is 130000 paise.
    draft.added = {bankFormRow(DCOption::Credit, "Rent", "", "300"),
        bankFormRow(DCOption::Debit, "Salary", "300", "")};
    // std::get throws if check() refused the draft, which fails the test here.
    const auto posting = std::get<BankVoucherPosting>(BankVoucherForm::check(draft));
    ASSERT_EQ(posting.lines.size(), 4);
    const QStringList accounts = {"HDFC Bank", "Cash", "Rent", "Salary"};
    const QList<double> debits = {1000, 0, 0, 300};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(posting.lines[i].value("account").toString(), accounts[i]);
        EXPECT_DOUBLE_EQ(posting.lines[i].value("debitAmount").toDouble(), debits[i]);
    }
    EXPECT_DOUBLE_EQ(posting.lines[1].value("creditAmount").toDouble(), 1000);
    EXPECT_EQ(posting.lines[1].value("shortNarration").toString(), "deposit");
    EXPECT_EQ(posting.debit, Money::fromPaise(130000));
    EXPECT_EQ(posting.credit, posting.debit);
}

TEST_F(BankVoucherFormBooks, AFourLineVoucherLoadedAndSavedUnchangedKeepsItsLines)
{
    const qint64 bank = account("HDFC Bank", 0, "Bank Accounts");
    for (const char *name : {"Cash", "Rent", "Salary"})
        account(name);
    BankVoucherDraft draft = bankFormDraft();
    // Replaces the made-up "7" with the id of the account in these books, which draftOf() is given
    // again further down.
    draft.bankAccountId = QString::number(bank);
    draft.added = {bankFormRow(DCOption::Credit, "Rent", "", "300"),
        bankFormRow(DCOption::Debit, "Salary", "300", "")};
    const auto posting = std::get<BankVoucherPosting>(BankVoucherForm::check(draft));
    TransactionService::createBankTransaction(posting.lines, draft.description,
        QDateTime(QDate(2024, 4, 2), QTime(10, 0)), draft.voucherNumber, posting.credit.toDouble(),
        posting.debit.toDouble());
    EXPECT_TRUE(balanceMismatches().isEmpty());

    const Row listed = BankVoucherList::load().page.rows.value(0);
    const BankVoucherDraft loaded = BankVoucherForm::draftOf(listed, draft.bankAccountId);
    EXPECT_EQ(loaded.otherAccountName, "Cash");
    // The amount now comes from a stored number, so its text differs from the "1000" typed at
    // first, and check() has to accept this form too.
    EXPECT_EQ(loaded.amountText, "1000.0");
    // The bank and Cash lines return to the draft's own fields; only Rent and Salary become added
    // rows. Were all four added, saving again would post the first two twice.
    ASSERT_EQ(loaded.added.size(), 2);
    const auto again = std::get<BankVoucherPosting>(BankVoucherForm::check(loaded));
    TransactionService::updateBankTransaction(again.lines, loaded.description,
        QDateTime(QDate(2024, 4, 2), QTime(10, 0)), listed.value("id").toString(),
        loaded.voucherNumber, again.credit.toDouble(), again.debit.toDouble());
    EXPECT_TRUE(balanceMismatches().isEmpty());

    // Loaded afresh, so the order seen is the one the update stored.
    const QVariantList entries
        = BankVoucherList::load().page.rows.value(0).value("entries").toList();
    ASSERT_EQ(entries.size(), 4);
    const QStringList accounts = {"HDFC Bank", "Cash", "Rent", "Salary"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(entries[i].toMap().value("account").toString(), accounts[i]);

    TransactionService::deleteBankTransaction(listed.value("id").toString());
    EXPECT_TRUE(balanceMismatches().isEmpty());
    EXPECT_EQ(count("transactions"), 0);
}

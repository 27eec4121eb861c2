/*
 * Covers loans from their voucher number to their bookkeeping. The first tests work on the loans
 * table alone: choosing the next number, listing, and deleting within one owner. Those on
 * LoanServiceBooks follow saveLoan, which turns a typed draft into a loan row, a lender account
 * where needed and one voucher crediting the lender and debiting the deposit account. These writes
 * stand or fall together, so refused loans are checked by counting rows and comparing balances.
 * Deleting a loan has to take its voucher back and restore both balances.
 */
#include "services/masters/loan_service.h"

#include "cloud/client/supabase_service.h"
#include "support/failure_of.h"
#include "support/ledger_books.h"
#include "support/test_cloud.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace torvane {
namespace {

// Sets nothing but the voucher number, the one column the numbering needs.
RowList loansNumbered(const QStringList &numbers)
{
    RowList loans;
    for (const QString &number : numbers)
        loans.append(Row {{"voucher_no", number}});
    return loans;
}

TEST(LoanService, NextVoucherNumberTakesTheFirstGap)
{
    QStringList oneToNinetyNine;
    // Pads to two digits, giving LV-01 up to LV-99. The padding is a minimum width, so the number
    // after these is LV-100 and not a cut or wrapped one.
    for (int n = 1; n <= 99; ++n)
        oneToNinetyNine.append(QString("LV-%1").arg(n, 2, 10, QLatin1Char('0')));
    struct Case
    {
        const char *label;
        QStringList numbers;
        QString expected;
    };
    // The lowest unused number wins over the one after the highest: with 01, 02 and 04 taken the
    // answer is LV-03. Prefixes must match in letter case, so "lv-01" does not occupy LV-01.
    const Case cases[] = {
        {"none", {}, "LV-01"},
        {"a gap", {"LV-01", "LV-02", "LV-04"}, "LV-03"},
        {"past two digits", oneToNinetyNine, "LV-100"},
        {"other prefixes ignored", {"JV-01", "lv-01", "LV-02"}, "LV-01"},
        {"nine then ten",
            {"LV-01", "LV-02", "LV-03", "LV-04", "LV-05", "LV-06", "LV-07", "LV-08", "LV-09"},
            "LV-10"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LoanService::nextVoucherNumber(loansNumbered(c.numbers)), c.expected) << c.label;
}

TEST(LoanService, StoresListsNewestFirstAndDeletesOnlyOwnLoans)
{
    test::TestCloud cloud;
    cloud.signUp("other@example.in");
    LoanService::insertLoan(Row {{"voucherNo", "LV-01"}, {"lenderName", "Other Bank"}});
    const QVariant otherLoan = LoanService::getLoans().at(0).value("id");

    cloud.signUp("asha@example.in");
    EXPECT_EQ(LoanService::proposeVoucherNumber(), "LV-01");
    // The input uses the form's keys, and some land in differently named columns: purpose is
    // stored as description, phone as borrower_phone.
    LoanService::insertLoan(Row {{"voucherNo", "LV-01"}, {"loanAmount", 250000.0},
        {"purpose", "New lathe"}, {"phone", "N/A"}, {"email", "N/A"}, {"address", "N/A"},
        {"loan_id", "ignored"}, {"startDate", "ignored"}});
    LoanService::insertLoan(Row {{"voucherNo", "LV-02"}});
    // Sets LV-01 back in time so that the newest-first order does not rest on two inserts made in
    // quick succession.
    db().from("loans")
        .update(Row {{"created_at", "2026-01-01T09:00:00.000"}})
        .eq("voucher_no", "LV-01")
        .execute();

    RowList loans = LoanService::getLoans();
    ASSERT_EQ(loans.size(), 2);
    EXPECT_EQ(loans.at(0).value("voucher_no").toString(), "LV-02");
    const Row &first = loans.at(1);
    EXPECT_EQ(first.value("description").toString(), "New lathe");
    EXPECT_EQ(first.value("borrower_phone").toString(), "N/A");
    EXPECT_EQ(first.value("borrower_email").toString(), "N/A");
    EXPECT_EQ(first.value("borrower_address").toString(), "N/A");
    EXPECT_DOUBLE_EQ(first.value("loan_amount").toDouble(), 250000.0);
    EXPECT_EQ(LoanService::proposeVoucherNumber(), "LV-03");

    // Deleting another owner's loan raises no error but removes nothing, which the sign-in at the
    // end confirms.
    LoanService::deleteLoan(otherLoan);
    LoanService::deleteLoan(first.value("id"));
    loans = LoanService::getLoans();
    ASSERT_EQ(loans.size(), 1);
    EXPECT_EQ(loans.at(0).value("voucher_no").toString(), "LV-02");
    cloud.signIn("other@example.in");
    EXPECT_EQ(LoanService::getLoans().size(), 1);
}

TEST(LoanService, SignedOutCallsWriteNothingAndSaySo)
{
    test::TestCloud cloud;
    cloud.signUp("asha@example.in");
    SupabaseService::signOut();
    EXPECT_TRUE(LoanService::getLoans().isEmpty());
    // A signed-out user has an empty list, so the proposal starts at the first number instead of
    // failing.
    EXPECT_EQ(LoanService::proposeVoucherNumber(), "LV-01");
    EXPECT_THROW(LoanService::insertLoan(Row {{"voucherNo", "LV-01"}}), std::runtime_error);
    EXPECT_THROW(LoanService::deleteLoan(1), std::runtime_error);
    // The signed-out list would be empty in any case; only after signing in again does an empty
    // list prove that the refused insert wrote nothing.
    cloud.signIn("asha@example.in");
    EXPECT_TRUE(LoanService::getLoans().isEmpty());
}

// Amount, rate and tenure are text, as typed. The worked figures below rest on 12 percent a year
// over 2 years, and the padded lender name checks trimming.
LoanDraft cityFinanceLoan(const QString &amount = "250000")
{
    LoanDraft d;
    d.voucherNo = "LV-01";
    d.startDate = QDate(2026, 1, 10);
    d.securityType = "Secured";
    d.amountText = amount;
    d.rateText = "12";
    d.tenureType = "Years";
    d.tenureValue = "2";
    d.lenderName = " City Finance ";
    d.depositAccount = "Cash";
    return d;
}

class LoanServiceBooks : public test::LedgerBooks
{
protected:
    void SetUp() override
    {
        // The base fixture has to prepare the store before an account can be written to it.
        LedgerBooks::SetUp();
        account("Cash", 1000.0, "Cash-in-hand");
    }
    RowList loanVouchers() const
    {
        return db().from("transactions").select("*").eq("voucher_type", "LOAN").execute();
    }
};

TEST_F(LoanServiceBooks, ASavedLoanIsOneVoucherFromTheLenderIntoTheReceivingAccount)
{
    const Row loan = LoanService::saveLoan(cityFinanceLoan());

    const Row lender
        = db().from("accounts").select("*").eq("account_name", "City Finance").single();
    EXPECT_EQ(lender.value("group_account").toString(), "Secured Loans");
    EXPECT_EQ(lender.value("account_type").toString(), "Liability");
    // Debits count as positive and credits as negative. The lender goes from 0 to -250000, and
    // Cash from its opening 1000 to 251000.
    EXPECT_DOUBLE_EQ(storedBalance("City Finance"), -250000.0);
    EXPECT_DOUBLE_EQ(storedBalance("Cash"), 251000.0);
    const RowList vouchers = loanVouchers();
    ASSERT_EQ(vouchers.size(), 1);
    EXPECT_EQ(vouchers[0].value("voucher_no").toString(), "LV-01");
    // The voucher carries the id of its loan, which ties the two together.
    EXPECT_EQ(vouchers[0].value("loan_id"), loan.value("id"));
    EXPECT_EQ(count("transaction_entries"), 2);
    // The opening 1000 of Cash has no voucher in these books; only the loan's lines must agree.
    db().from("accounts").update({{"balance", 250000.0}}).eq("account_name", "Cash").execute();
    EXPECT_TRUE(balanceMismatches().isEmpty()) << balanceMismatches().join("; ").toStdString();

    EXPECT_EQ(loan.value("lender_name").toString(), "City Finance");
    EXPECT_DOUBLE_EQ(loan.value("loan_amount").toDouble(), 250000.0);
    EXPECT_EQ(loan.value("loan_start_date").toString(), "10-01-2026");
    // Two years are stored as 24 months, and the end falls on the same day two years after the
    // start. Both dates are kept as day-first text.
    EXPECT_EQ(loan.value("loan_end_date").toString(), "10-01-2028");
    EXPECT_EQ(loan.value("tenure").toInt(), 24);
    // The instalment for 250000 at 1 percent a month over 24 months: 250000 × 0.01 × 1.01^24 /
    // (1.01^24 − 1), rounded to 11768.37.
    EXPECT_DOUBLE_EQ(loan.value("emi").toDouble(), 11768.37);
    EXPECT_EQ(loan.value("borrower_name").toString(), "Self");
    EXPECT_EQ(loan.value("status").toString(), "Active");
}

TEST_F(LoanServiceBooks, TheSameLenderAgainGetsNoSecondAccountAndADeleteRestoresBoth)
{
    LoanService::saveLoan(cityFinanceLoan());
    LoanDraft second = cityFinanceLoan("50000");
    second.voucherNo = "LV-02";
    const Row loan = LoanService::saveLoan(second);
    EXPECT_EQ(
        db().from("accounts").select("id").eq("account_name", "City Finance").execute().size(), 1);
    // Both loans credit the same account: 250000 and 50000 make -300000. Deleting the second one
    // takes just its 50000 back from each side.
    EXPECT_DOUBLE_EQ(storedBalance("City Finance"), -300000.0);

    LoanService::deleteLoan(loan.value("id"));
    EXPECT_DOUBLE_EQ(storedBalance("City Finance"), -250000.0);
    EXPECT_DOUBLE_EQ(storedBalance("Cash"), 251000.0);
    EXPECT_EQ(loanVouchers().size(), 1);
    EXPECT_EQ(count("transaction_entries"), 2);
    EXPECT_EQ(count("loans"), 1);
}

TEST_F(LoanServiceBooks, ARefusedLoanLeavesNothingBehind)
{
    // Gives the books a second account and a used voucher number, so the final counts of two
    // accounts and one transaction are exactly what was there before the refusals.
    account("Bank Loan", 0.0, "Secured Loans");
    db().from("transactions").insert(Row {{"user_id", userId}, {"voucher_no", "LV-09"}}).execute();
    struct Case
    {
        const char *label;
        std::function<void(LoanDraft &)> change;
        QString message;
    };
    // Each case spoils one thing in an otherwise valid draft, so the message can be put down to
    // that change. Grouped digits as in "2,50,000" are refused instead of being read as 2, and
    // "cash" clashes with "Cash" because letter case is ignored.
    const Case cases[] = {
        {"no amount", [](LoanDraft &d) { d.amountText = ""; },
            "Please enter a loan amount above 0"},
        {"zero", [](LoanDraft &d) { d.amountText = "0"; }, "Please enter a loan amount above 0"},
        {"grouped", [](LoanDraft &d) { d.amountText = "2,50,000"; },
            "Please enter a loan amount above 0"},
        {"negative", [](LoanDraft &d) { d.amountText = "-5"; },
            "Please enter a loan amount above 0"},
        {"no lender", [](LoanDraft &d) { d.lenderName = "  "; }, "Please enter the lender's name"},
        {"no existing lender chosen", [](LoanDraft &d) { d.useExistingAccount = true; },
            "Please select an existing lender account"},
        {"missing account", [](LoanDraft &d) { d.depositAccount = "HDFC Current"; },
            "The deposit account \"HDFC Current\" does not exist"},
        {"lender is the deposit account", [](LoanDraft &d) { d.lenderName = "cash"; },
            "The lender and the deposit account must differ"},
        {"number taken", [](LoanDraft &d) { d.voucherNo = "LV-09"; },
            "Voucher number LV-09 is already used"},
    };
    for (const Case &c : cases) {
        LoanDraft d = cityFinanceLoan();
        c.change(d);
        EXPECT_EQ(test::failureOf([&] { LoanService::saveLoan(d); }), c.message) << c.label;
    }
    // Fails the save at the loan row itself. Whatever was already written for the lender account
    // or the voucher must be undone, as the counts at the end show.
    refuse("loans", "INSERT");
    EXPECT_FALSE(test::failureOf([] { LoanService::saveLoan(cityFinanceLoan()); }).isEmpty());
    allowAll();
    signOut();
    EXPECT_EQ(test::failureOf([] { LoanService::saveLoan(cityFinanceLoan()); }),
        "You are signed out, so the loan was not saved.");

    // Signs the owner back in so that the counts below read the owner's rows.
    SupabaseService::signInWithEmail("owner@example.test", "secret-123");
    EXPECT_EQ(count("loans"), 0);
    EXPECT_EQ(count("transactions"), 1);
    EXPECT_EQ(count("accounts"), 2);
    EXPECT_DOUBLE_EQ(storedBalance("Cash"), 1000.0);
}

// Each offered account shows its balance from its voucher lines, a line naming it by text
// included; accounts of other groups are not offered.
TEST_F(LoanServiceBooks, OffersCashBankAndLenderAccountsWithTheirBalancesFromTheBooks)
{
    account("HDFC Current", 500.0, "Bank Accounts");
    account("Sales", 0.0, "Sales Accounts");
    // The line names the account in other letter case and with extra spaces, and must still be
    // counted for HDFC Current.
    voucherLine({{"account", " hdfc  current"}, {"debit_amount", 700.0}});
    LoanService::saveLoan(cityFinanceLoan());

    const LoanService::AccountChoices choices = LoanService::getAccountChoices();
    const auto shown = [](const RowList &list) {
        QStringList out;
        for (const Row &entry : list)
            out << QStringLiteral("%1 %2")
                       .arg(entry.value("account_name").toString())
                       .arg(entry.value("balance").toDouble(), 0, 'f', 2);
        return out;
    };
    // Cash shows 250000.00 from the loan's debit line, although its account row holds 251000. In
    // the same way HDFC Current shows the 700 of its voucher line and not the stored 500.
    EXPECT_EQ(shown(choices.cash), QStringList({"Cash 250000.00"}));
    EXPECT_EQ(shown(choices.bank), QStringList({"HDFC Current 700.00"}));
    EXPECT_EQ(shown(choices.securedLenders), QStringList({"City Finance -250000.00"}));
    EXPECT_TRUE(choices.unsecuredLenders.isEmpty());
}

TEST_F(LoanServiceBooks, AnExistingLenderIsCreditedAndTheFormsLenderTextsAreNotStored)
{
    account("State Bank Loan", 0.0, "Unsecured Loans");
    LoanDraft d = cityFinanceLoan("10000");
    d.securityType = "Unsecured";
    // With this flag the account in existingLender is credited and the lender name that the draft
    // still carries is not used, so no account is added.
    d.useExistingAccount = true;
    d.existingLender = "State Bank Loan";
    d.lenderPhone = "98100 12345";
    d.loanType = "Cash Credit";
    const Row loan = LoanService::saveLoan(d);
    EXPECT_EQ(count("accounts"), 2);
    EXPECT_DOUBLE_EQ(storedBalance("State Bank Loan"), -10000.0);
    // The phone typed in the draft is dropped in favour of "N/A", because the lender is an
    // existing account.
    EXPECT_EQ(loan.value("lender_phone").toString(), "N/A");
    // A cash credit has no end date, and its monthly figure is interest alone: 10000 × 12% / 12 =
    // 100. The payable total adds twelve such months, 10000 + 1200 = 11200, even though the
    // draft's tenure is two years.
    EXPECT_TRUE(loan.value("loan_end_date").isNull());
    EXPECT_DOUBLE_EQ(loan.value("emi").toDouble(), 100.0);
    EXPECT_DOUBLE_EQ(loan.value("final_payable_amount").toDouble(), 11200.0);
}

} // namespace
} // namespace torvane

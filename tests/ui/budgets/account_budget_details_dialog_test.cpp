/*
 * Checks the account details dialog against a store it can query: the fixture inserts Rent, tests
 * add vouchers with move(), and open() shows the dialog and waits for its load before labels are
 * read by object name. Vouchers therefore go in before open(), or are followed by a refresh of the
 * shared account state, as in the last test. Expected figures follow by hand from the few amounts
 * inserted.
 */
#include "ui/budgets/account_budget_details_dialog.h"

#include "cloud/client/supabase_service.h"
#include "services/state/account_state.h"
#include "services/state/app_state.h"
#include "support/ledger_books.h"
#include "support/sheet_window.h"

#include <QLabel>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace torvane {
namespace {

// Account "Rent" and its movements, in a fresh store; each test reads them through the dialog.
class AccountBudgetDetailsDialogTest : public test::LedgerBooks
{
protected:
    void SetUp() override
    {
        // The base set-up runs first because the insert below already goes through db().
        LedgerBooks::SetUp();
        rent = QString::number(db().from("accounts")
                                   .insert(Row {{"account_name", "Rent"}, {"budget", 2000}})
                                   .select("id")
                                   .single()
                                   .value("id")
                                   .toLongLong());
    }
    // A voucher of `type` with one line on Rent; a date of "" leaves the voucher undated.
    void move(const char *type, double debit, double credit, const char *date,
        const char *number = nullptr)
    {
        // The counter moves only for vouchers without a number of their own, so the first
        // unnumbered one is V-1 even when numbered ones came before it.
        Row voucher {{"voucher_no", number ? number : QString("V-%1").arg(++vouchers)},
            {"voucher_type", type}};
        // For an empty date the key is left out of the insert altogether, rather than sent as an
        // empty text.
        if (*date)
            voucher.insert("transaction_date", QString::fromLatin1(date));
        // The voucher goes in first, since its line needs the id this insert gives back.
        const QVariant id
            = db().from("transactions").insert(voucher).select("id").single().value("id");
        db().from("transaction_entries")
            .insert(Row {{"transaction_id", id}, {"account", "Rent"}, {"debit_amount", debit},
                {"credit_amount", credit}})
            .execute();
    }
    AccountBudgetDetailsDialog *open(const Row &row = {}, const QString &id = {})
    {
        auto *d = new AccountBudgetDetailsDialog(row, id.isEmpty() ? rent : id, "Rent", w.page);
        // The spy listens before open(), so a load that ends inside that call is counted; wait()
        // alone would miss it and run out its three seconds.
        QSignalSpy loaded(d, &AccountBudgetDetailsDialog::loaded);
        d->open();
        EXPECT_TRUE(loaded.count() > 0 || loaded.wait(3000));
        return d;
    }

    test::SheetWindow w;
    QString rent;
    int vouchers = 0;
};

QString detailsText(QWidget *dialog, const char *name)
{
    const QLabel *label = dialog->findChild<QLabel *>(name);
    // A missing label gives a text no test expects, so the comparison fails readably instead of
    // the test crashing on a null pointer.
    return label ? label->text() : QStringLiteral("<none>");
}

QStringList detailsTexts(QWidget *dialog, const char *name)
{
    QStringList out;
    for (const QLabel *label : dialog->findChildren<QLabel *>(name))
        out << label->text();
    return out;
}

TEST_F(AccountBudgetDetailsDialogTest, AnAccountWithoutMovementsShowsZeros)
{
    move("PAYMENT", 500, 0, "2024-04-01");
    // The dialog is still told the name Rent, which has 500 on it, so zeros for id 99 show that
    // the id picks the movements, not the name.
    auto *d = open({}, "99");
    for (const char *name : {"budgetDetailsBudget", "budgetDetailsSpent", "budgetDetailsRemaining",
             "budgetDetailsDebits", "budgetDetailsCredits", "budgetDetailsNet"})
        EXPECT_EQ(detailsText(d, name), "₹0.00") << name;
    // Nothing spent of a zero budget has to read as 0.0%, not as the outcome of a division by
    // zero.
    EXPECT_EQ(detailsText(d, "budgetDetailsUtilization"), "0.0%");
    EXPECT_EQ(detailsText(d, "budgetDetailsCount"), "0 transactions");
    EXPECT_EQ(detailsText(d, "budgetDetailsEmpty"), "🧾\nNo transactions found");
    for (const char *key : {"budgetDetail_phone_number", "budgetDetail_email", "budgetDetail_gstin",
             "budgetDetail_address_line1"})
        EXPECT_EQ(detailsText(d, key), "N/A") << key;
}

TEST_F(AccountBudgetDetailsDialogTest, ListsMovementsNewestFirstWithTotalsInPaise)
{
    move("PAYMENT", 1000.10, 0, "2024-04-01T09:00:00", "P-1");
    move("JOURNAL", 0, 50.10, "");
    move("CONTRA", 300.10, 0, "2024-04-03");
    move("RECEIPT", 0, 200.20, "2024-04-05T10:30:00", "R-1");
    auto *d = open(Row {{"city", "Surat"}, {"group_account", "Indirect Expenses"}});
    EXPECT_EQ(detailsTexts(d, "budgetMovementLabel"),
        (QStringList {"Receipt/Return Transaction", "Transaction", "Payment Transaction",
            "Journal Transaction"}));
    // The undated journal goes last, after the oldest dated voucher, though it was inserted
    // second.
    EXPECT_EQ(detailsTexts(d, "budgetMovementDate"),
        (QStringList {"05/04/2024", "03/04/2024", "01/04/2024", "N/A"}));
    // The badge follows the voucher type, not the column: the journal's 50.10 was entered as a
    // credit and still shows as a debit.
    EXPECT_EQ(detailsTexts(d, "budgetMovementBadge"),
        (QStringList {"CREDIT", "DEBIT", "DEBIT", "DEBIT"}));
    EXPECT_EQ(detailsTexts(d, "budgetMovementVoucher"),
        (QStringList {"Voucher: R-1", "Voucher: V-2", "Voucher: P-1", "Voucher: V-1"}));
    EXPECT_EQ(d->findChildren<QLabel *>("budgetMovementAmount")[1]->property("ink"), "muted");
    EXPECT_STREQ(AccountBudgetDetailsDialog::typeLook("contra").tone, "muted");
    // The contra is a debit of the totals but no part of what the budget counts as spent.
    EXPECT_EQ(detailsText(d, "budgetDetailsSpent"), "₹850.00");
    // 1000.10 + 50.10 + 300.10 = 1350.30, and less the 200.20 received the net is 1150.10; without
    // the contra's 300.10 that gives the 850.00 spent.
    EXPECT_EQ(detailsText(d, "budgetDetailsDebits"), "₹1350.30");
    EXPECT_EQ(detailsText(d, "budgetDetailsCredits"), "₹200.20");
    EXPECT_EQ(detailsText(d, "budgetDetailsNet"), "₹1150.10");
    EXPECT_EQ(d->findChild<QLabel *>("budgetDetailsNet")->property("ink"), "negative");
    EXPECT_EQ(detailsText(d, "budgetDetailsCount"), "4 transactions");
    EXPECT_EQ(detailsText(d, "budgetDetail_city"), "Surat");
}

TEST_F(AccountBudgetDetailsDialogTest, FollowsTheStateAndShowsReceiptsAboveTheRestInGreen)
{
    AccountState::Books books;
    // This 100 has to win over the 2000 stored with the account: 150 spent then leaves -50 and
    // uses 150%.
    books.budgets.insert(rent, Money::fromDouble(100));
    AppState::account()->adoptBooks("org-3", books);
    move("PAYMENT", 150, 0, "2024-04-01");
    auto *d = open();
    EXPECT_EQ(detailsText(d, "budgetDetailsRemaining"), "₹-50.00");
    EXPECT_EQ(detailsText(d, "budgetDetailsUtilization"), "150.0%");
    EXPECT_EQ(d->findChild<QLabel *>("budgetDetailsUtilization")->property("ink"), "negative");
    move("RECEIPT", 0, 450, "");
    // No wait follows, so the open dialog must have taken in the new voucher by the time this call
    // returns.
    AppState::account()->refreshData();
    EXPECT_EQ(detailsText(d, "budgetDetailsCount"), "2 transactions");
    EXPECT_EQ(detailsTexts(d, "budgetMovementBadge"), (QStringList {"DEBIT", "CREDIT"}));
    EXPECT_EQ(detailsText(d, "budgetDetailsNet"), "₹-300.00");
    // 150 paid less 450 received is -300, and the ink is the reverse of the sign: a net below zero
    // is money back.
    EXPECT_EQ(d->findChild<QLabel *>("budgetDetailsNet")->property("ink"), "positive");
    EXPECT_EQ(detailsText(d, "budgetDetailsSpent"), "₹-300.00");
}

} // namespace
} // namespace torvane

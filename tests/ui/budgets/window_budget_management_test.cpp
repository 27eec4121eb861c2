/*
 * Drives the budget screen as a user would, through its form, its buttons and its entries, and
 * compares labels, messages and the stored budget with the expected ones. The fixture creates
 * Office Rent and Cash, pay() books spending, open() pushes the screen and waits for its first
 * load, and setBudget() fills in and submits the form. Payments are booked before open(), so the
 * load already finds them. Figures are checked as shown, while storedBudget() looks past the
 * screen at the account row itself.
 */
#include "ui/budgets/window_budget_management.h"

#include "cloud/client/supabase_service.h"
#include "services/ledger/transaction_service.h"
#include "support/ledger_books.h"
#include "support/sheet_window.h"
#include "ui/budgets/account_budget_details_dialog.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/navigation/destination_registry.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace torvane {
namespace {

// The id is the part that matters for loading; a later test passes an organization with the name
// alone.
const Row kBudgetOrganization {{"organizationName", "Asha Textiles"}, {"organizationId", "org-9"}};

class WindowBudgetManagementTest : public test::LedgerBooks
{
protected:
    void SetUp() override
    {
        LedgerBooks::SetUp();
        rentId = account("Office Rent", 0, "Indirect Expenses");
        // Cash exists only to take the credit side of the payments.
        account("Cash", 0, "Cash-in-hand");
    }
    // Debits the rent and credits cash with the same amount, so the voucher balances and the debit
    // is what the budget counts as spent.
    void pay(double amount)
    {
        TransactionService::createPayment(
            {Row {{"account", "Office Rent"}, {"debitAmount", amount}},
                Row {{"account", "Cash"}, {"creditAmount", amount}}},
            "rent", QDateTime(QDate(2024, 4, 1), QTime(9, 0)), "P", amount, amount);
    }
    WindowBudgetManagement *open(const Row &organization = kBudgetOrganization)
    {
        auto *screen = new WindowBudgetManagement(organization);
        // The spy is in place before the push, since pushing may already finish the load; only if
        // nothing has come yet is there a wait.
        QSignalSpy loaded(screen, &WindowBudgetManagement::budgetsLoaded);
        w.navigator->push(screen);
        EXPECT_TRUE(loaded.count() > 0 || loaded.wait(3000));
        return screen;
    }
    // Sets the budget through the form; true when it was stored.
    bool setBudget(WindowBudgetManagement *s, const QString &account, const QString &amount)
    {
        // The account is chosen anew on each call because a successful save clears the selection
        // along with the amount.
        s->chooseAccount(account);
        s->amountField()->setText(amount);
        QSignalSpy saved(s, &WindowBudgetManagement::budgetSaved);
        QTest::mouseClick(s->setBudgetButton(), Qt::LeftButton);
        // No signal within three seconds counts as not stored, just like a signal that carries
        // false.
        if (saved.isEmpty() && !saved.wait(3000))
            return false;
        return saved.last().value(0).toBool();
    }
    double storedBudget() const
    {
        for (const Row &row : rows("accounts"))
            if (row.value("id").toLongLong() == rentId)
                return row.value("budget").toDouble();
        // Minus one means the account row was not found, which keeps it apart from a budget of 0.
        return -1;
    }
    static QStringList texts(QWidget *s, const char *name)
    {
        QStringList out;
        for (QLabel *label : s->findChildren<QLabel *>(name))
            out << label->text();
        return out;
    }

    test::SheetWindow w;
    qint64 rentId = 0;
};

TEST_F(WindowBudgetManagementTest, IsRegisteredUnderItsName)
{
    WindowBudgetManagement::registerDestination();
    // The registry outlives the test, so the guard takes the entry out again however the test
    // ends.
    const auto forget
        = qScopeGuard([] { DestinationRegistry::unregisterDestination("WindowBudgetManagement"); });
    EXPECT_TRUE(DestinationRegistry::isRegistered("WindowBudgetManagement"));
}

TEST_F(WindowBudgetManagementTest, ABudgetIsSetAgainstWhatTheAccountSpent)
{
    pay(1200);
    auto *s = open();
    ASSERT_TRUE(setBudget(s, "Office Rent", "5000"));
    EXPECT_TRUE(w.messages().contains("Budget set successfully"));
    EXPECT_DOUBLE_EQ(storedBudget(), 5000);
    EXPECT_EQ(texts(s, "budgetEntryName"), QStringList {"Office Rent"});
    EXPECT_EQ(texts(s, "budgetEntryBudget"), QStringList {"Budget: ₹5000.00"});
    EXPECT_EQ(texts(s, "budgetEntrySpent"), QStringList {"Spent: ₹1200.00 | Remaining: ₹3800.00"});
    // 1200 of 5000 is 24%, which leaves 76% or 3800.
    EXPECT_EQ(texts(s, "budgetSummaryUsed"), QStringList {"24.0% Used"});
    EXPECT_EQ(texts(s, "budgetSummaryRemaining"), QStringList {"76.0% Remaining"});
    EXPECT_EQ(texts(s, "budgetSummaryVariance"), QStringList {"₹3800.00"});
    // A stored budget empties the form, so the next one starts without an account or an amount.
    EXPECT_EQ(s->amountField()->text(), "");
    EXPECT_FALSE(s->selectedAccountId().has_value());
}

TEST_F(WindowBudgetManagementTest, OpeningShowsWhatEachBudgetHasSpent)
{
    pay(1200);
    pay(300);
    // The budget is written straight to the store before the screen exists, so the figures can
    // only come from loading: 1200 + 300 = 1500 of 2000, or 75%.
    db().from("accounts").update({{"budget", 2000.0}}).eq("id", rentId).execute();
    auto *s = open();
    EXPECT_EQ(texts(s, "budgetEntrySpent"), QStringList {"Spent: ₹1500.00 | Remaining: ₹500.00"});
    EXPECT_EQ(texts(s, "budgetSummaryUsed"), QStringList {"75.0% Used"});
}

TEST_F(WindowBudgetManagementTest, AmountsAreListedRefusedOrStoredAsTheyAre)
{
    // Zero is accepted but takes the account off the list, while a refused amount leaves the
    // earlier 300 both stored and listed. Blanks and an empty field are told apart: blanks get as
    // far as being read as an amount, and the message quotes them.
    const struct
    {
        const char *amount;
        bool stored;
        const char *message;
        double budget; // what the account then holds, having held 300
        int listed;
    } cases[] = {
        {"0.01", true, "Budget set successfully", 0.01, 1},
        {"0", true, "Budget set successfully", 0, 0},
        {"-5", false, "Budget cannot be negative", 300, 1},
        {"   ", false, "Error setting budget: \"   \" is not an amount", 300, 1},
        {"", false, "Please enter an amount", 300, 1},
    };
    auto *s = open();
    for (const auto &c : cases) {
        // Each case starts again from 300, so what one case stored cannot pass for the result of
        // the next.
        ASSERT_TRUE(setBudget(s, "Office Rent", "300"));
        EXPECT_EQ(setBudget(s, "Office Rent", c.amount), c.stored) << c.amount;
        EXPECT_TRUE(w.messages().contains(c.message)) << c.amount;
        EXPECT_DOUBLE_EQ(storedBudget(), c.budget) << c.amount;
        EXPECT_EQ(s->budgetRows().size(), c.listed) << c.amount;
    }
}

TEST_F(WindowBudgetManagementTest, ASecondBudgetReplacesTheFirstAndEditShowsIt)
{
    auto *s = open();
    ASSERT_TRUE(setBudget(s, "Office Rent", "5000"));
    s->editBudget(s->budgetRows().first());
    // The form shows the plain number with at least one decimal, 5000.0 or 7000.5, where the list
    // shows two.
    EXPECT_EQ(s->amountField()->text(), "5000.0");
    EXPECT_EQ(s->accountField()->text(), "Office Rent");
    ASSERT_TRUE(setBudget(s, "Office Rent", "7000.5"));
    // A list of exactly one text also proves that the first budget was replaced and not joined by
    // a second.
    EXPECT_EQ(texts(s, "budgetEntryBudget"), QStringList {"Budget: ₹7000.50"});
    s->editBudget(s->budgetRows().first());
    EXPECT_EQ(s->amountField()->text(), "7000.5");
}

TEST_F(WindowBudgetManagementTest, DeleteRemovesTheBudgetAtOnce)
{
    auto *s = open();
    ASSERT_TRUE(setBudget(s, "Office Rent", "5000"));
    // Made after the first save, so only the signal of the deletion is counted.
    QSignalSpy saved(s, &WindowBudgetManagement::budgetSaved);
    QTest::mouseClick(s->findChild<QToolButton *>("budgetDelete"), Qt::LeftButton);
    // Unlike setBudget(), this does not look at the count first: the signal has to come after the
    // click has returned.
    ASSERT_TRUE(saved.wait(3000));
    EXPECT_TRUE(w.messages().contains("Budget deleted successfully"));
    // Deleting sets the budget to 0 and keeps the account; a missing row would give -1 here.
    EXPECT_DOUBLE_EQ(storedBudget(), 0);
    EXPECT_EQ(texts(s, "budgetEmpty"),
        (QStringList {"No accounts with budgets found", "No budgets set yet"}));
}

TEST_F(WindowBudgetManagementTest, AnOverspentBudgetIsRedWithNegativeShares)
{
    pay(1200);
    auto *s = open();
    ASSERT_TRUE(setBudget(s, "Office Rent", "1000"));
    // 1000 - 1200 = -200, so 120% is used and -20% remains; the shares are not cut off at 100 and
    // 0.
    EXPECT_EQ(texts(s, "budgetSummaryVariance"), QStringList {"₹-200.00"});
    EXPECT_EQ(texts(s, "budgetSummaryUsed"), QStringList {"120.0% Used"});
    EXPECT_EQ(texts(s, "budgetSummaryRemaining"), QStringList {"-20.0% Remaining"});
    EXPECT_EQ(s->findChild<QLabel *>("budgetSummaryVariance")->property("ink"), "negative");
    for (const char *name : {"budgetEntryBar", "budgetSummaryBar"}) {
        auto *bar = s->findChild<QProgressBar *>(name);
        // A bar cannot show 120%, so it stops at its maximum and the tone tells the overspending.
        EXPECT_EQ(bar->value(), bar->maximum()) << name;
        EXPECT_EQ(bar->property("tone"), "negative") << name;
    }
}

TEST_F(WindowBudgetManagementTest, WithoutAnOrganizationIdNothingIsLoaded)
{
    // open() still expects budgetsLoaded here, so the screen has to report the end of loading even
    // when it had nothing to load.
    auto *s = open(Row {{"organizationName", "Asha Textiles"}});
    EXPECT_TRUE(w.messages().contains("Organization ID not found"));
    EXPECT_EQ(s->accountField()->text(), "No accounts found");
    EXPECT_EQ(texts(s, "budgetEmpty"),
        (QStringList {"No accounts with budgets found", "No budgets set yet"}));
}

TEST_F(WindowBudgetManagementTest, ReportButtonsSayNothingWasProduced)
{
    auto *s = open();
    for (const char *name : {"budgetGenerate", "budgetExport"})
        QTest::mouseClick(s->findChild<QPushButton *>(name), Qt::LeftButton);
    const QStringList shown = w.messages();
    EXPECT_TRUE(shown.contains("Report generation is not available yet: no report was made"));
    EXPECT_TRUE(shown.contains("Export is not available yet: nothing was exported"));
    // Joining the messages lets one check rule out the word in any of them, not just as a whole
    // message.
    EXPECT_FALSE(shown.join('|').contains("successfully"));
}

TEST_F(WindowBudgetManagementTest, AnEntryOpensItsAccountsDetails)
{
    pay(1200);
    auto *s = open();
    ASSERT_TRUE(setBudget(s, "Office Rent", "5000"));
    QTest::mouseClick(s->findChild<QPushButton *>("budgetSummaryEntry"), Qt::LeftButton);
    // The dialog is looked for under the screen right after the click, with no wait, so it and its
    // figures must be there by then.
    auto *dialog = s->findChild<AccountBudgetDetailsDialog *>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->findChild<QLabel *>("budgetDetailsName")->text(), "Office Rent");
    EXPECT_EQ(dialog->findChild<QLabel *>("budgetDetailsSpent")->text(), "₹1200.00");
    EXPECT_EQ(dialog->findChild<QLabel *>("budgetDetailsId")->text(),
        "Account ID: " + QString::number(rentId));
}

} // namespace
} // namespace torvane

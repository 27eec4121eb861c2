/*
 * Tests the bank transaction screen from entry form to stored books and back to its list. The
 * fixture opens the accounts, open() waits for the first read, fillPair() and addRow() enter
 * amounts as a user would, and save() reports whether the voucher was accepted. Tests of the list
 * mostly store vouchers through TransactionService before open(), so that the first read finds
 * them. A debit on the bank's own row counts as money in and a credit as money out, and many
 * expected figures rest on that.
 */
#include "ui/banking/window_bank_transaction_screen.h"

#include "services/ledger/transaction_service.h"
#include "support/ledger_books.h"
#include "support/sheet_window.h"
#include "support/table_actions.h"
#include "ui/banking/bank_transaction_form.h"
#include "ui/banking/bank_transaction_list_tab.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/masters/master_frame.h"
#include "ui/navigation/destination_registry.h"
#include "ui/tables/centralized_data_table.h"
#include "ui/vouchers/voucher_entry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace torvane {
namespace {

const Row kBankScreenOrganization {
    {"organizationName", "Asha Textiles"}, {"organizationId", "org-7"}};

class BankTransactionScreenTest : public test::LedgerBooks
{
protected:
    void SetUp() override
    {
        LedgerBooks::SetUp();
        // This is the one account SetUp places under "Bank Accounts", so it is the bank the form
        // is expected to start with.
        account("HDFC Bank", 0, "Bank Accounts");
        account("Cash", 0, "Cash-in-hand");
        account("Rent", 0, "Expenses (Indirect)");
        account("Salary", 0, "Expenses (Indirect)");
    }
    WindowBankTransactionScreen *open()
    {
        auto *screen = new WindowBankTransactionScreen(kBankScreenOrganization);
        // Made before the push so that a load which ends inside push() is counted and not waited
        // for in vain.
        QSignalSpy loaded(screen, &WindowBankTransactionScreen::loaded);
        w.navigator->push(screen);
        EXPECT_TRUE(loaded.count() > 0 || loaded.wait(3000));
        return screen;
    }
    bool save(WindowBankTransactionScreen *s)
    {
        QSignalSpy done(s, &WindowBankTransactionScreen::saveFinished);
        QTest::mouseClick(s->form()->saveButton(), Qt::LeftButton);
        EXPECT_TRUE(done.count() > 0 || done.wait(3000));
        // The last signal carries the outcome. No signal within three seconds gives false as well,
        // with a failed expectation to tell it from a refusal.
        return !done.isEmpty() && done.last().value(0).toBool();
    }
    // Row 1 on `side` with `amount`, row 2 on `other`.
    void fillPair(
        WindowBankTransactionScreen *s, DCOption side, const QString &amount, const QString &other)
    {
        // The side is clicked before sideField() is asked for, because row 1 can be without a
        // side, as it is right after a save.
        VoucherEntry *bank = s->form()->bankRow();
        QTest::mouseClick(
            side == DCOption::Debit ? bank->debitButton() : bank->creditButton(), Qt::LeftButton);
        QTest::keyClicks(bank->sideField(), amount);
        // Row 2 needs no amount: it takes row 1's amount on the opposite side. Crediting the bank
        // with 500 therefore debits the other account with 500.
        s->form()->setOtherAccount(other);
    }
    void addRow(WindowBankTransactionScreen *s, DCOption side, const QString &account,
        const QString &amount)
    {
        BankEntry *row = s->form()->addRow();
        QTest::mouseClick(
            side == DCOption::Debit ? row->debitButton() : row->creditButton(), Qt::LeftButton);
        row->setAccount(account, {});
        QTest::keyClicks(row->sideField(), amount);
    }
    // Runs `act` and waits for the list it makes the screen read again.
    static void reloaded(WindowBankTransactionScreen *s, const std::function<void()> &act)
    {
        // A fresh spy leaves out the loads that came before, so the count can only come from
        // `act`.
        QSignalSpy loaded(s, &WindowBankTransactionScreen::loaded);
        act();
        EXPECT_TRUE(loaded.count() > 0 || loaded.wait(3000));
    }
    QStringList storedAccounts() const
    {
        QStringList accounts;
        // The order of the rows is kept, since the tests compare the accounts as an ordered list:
        // bank, other account, then the added rows.
        for (const Row &line : rows("transaction_entries"))
            accounts << line.value("account").toString();
        return accounts;
    }

    test::SheetWindow w;
};

} // namespace

TEST_F(BankTransactionScreenTest, IsRegisteredUnderItsName)
{
    WindowBankTransactionScreen::registerDestination();
    const auto forget = qScopeGuard(
        [] { DestinationRegistry::unregisterDestination("WindowBankTransactionScreen"); });
    EXPECT_TRUE(DestinationRegistry::isRegistered("WindowBankTransactionScreen"));
}

TEST_F(BankTransactionScreenTest, OpensOnTheFirstBankWithTheNextNumber)
{
    auto *s = open();
    EXPECT_EQ(s->frame()->currentIndex(), 0);
    EXPECT_EQ(s->form()->bankAccount()->accountName, "HDFC Bank");
    // With no vouchers stored numbering starts at 01, and the same number is filled in as the
    // narration of the bank row.
    EXPECT_EQ(s->form()->voucherNumber(), "BV_01");
    EXPECT_EQ(s->form()->bankRow()->narrationField()->text(), "BV_01");
    EXPECT_EQ(s->form()->titleLabel()->text(), "New Bank Transaction");
    EXPECT_EQ(s->listTab()->figure("Transactions"), "0");
    EXPECT_TRUE(s->listTab()->findChild<QWidget *>("bankEmptyState"));
}

TEST_F(BankTransactionScreenTest, MakesItsListOnlyWhenItsTabShowsWithWhatWasReadAndTheFirstBank)
{
    {
        auto *first = open();
        fillPair(first, DCOption::Debit, "1000", "Rent");
        ASSERT_TRUE(save(first));
    }
    auto *s = open();
    // findChild() only looks. Other tests call listTab() while the form is still showing and get a
    // list, so calling it here would make the very tab that must not exist yet.
    EXPECT_FALSE(s->findChild<BankTransactionListTab *>());
    s->frame()->setCurrentIndex(1);
    const auto *list = s->findChild<BankTransactionListTab *>();
    ASSERT_TRUE(list);
    // The list is made after the read, so it has to be given the rows and the bank that the screen
    // already holds.
    EXPECT_EQ(list->figure("Transactions"), "1");
    EXPECT_EQ(list->figure("Money In"), QStringLiteral("₹1,000"));
    EXPECT_EQ(list->table()->text(0, 2), "BV_01");
    EXPECT_EQ(list->table()->text(0, 4), "Rent");
    ASSERT_TRUE(list->selectedBank());
    EXPECT_EQ(list->selectedBank()->accountName, "HDFC Bank");
    EXPECT_EQ(s->form()->voucherNumber(), "BV_02");
}

TEST_F(BankTransactionScreenTest, RefusesUnequalSidesWithBothTotalsAndKeepsTheForm)
{
    auto *s = open();
    fillPair(s, DCOption::Credit, "500", "Cash");
    // Debits are now 500 on Cash plus 200 on Rent, 700 in all, against the bank's credit of 500.
    addRow(s, DCOption::Debit, "Rent", "200");
    EXPECT_FALSE(save(s));
    EXPECT_TRUE(w.messages().contains(
        QStringLiteral("Debit (₹700.00) and Credit (₹500.00) amounts must be equal")));
    // A refusal must store nothing and leave the entries in place, so that the user can correct
    // them.
    EXPECT_EQ(count("transactions"), 0);
    EXPECT_EQ(s->form()->addedRows().size(), 1);
    EXPECT_EQ(s->form()->draft().amountText, "500");
}

TEST_F(BankTransactionScreenTest, SavesTwoAddedRowsThenShowsTheListWithItsFigures)
{
    auto *s = open();
    fillPair(s, DCOption::Debit, "1000", "Cash");
    // A change of side keeps row 1's amount.
    QTest::mouseClick(s->form()->bankRow()->creditButton(), Qt::LeftButton);
    EXPECT_EQ(s->form()->bankRow()->creditField()->text(), "1000");
    // Back to debit before saving, as a credit on the bank row would turn the voucher into money
    // out.
    QTest::mouseClick(s->form()->bankRow()->debitButton(), Qt::LeftButton);
    addRow(s, DCOption::Credit, "Rent", "300");
    // The two added rows cancel out: debits are 1000 + 300 and credits are 1000 + 300, so the
    // voucher balances at 1300.
    addRow(s, DCOption::Debit, "Salary", "300");
    ASSERT_TRUE(save(s));

    EXPECT_TRUE(w.messages().contains("Bank transaction created successfully!"));
    EXPECT_EQ(storedAccounts(), (QStringList {"HDFC Bank", "Cash", "Rent", "Salary"}));
    EXPECT_TRUE(balanceMismatches().isEmpty());
    EXPECT_EQ(s->frame()->currentIndex(), 1);
    // The form is made ready for the next voucher: the next number, no side on row 1 and no added
    // rows.
    EXPECT_EQ(s->form()->voucherNumber(), "BV_02");
    EXPECT_FALSE(s->form()->bankRow()->side());
    EXPECT_TRUE(s->form()->addedRows().isEmpty());
    EXPECT_EQ(s->listTab()->figure("Transactions"), "1");
    EXPECT_EQ(s->listTab()->figure("Money In"), QStringLiteral("₹1,000"));
    EXPECT_EQ(s->listTab()->figure("Money Out"), QStringLiteral("₹0"));
    CentralizedDataTable *table = s->listTab()->table();
    EXPECT_EQ(table->text(0, 2), "BV_01");
    EXPECT_EQ(table->text(0, 3), "HDFC Bank");
    EXPECT_EQ(table->text(0, 4), "Cash");
    // The table shows the voucher's full total of 1300, while Money In above counts only the 1000
    // on the bank's own row.
    EXPECT_EQ(table->text(0, 5), QStringLiteral("₹1,300.00"));

    // Right after a save row 1 has no side.
    s->form()->setOtherAccount("Cash");
    EXPECT_FALSE(save(s));
    EXPECT_TRUE(w.messages().contains("Please enter amount in the transaction entries"));
}

TEST_F(BankTransactionScreenTest, AListedVoucherEditedAndDeletedKeepsTheBooksBalanced)
{
    // Four entries that balance at 1000: the bank's 700 pays Rent, and 300 moves from Cash to
    // Salary. The last two arguments are the debit and credit totals.
    TransactionService::createBankTransaction(
        {{{"account", "HDFC Bank"}, {"debitAmount", 0.0}, {"creditAmount", 700.0}},
            {{"account", "Rent"}, {"debitAmount", 700.0}, {"creditAmount", 0.0}},
            {{"account", "Salary"}, {"debitAmount", 300.0}, {"creditAmount", 0.0}},
            {{"account", "Cash"}, {"debitAmount", 0.0}, {"creditAmount", 300.0}}},
        "April", QDateTime(QDate(2024, 4, 1), QTime(9, 0)), "BV_07", 1000, 1000);
    auto *s = open();
    const Row listed = s->listTab()->shownRows().value(0);
    s->editTransaction(listed);
    EXPECT_EQ(s->form()->titleLabel()->text(), "Edit Bank Transaction");
    EXPECT_EQ(s->form()->subtitleLabel()->text(), "Editing BV_07");
    EXPECT_EQ(s->form()->saveButton()->text(), "Update Transaction");
    // The entries are spread over the form in stored order: the first is the bank row, the second
    // the other row, and the remaining two become added rows.
    EXPECT_EQ(s->form()->otherRow()->account(), "Rent");
    ASSERT_EQ(s->form()->addedRows().size(), 2);
    ASSERT_TRUE(save(s)) << w.messages().join('|').toStdString();
    EXPECT_TRUE(w.messages().contains("Bank transaction updated successfully!"));
    // Still one voucher with the same four accounts, so saving an edit replaces the stored entries
    // and does not add to them.
    EXPECT_EQ(count("transactions"), 1);
    EXPECT_EQ(storedAccounts(), (QStringList {"HDFC Bank", "Rent", "Salary", "Cash"}));
    EXPECT_TRUE(balanceMismatches().isEmpty());

    // The row is taken from the list again, because `listed` dates from before the update.
    s->deleteTransaction(s->listTab()->shownRows().value(0));
    auto *confirm = w.navigator->findChild<QPushButton *>("confirmationConfirm");
    ASSERT_TRUE(confirm);
    EXPECT_TRUE(
        w.sheetTexts().contains("Are you sure you want to delete this transaction?\n\nApril"));
    // Only the load that follows the confirmation is of interest, so the spy is made just before
    // the click.
    QSignalSpy reloaded(s, &WindowBankTransactionScreen::loaded);
    confirm->click();
    ASSERT_TRUE(reloaded.wait(3000));
    EXPECT_EQ(count("transactions"), 0);
    EXPECT_TRUE(balanceMismatches().isEmpty());
    EXPECT_TRUE(w.messages().contains("Transaction deleted successfully"));
}

TEST_F(BankTransactionScreenTest, TheListFiltersShowInTheFiguresAndTheBankFilterInTheForm)
{
    TransactionService::createBankTransaction(
        {{{"account", "HDFC Bank"}, {"debitAmount", 0.0}, {"creditAmount", 250.0}},
            {{"account", "Rent"}, {"debitAmount", 250.0}, {"creditAmount", 0.0}}},
        "Rent paid", QDateTime(QDate(2024, 4, 1), QTime(9, 0)), "BV_01", 250, 250);
    auto *s = open();
    EXPECT_EQ(s->listTab()->figure("Money Out"), QStringLiteral("₹250"));
    // The search is in capitals while the stored text has "Rent", so the match must ignore case.
    reloaded(s, [&] { s->listTab()->setSearch("RENT"); });
    EXPECT_EQ(s->listTab()->figure("Transactions"), "1");
    // The figures are checked at once, without waiting for a load, so the type filter must work on
    // the rows already read. The bank was credited, which leaves no row for DEBIT.
    s->listTab()->setType("DEBIT");
    EXPECT_EQ(s->listTab()->figure("Transactions"), "0");
    EXPECT_EQ(s->listTab()->figure("Money Out"), QStringLiteral("₹0"));
    EXPECT_TRUE(s->listTab()->findChild<QWidget *>("bankEmptyState"));
    // Clearing drops the type and the bank along with the search. The form follows the bank
    // filter, so it ends up with no bank account.
    reloaded(s, [&] { QTest::mouseClick(s->listTab()->clearButton(), Qt::LeftButton); });
    EXPECT_EQ(s->listTab()->figure("Transactions"), "1");
    EXPECT_EQ(s->listTab()->bankField()->text(), "All Accounts");
    EXPECT_FALSE(s->form()->bankAccount());
}

TEST_F(BankTransactionScreenTest, MoneyLeavingTheBankShowsAsMoneyOutInOneAmountForm)
{
    account("Bank Charges", 0, "Expenses (Indirect)");
    TransactionService::createBankTransaction(
        {{{"account", "HDFC Bank"}, {"debitAmount", 0.0}, {"creditAmount", 118.0}},
            {{"account", "Bank Charges"}, {"debitAmount", 118.0}, {"creditAmount", 0.0}}},
        "Charges", QDateTime(QDate(2024, 4, 1), QTime(9, 0)), "BV_01", 118, 118);
    TransactionService::createBankTransaction(
        {{{"account", "HDFC Bank"}, {"debitAmount", 150000.5}, {"creditAmount", 0.0}},
            {{"account", "Cash"}, {"debitAmount", 0.0}, {"creditAmount", 150000.5}}},
        "Deposit", QDateTime(QDate(2024, 4, 2), QTime(9, 0)), "BV_02", 150000.5, 150000.5);
    auto *s = open();
    // Joins a tile's figure with its caption, whose object name is the figure's name plus
    // "Caption", so one comparison covers the amount, the arrow and the wording.
    const auto tile = [s](const char *name) {
        const QString value = s->listTab()->findChild<QLabel *>(name)->text();
        return value + " " + s->listTab()->findChild<QLabel *>(QString(name) + "Caption")->text();
    };
    EXPECT_EQ(tile("bankStatCredits"), "₹118 ▼ Money Out");
    // Tiles round to whole rupees, so 150000.50 becomes 1,50,001 with Indian digit grouping. The
    // table below keeps both decimals.
    EXPECT_EQ(tile("bankStatDebits"), "₹1,50,001 ▲ Money In");
    EXPECT_EQ(s->listTab()->findChild<QLabel *>("bankStatCredits")->property("ink"), "negative");
    CentralizedDataTable *table = s->listTab()->table();
    // The newest voucher comes first, so the deposit of 2 April is row 0 and the charges of 1
    // April are row 1. Money in stands in column 5 and money out in column 6.
    EXPECT_EQ(table->text(0, 5), QStringLiteral("₹1,50,000.50"));
    EXPECT_EQ(table->text(1, 6), QStringLiteral("₹118.00"));
}

TEST_F(BankTransactionScreenTest, TheActionButtonsShowTheirIcons)
{
    TransactionService::createBankTransaction(
        {{{"account", "HDFC Bank"}, {"debitAmount", 10.0}, {"creditAmount", 0.0}},
            {{"account", "Cash"}, {"debitAmount", 0.0}, {"creditAmount", 10.0}}},
        "Deposit", QDateTime(QDate(2024, 4, 2), QTime(9, 0)), "BV_01", 10, 10);
    auto *s = open();
    auto *strip = s->listTab()->table()->findChild<TableActionStrip *>();
    ASSERT_NE(strip, nullptr);
    ASSERT_EQ(strip->count(), 5);
    // The icon is drawn in a colour of its own, so it stands out on the button.
    for (int action = 0; action < strip->count(); ++action)
        EXPECT_GT(test::glyphPixels(strip, action), 8)
            << test::actionTip(strip, action).toStdString();
}

TEST_F(BankTransactionScreenTest, SearchAndDaysFindVouchersPastTheNewestFiftyAndLoadMorePagesOn)
{
    // The oldest voucher of 55, and the only one in March. It lies outside the newest fifty, so
    // finding it shows that a filter reads the books again and does not just sift the rows on
    // screen.
    TransactionService::createBankTransaction(
        {{{"account", "HDFC Bank"}, {"debitAmount", 0.0}, {"creditAmount", 900.0}},
            {{"account", "Salary"}, {"debitAmount", 900.0}, {"creditAmount", 0.0}}},
        "Bonus for March", QDateTime(QDate(2024, 3, 10), QTime(9, 0)), "BV_01", 900, 900);
    // addSecs(i) gives each deposit its own time, which makes the newest-first order certain. The
    // numbers run from BV_02 for i = 1 to BV_55 for i = 54.
    for (int i = 1; i <= 54; ++i)
        TransactionService::createBankTransaction(
            {{{"account", "HDFC Bank"}, {"debitAmount", 10.0}, {"creditAmount", 0.0}},
                {{"account", "Cash"}, {"debitAmount", 0.0}, {"creditAmount", 10.0}}},
            "Cash deposit", QDateTime(QDate(2024, 4, 1), QTime(9, 0)).addSecs(i),
            QStringLiteral("BV_%1").arg(i + 1, 2, 10, QLatin1Char('0')), 10, 10);
    auto *s = open();
    BankTransactionListTab *list = s->listTab();
    auto *more = list->table()->findChild<QPushButton *>("dataTableLoadMore");
    ASSERT_TRUE(more);
    EXPECT_EQ(list->figure("Transactions"), "50");
    EXPECT_FALSE(more->isHidden());

    // The same day at both ends is a valid range and includes that day's voucher of 9:00. One row
    // fits on a page, so the load-more button goes away.
    reloaded(s, [&] { list->setRange(DateRange {QDate(2024, 3, 10), QDate(2024, 3, 10)}); });
    EXPECT_EQ(list->figure("Transactions"), "1");
    EXPECT_EQ(list->figure("Money Out"), QStringLiteral("₹900"));
    EXPECT_TRUE(more->isHidden());
    // The range is lifted before the search, so that the search alone has to find the March
    // voucher.
    reloaded(s, [&] { list->setRange(std::nullopt); });
    reloaded(s, [&] { list->setSearch("bonus"); });
    ASSERT_EQ(list->shownRows().size(), 1);
    EXPECT_EQ(list->shownRows().first().value("referenceNumber"), "BV_01");

    reloaded(s, [&] { list->setSearch(""); });
    EXPECT_EQ(list->figure("Transactions"), "50");
    // The second page adds the remaining 5 to the 50 shown. The March voucher comes last, and with
    // nothing left to read the button is hidden.
    reloaded(s, [&] { more->click(); });
    EXPECT_EQ(list->figure("Transactions"), "55");
    EXPECT_EQ(list->shownRows().last().value("referenceNumber"), "BV_01");
    EXPECT_TRUE(more->isHidden());
}

} // namespace torvane

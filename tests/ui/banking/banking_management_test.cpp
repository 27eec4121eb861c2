/*
 * Tests the banking screen against the books that the LedgerBooks fixture supplies: rows are
 * written, the screen loads them, and widgets and stored rows are compared. Loading, saving,
 * deleting, importing and exporting end with a signal, so each step waits for its signal before
 * checking. Tests reach the tabs through the screen's getters and act by mouse clicks on real
 * buttons. File pickers and the ledger reader are replaced by functions where a test needs its own
 * file or delay. An import connects two tabs, since it hands its lines to the reconciliation tab
 * and turns to it.
 */
#include "ui/banking/banking_management.h"

#include "cloud/client/supabase_service.h"
#include "services/banking/bank_account_service.h"
#include "support/bank_account_draft.h"
#include "support/ledger_books.h"
#include "support/sheet_window.h"
#include "ui/banking/bank_account_form.h"
#include "ui/banking/bank_accounts_tab.h"
#include "ui/banking/online_banking_tab.h"
#include "ui/banking/reconciliation_tab.h"
#include "ui/banking/statement_import_tab.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/navigation/destination_registry.h"
#include "ui/navigation/working_screen_frame.h"
#include "ui/pickers/banking_selection_bottom_sheet.h"
#include "ui/tables/centralized_tab_bar_view.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

namespace torvane {
namespace {

// The default organization of open(). The registry test passes one without a name instead, to see
// the subtitle's fallback.
const Row kBankingOrganization {{"organizationName", "Asha Textiles"}, {"organizationId", "org-9"}};

// Adds a window and shortcuts for bank accounts, vouchers and imports to the ledger fixture. The
// window belongs to this class and is therefore destroyed before the books of the base class.
class BankingScreenTest : public test::LedgerBooks
{
protected:
    // The spy is set before the push so that a load ending early is not missed, and its count is
    // read before waiting for another. EXPECT is used because ASSERT cannot return from a function
    // with a result.
    BankingManagement *open(const Row &organization = kBankingOrganization)
    {
        auto *screen = new BankingManagement(organization);
        QSignalSpy loaded(screen, &BankingManagement::loaded);
        w.navigator->push(screen);
        EXPECT_TRUE(loaded.count() > 0 || loaded.wait(3000));
        return screen;
    }
    // Goes through the service, so a nonzero opening amount is posted too. The tests with one
    // create "Adjustment Account" first for that reason.
    static qint64 createBank(const QString &name, double opening = 0)
    {
        return BankAccountService::create(test::hdfcDraft(name, opening)).value("id").toLongLong();
    }
    // A voucher on `day` of the bank account against Rent.
    void bankEntry(const QString &bank, const QDate &day, double debit, double credit)
    {
        // The insert returns the new voucher's id, which both entries below refer to. The counter
        // gives each voucher of a test its own number: BV-1, BV-2 and so on.
        const qint64 voucher
            = db().from("transactions")
                  .insert(Row {{"user_id", userId},
                      {"voucher_no", QStringLiteral("BV-%1").arg(++m_vouchers)},
                      {"voucher_type", "PAYMENT"},
                      {"transaction_date", QDateTime(day, QTime(11, 0)).toString(Qt::ISODate)}})
                  .select("id")
                  .single()
                  .value("id")
                  .toLongLong();
        // The Rent line swaps the two amounts, so the voucher balances: a bank debit of 300 is a
        // Rent credit of 300. These are plain inserts, and a test that needs a matching stored
        // balance sets it itself.
        for (const auto &[account, dr, cr] :
            {std::tuple {bank, debit, credit}, std::tuple {QStringLiteral("Rent"), credit, debit}})
            db().from("transaction_entries")
                .insert(Row {{"user_id", userId}, {"transaction_id", voucher}, {"account", account},
                    {"debit_amount", dr}, {"credit_amount", cr}})
                .execute();
    }
    // Returns the first argument of the signal, which tells whether the save succeeded. A form
    // refused for a missing name sends the signal as well, with false.
    bool saveForm(BankAccountForm *form)
    {
        QSignalSpy done(form, &BankAccountForm::saveFinished);
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        EXPECT_TRUE(done.count() > 0 || done.wait(3000));
        return !done.isEmpty() && done.last().value(0).toBool();
    }
    // Call this right after the action that starts the load. The spy is made here, so a load that
    // ended earlier is not seen and the wait would run out.
    static void waitLoaded(BankingManagement *screen)
    {
        QSignalSpy loaded(screen, &BankingManagement::loaded);
        EXPECT_TRUE(loaded.wait(3000));
    }
    // Imports the file at `path` for the first bank account of the picker, and waits for it.
    void importForFirstBank(StatementImportTab *tab, const QString &path)
    {
        // The function stands in for the file dialog and returns the path at once.
        tab->setOpenPicker([path](QWidget *) { return path; });
        QSignalSpy imported(tab, &StatementImportTab::importFinished);
        QTest::mouseClick(tab->importButton(), Qt::LeftButton);
        auto *picker = w.sheetContent<BankingSelectionBottomSheet>();
        // An ASSERT here leaves only this helper; the calling test goes on after it.
        ASSERT_NE(picker, nullptr);
        QListWidget *list = picker->list();
        // Item views take mouse events on their viewport, so the click goes there, at the centre
        // of the first item.
        QTest::mouseClick(
            list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        ASSERT_TRUE(imported.wait(3000));
    }
    // Lists the balance labels in the order they are found, so a comparison checks the sequence as
    // well as the amounts.
    static QStringList ledgerBalances(ReconciliationTab *tab)
    {
        QStringList out;
        for (QLabel *label : tab->ledgerList()->findChildren<QLabel *>("ledgerBalance"))
            out << label->text();
        return out;
    }

    test::SheetWindow w;
    int m_vouchers = 0;
};

TEST_F(BankingScreenTest, IsRegisteredWithTheSidebarFlagAndNamesTheOrganization)
{
    BankingManagement::registerDestination();
    // Removes the entry from the shared registry however the test ends.
    const auto forget
        = qScopeGuard([] { DestinationRegistry::unregisterDestination("BankingManagement"); });
    DestinationArgs args;
    // No organization name is given, so the subtitle must fall back to "Company".
    args.organization = {{"organizationId", "org-1"}};
    args.isCollapsed = true;
    auto *screen = qobject_cast<BankingManagement *>(
        DestinationRegistry::build("BankingManagement", "Banks Accounts", args));
    ASSERT_NE(screen, nullptr);
    w.navigator->push(screen);
    EXPECT_TRUE(screen->frame()->isSidebarCollapsed());
    EXPECT_EQ(screen->subtitle()->text(), "Professional Banking Solutions for Company");
    QStringList labels;
    for (int i = 0; i < screen->tabs()->tabBar()->count(); ++i)
        labels << screen->tabs()->tabBar()->tabText(i);
    EXPECT_EQ(labels,
        QStringList(
            {"Add Account", "Accounts", "Reconciliation", "Cheques", "Import/Export", "Online"}));
    EXPECT_EQ(screen->tabs()->currentIndex(), BankingManagement::AddAccount);
}

TEST_F(BankingScreenTest, TheAccountsTabShowsTheCardsAndOneRowPerBankAccount)
{
    // The same screen is used again after the accounts are added, which makes the later checks
    // depend on the refresh button.
    BankingManagement *empty = open();
    empty->tabs()->setCurrentIndex(BankingManagement::Accounts);
    BankAccountsTab *tab = empty->accountsTab();
    EXPECT_EQ(tab->totalAccounts()->text(), "0");
    EXPECT_EQ(tab->activeAccounts()->text(), "0");
    EXPECT_EQ(tab->totalBalance()->text(), "₹0.00");
    EXPECT_EQ(tab->shownBody(), "bankAccountsEmpty");

    // The total is 1000.50 - 200 = 800.50. The disabled account still counts in the total and
    // among the accounts, but not as active. The cash account is in another group and is left out
    // everywhere.
    account("HDFC Current", 1000.5, "Bank Accounts");
    const qint64 sbi = account("SBI Savings", -200, "Bank Accounts");
    db().from("accounts").update({{"is_enabled", false}}).eq("id", sbi).execute();
    account("Cash", 300, "Cash-in-hand");
    QTest::mouseClick(empty->findChild<QPushButton *>("bankingRefresh"), Qt::LeftButton);
    waitLoaded(empty);
    EXPECT_EQ(tab->totalAccounts()->text(), "2");
    EXPECT_EQ(tab->activeAccounts()->text(), "1");
    EXPECT_EQ(tab->totalBalance()->text(), "₹800.50");
    EXPECT_EQ(tab->shownBody(), "bankAccountsTable");
    QTableWidget *table = tab->table();
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->item(0, 0)->text(), "HDFC Current");
    EXPECT_EQ(table->item(0, 5)->text(), "₹1,000.50");
    // A detail the account does not have is shown as N/A instead of an empty cell.
    EXPECT_EQ(table->item(1, 3)->text(), "N/A");
    // The minus sign comes after the currency sign.
    EXPECT_EQ(table->item(1, 5)->text(), "₹-200.00");
    EXPECT_EQ(table->cellWidget(1, 6)->findChild<QLabel *>("chip")->text(), "Inactive");
    // Drawn icons, not glyphs a font may lack.
    for (QPushButton *button : table->cellWidget(1, 7)->findChildren<QPushButton *>())
        EXPECT_FALSE(button->icon().isNull()) << button->toolTip().toStdString();
}

TEST_F(BankingScreenTest, TheFormCreatesWithAnOpeningVoucherAndTheStatusSwitchIsStored)
{
    BankingManagement *screen = open();
    BankAccountForm *form = screen->accountForm();
    // The empty form must be refused before anything is written. This runs before the adjustment
    // account exists, so the count of accounts can be exactly 0.
    EXPECT_FALSE(saveForm(form));
    EXPECT_EQ(form->nameField()->errorText(), "Required");
    EXPECT_EQ(count("accounts"), 0);

    account("Adjustment Account"); // the opening balance is posted against it
    form->nameField()->setText("Axis Current");
    form->bankField()->setText("Axis Bank");
    form->numberField()->setText("9170");
    form->ifscField()->setText("UTIB0000001");
    form->openingField()->setText("2500.50");
    // Set before the save so that the reload which follows it is caught.
    QSignalSpy loaded(screen, &BankingManagement::loaded);
    EXPECT_TRUE(saveForm(form));
    EXPECT_TRUE(loaded.wait(3000));
    EXPECT_TRUE(w.messages().contains("Account created successfully!"));
    EXPECT_EQ(screen->tabs()->currentIndex(), BankingManagement::Accounts);
    // The stored balance is read from the books and the total from the reloaded tab, so both sides
    // of the save are checked.
    EXPECT_DOUBLE_EQ(storedBalance("Axis Current"), 2500.5);
    EXPECT_TRUE(balanceMismatches().isEmpty());
    EXPECT_EQ(screen->accountsTab()->totalBalance()->text(), "₹2,500.50");
    // A successful save clears the form, ready for another account.
    EXPECT_EQ(form->nameField()->text(), "");

    // Column 7 holds the row's action buttons. The toggle writes the flag and reloads the screen.
    QTest::mouseClick(screen->accountsTab()->table()->cellWidget(0, 7)->findChild<QPushButton *>(
                          "bankAccountToggle"),
        Qt::LeftButton);
    waitLoaded(screen);
    EXPECT_EQ(screen->accountsTab()->activeAccounts()->text(), "0");
    // Reads the row again, so the change is proved in the books and not just in the count on the
    // card.
    EXPECT_FALSE(db().from("accounts")
                     .select("is_enabled")
                     .eq("account_name", "Axis Current")
                     .single()
                     .value("is_enabled")
                     .toBool());
}

TEST_F(BankingScreenTest, AnEditShowsTheOpeningBalanceAndMovesTheBalanceByItsChangeOnly)
{
    account("Adjustment Account"); // the opening balance is posted against it
    createBank("HDFC Current", 500);
    bankEntry("HDFC Current", QDate::currentDate(), 300, 0);
    // Brings the stored balance in line with the entries: opening 500 plus the debit of 300.
    db().from("accounts").update({{"balance", 800}}).eq("account_name", "HDFC Current").execute();
    BankingManagement *screen = open();
    screen->tabs()->setCurrentIndex(BankingManagement::Accounts);
    QTest::mouseClick(screen->accountsTab()->table()->cellWidget(0, 7)->findChild<QPushButton *>(
                          "bankAccountEdit"),
        Qt::LeftButton);
    BankAccountForm *form = screen->accountForm();
    EXPECT_EQ(screen->tabs()->currentIndex(), BankingManagement::AddAccount);
    // The field shows the opening amount of 500, not the current balance of 800.
    EXPECT_EQ(form->openingField()->text(), "500.00");
    EXPECT_EQ(form->saveButton()->text(), "💾  Update Account");
    EXPECT_EQ(form->clearButton()->text(), "Cancel Edit");
    EXPECT_TRUE(w.messages().contains("Editing: HDFC Current"));

    // The opening amount rises from 500 to 700, so the balance moves by 200, from 800 to 1000.
    // Writing 700 as the balance would lose the voucher of 300.
    form->openingField()->setText("700");
    EXPECT_TRUE(saveForm(form));
    EXPECT_TRUE(w.messages().contains("Account updated successfully!"));
    EXPECT_DOUBLE_EQ(storedBalance("HDFC Current"), 1000);
    EXPECT_DOUBLE_EQ(db().from("accounts")
                         .select("opening_balance")
                         .eq("account_name", "HDFC Current")
                         .single()
                         .value("opening_balance")
                         .toDouble(),
        700);
    // After the update the form leaves edit mode, so the next save creates an account instead of
    // changing this one.
    EXPECT_FALSE(form->isEditing());
    EXPECT_EQ(form->saveButton()->text(), "+  Create Account");
}

TEST_F(BankingScreenTest, DeletingAnAccountInUseIsRefusedWithItsReason)
{
    // One voucher entry is enough to count as use. The opening amount is zero and no adjustment
    // account is made, so the books hold exactly one account at the end.
    createBank("HDFC Current");
    bankEntry("HDFC Current", QDate::currentDate(), 10, 0);
    BankingManagement *screen = open();
    screen->tabs()->setCurrentIndex(BankingManagement::Accounts);
    BankAccountsTab *tab = screen->accountsTab();
    // Set before the click, since deletion starts only once the sheet is confirmed.
    QSignalSpy done(tab, &BankAccountsTab::deleteFinished);
    QTest::mouseClick(tab->table()->cellWidget(0, 7)->findChild<QPushButton *>("bankAccountDelete"),
        Qt::LeftButton);
    EXPECT_TRUE(w.sheetTexts().contains(
        "Are you sure you want to delete \"HDFC Current\"? This action cannot be undone."));
    // The confirm button is found by its text in the sheet opened last. If the sheet has no such
    // button the pointer stays null and the test stops.
    QPushButton *confirm = nullptr;
    for (QPushButton *button : w.navigator->openSheets().last()->findChildren<QPushButton *>())
        if (button->text() == "Delete")
            confirm = button;
    ASSERT_NE(confirm, nullptr);
    QTest::mouseClick(confirm, Qt::LeftButton);
    ASSERT_TRUE(done.wait(3000));
    // The signal also comes for a refused deletion, with false as its first value.
    EXPECT_FALSE(done.last().value(0).toBool());
    EXPECT_TRUE(w.messages().contains(
        "Error deleting account: Account \"HDFC Current\" is in use and cannot be deleted"));
    EXPECT_EQ(count("accounts"), 1);
}

TEST_F(BankingScreenTest, TheLedgerWindowEndsTodayAndItsBalanceStartsFromTheEarlierBalance)
{
    account("Adjustment Account"); // the opening balance is posted against it
    createBank("HDFC Current", 1000);
    const QDate today = QDate::currentDate();
    // The entry of 120 days ago lies before the window. It gets no row of its own but sets the
    // balance from which the window starts.
    bankEntry("HDFC Current", today.addDays(-120), 0, 400);
    bankEntry("HDFC Current", today.addDays(-10), 250, 0);
    bankEntry("HDFC Current", today.addDays(1), 999, 0);
    BankingManagement *screen = open();
    screen->tabs()->setCurrentIndex(BankingManagement::Reconciliation);
    ReconciliationTab *tab = screen->reconciliationTab();
    // Set before the choice, because choosing an account is what starts the ledger load.
    QSignalSpy loaded(tab, &ReconciliationTab::ledgerLoaded);
    tab->choose(screen->bankAccounts().value(0));
    ASSERT_TRUE(loaded.wait(3000));
    // -400 before the window, then 250 ten days ago and the opening voucher of today; the entry
    // of tomorrow is outside the window.
    EXPECT_EQ(tab->ledgerRows().size(), 2);
    // The running balance is -400 + 250 = -150, then -150 + 1000 = 850, with the older row first.
    EXPECT_EQ(ledgerBalances(tab), QStringList({"Bal: ₹-150.00", "Bal: ₹850.00"}));
}

TEST_F(BankingScreenTest, ASlowLoadForTheFirstChoiceDoesNotReplaceTheSecondsRows)
{
    createBank("HDFC Current");
    createBank("SBI Savings");
    BankingManagement *screen = open();
    screen->tabs()->setCurrentIndex(BankingManagement::Reconciliation);
    ReconciliationTab *tab = screen->reconciliationTab();
    // Replaces the ledger reader with one that takes 400 ms for the first account and answers at
    // once for the second. The late answer then arrives after the newer one.
    tab->setLedgerReader([](const QString &name, const QDateTime &, const QDateTime &) {
        if (name == "HDFC Current")
            QThread::msleep(400);
        AccountLedgerService::Statement statement;
        statement.rows = {{{"particulars", name}, {"date", "2024-05-01"}}};
        return statement;
    });
    QSignalSpy loaded(tab, &ReconciliationTab::ledgerLoaded);
    // The second choice follows without a wait, while the first load is still pending.
    tab->choose(screen->bankAccounts().value(0));
    tab->choose(screen->bankAccounts().value(1));
    ASSERT_TRUE(loaded.wait(3000));
    // Longer than the reader's 400 ms, so the late result has had time to arrive. The count must
    // stay at one, as a result for an account no longer chosen is dropped without a signal.
    QTest::qWait(600);
    EXPECT_EQ(loaded.count(), 1);
    EXPECT_EQ(tab->account()->accountName, "SBI Savings");
    ASSERT_EQ(tab->ledgerRows().size(), 1);
    EXPECT_EQ(tab->ledgerRows()[0].value("particulars"), "SBI Savings");
}

TEST_F(BankingScreenTest, AnExportedStatementImportsBesideTheLedgerAndReconciles)
{
    createBank("HDFC Current");
    const QDate today = QDate::currentDate();
    // A credit to the bank account in the books corresponds to a withdrawal on the bank's
    // statement, and this entry is the one meant to match below.
    bankEntry("HDFC Current", today.addDays(-2), 0, 1500);
    BankingManagement *screen = open();
    screen->tabs()->setCurrentIndex(BankingManagement::ImportExport);
    StatementImportTab *tab = screen->importTab();
    QTemporaryDir folder;
    const QString exported = folder.filePath("books.csv");
    // Checks the suggested name, which carries today's date, and then sends the export to the
    // temporary folder instead.
    tab->setSavePicker([&](QWidget *, const QString &suggested) {
        EXPECT_TRUE(
            suggested.endsWith("/Zamko_Exports/bank_data_" + today.toString("yyyyMMdd") + ".csv"));
        return exported;
    });
    QSignalSpy exportedSpy(tab, &StatementImportTab::exportFinished);
    QTest::mouseClick(tab->exportButton(), Qt::LeftButton);
    ASSERT_TRUE(exportedSpy.wait(3000));
    EXPECT_TRUE(w.messages().contains("Exported 1 lines to books.csv"));

    QFile statement(folder.filePath("bank.csv"));
    ASSERT_TRUE(statement.open(QIODevice::WriteOnly));
    statement.write(QStringLiteral("Date,Particulars,Withdrawal,Deposit\n%1,Rent,\"1,500.00\",\n"
                                   "%2,Fee,25,\nnot a day,x,1,\n")
                        .arg(today.toString("dd/MM/yyyy"), today.toString("dd/MM/yyyy"))
                        .toUtf8());
    // Closing writes out buffered data, so the import reads the whole file.
    statement.close();
    // The reconciliation tab is built as the import turns to it, and loads the ledger then.
    EXPECT_EQ(screen->reconciliationTab(), nullptr);
    importForFirstBank(tab, statement.fileName());
    ASSERT_NE(screen->reconciliationTab(), nullptr);
    // The tab exists only since the import, so the spy cannot be set earlier. Its count is checked
    // below before waiting.
    QSignalSpy ledger(screen->reconciliationTab(), &ReconciliationTab::ledgerLoaded);
    EXPECT_TRUE(w.messages().contains("Read 2 statement lines from bank.csv"));
    EXPECT_TRUE(
        w.messages().contains("1 lines could not be read: Line 4: \"not a day\" is not a date"));
    EXPECT_EQ(screen->tabs()->currentIndex(), BankingManagement::Reconciliation);
    ASSERT_TRUE(ledger.count() > 0 || ledger.wait(3000));
    // The rent line matches although its date is two days after the ledger entry, and the fee of
    // 25 has no counterpart. That gives 1 of 2, with one marked card in each list.
    QTest::mouseClick(screen->reconciliationTab()->reconcileButton(), Qt::LeftButton);
    EXPECT_TRUE(w.messages().contains("1 of 2 statement lines matched"));
    EXPECT_EQ(
        screen->reconciliationTab()->ledgerList()->findChildren<QWidget *>("matchedCard").size(),
        1);
    EXPECT_EQ(
        screen->reconciliationTab()->statementList()->findChildren<QWidget *>("matchedCard").size(),
        1);
}

// Pins the limit on a long error message: ten lines are named in full and the rest only counted.
TEST_F(BankingScreenTest, AnImportNamesTheFirstUnreadableLinesAndCountsTheRest)
{
    createBank("HDFC Current");
    BankingManagement *screen = open();
    screen->tabs()->setCurrentIndex(BankingManagement::ImportExport);
    StatementImportTab *tab = screen->importTab();
    QTemporaryDir folder;
    QFile statement(folder.filePath("bank.csv"));
    ASSERT_TRUE(statement.open(QIODevice::WriteOnly));
    statement.write("Date,Particulars,Withdrawal,Deposit\n01/04/2024,Rent,100,\n");
    QStringList listed;
    for (int line = 3; line < 15; ++line) {
        statement.write("01/04/2024,Fee,ten,\n");
        if (listed.size() < 10)
            listed << QStringLiteral("Line %1: \"ten\" is not an amount").arg(line);
    }
    statement.close();
    importForFirstBank(tab, statement.fileName());
    EXPECT_TRUE(w.messages().contains("Read 1 statement lines from bank.csv"));
    EXPECT_TRUE(
        w.messages().contains("12 lines could not be read: " + listed.join("; ") + "; and 2 more"))
        << w.messages().join("\n").toStdString();
}

TEST_F(BankingScreenTest, EveryOnlineActionSaysItIsNotAvailableAndWritesNothing)
{
    createBank("HDFC Current");
    BankingManagement *screen = open();
    // A copy of the stored accounts, compared at the end to show that none of the actions wrote to
    // them.
    const RowList before = rows("accounts");
    screen->tabs()->setCurrentIndex(BankingManagement::Online);
    OnlineBankingTab *tab = screen->onlineTab();
    QList<QPushButton *> actions;
    // Disabled tiles are left out because a click on them does nothing. Five remain, and the two
    // buttons added below make seven actions.
    for (QPushButton *tile : tab->findChildren<QPushButton *>("bankTile"))
        if (tile->isEnabled())
            actions << tile;
    EXPECT_EQ(actions.size(), 5);
    actions << tab->findChild<QPushButton *>("onlineSyncAll")
            << tab->findChild<QPushButton *>("onlineConfigure");
    for (QPushButton *action : actions) {
        QTest::mouseClick(action, Qt::LeftButton);
        EXPECT_TRUE(w.messages().contains("Online banking is not available"));
        // The joined messages are searched without regard to case, so a claim of success in any of
        // them fails the test.
        EXPECT_FALSE(w.messages().join('|').contains("success", Qt::CaseInsensitive));
    }
    tab->showConnectDialog();
    // value(0) gives null when no sheet is open, so the check below can fail cleanly where first()
    // would not.
    auto *dialog = w.navigator->openSheets().value(0);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChildren<QLineEdit *>().size(), 1); // the id, no key
    // Confirming closes the dialog, yet the count of connected banks stays at 0.
    QTest::mouseClick(dialog->findChild<QPushButton *>("connectConfirm"), Qt::LeftButton);
    EXPECT_EQ(w.openSheets(), 0);
    EXPECT_EQ(rows("accounts"), before);
    EXPECT_EQ(tab->findChild<QLabel *>("connectedCount")->text(), "0");
    EXPECT_FALSE(tab->findChildren<QLabel *>("sampleBadge").isEmpty());
}

} // namespace
} // namespace torvane

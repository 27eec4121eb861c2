/*
 * Exercises employee management from the list and form down to the stored accounts rows, using a
 * test cloud and a signed-up user. Loading, saving and deleting report back by signal, so the
 * tests set up a spy, act, and wait before reading results. Rows are prepared through the services
 * or written straight to the tables, then the screen is opened so that its first load sees them.
 * Delays such as the button label going back to normal follow the window's clock, which the tests
 * advance themselves.
 */
#include "ui/workforce/window_employee_management.h"

#include "cloud/client/supabase_service.h"
#include "services/masters/contractor_service.h"
#include "services/masters/employee_service.h"
#include "support/sheet_window.h"
#include "support/test_cloud.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/tables/centralized_data_table.h"
#include "ui/tables/centralized_existing_tab.h"
#include "ui/tables/centralized_tab_bar_view.h"
#include "ui/workforce/employee_form.h"
#include "ui/workforce/window_salary_panel_widget.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <SQLiteCpp/SQLiteCpp.h>

#include <gtest/gtest.h>

namespace torvane {
namespace {

// Zero-based position of the balance in the list table, where column 1 is the name and 6 the
// status. It must follow any change in column order.
constexpr int kEmployeeBalanceColumn = 5;

class EmployeeScreenTest : public ::testing::Test
{
protected:
    // Saving an employee needs a signed-in user, so each test starts with one. The signed-out case
    // ends the session itself.
    void SetUp() override { userId = cloud.signUp("asha@example.in"); }

    WindowEmployeeManagement *open()
    {
        auto *screen = new WindowEmployeeManagement(kEmployeeOrganization);
        // The spy has to exist before the push, as the first load may finish during it. The count
        // is checked first because wait() only notices signals that arrive after it is called.
        QSignalSpy loaded(screen, &WindowEmployeeManagement::employeesLoaded);
        window.navigator->push(screen);
        EXPECT_TRUE(loaded.count() > 0 || loaded.wait(5000));
        return screen;
    }

    static void addEmployee(const QString &name, const QString &position = {})
    {
        EmployeeDraft draft;
        draft.name = name;
        draft.email = name.toLower() + "@asha.in";
        draft.salary = "30000";
        if (!position.isEmpty())
            draft.position = position;
        EmployeeService::saveEmployee(draft, std::nullopt);
    }

    // Posts one ledger line against an account, matched by name and not by id. The voucher is
    // inserted first because the entry needs its id. Only one side is written, so the voucher does
    // not balance, which is enough for balance and delete checks.
    void postTo(const QString &account, double debit, double credit)
    {
        const QVariant voucher = db().from("transactions")
                                     .insert(Row {{"voucher_no", QString("J-%1").arg(++vouchers)}})
                                     .select("id")
                                     .single()
                                     .value("id");
        db().from("transaction_entries")
            .insert(Row {{"transaction_id", voucher}, {"account", account}, {"debit_amount", debit},
                {"credit_amount", credit}})
            .execute();
    }

    // Clicks save and gives true only if the screen reports success. A reported failure and a
    // timeout both give false, so callers that expect false also check the message. The emptiness
    // test comes first to keep first() off an empty spy.
    static bool save(WindowEmployeeManagement *screen)
    {
        QSignalSpy finished(screen, &WindowEmployeeManagement::saveFinished);
        screen->findChild<QPushButton *>("saveEmployeeButton")->click();
        return (finished.count() > 0 || finished.wait(5000)) && finished.first().first().toBool();
    }

    // The list, turned to as a user does.
    static CentralizedExistingTab *list(WindowEmployeeManagement *screen)
    {
        screen->tabs()->setCurrentIndex(1);
        return screen->listTab();
    }

    // Asking for the table also switches to the list tab, so a call to this changes what the
    // screen shows.
    static CentralizedDataTable *table(WindowEmployeeManagement *screen)
    {
        return list(screen)->table();
    }

    // Reads the accounts table itself and not the screen's copy, so tests see what was really
    // kept. Sorting by id gives a fixed order to index into.
    static RowList stored()
    {
        return db().from("accounts").select("*").order("id", cloud::Order::Asc).execute();
    }

    static inline const Row kEmployeeOrganization {
        {"dataPath", "/data/asha"}, {"organizationId", "K1"}, {"organizationName", "Asha Traders"}};

    test::TestCloud cloud;
    test::SheetWindow window;
    QString userId;
    // A new fixture is built for each test, so the voucher numbers start again at J-1.
    int vouchers = 0;
};

TEST_F(EmployeeScreenTest, BalancesAreCreditMinusDebitInRedBelowZero)
{
    addEmployee("Meena", "Manager");
    addEmployee("Arun");
    // 1000 credited less 1500 debited gives -500.00. Arun has no entries and must show 0.00, not a
    // blank.
    postTo("Meena", 0, 1000);
    postTo("Meena", 1500, 0);
    WindowEmployeeManagement *screen = open();
    ASSERT_EQ(table(screen)->rowCount(), 2);
    EXPECT_EQ(table(screen)->text(0, 1), "Meena");
    EXPECT_EQ(table(screen)->text(0, kEmployeeBalanceColumn), "₹-500.00");
    EXPECT_EQ(table(screen)->text(1, kEmployeeBalanceColumn), "₹0.00");
    EXPECT_EQ(table(screen)->text(0, 6), "ACTIVE");
    const QAbstractItemModel *model = table(screen)->view()->model();
    // The colour is read from the model's foreground role. Zero counts as positive, so only
    // Meena's balance gets the negative colour.
    EXPECT_EQ(model->index(0, kEmployeeBalanceColumn).data(Qt::ForegroundRole).value<QColor>(),
        AppTheme::color(AppTheme::Role::Negative, false));
    EXPECT_EQ(model->index(1, kEmployeeBalanceColumn).data(Qt::ForegroundRole).value<QColor>(),
        AppTheme::color(AppTheme::Role::Positive, false));

    // The chip opens a sheet of details, whose texts are matched as "label|value". Its balance
    // must agree with the one in the table.
    table(screen)->findChildren<QPushButton *>("chip:Salary Info").value(0)->click();
    EXPECT_TRUE(window.sheetTexts().contains("Current Balance|₹-500.00"))
        << window.sheetTexts().toStdString();
    EXPECT_TRUE(window.sheetTexts().contains("Calculation Type|Not Set"));
}

TEST_F(EmployeeScreenTest, SearchKeepsRowsWhoseNameEmailOrRoleHoldsTheText)
{
    addEmployee("Meena", "Manager");
    addEmployee("Ravi");
    addEmployee("Arun");
    // Gives Arun an email that does not follow from his name, so he can be found by email alone.
    // It is done before open() so that the first load picks it up.
    db().from("accounts")
        .update(Row {{"email", "hemant@asha.in"}})
        .eq("account_name", "Arun")
        .execute();
    WindowEmployeeManagement *screen = open();
    const struct
    {
        const char *query;
        int rows;
    } cases[] = {{"MAN", 2}, {"", 3}, {"ravi@", 1}, {"nobody", 0}};
    for (const auto &c : cases) {
        QLineEdit *search = list(screen)->searchField();
        search->clear();
        QTest::keyClicks(search, c.query);
        EXPECT_EQ(screen->filteredEmployees().size(), c.rows) << c.query;
    }
}

TEST_F(EmployeeScreenTest, ASaveShowsSuccessOnlyOnceStoredAndAnEditKeepsTheStoredColumns)
{
    WindowEmployeeManagement *screen = open();
    EmployeeForm *form = screen->form();
    // The spaces around the name must be trimmed, and a salary that is not a number is stored as 0
    // without blocking the save.
    QTest::keyClicks(form->field("name")->lineEdit(), " Meena Rao ");
    QTest::keyClicks(form->field("salary")->lineEdit(), "abc");
    QSignalSpy finished(screen, &WindowEmployeeManagement::saveFinished);
    form->findChild<QPushButton *>("saveEmployeeButton")->click();
    // The save is still running at this point, so the label must not claim success until the
    // finished signal has arrived.
    EXPECT_EQ(form->saveButtonText(), "Saving...");
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_EQ(form->saveButtonText(), "Success! ✔");
    EXPECT_TRUE(window.messages().contains("Employee added successfully"));
    EXPECT_EQ(screen->currentTab(), 1);
    // The success label stays until the clock moves on, then the button is ready for another
    // employee.
    window.clock.advance(800);
    EXPECT_EQ(form->saveButtonText(), "Save Employee");

    Row row = stored().value(0);
    EXPECT_EQ(row.value("employee_type"), "Self");
    EXPECT_EQ(row.value("group_account"), "Employees");
    EXPECT_DOUBLE_EQ(row.value("employee_salary").toDouble(), 0.0);
    // The balance is changed directly in the table, behind the form. The later edit has to leave
    // 75 in place, which it would not if the save rewrote the row from the form's fields alone.
    db().from("accounts").update(Row {{"balance", 75.0}}).eq("id", row.value("id")).execute();

    QSignalSpy edited(screen, &WindowEmployeeManagement::editLoaded);
    // The tab changes at once, but the fields are checked only after the clock has advanced and
    // editLoaded has been sent. Typing earlier could be overwritten by the loaded values.
    screen->editEmployee(screen->employees().value(0));
    EXPECT_EQ(screen->currentTab(), 0);
    window.clock.advance(300);
    ASSERT_EQ(edited.count(), 1);
    EXPECT_EQ(form->field("name")->text(), "Meena Rao");
    EXPECT_EQ(form->field("salary")->text(), "0");
    EXPECT_TRUE(window.messages().contains("Editing employee: Meena Rao"));
    form->chooseEmployeeType("Under Contractor");
    form->field("salary")->setText("45000");
    ASSERT_TRUE(save(screen));
    EXPECT_TRUE(window.messages().contains("Employee updated successfully"));
    // Still one row, so the edit updated the record and did not insert a second one. The join date
    // and creation time must match those of the first save.
    ASSERT_EQ(stored().size(), 1);
    const Row updated = stored().value(0);
    EXPECT_DOUBLE_EQ(updated.value("balance").toDouble(), 75.0);
    EXPECT_EQ(updated.value("employee_join_date"), row.value("employee_join_date"));
    EXPECT_EQ(updated.value("created_at"), row.value("created_at"));
    EXPECT_EQ(updated.value("employee_type"), "Under Contractor");
    // Leaving edit mode after the save matters, as the next save would otherwise go to Meena's
    // record.
    EXPECT_EQ(screen->editingId(), std::nullopt);
}

TEST_F(EmployeeScreenTest, ASignedOutSaveSaysSoAndNeverClaimsSuccess)
{
    WindowEmployeeManagement *screen = open();
    // Signing out after the screen has opened lets the list load normally, so that only the save
    // meets the missing session.
    SupabaseService::signOut();
    EmployeeForm *form = screen->form();
    form->field("name")->setText("Meena");
    QSignalSpy finished(screen, &WindowEmployeeManagement::saveFinished);
    form->findChild<QPushButton *>("saveEmployeeButton")->click();
    // The button is disabled as soon as it is clicked, which keeps a second click from starting
    // another save.
    EXPECT_FALSE(form->findChild<QPushButton *>("saveEmployeeButton")->isEnabled());
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_FALSE(finished.first().first().toBool());
    EXPECT_NE(form->saveButtonText(), "Success! ✔");
    EXPECT_TRUE(
        window.messages().contains("Error saving employee: Please sign in to save employee"));
    // A failed save must keep what was typed so the user can try again. The button becomes usable
    // once the clock has moved on.
    EXPECT_EQ(form->field("name")->text(), "Meena");
    window.clock.advance(800);
    EXPECT_TRUE(form->findChild<QPushButton *>("saveEmployeeButton")->isEnabled());

    // A name made only of spaces counts as missing and gets its own message, even though nobody is
    // signed in.
    form->field("name")->setText("  ");
    EXPECT_FALSE(save(screen));
    EXPECT_TRUE(window.messages().contains("Employee name is required"));
}

TEST_F(EmployeeScreenTest, DeleteIsRefusedWithEntriesAndWhenTheCheckFails)
{
    addEmployee("Meena");
    addEmployee("Arun");
    postTo("Meena", 100, 0);
    WindowEmployeeManagement *screen = open();
    // Deletes by name and returns the result the screen reports. A delete either ends early with
    // deleteFinished, when it is refused, or opens a confirmation sheet. The wait accepts
    // whichever comes first, and the sheet is confirmed only if no result has arrived.
    const auto remove = [&](const QString &name) {
        QSignalSpy deleted(screen, &WindowEmployeeManagement::deleteFinished);
        for (const Row &row : screen->employees())
            if (row.value("name") == name)
                screen->deleteEmployee(row);
        // The row is marked as loading as soon as the delete is requested, while the ledger check
        // is still to come.
        EXPECT_TRUE(table(screen)->config().loadingRowId.has_value());
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return deleted.count() > 0 || window.openSheets() > 0; }));
        if (deleted.isEmpty()) {
            EXPECT_EQ(window.navigator->findChild<QLabel *>("confirmationMessage")->text(),
                QString("Are you sure you want to delete %1? This action cannot be undone.")
                    .arg(name));
            window.navigator->findChild<QPushButton *>("confirmationConfirm")->click();
            EXPECT_TRUE(deleted.wait(5000));
        }
        // On an empty spy both value() calls fall back to defaults, so a missing signal reads as
        // false.
        return deleted.value(0).value(0).toBool();
    };
    EXPECT_FALSE(remove("Meena"));
    EXPECT_TRUE(window.messages().contains(
        "Cannot delete Meena. This employee has existing transactions in the ledger."));
    // The refusal comes before any confirmation, so no sheet may be left open.
    EXPECT_EQ(window.openSheets(), 0);
    EXPECT_TRUE(remove("Arun"));
    EXPECT_TRUE(window.messages().contains("Employee Arun deleted successfully"));
    EXPECT_EQ(stored().size(), 1);

    addEmployee("Ravi");
    // Ravi was stored behind the screen, so the list must be loaded again before remove() can find
    // his row.
    screen->loadEmployees();
    QSignalSpy loaded(screen, &WindowEmployeeManagement::employeesLoaded);
    ASSERT_TRUE(loaded.wait(5000));
    // Dropping the table through a second connection makes the transaction check itself fail. An
    // unknown answer has to block the delete, as the employee may have entries. Meena and Ravi
    // therefore both remain.
    SQLite::Database(cloud.databasePath().toStdString(), SQLite::OPEN_READWRITE)
        .exec("DROP TABLE purchases");
    EXPECT_FALSE(remove("Ravi"));
    EXPECT_TRUE(window.messages().join('|').contains("Error checking employee transactions: "));
    EXPECT_EQ(stored().size(), 2);
}

TEST_F(EmployeeScreenTest, APerDaySalaryShowsOnlyForMonthlySalaries)
{
    WindowEmployeeManagement *screen = open();
    EmployeeForm *form = screen->form();
    form->chooseSalaryType("Monthly");
    // The daily figure is the salary divided by 30, so 1000 gives 33.33. A negative or unreadable
    // salary still shows the line, with 0.00.
    const struct
    {
        const char *salary;
        const char *perDay;
    } cases[]
        = {{"30000", "₹ 1000.00"}, {"1000", "₹ 33.33"}, {"-100", "₹ 0.00"}, {"abc", "₹ 0.00"}};
    for (const auto &c : cases) {
        form->field("salary")->setText(c.salary);
        EXPECT_TRUE(form->perDayShown()) << c.salary;
        EXPECT_EQ(form->perDayText(), c.perDay) << c.salary;
    }
    // An empty salary hides the line instead of showing zero, and so does a daily salary type even
    // when an amount is present.
    form->field("salary")->setText("");
    EXPECT_FALSE(form->perDayShown());
    form->field("salary")->setText("30000");
    form->chooseSalaryType("Daily");
    EXPECT_FALSE(form->perDayShown());
}

TEST_F(EmployeeScreenTest, TheContractorChoiceListsContractorsAndIsStored)
{
    ContractorService::saveContractor(Row {{"name", "Ravi Builders"}, {"company", "Ravi & Co"}});
    ContractorService::saveContractor(Row {{"name", "Bala"}});
    WindowEmployeeManagement *screen = open();
    EmployeeForm *form = screen->form();
    form->chooseEmployeeType("Under Contractor");
    auto *choice = form->findChild<QComboBox *>("contractorChoice");
    // The contractors arrive some time after the type is chosen, so the test waits for both before
    // reading them by position.
    ASSERT_TRUE(QTest::qWaitFor([&] { return choice->count() == 2; }));
    EXPECT_EQ(choice->itemText(0), "Ravi Builders (Ravi & Co)");
    EXPECT_EQ(choice->itemText(1), "Bala (No Company)");
    // The choice is made and stored by the plain name. The company in brackets, or "No Company",
    // is only for display.
    form->chooseContractor("Bala");
    form->field("name")->setText("Meena");
    ASSERT_TRUE(save(screen));
    EXPECT_EQ(stored().last().value("employee_contractor"), "Bala");
    table(screen)->findChildren<QPushButton *>("chip:Employment").value(0)->click();
    EXPECT_TRUE(window.sheetTexts().contains("Contractor|Bala"))
        << window.sheetTexts().toStdString();
}

TEST_F(EmployeeScreenTest, ATappedRowOpensItsSalaryPanelAndItsCloseClearsTheSelection)
{
    addEmployee("Meena", "Manager");
    WindowEmployeeManagement *screen = open();
    const Row row = screen->employees().value(0);
    screen->selectEmployee(row);
    ASSERT_TRUE(screen->salaryPanel());
    auto *panel = screen->salaryPanel()->findChild<WindowSalaryPanelWidget *>();
    EXPECT_EQ(panel->findChild<QLabel *>("salaryPanelSubtitle")->text(), "Meena - Manager");
    // Closing clears the selection at once, while the sheet itself is gone only after the clock
    // has advanced.
    panel->findChild<QPushButton *>("closeSalaryPanel")->click();
    EXPECT_EQ(screen->selectedEmployee(), std::nullopt);
    window.clock.advance(400);
    EXPECT_EQ(window.openSheets(), 0);
}

} // namespace
} // namespace torvane

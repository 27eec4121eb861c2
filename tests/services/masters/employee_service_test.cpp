/*
 * Covers employees, who are stored as rows of the accounts table with their own type and group. A
 * draft is saved either without an id, which inserts, or with one, which updates; both paths must
 * keep account names unique. Ledger lines refer to accounts by name, so existing entries block
 * renaming and deleting, and the list works out balances from those lines. The last tests check
 * that a failed ledger check stops a delete, and how typed salaries are read.
 */
#include "services/masters/employee_service.h"

#include "cloud/client/supabase_service.h"
#include "support/failure_of.h"
#include "support/ledger_books.h"
#include "support/qt_print.h"
#include "support/test_cloud.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <gtest/gtest.h>

namespace torvane {
namespace {

using test::failureOf;

// Email and payment terms are padded on purpose, so the stored values show the trimming. The
// salary stays text, as typed, because the service does the parsing.
EmployeeDraft employeeDraft(const QString &name, const QString &salary = "30000")
{
    EmployeeDraft draft;
    draft.name = name;
    draft.email = " meena@asha.in ";
    draft.phone = "98450 11111";
    draft.salary = salary;
    draft.paymentTerms = " Monthly on the 1st ";
    return draft;
}

class EmployeeServiceTest : public test::LedgerBooks
{
protected:
    // Matches the name exactly and returns 0 when no account has it. Look the id up before a
    // rename or delete if it is needed afterwards.
    qint64 idOf(const QString &name) const
    {
        for (const Row &row : rows("accounts"))
            if (row.value("account_name") == name)
                return row.value("id").toLongLong();
        return 0;
    }
};

TEST_F(EmployeeServiceTest, AnInsertWritesTheEmployeeRowWithItsDefaults)
{
    // The padded name is stored trimmed, and the salary "abc" is not refused but stored as 0.
    EmployeeService::saveEmployee(employeeDraft(" Meena Rao ", "abc"), std::nullopt);
    const Row row = rows("accounts").value(0);
    EXPECT_EQ(row.value("account_name"), "Meena Rao");
    EXPECT_EQ(row.value("email"), "meena@asha.in");
    EXPECT_EQ(row.value("account_type"), "Employee");
    EXPECT_EQ(row.value("group_account"), "Employees");
    EXPECT_EQ(row.value("employee_type"), "Self");
    EXPECT_DOUBLE_EQ(row.value("employee_salary").toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(row.value("balance").toDouble(), 0.0);
    EXPECT_TRUE(row.value("is_enabled").toBool());
    EXPECT_EQ(row.value("employee_payment_terms"), "Monthly on the 1st");
    // A position left out is null, whereas the join date is filled in although the draft sets
    // none.
    EXPECT_TRUE(row.value("employee_position").isNull());
    EXPECT_FALSE(row.value("employee_join_date").isNull());
    EXPECT_FALSE(row.value("created_at").isNull());

    signOut();
    EXPECT_EQ(failureOf([] { EmployeeService::saveEmployee(employeeDraft("Ravi"), std::nullopt); }),
        "Please sign in to save employee");
}

TEST_F(EmployeeServiceTest, AnUpdateKeepsTheBalanceCreationAndJoinTimes)
{
    EmployeeService::saveEmployee(employeeDraft("Meena Rao"), std::nullopt);
    const qint64 id = idOf("Meena Rao");
    // Plants values that a fresh insert would not produce, so an update that rewrote the defaults
    // would show up in the checks below.
    db().from("accounts")
        .update(Row {{"balance", 250.0}, {"is_enabled", false},
            {"created_at", "2024-01-02T09:00:00"}, {"employee_join_date", "2024-01-03T10:00:00"}})
        .eq("id", id)
        .execute();
    EmployeeDraft changed = employeeDraft("Meena R", "45000.5");
    changed.employeeType = "Under Contractor";
    changed.contractor = "Ravi Builders";
    changed.position = "Manager";
    changed.salaryDate = QDateTime(QDate(2025, 3, 5), QTime(0, 0));
    EmployeeService::saveEmployee(changed, id);

    const Row row = rows("accounts").value(0);
    EXPECT_EQ(row.value("account_name"), "Meena R");
    EXPECT_DOUBLE_EQ(row.value("balance").toDouble(), 250.0);
    // The account was disabled above; saving the employee enables it again, unlike the balance and
    // the two times, which survive.
    EXPECT_TRUE(row.value("is_enabled").toBool());
    EXPECT_TRUE(row.value("created_at").toString().startsWith("2024-01-02T09:00:00"));
    EXPECT_TRUE(row.value("employee_join_date").toString().startsWith("2024-01-03T10:00:00"));
    EXPECT_EQ(row.value("employee_contractor"), "Ravi Builders");
    EXPECT_DOUBLE_EQ(row.value("employee_salary").toDouble(), 45000.5);
    // Only the beginning is compared, which leaves room for a fraction or zone after the seconds.
    EXPECT_TRUE(row.value("employee_salary_date").toString().startsWith("2025-03-05T00:00:00"));

    const Row map = EmployeeService::displayMap(row, 0);
    EXPECT_EQ(map.value("contractor"), "Ravi Builders");
    EXPECT_EQ(map.value("role"), "Manager");
    EXPECT_EQ(map.value("status"), "active");
}

TEST_F(EmployeeServiceTest, RenamesAreRefusedForEntriesAndForANameAnotherAccountHolds)
{
    EmployeeService::saveEmployee(employeeDraft("Meena"), std::nullopt);
    EmployeeService::saveEmployee(employeeDraft("Ravi"), std::nullopt);
    account("Office Rent");
    // This entry refers to the account by its name, so a rename would cut the link between them.
    voucherLine({{"account", "Meena"}, {"debit_amount", 100.0}});

    EXPECT_EQ(
        failureOf([&] { EmployeeService::saveEmployee(employeeDraft("Meena K"), idOf("Meena")); }),
        "Account \"Meena\" is used by vouchers, sales, purchases or cheques and cannot be renamed");
    // Saving under the unchanged name is allowed even with entries; just the salary changes here.
    EmployeeService::saveEmployee(employeeDraft("Meena", "1"), idOf("Meena"));
    // Two ways to hit a taken name: renaming Ravi to a non-employee account's name, and inserting
    // a second Ravi, where id 0 is turned into no id. The lambda copies name and editing by
    // initializer because structured bindings cannot be captured directly before C++20.
    for (const auto &[name, editing] :
        {std::pair {QString("Office Rent"), idOf("Ravi")}, std::pair {QString("Ravi"), qint64(0)}})
        EXPECT_EQ(failureOf([&, name = name, editing = editing] {
            EmployeeService::saveEmployee(
                employeeDraft(name), editing ? std::optional<qint64>(editing) : std::nullopt);
        }),
            QString("An account named \"%1\" already exists").arg(name));
    EmployeeService::saveEmployee(employeeDraft("Ravi Kumar"), idOf("Ravi"));
    EXPECT_NE(idOf("Ravi Kumar"), 0);
    // Meena, Ravi Kumar and Office Rent: the refused insert added nothing.
    EXPECT_EQ(count("accounts"), 3);
}

TEST_F(EmployeeServiceTest, TheListShowsOnlyEmployeesWithCreditMinusDebitBalances)
{
    EmployeeService::saveEmployee(employeeDraft("Meena"), std::nullopt);
    EmployeeService::saveEmployee(employeeDraft("Zoya"), std::nullopt);
    EmployeeService::saveEmployee(employeeDraft("Arun"), std::nullopt);
    // An account that is no employee, which the list must leave out.
    account("Cash");
    const qint64 voucher = voucherLine({{"account", "Meena"}, {"credit_amount", 1000.0}});
    // Hangs further lines on the same voucher. Meena ends at 1000 credit minus 1500 debit, which
    // is -500, and Zoya at 200; Arun has no line and shows 0.
    db().from("transaction_entries")
        .insert(Row {{"user_id", userId}, {"transaction_id", voucher}, {"account", "Meena"},
            {"debit_amount", 1500.0}})
        .execute();
    db().from("transaction_entries")
        .insert(Row {{"user_id", userId}, {"transaction_id", voucher}, {"account", "Zoya"},
            {"credit_amount", 200.0}})
        .execute();

    const RowList employees = EmployeeService::loadEmployees();
    QStringList names;
    for (const Row &row : employees)
        names << row.value("name").toString();
    // The names run from Z to A, which is neither the order of saving nor that of the balances.
    EXPECT_EQ(names, QStringList({"Zoya", "Meena", "Arun"}));
    EXPECT_DOUBLE_EQ(employees[0].value("balance").toDouble(), 200.0);
    EXPECT_DOUBLE_EQ(employees[1].value("balance").toDouble(), -500.0);
    EXPECT_DOUBLE_EQ(employees[2].value("balance").toDouble(), 0.0);

    signInAsOther();
    EXPECT_TRUE(EmployeeService::loadEmployees().isEmpty());
}

TEST_F(EmployeeServiceTest, DeleteIsRefusedWhileTheLedgerHasEntries)
{
    EmployeeService::saveEmployee(employeeDraft("Meena"), std::nullopt);
    EmployeeService::saveEmployee(employeeDraft("Ravi"), std::nullopt);
    voucherLine({{"account", "Meena"}, {"debit_amount", 100.0}});
    EXPECT_TRUE(EmployeeService::hasLedgerEntries("Meena"));
    EXPECT_FALSE(EmployeeService::hasLedgerEntries("Ravi"));
    EXPECT_EQ(failureOf([&] { EmployeeService::deleteEmployee(idOf("Meena")); }),
        "Cannot delete Meena. This employee has existing transactions in the ledger.");
    // The id is kept in a variable because idOf would give 0 once the row is gone, and the second
    // delete has to use the real former id.
    const qint64 ravi = idOf("Ravi");
    EmployeeService::deleteEmployee(ravi);
    EXPECT_EQ(count("accounts"), 1);
    EXPECT_EQ(failureOf([&] { EmployeeService::deleteEmployee(ravi); }),
        "This employee no longer exists");
}

TEST(EmployeeDelete, ACheckThatCannotBeMadeRefusesTheDelete)
{
    test::TestCloud cloud;
    cloud.signUp("owner@example.test");
    EmployeeService::saveEmployee(employeeDraft("Meena"), std::nullopt);
    // Takes away one of the tables that the ledger check reads. The check must then throw:
    // answering false would mean "no entries" and let the delete go ahead on an unknown state.
    SQLite::Database(cloud.databasePath().toStdString(), SQLite::OPEN_READWRITE)
        .exec("DROP TABLE purchases");
    EXPECT_THROW(EmployeeService::hasLedgerEntries("Meena"), std::exception);
    const qint64 id = db().from("accounts").select("id").single().value("id").toLongLong();
    EXPECT_FALSE(failureOf([&] { EmployeeService::deleteEmployee(id); }).isEmpty());
    EXPECT_EQ(db().from("accounts").select("id").execute().size(), 1);
}

TEST(EmployeeSalary, TypedSalariesAndTheirPerDayShare)
{
    // The daily share is the salary divided by 30, so 30000 gives 1000 and 45000.5 gives about
    // 1500.0167. A negative salary is read as typed, but its daily share is 0.
    const struct
    {
        const char *text;
        double salary;
        double perDay;
    } cases[] = {{"30000", 30000, 1000}, {"1000", 1000, 1000 / 30.0}, {"-100", -100, 0},
        {"abc", 0, 0}, {"", 0, 0}, {" 45000.5 ", 45000.5, 1500.0166666666667}};
    for (const auto &c : cases) {
        EXPECT_DOUBLE_EQ(EmployeeService::salaryOf(c.text), c.salary) << c.text;
        EXPECT_DOUBLE_EQ(EmployeeService::perDaySalary(c.text), c.perDay) << c.text;
    }
}

} // namespace
} // namespace torvane

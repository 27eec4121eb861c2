/*
 * Keeps employees as rows of `accounts` marked with their own account type, so an employee and its
 * ledger account are one and the same row. Saving builds the columns with employeeRow and then
 * inserts or updates inside one unit. Vouchers refer to accounts by name, so both renaming and
 * deleting first ask whether the stored name is in use. Listing reads the rows, fetches their
 * balances in one batch by name and turns the sign before display.
 */
#include "services/masters/employee_service.h"

#include "cloud/client/supabase_service.h"
#include "core/date_format.h"
#include "services/base/signed_in_owner.h"
#include "services/ledger/account_ledger_service.h"
#include "services/masters/account_master_service.h"
#include "services/masters/master_ledger_link.h"
#include "services/masters/master_rows.h"

#include <cmath>
#include <stdexcept>

namespace torvane {

namespace {

const QString kAccounts = QStringLiteral("accounts");

// A field left unset is written as null, so an update clears what was stored.
QVariant optional(const std::optional<QString> &text)
{
    return text ? QVariant(*text) : QVariant();
}

// Gives the save its own sign-in message; deletion uses the general one from SignedInOwner.
QString ownerForSave()
{
    const auto owner = SupabaseService::getCurrentUserId();
    if (!owner)
        throw std::runtime_error("Please sign in to save employee");
    return *owner;
}

// Filtering on the account type as well makes the id of any other ledger account count as a
// missing employee.
Row storedEmployee(const QString &owner, qint64 id)
{
    const auto row = SignedInOwner::from(kAccounts, owner)
                         .select("id, account_name")
                         .eq("id", id)
                         .eq("account_type", EmployeeService::kAccountType)
                         .maybeSingle();
    if (!row)
        throw std::runtime_error("This employee no longer exists");
    return *row;
}

} // namespace

double EmployeeService::salaryOf(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

double EmployeeService::perDaySalary(const QString &text)
{
    const double salary = salaryOf(text);
    // A month counts as 30 days whatever its length: "9000" gives 300 a day. Zero and negative
    // salaries give 0.
    return salary > 0 ? salary / 30.0 : 0.0;
}

// Serves both insert and update, so it leaves out owner, balance, join date and creation time,
// which only an insert may set.
Row EmployeeService::employeeRow(const EmployeeDraft &draft)
{
    return Row {{"account_name", draft.name.trimmed()}, {"phone_number", draft.phone.trimmed()},
        {"email", draft.email.trimmed()},
        {"group_account", draft.group.value_or(QStringLiteral("Employees"))},
        {"account_type", kAccountType}, {"is_enabled", true},
        {"employee_type", draft.employeeType.value_or(QStringLiteral("Self"))},
        {"employee_contractor", optional(draft.contractor)},
        {"employee_position", optional(draft.position)},
        {"employee_salary", salaryOf(draft.salary)},
        {"employee_salary_type", optional(draft.salaryType)},
        {"employee_salary_date",
            draft.salaryDate ? QVariant(DateFormat::isoLocal(*draft.salaryDate)) : QVariant()},
        {"employee_calculation_type", optional(draft.calculationType)},
        {"employee_payment_terms", draft.paymentTerms.trimmed()}};
}

void EmployeeService::saveEmployee(const EmployeeDraft &draft, std::optional<qint64> editingId)
{
    const QString owner = ownerForSave();
    Row row = employeeRow(draft);
    // Taken from the built row, so it is already trimmed and a name of blanks is refused before
    // the unit begins.
    const QString name = row.value("account_name").toString();
    if (name.isEmpty())
        throw std::runtime_error("Employee name is required");
    MasterLedgerLink::inOneUnit(name, [&] {
        if (!editingId) {
            // One reading of the clock serves both columns, so join date and creation time are
            // equal on a new employee.
            const QString now = DateFormat::isoLocalNow();
            row.insert("user_id", owner);
            row.insert("balance", 0.0);
            row.insert("employee_join_date", now);
            row.insert("created_at", now);
            db().from(kAccounts).insert(row).execute();
            return;
        }
        // Read inside the unit even when the name stays the same, because this is also the check
        // that the employee still exists.
        const QString stored = storedEmployee(owner, *editingId).value("account_name").toString();
        // Vouchers name their accounts by text, so a renamed account would lose them.
        if (name != stored && AccountMasterService::isAccountInUse(stored))
            throw std::runtime_error(QStringLiteral("Account \"%1\" is used by vouchers, sales, "
                                                    "purchases or cheques and cannot be renamed")
                                         .arg(stored)
                                         .toStdString());
        row.insert("updated_at", DateFormat::isoLocalNow());
        // The whole row is written, not just the changed fields.
        SignedInOwner::from(kAccounts, owner).update(row).eq("id", *editingId).execute();
    });
}

// The balance is passed in with its sign already turned. `position` and `role` both show
// `employee_position`, and a null type shows as "Self".
Row EmployeeService::displayMap(const Row &row, double balance)
{
    const QVariant type = row.value("employee_type");
    const QVariant salary = row.value("employee_salary");
    return Row {{"id", row.value("id")}, {"name", row.value("account_name")},
        {"email", row.value("email")}, {"phone", row.value("phone_number")},
        {"employee_type", type.isNull() ? QVariant(QStringLiteral("Self")) : type},
        {"contractor", row.value("employee_contractor")},
        {"group_account", row.value("group_account")}, {"position", row.value("employee_position")},
        {"salary", salary.isNull() ? 0.0 : salary.toDouble()},
        {"salary_type", row.value("employee_salary_type")},
        {"salary_date", row.value("employee_salary_date")},
        {"salary_calculation_type", row.value("employee_calculation_type")},
        {"payment_terms", row.value("employee_payment_terms")},
        {"status",
            row.value("is_enabled").toBool() ? QStringLiteral("active")
                                             : QStringLiteral("inactive")},
        {"role", row.value("employee_position")}, {"balance", balance}};
}

RowList EmployeeService::loadEmployees()
{
    const auto owner = MasterRows::ownerId();
    if (!owner)
        return {};
    const RowList rows = SignedInOwner::from(kAccounts, *owner)
                             .select("*")
                             .eq("account_type", kAccountType)
                             .order("account_name", cloud::Order::Desc)
                             .execute();
    // Names are gathered first so that one call fetches all the balances instead of one call per
    // employee.
    QStringList names;
    for (const Row &row : rows)
        names << row.value("account_name").toString();
    // Stored balances are debit minus credit; an employee's is shown the other way round.
    const QMap<QString, double> balances = AccountLedgerService::getBatchAccountBalances(names);
    RowList maps;
    maps.reserve(rows.size());
    for (const Row &row : rows) {
        // Balances are found by name, and a name missing from the result reads as 0.
        const double debitMinusCredit = balances.value(row.value("account_name").toString());
        // Debit 200 and credit 1700 give -1500, shown as 1500. Zero is handled apart because
        // negating 0.0 gives -0.0, which can print with a minus sign.
        maps.append(displayMap(row, debitMinusCredit == 0.0 ? 0.0 : -debitMinusCredit));
    }
    return maps;
}

bool EmployeeService::hasLedgerEntries(const QString &name)
{
    return AccountMasterService::isAccountInUse(name);
}

void EmployeeService::deleteEmployee(qint64 id)
{
    const QString owner = SignedInOwner::requireUserId();
    // The name is read, tested for use and the row removed in one atomic step, and the exception
    // thrown for a name in use leaves before the removal.
    db().atomically([&] {
        const QString name = storedEmployee(owner, id).value("account_name").toString();
        // The test uses the stored name, not one passed by the caller, since that is the text
        // vouchers hold.
        if (hasLedgerEntries(name))
            throw std::runtime_error(QStringLiteral(
                "Cannot delete %1. This employee has existing transactions in the ledger.")
                                         .arg(name)
                                         .toStdString());
        SignedInOwner::from(kAccounts, owner).remove().eq("id", id).execute();
    });
}

} // namespace torvane

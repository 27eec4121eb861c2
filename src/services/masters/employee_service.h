#pragma once

#include "core/row.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace torvane {

// What the employee form hands over for a save; texts as typed (they are trimmed here).
struct EmployeeDraft
{
    QString name;
    QString email;
    QString phone;
    QString salary;
    QString paymentTerms;
    std::optional<QString> employeeType;
    std::optional<QString> contractor;
    std::optional<QString> group;
    std::optional<QString> position;
    std::optional<QString> salaryType;
    std::optional<QDateTime> salaryDate;
    std::optional<QString> calculationType;
};

// Employees of the signed-in owner: ledger accounts of type "Employee" with their salary terms.
// Every write or delete by key also filters on the owner.
class EmployeeService
{
public:
    static inline const QString kAccountType = QStringLiteral("Employee");

    // The typed salary as a number: 0 when empty or not a number.
    static double salaryOf(const QString &text);
    // A monthly salary spread over 30 days; 0 for a salary that is not above 0.
    static double perDaySalary(const QString &text);

    // The columns a save writes on insert and update alike (no owner, balance or times).
    static Row employeeRow(const EmployeeDraft &draft);
    // Inserts the employee, or rewrites employee `editingId` leaving its balance, creation and
    // join times. Throws "Please sign in to save employee" when signed out; a name another
    // account holds gives "An account named "<name>" already exists"; renaming an employee that
    // vouchers, sales or purchases name is refused.
    static void saveEmployee(const EmployeeDraft &draft, std::optional<qint64> editingId);

    // The owner's employees as display maps, Z to A by name, each with its ledger balance
    // (credit minus debit) from one read of all their entries. Cloud errors reach the caller.
    static RowList loadEmployees();
    static Row displayMap(const Row &row, double balance);

    // Whether vouchers, sales or purchases name the employee; raises when it cannot tell.
    static bool hasLedgerEntries(const QString &name);
    // Deletes employee `id` unless its ledger has entries (checked again in the same unit).
    static void deleteEmployee(qint64 id);
};

} // namespace torvane

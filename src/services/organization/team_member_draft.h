#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace torvane {

// What the add-member form hands RoleService::addMember; the service makes the key.
struct TeamMemberDraft
{
    QString kbzId;
    QString name;
    QString role;
    std::optional<QDate> expiry;
    bool viewLedger = false;
    bool addRecord = false;
    bool deleteRecords = false;
    bool updateRecords = false;
    std::optional<qint64> employeeAccountId;
    QString selectedEmployee;
    QString expenseGroup;
    QString expenseAccount;
};

} // namespace torvane

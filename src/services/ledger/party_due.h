#pragma once

#include "core/money.h"
#include "core/row.h"

#include <QString>

namespace torvane {

// What one party owes the organization, or is owed by it, aged from its oldest open bill, as
// PartyDuesService lists it.
struct PartyDue
{
    QString accountName;
    Money balance; // what is owed, positive
    QString groupAccount;
    QString sourceType; // the listed group nearest above the account; "Unknown" when none
    QString contactPerson;
    QString phone;
    QString email;
    QString address;
    QString lastPaymentDate; // the last settlement, "" when none
    QString nextDueDate; // "" when no bill is open
    int daysOverdue = 0;
    bool isOverdue = false;
    QString priority; // "High", "Medium", "Low"

    // The row of PartyDuesService::load: account_name, balance, group_account, source_type,
    // contact_person, phone, email, address, last_payment_date, next_due_date, days_overdue,
    // is_overdue, priority.
    Row toRow() const;
};

} // namespace torvane

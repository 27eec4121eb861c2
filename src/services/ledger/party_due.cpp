/*
 * Flattens one party's due into a row keyed by column name, with the balance turned from Money
 * into a double.
 */
#include "party_due.h"

namespace torvane {

Row PartyDue::toRow() const
{
    // PartyDuesService filters, sorts and sums rows by these same key texts, so a renamed key must
    // change there too.
    return {
        {QStringLiteral("account_name"), accountName},
        {QStringLiteral("balance"), balance.toDouble()},
        {QStringLiteral("group_account"), groupAccount},
        {QStringLiteral("source_type"), sourceType},
        {QStringLiteral("contact_person"), contactPerson},
        {QStringLiteral("phone"), phone},
        {QStringLiteral("email"), email},
        {QStringLiteral("address"), address},
        {QStringLiteral("last_payment_date"), lastPaymentDate},
        {QStringLiteral("next_due_date"), nextDueDate},
        {QStringLiteral("days_overdue"), daysOverdue},
        {QStringLiteral("is_overdue"), isOverdue},
        {QStringLiteral("priority"), priority},
    };
}

} // namespace torvane

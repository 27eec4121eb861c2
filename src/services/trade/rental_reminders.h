#pragma once

#include "core/row.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace torvane {

// Running rentals whose return falls due within a week or is already past, earliest first. The
// due moment is the rental's stored end, else its start plus one period by the rental screens'
// own rule (RentalCalculatorService::calculateEndDate).
struct RentalReminders
{
    enum class Status { Overdue, DueSoon, Upcoming };

    struct Reminder
    {
        QString propertyName;
        QString tenantName;
        double rentAmount = 0.0;
        QString voucherNo;
        QString period;
        QDateTime start; // invalid when the rental has none
        QDateTime due;
        int daysUntilDue = 0; // whole days, cut toward zero; negative once past
        Status status = Status::Upcoming;
        double progress = 0.0; // share of the period gone, 0..1

        QString statusText() const; // "Overdue", "Due Soon", "Upcoming"
        // "Overdue by 2 days", "Due today", "Due in 3 days".
        QString dueText() const;
    };

    static constexpr int kUpcomingDays = 7;
    static constexpr int kDueSoonDays = 3;

    // The reminders among `rentals` rows at `now`: active rows with a rent above 0 and a due
    // moment at most seven whole days ahead.
    static QList<Reminder> fromRows(const RowList &rentals, const QDateTime &now);
    struct Loaded
    {
        qsizetype rentals = 0; // every rental row of the account, due or not
        QList<Reminder> reminders;
    };
    // The signed-in account's rentals; none when signed out or when the read fails.
    static Loaded load(const QDateTime &now);
    static QDateTime dueMoment(const Row &rental);
};

} // namespace torvane

/*
 * Picks the rentals that need attention out of the stored rows and dresses each one for display.
 * Loading fetches the rows, filtering drops those that are not active, have no rent or are not due
 * soon, and the rest get a due moment, a day count, a status and a progress share before being
 * sorted. The day count drives both the status and the due text, so the two must come from the
 * same `now`.
 */
#include "rental_reminders.h"

#include "core/date_format.h"
#include "core/row_values.h"
#include "services/trade/rental_calculator_service.h"
#include "services/trade/rental_service.h"

#include <algorithm>

namespace torvane {

namespace {

constexpr qint64 kReminderDayMs = 24LL * 3600 * 1000;

QDateTime localTime(const QVariant &value)
{
    // An unreadable value yields an invalid time, not the current one, so callers can tell that
    // nothing was stored.
    const QDateTime parsed = DateFormat::parseIso(value.toString());
    return parsed.isValid() ? parsed.toLocalTime() : QDateTime();
}

} // namespace

QString RentalReminders::Reminder::statusText() const
{
    switch (status) {
    case Status::Overdue:
        return QStringLiteral("Overdue");
    case Status::DueSoon:
        return QStringLiteral("Due Soon");
    case Status::Upcoming:
        break;
    }
    return QStringLiteral("Upcoming");
}

QString RentalReminders::Reminder::dueText() const
{
    if (daysUntilDue < 0)
        return QStringLiteral("Overdue by %1 days").arg(-daysUntilDue);
    if (daysUntilDue == 0)
        return QStringLiteral("Due today");
    return QStringLiteral("Due in %1 days").arg(daysUntilDue);
}

QDateTime RentalReminders::dueMoment(const Row &rental)
{
    const QDateTime end = localTime(rental.value(QStringLiteral("rental_end_time")));
    if (end.isValid())
        return end;
    const QDateTime start = localTime(rental.value(QStringLiteral("rental_start_time")));
    if (!start.isValid())
        return {};
    // One period only: a start on 15 March with "Per Month" is due on 15 April at midnight.
    return RentalCalculatorService::calculateEndDate(
        start, RowValues::filledText(rental, "rental_period", QStringLiteral("Per Month")), 1);
}

QList<RentalReminders::Reminder> RentalReminders::fromRows(
    const RowList &rentals, const QDateTime &now)
{
    QList<Reminder> out;
    for (const Row &row : rentals) {
        const double rent = row.value(QStringLiteral("rent_amount")).toDouble();
        // An empty status passes as active, and the comparison is case-sensitive. The negated test
        // also drops a NaN rent.
        if (RowValues::filledText(row, "status", QStringLiteral("Active")) != u"Active"
            || !(rent > 0))
            continue;
        const QDateTime due = dueMoment(row);
        if (!due.isValid())
            continue;
        // Cut toward zero: 7 days 23 hours ahead gives 7 and stays listed, 30 hours past gives -1.
        const int days = int(now.msecsTo(due) / kReminderDayMs);
        if (days > kUpcomingDays)
            continue;
        Reminder reminder;
        reminder.propertyName
            = RowValues::filledText(row, "product_name", QStringLiteral("Unknown Property"));
        reminder.tenantName
            = RowValues::filledText(row, "account_name", QStringLiteral("Unknown Tenant"));
        reminder.rentAmount = rent;
        reminder.voucherNo = row.value(QStringLiteral("voucher_no")).toString();
        reminder.period = RowValues::filledText(row, "rental_period", QStringLiteral("Per Month"));
        reminder.start = localTime(row.value(QStringLiteral("rental_start_time")));
        reminder.due = due;
        reminder.daysUntilDue = days;
        // Below 0 is overdue, 0 to 3 is due soon, 4 to 7 is upcoming.
        reminder.status = days < 0 ? Status::Overdue
            : days <= kDueSoonDays ? Status::DueSoon
                                   : Status::Upcoming;
        // Without a start there is no span to measure, and progress stays 0.
        if (reminder.start.isValid())
            reminder.progress = RentalCalculatorService::progressOf(reminder.start, due, now);
        out.append(reminder);
    }
    // Stable, so rentals due at the same moment keep the order of the rows.
    std::stable_sort(
        out.begin(), out.end(), [](const Reminder &a, const Reminder &b) { return a.due < b.due; });
    return out;
}

RentalReminders::Loaded RentalReminders::load(const QDateTime &now)
{
    const RowList rows = RentalService::getRentals();
    // The count is taken before filtering, which lets a caller tell "no rentals" from "none due".
    return {rows.size(), fromRows(rows, now)};
}

} // namespace torvane

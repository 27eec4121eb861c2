/*
 * Works out periods of whole days by calendar arithmetic. A quarter is cut from its financial
 * year, which is itself found from any date with the right starting day and month. Invalid dates
 * give an empty, invalid range.
 */
#include "core/date_range.h"

namespace torvane {

namespace {

// The same day and month as `start` in `year`; 29 Feb falls back to 28 Feb outside leap years.
QDate sameDayIn(int year, const QDate &start)
{
    const QDate first(year, start.month(), 1);
    return first.addDays(qMin(start.day(), first.daysInMonth()) - 1);
}

} // namespace

DateRange DateRange::financialYear(const QDate &start)
{
    if (!start.isValid())
        return {};
    // Counting from the first of the month avoids naming a day that may not exist: 1 Apr 2024
    // gives 1 Apr 2025 less one day.
    return {start, QDate(start.year() + 1, start.month(), 1).addDays(start.day() - 2)};
}

DateRange DateRange::financialYearHolding(const QDate &day, const QDate &anyStart)
{
    if (!day.isValid() || !anyStart.isValid())
        return {};
    const QDate thisYear = sameDayIn(day.year(), anyStart);
    // With a 1 April start, 31 Mar 2026 comes before 1 Apr 2026, so its year began on 1 Apr 2025.
    return financialYear(day >= thisYear ? thisYear : sameDayIn(day.year() - 1, anyStart));
}

DateRange DateRange::monthHolding(const QDate &day)
{
    if (!day.isValid())
        return {};
    const QDate first(day.year(), day.month(), 1);
    return {first, first.addMonths(1).addDays(-1)};
}

DateRange DateRange::quarterHolding(const QDate &day, const QDate &financialYearStart)
{
    const DateRange year = financialYearHolding(day, financialYearStart);
    if (!year.isValid())
        return {};
    QDate from = year.from;
    // For 15 Aug in a year from 1 Apr this stops at 1 Jul, as 1 Oct is later.
    while (from.addMonths(3) <= day)
        from = from.addMonths(3);
    return {from, qMin(from.addMonths(3).addDays(-1), year.to)};
}

DateRange DateRange::clampedTo(const QDate &earliest, const QDate &latest) const
{
    DateRange out = *this;
    if (earliest.isValid() && out.from < earliest)
        out.from = earliest;
    if (latest.isValid() && out.to > latest)
        out.to = latest;
    // Limits that miss the period leave from after to, which becomes the empty range.
    return out.isValid() ? out : DateRange {};
}

} // namespace torvane

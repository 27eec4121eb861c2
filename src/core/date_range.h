#pragma once

#include <QDate>
#include <QMetaType>

namespace torvane {

// A period of whole days, both ends included, and the periods reports offer as quick choices.
// Financial years and their quarters run from the organization's own start (1 April unless it
// says otherwise).
//
//   const DateRange year = DateRange::financialYearHolding(today, QDate(2024, 4, 1));
//   const DateRange quarter = DateRange::quarterHolding(today, year.from);
struct DateRange
{
    QDate from;
    QDate to;

    bool isValid() const { return from.isValid() && to.isValid() && from <= to; }
    bool contains(const QDate &day) const { return isValid() && day >= from && day <= to; }
    bool operator==(const DateRange &other) const = default;

    // The year from `start`: it ends the day before the same calendar day a year later, so a
    // year from 29 Feb 2024 ends on 28 Feb 2025.
    static DateRange financialYear(const QDate &start);
    // The financial year, starting on the day and month of `anyStart`, that holds `day`.
    static DateRange financialYearHolding(const QDate &day, const QDate &anyStart);
    // The calendar month holding `day`.
    static DateRange monthHolding(const QDate &day);
    // The three months holding `day`, counted from the month of the financial year's start.
    static DateRange quarterHolding(const QDate &day, const QDate &financialYearStart);
    // The part of this period inside `bounds` (an open end of `bounds` is no limit); invalid when
    // none is.
    DateRange clampedTo(const QDate &earliest, const QDate &latest) const;
};

} // namespace torvane

Q_DECLARE_METATYPE(torvane::DateRange)

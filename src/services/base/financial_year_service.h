#pragma once

#include "core/date_range.h"
#include "core/row.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace torvane {

// An organization's financial years in `financial_years` (dates stored as yyyy-MM-dd). Every write
// keeps exactly one current year per organization: making or creating a current year clears the
// others' flag in the same unit. Reads and writes are limited to the signed-in account's rows.
class FinancialYearService
{
public:
    // The organization's single current year; nothing when it has none or on error.
    static std::optional<Row> getCurrentFinancialYear(const QString &kbzId);
    // Active years, latest start first; empty on error.
    static RowList getFinancialYears(const QString &kbzId);
    // The inserted row with its id; nothing without a signed-in user or on error.
    static std::optional<Row> createFinancialYear(const QString &kbzId, const QString &yearName,
        const QString &startDate, const QString &endDate, bool isCurrent);
    // The first of the organization's active years that shares a day with start..end (both
    // inclusive), whichever form its dates are stored in; nothing when none does. Throws on a
    // read failure, so a year is never created beside one it could not see.
    static std::optional<Row> overlappingYear(
        const QString &kbzId, const QDate &start, const QDate &end);
    // False when the year is not one of the organization's or a write fails (nothing changes).
    static bool setCurrentFinancialYear(const QString &kbzId, qint64 yearId);

    // What a voucher dated `day` is refused with when it lies in none of `years`: the years'
    // dates, touching years joined into one span; none inside a year, or when there are none.
    static std::optional<QString> dateRefusal(const QDate &day, const QList<DateRange> &years);
    // The same over the signed-in owner's active years. A failed read raises.
    static std::optional<QString> voucherDateRefusal(const QDate &day);
    // Raises the refusal as std::invalid_argument.
    static void requireVoucherDate(const QDate &day);

    // "FY 2024-25" for a year running 2024-04-01 to 2025-03-31, "FY 2024" for one that ends in
    // the year it starts. Throws std::invalid_argument for a start that is not yyyy-MM-dd.
    static QString generateYearName(const QString &startDate);
    static QString generateYearName(const QDate &start, const QDate &end);
    // The day before the same calendar day one year later (2024-02-29 gives 2025-02-28).
    static QDate yearEnd(const QDate &start);
    static QDate parseIsoDate(const QString &text); // invalid QDate when not yyyy-MM-dd
    // yyyy-MM-dd or the day-first dd-MM-yyyy older years were stored in.
    static QDate parseStoredDate(const QString &text);
};

} // namespace torvane

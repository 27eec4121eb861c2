/*
 * Checks the periods reports are run for: financial years, quarters and months that hold a given
 * day, and ranges cut to limits. Each case stores its computed range beside the expected one, so
 * one loop compares them all. Both ends belong to the range.
 */
#include "core/date_range.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

DateRange range(int y1, int m1, int d1, int y2, int m2, int d2)
{
    return {QDate(y1, m1, d1), QDate(y2, m2, d2)};
}

TEST(DateRange, ReportPeriodsCountFromTheFinancialYearStart)
{
    // For a year that holds a day, only the day and month of this start count: a start in 2020
    // still gives the year 2026 for a day in July 2026.
    const QDate april(2025, 4, 1);
    struct Case
    {
        const char *label;
        DateRange got;
        DateRange expected;
    };
    // Quarters are counted from the start day, not from the first of a month: with a start on 15
    // April the second runs from 15 July to 14 October and holds 20 July. An invalid QDate leaves
    // that limit open, and a range wholly outside the limits becomes the default one.
    const Case cases[] = {
        {"year from its start", DateRange::financialYear(april), range(2025, 4, 1, 2026, 3, 31)},
        {"leap day start", DateRange::financialYear(QDate(2024, 2, 29)),
            range(2024, 2, 29, 2025, 2, 28)},
        {"January is in the year begun last April",
            DateRange::financialYearHolding(QDate(2026, 1, 5), april),
            range(2025, 4, 1, 2026, 3, 31)},
        {"the start day itself", DateRange::financialYearHolding(QDate(2026, 4, 1), april),
            range(2026, 4, 1, 2027, 3, 31)},
        {"a calendar-year organization",
            DateRange::financialYearHolding(QDate(2026, 7, 9), QDate(2020, 1, 1)),
            range(2026, 1, 1, 2026, 12, 31)},
        {"February month", DateRange::monthHolding(QDate(2024, 2, 10)),
            range(2024, 2, 1, 2024, 2, 29)},
        {"first quarter", DateRange::quarterHolding(QDate(2025, 6, 30), april),
            range(2025, 4, 1, 2025, 6, 30)},
        {"last quarter", DateRange::quarterHolding(QDate(2026, 1, 5), april),
            range(2026, 1, 1, 2026, 3, 31)},
        {"quarter of a mid-month start",
            DateRange::quarterHolding(QDate(2025, 7, 20), QDate(2025, 4, 15)),
            range(2025, 7, 15, 2025, 10, 14)},
        {"clamped to today", range(2025, 4, 1, 2026, 3, 31).clampedTo(QDate(), QDate(2026, 1, 5)),
            range(2025, 4, 1, 2026, 1, 5)},
        {"wholly outside", range(2019, 1, 1, 2019, 12, 31).clampedTo(QDate(2020, 1, 1), QDate()),
            DateRange {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.got, c.expected) << c.label << ": " << c.got.from.toString().toStdString()
                                     << " - " << c.got.to.toString().toStdString();
}

} // namespace
} // namespace torvane

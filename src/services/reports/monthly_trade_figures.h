#pragma once

#include "core/money.h"

#include <QDate>
#include <QList>
#include <QString>

namespace torvane {

// Sales and purchase bill totals before GST (the items' amount) month by month over one
// financial year, summed by the store (trade_monthly_totals). A bill belongs to the month its date
// falls in, from the month's first day up to, not including, the next month's first day, so a bill
// timed late on a month's last day is counted once.
struct MonthlyTradeFigures
{
    struct Month
    {
        QDate first;
        Money sales;
        Money purchases;

        Money profit() const { return sales - purchases; }
        QString label() const; // "04-2025"
    };

    // The twelve months of the year that starts on `yearStart`, in order, empty ones at zero.
    // Zero throughout when signed out; raises on a failed read.
    static QList<Month> forYear(const QDate &yearStart);

    // The start of the financial year that holds `day`, for years that start on the first of
    // the month of `organizationStart` (April when that is invalid).
    static QDate yearStartHolding(const QDate &day, const QDate &organizationStart);
    // "2025-26" for a year starting in 2025; "2025" for a calendar year.
    static QString yearName(const QDate &yearStart);
};

} // namespace torvane

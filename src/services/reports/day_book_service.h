#pragma once

#include "core/row.h"

#include <QDate>

namespace torvane {

class Clock;

// The day book's figures for the current calendar day of the signed-in owner, computed from the
// books on every call. Every operation answers its empty form when signed out or on any error.
// Reads are batched per table (never one request per sale, item or product).
class DayBookService
{
public:
    // {totalAmount, billCount, avgAmount} over the day's `total_item_amount`.
    static Row getTodaySalesData(Clock *clock = nullptr);
    static Row getTodayPurchaseData(Clock *clock = nullptr);
    // {totalAmount, accountCount, avgAmount, accountTotals}: debit-net entries of the day on
    // the enabled accounts of the direct sub-groups of "Expenses"; the average is per entry.
    static Row getTodayExpenseData(Clock *clock = nullptr);
    // {revenue, cogs, grossProfit, operatingExpenses, netProfit, grossMargin, netMargin,
    // salesCount}; cost of goods from product costs, else the day's average purchase price,
    // else a share of the day's purchases.
    static Row getTrueDailyPL(Clock *clock = nullptr);

    // "2025-03-07": the text a day's voucher dates begin with.
    static QString dayText(Clock *clock);
};

} // namespace torvane

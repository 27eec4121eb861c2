#pragma once

#include "core/row.h"

namespace torvane {

class Clock;

// What the day book shows, as the day book service answered it (a missing key counts as 0).
struct DayBookFigures
{
    Row purchaseData;
    Row salesData;
    Row expenseData;
    Row dailyPLData;
    Row comparison;
    Row week;
    RowList recent;

    // Reads every figure of the day book, one after the other; safe on any thread.
    static DayBookFigures load(Clock *clock = nullptr);
};

} // namespace torvane

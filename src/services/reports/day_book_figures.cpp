/*
 * Gathers the day book's figures by asking the day book service for them in turn, with the same
 * clock wherever a day is needed.
 */
#include "day_book_figures.h"

#include "day_book_service.h"

namespace torvane {

DayBookFigures DayBookFigures::load(Clock *clock)
{
    DayBookFigures figures;
    figures.purchaseData = DayBookService::getTodayPurchaseData(clock);
    figures.salesData = DayBookService::getTodaySalesData(clock);
    // Read once for three uses: the expenses, the day's profit and the comparison.
    const auto today = DayBookService::getTodayProfitLoss(clock);
    figures.expenseData = today.expenseData;
    figures.dailyPLData = today.dailyPLData;
    figures.comparison = DayBookService::getDayComparison(clock, today.analytics);
    figures.week = DayBookService::getWeekCashFlow(clock);
    figures.recent = DayBookService::getRecentCashVouchers();
    return figures;
}

} // namespace torvane

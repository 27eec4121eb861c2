#include "day_book_figures.h"

#include "day_book_service.h"

namespace torvane {

DayBookFigures DayBookFigures::load(Clock *clock)
{
    DayBookFigures figures;
    figures.purchaseData = DayBookService::getTodayPurchaseData(clock);
    figures.salesData = DayBookService::getTodaySalesData(clock);
    figures.expenseData = DayBookService::getTodayExpenseData(clock);
    figures.dailyPLData = DayBookService::getTrueDailyPL(clock);
    figures.comparison = DayBookService::getDayComparison(clock);
    figures.week = DayBookService::getWeekCashFlow(clock);
    figures.recent = DayBookService::getRecentCashVouchers();
    return figures;
}

} // namespace torvane

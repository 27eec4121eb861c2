#pragma once

#include "core/row.h"
#include "services/reports/profit_loss_analytics.h"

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
    // The day's figures are the profit and loss of the day (ProfitLossAnalyticsService), so
    // they agree with that statement: a purchase is stock, its input tax a credit, neither an
    // expense.
    // {totalAmount, accountCount, avgAmount, accountTotals}: the day's expenses, the purchases
    // left out, by account; the average is per account.
    static Row getTodayExpenseData(Clock *clock = nullptr);
    // {revenue, cogs, grossProfit, operatingExpenses, netProfit, grossMargin, netMargin,
    // salesCount, cogsEstimated}: the sales, the goods sold at average cost (the day's opening
    // stock and purchases less its closing stock), the expenses and the net profit, other
    // income included; cogsEstimated is always false.
    static Row getTrueDailyPL(Clock *clock = nullptr);
    // Both of the above from one reading of the day's profit and loss, kept in `analytics`.
    struct DayProfitLoss
    {
        Row expenseData;
        Row dailyPLData;
        ProfitLossAnalytics analytics;
    };
    static DayProfitLoss getTodayProfitLoss(Clock *clock = nullptr);

    // The quantities of the day's sold and bought items, unit by unit (UnitQuantities lists),
    // and the totals of the day before: {salesQuantities, purchaseQuantities, previousSales,
    // previousPurchases, previousExpenses}.
    static Row getDayComparison(Clock *clock = nullptr);
    // The same, the day before's expenses taken from today's profit and loss, whose previous
    // period that day is.
    static Row getDayComparison(Clock *clock, const ProfitLossAnalytics &todays);
    // Receipts and payments of the seven days ending today: {days, receipts, payments,
    // previousReceipts, previousPayments}; `days` holds {date, receipts, payments} oldest first
    // and the previous totals are those of the seven days before.
    static Row getWeekCashFlow(Clock *clock = nullptr);
    // The ten newest receipts and payments, newest first: {voucherNo, voucherType, date, party,
    // amount}; the party is a receipt's first credited and a payment's first debited account.
    static RowList getRecentCashVouchers();

    // "2025-03-07": the text a day's voucher dates begin with; `daysBack` before today.
    static QString dayText(Clock *clock, int daysBack = 0);
};

} // namespace torvane

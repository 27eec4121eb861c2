#pragma once

#include "core/row.h"

#include <QDate>

namespace torvane {

// The figures of the financial-year report over a period, from the books: income and expenses
// of the vouchers dated in it, and assets and liabilities as of its last day, each account on
// the side of its group's primary category. Income and liabilities are credits and are given
// positive. Stock is valued at average cost as it stood at each end of the period: the assets
// hold the closing stock, and net profit is income less expenses plus what the stock gained,
// leaving out opening stock brought in, which came without a voucher.
class FinancialYearReportService
{
public:
    // totalRevenue, totalExpenses, netProfit, totalAssets, totalLiabilities; an empty row
    // without a signed-in user or when a read fails.
    static Row getPeriodFigures(const QDate &from, const QDate &to);
};

} // namespace torvane

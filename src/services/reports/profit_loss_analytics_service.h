#pragma once

#include "core/date_range.h"
#include "services/reports/profit_loss_analytics.h"
#include "services/reports/profit_loss_details.h"

#include <QDateTime>

#include <functional>

namespace torvane {

// The signed-in owner's profit and loss over a period, on the balance sheet's rule
// (ProfitLossRule), summed by the store: the account totals per month of the period and of the
// period before it, the products' sale amounts, and the stock at average cost at each month's
// end. Signed out, or on any failure, every figure is 0 and there are no lines.
class ProfitLossAnalyticsService
{
public:
    static ProfitLossAnalytics getAnalytics(const DateRange &period);
    // The lists of the detail sections for the period of `pl`, the overdue parties aged at
    // `now`; empty when signed out or on any failure. `beforeDues`, when given, is handed the
    // lists before the dues are aged (the overdue parts still 0), the slowest read, so a caller
    // may show them meanwhile.
    static ProfitLossDetails getDetails(const ProfitLossAnalytics &pl, const QDateTime &now,
        const std::function<void(const ProfitLossDetails &)> &beforeDues = {});
    // The period of equal length that ends the day before `period` starts.
    static DateRange previousPeriod(const DateRange &period);
};

} // namespace torvane

#pragma once

#include "services/analytics/expense_analytics_service.h"

#include "ui/foundation/app_theme.h"

#include <QList>

class QWidget;

namespace torvane {

// The two charts of the expense overview: the monthly expense trend ("Actual", the only series
// the books give) and the ring of the categories' shares.
class ExpenseCharts
{
public:
    // Red, blue, green, orange, purple, teal: the i-th category takes colour i mod 6.
    static QList<AppTheme::Role> palette();

    static QWidget *trend(const ExpenseAnalyticsService::Figures &figures);
    static QWidget *categories(const ExpenseAnalyticsService::Figures &figures);
};

} // namespace torvane

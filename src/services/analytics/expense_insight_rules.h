#pragma once

#include "services/analytics/expense_analytics_service.h"

namespace torvane {

// The judgements the expense screen shows, each a plain rule over the figures of the books:
// a month against the month before, a month of a category above its mean plus twice the
// standard deviation of its months, and the share of the largest vendor and category. A rule
// that does not fire gives nothing.
class ExpenseInsightRules
{
public:
    using Figures = ExpenseAnalyticsService::Figures;

    // Months of each category, "yyyy-MM" → amount; months a category lacks count 0.
    static QList<ExpenseAnalyticsService::Anomaly> anomalies(
        const QList<QString> &months, const QHash<QString, QHash<QString, double>> &byCategory);
    static QList<ExpenseAnalyticsService::Insight> predictions(const Figures &figures);
    static QStringList insights(const Figures &figures);
    // "Mar 2025" for "2025-03".
    static QString monthName(const QString &month);
};

} // namespace torvane

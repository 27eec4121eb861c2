#pragma once

#include "services/analytics/expense_analytics_service.h"

#include "ui/foundation/app_theme.h"

class QWidget;

namespace torvane {

// The judgement panels of the expense screen, each built afresh from the figures: the
// predictions, the anomalies and the list of insights, all captioned as rules over the books.
class ExpenseInsightPanels
{
public:
    static inline const QString kCaption = QStringLiteral("Rule-based, from your books");

    static QWidget *predictions(const ExpenseAnalyticsService::Figures &figures);
    static QWidget *anomalies(const ExpenseAnalyticsService::Figures &figures);
    static QWidget *insights(const ExpenseAnalyticsService::Figures &figures);
    // By the lower-cased text: high red, medium orange, low green (yellow for a severity),
    // anything else grey.
    static AppTheme::Role impactColor(const QString &impact);
    static AppTheme::Role severityColor(const QString &severity);
};

} // namespace torvane

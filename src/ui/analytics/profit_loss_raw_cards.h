#pragma once

#include "services/reports/profit_loss_analytics.h"

#include "ui/foundation/app_theme.h"

#include <QColor>

class QWidget;

namespace torvane {

// The parts of the dark executive view of the profit and loss: the summary cards, the derived
// metrics, the revenue flow, the health score, the margins, the monthly trend and the insights,
// each a panel on the view's own palette, built from the figures of the last twelve months.
class ProfitLossRawCards
{
public:
    static QColor page() { return AppTheme::color(AppTheme::Role::ExecutivePage); }
    static QColor cyan() { return AppTheme::color(AppTheme::Role::ExecutiveCyan); }
    static QColor green() { return AppTheme::color(AppTheme::Role::ExecutiveGreen); }
    static QColor amber() { return AppTheme::color(AppTheme::Role::ExecutiveAmber); }
    static QColor coral() { return AppTheme::color(AppTheme::Role::ExecutiveCoral); }

    static QWidget *executiveSummary(const ProfitLossAnalytics &pl);
    static QWidget *metricsGrid(const ProfitLossAnalytics &pl);
    static QWidget *revenueFlow(const ProfitLossAnalytics &pl);
    static QWidget *healthScore(const ProfitLossAnalytics &pl);
    static QWidget *marginAnalysis(const ProfitLossAnalytics &pl);
    static QWidget *trends(const ProfitLossAnalytics &pl);
    static QWidget *insights(const ProfitLossAnalytics &pl);

    // A panel of the view: its gradient, rounded, with an optional border colour.
    static QString panelStyle(const QString &objectName, const QColor &border = {});
    // "₹5000", "₹-5000": whole rupees without grouping.
    static QString money(Money amount);
    // "+₹5000" and "-₹5000" by the value's own sign.
    static QString signedMoney(Money amount);
};

} // namespace torvane

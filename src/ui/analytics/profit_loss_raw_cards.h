#pragma once

#include "services/reports/profit_loss_analytics.h"

#include "ui/foundation/app_theme.h"

#include <optional>

class QWidget;

namespace torvane {

// The parts of the dark executive view of the profit and loss: the summary cards, the derived
// metrics, the revenue flow, the health score, the margins, the monthly trend and the insights,
// each a panel on the view's own palette, built from the figures of the last twelve months.
class ProfitLossRawCards
{
public:
    using Role = AppTheme::Role;
    static Role cyan() { return Role::ExecutiveCyan; }
    static Role green() { return Role::ExecutiveGreen; }
    static Role amber() { return Role::ExecutiveAmber; }
    static Role coral() { return Role::ExecutiveCoral; }

    static QWidget *executiveSummary(const ProfitLossAnalytics &pl);
    static QWidget *metricsGrid(const ProfitLossAnalytics &pl);
    static QWidget *revenueFlow(const ProfitLossAnalytics &pl);
    static QWidget *healthScore(const ProfitLossAnalytics &pl);
    static QWidget *marginAnalysis(const ProfitLossAnalytics &pl);
    static QWidget *trends(const ProfitLossAnalytics &pl);
    static QWidget *insights(const ProfitLossAnalytics &pl);

    // A panel of the view: its gradient, rounded, edged in `edge` where given.
    static void applyPanel(QWidget *panel, std::optional<Role> edge = {});
    // "₹5000", "₹-5000": whole rupees without grouping.
    static QString money(Money amount);
    // "+₹5000" and "-₹5000" by the value's own sign.
    static QString signedMoney(Money amount);
};

} // namespace torvane

#pragma once

#include "services/reports/profit_loss_analytics.h"

#include <QColor>

class QWidget;

namespace torvane {

// The parts of the dark executive view of the profit and loss: the summary cards, the derived
// metrics, the revenue flow, the health score, the margins, the monthly trend and the insights,
// each a panel on the view's own palette, built from the figures of the last twelve months.
class ProfitLossRawCards
{
public:
    static inline const QColor kPage {0x0A, 0x0E, 0x27};
    static inline const QColor kCyan {0x00, 0xF5, 0xFF};
    static inline const QColor kGreen {0x00, 0xFF, 0x88};
    static inline const QColor kAmber {0xFF, 0xB8, 0x00};
    static inline const QColor kCoral {0xFF, 0x6B, 0x6B};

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

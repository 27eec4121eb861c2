#pragma once

#include "core/money.h"
#include "services/reports/profit_loss_analytics.h"

#include "ui/foundation/app_theme.h"

#include <QColor>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

class QLabel;
class QWidget;

namespace torvane {

class AppChart;

// The figure cards of the profit-and-loss analytics: the metric cards, the comparison cards
// that set two sections against each other, the statement, the two breakdown charts, the trend
// chart and the rule-based insights. Each is built afresh from the period's figures; a sign and
// its colour follow the value.
class ProfitLossCards
{
public:
    using Role = AppTheme::Role;
    static Role accent() { return Role::AnalyticsAccent; }

    struct Metric
    {
        QString name; // the card's object name; its value label is "<name>Value"
        QString title;
        QString value;
        QString change;
        QString glyph;
        Role color;
        // Up (green) or down (red) arrow; none when there is nothing to compare.
        std::optional<bool> rising;
    };
    static QWidget *metricCard(const Metric &metric);
    // The four cards: revenue, gross profit, net profit and operating margin.
    static QWidget *metricRow(const ProfitLossAnalytics &pl);

    struct Side
    {
        QString label;
        Role color;
        Money amount;
    };
    struct Comparison
    {
        QString name;
        QString title;
        Side left;
        Side right;
        QString gain; // the result's label when left minus right is at or above 0
        QString loss;
        // false: a gain, only above 0, is drawn in the outflow colour (tax to pay)
        bool gainIsGood = true;
        bool inThousands = false;
    };
    // Left minus right: its label by its sign, the amount without sign.
    static QWidget *comparisonCard(const Comparison &comparison);

    static QWidget *statement(const ProfitLossAnalytics &pl);
    static QWidget *expenseBreakdown(const ProfitLossAnalytics &pl);
    static QWidget *revenueBreakdown(const ProfitLossAnalytics &pl);
    static QWidget *trendChart(const ProfitLossAnalytics &pl);
    // The months' revenue and net profit in thousands of rupees, two curves named by month.
    static AppChart *monthChart(const ProfitLossAnalytics &pl, const std::pair<Role, Role> &colors,
        const QString &labelFormat, bool area);
    static QWidget *insights(const ProfitLossAnalytics &pl);

    // By the lower-cased name: marketing green, salaries orange, rent blue, utilities purple;
    // other names take the chart colours in turn by their place.
    static Role expenseColor(const QString &name, int place);
    // "₹1250.50", "₹-900000.00".
    static QString money(Money amount);
};

} // namespace torvane

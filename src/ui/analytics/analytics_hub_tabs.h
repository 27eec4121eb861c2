#pragma once

#include "services/analytics/analytics_hub_figures.h"

#include "ui/foundation/app_theme.h"

#include <QColor>
#include <QString>

class QWidget;

namespace torvane {

// The six figure tabs of the analytics hub (all but Performance), each built afresh from the
// hub's figures: Overview, Financial, Sales, Inventory, Banking and GST.
class AnalyticsHubTabs
{
public:
    static AppTheme::Role accent() { return AppTheme::Role::PurpleAccent; }
    // The newest vouchers the overview lists.
    static constexpr int kRecentShown = 10;

    static QWidget *overview(const AnalyticsHubFigures &figures, QWidget *refresh);
    static QWidget *financial(const AnalyticsHubFigures &figures);
    static QWidget *sales(const AnalyticsHubFigures &figures);
    static QWidget *inventory(const AnalyticsHubFigures &figures);
    static QWidget *banking(const AnalyticsHubFigures &figures);
    static QWidget *gst(const AnalyticsHubFigures &figures);

    // "₹15000.00": two decimals, no grouping, as the hub writes money.
    static QString money(double amount);
    // A card of figures: each a title, a value and its colour, in a grid of three.
    static QWidget *kpiGrid(const QString &name,
        const QList<std::tuple<QString, QString, AppTheme::Role>> &figures, int columns = 3);
    // The day totals as a line with the area below it, or `emptyText` when there are none.
    static QWidget *dayChart(
        const QString &name, const QList<QPair<QDate, double>> &days, const QString &emptyText);
    static QWidget *section(const QString &name, const QString &title, QWidget *content);
};

} // namespace torvane

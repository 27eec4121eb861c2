#pragma once

#include <QString>
#include <QWidget>

#include <functional>

namespace torvane {

class PurchaseAnalyticsFigures;

// The Dashboard of the purchase analytics: the purchase trend, the categories, the purchases
// per day, the top products and the oldest purchases from the books; the vendor radar, the
// purchase flow and the cost breakdown as samples. Built afresh from the figures; it keeps
// nothing.
class PurchaseDashboardView
{
public:
    struct Options
    {
        bool dark = false;
        bool showComparison = false;
        QString chartType = QStringLiteral("Line"); // Line, Bar or Area
        std::function<void(const QString &)> chooseChartType;
        std::function<void(const QString &)> tableAction; // "Filtering", "Downloading", …
    };

    static QWidget *build(const PurchaseAnalyticsFigures &figures, const Options &options);

private:
    static QWidget *trendCard(const PurchaseAnalyticsFigures &figures, const Options &options);
    static QWidget *radarCard(bool dark);
    static QWidget *categoryCard(const PurchaseAnalyticsFigures &figures, bool dark);
    static QWidget *heatmapCard(const PurchaseAnalyticsFigures &figures, bool dark);
    static QWidget *topProductsCard(const PurchaseAnalyticsFigures &figures, bool dark);
    static QWidget *tableCard(const PurchaseAnalyticsFigures &figures, const Options &options);
    static QWidget *flowCard(bool dark);
    static QWidget *costBreakdownCard(bool dark);
};

} // namespace torvane

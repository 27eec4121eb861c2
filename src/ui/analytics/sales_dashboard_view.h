#pragma once

#include <QString>

#include <optional>

#include <functional>

class QWidget;

namespace torvane {

class SalesAnalyticsFigures;

// What the sales analytics shows of its figures: the stats row above every view and the
// Dashboard (the monthly sales of the last twelve months, the sold categories, the Recent Sales
// table newest first and the performance radar as a sample). Built afresh from the figures.
class SalesDashboardView
{
public:
    struct Options
    {
        QString chartType = QStringLiteral("Line"); // Line, Bar or Area
        std::function<void(const QString &)> chooseChartType;
        bool showAllRows = false;
        bool expandingRows = false; // placeholder rows while all rows are being brought in
        std::function<void()> expandRows;
    };

    // Rows the Recent Sales table shows before "Show All".
    static constexpr int kFirstRows = 5;

    static QWidget *statsRow(const SalesAnalyticsFigures &figures);
    static QWidget *build(const SalesAnalyticsFigures &figures, const Options &options);
    // The change badge: "+12.5%" or "-3.0%"; none without a change.
    static QString changeText(std::optional<double> change, const QString &unit = "%");

private:
    static QWidget *trendCard(const SalesAnalyticsFigures &figures, const Options &options);
    static QWidget *radarCard();
    static QWidget *categoryCard(const SalesAnalyticsFigures &figures);
    static QWidget *tableCard(const SalesAnalyticsFigures &figures, const Options &options);
};

} // namespace torvane

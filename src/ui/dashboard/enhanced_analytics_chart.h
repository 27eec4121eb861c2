#pragma once

#include "services/reports/monthly_trade_figures.h"

#include <QDate>
#include <QFrame>

class QComboBox;
class QLabel;

namespace torvane {

class AppChart;

// The dashboard's monthly chart: the sales, purchase or profit of each month of one financial
// year of the organization, as a curve over its twelve months, with the year's totals below.
// Choosing a year reads its months again; choosing a figure only redraws.
class EnhancedAnalyticsChart : public QFrame
{
    Q_OBJECT

public:
    enum class Metric { Sales, Purchase, Profit };

    // `today` picks the year shown first; years start in the month of `organizationStart`.
    EnhancedAnalyticsChart(
        const QDate &today, const QDate &organizationStart, QWidget *parent = nullptr);

    int loads() const { return m_loads; }
    bool isLoading() const { return m_loading; }
    static Money valueOf(const MonthlyTradeFigures::Month &month, Metric metric);

private:
    void load();
    void redraw();
    Metric selectedMetric() const;

    QList<QDate> m_years;
    QList<MonthlyTradeFigures::Month> m_months;
    int m_loads = 0;
    bool m_loading = false;
    QComboBox *m_year;
    QComboBox *m_metric;
    QLabel *m_yearPill;
    QLabel *m_title;
    QLabel *m_total;
    AppChart *m_chart;
    QLabel *m_totalSales;
    QLabel *m_totalPurchase;
    QLabel *m_netProfit;
};

} // namespace torvane

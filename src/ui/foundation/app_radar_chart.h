#pragma once

#include "ui/foundation/app_theme.h"

#include <QList>
#include <QStringList>
#include <QWidget>

class QChartView;
class QPolarChart;

namespace torvane {

// A radar: one closed outline over named axes round a circle, each value from 0 to `top`, with
// tick rings, in the look's colours, drawn again when the look turns between light and dark. A
// "Sample" mark says when the values are not the books'.
//
//   auto *radar = new AppRadarChart({"Quality", "Speed", "Cost"}, {80, 90, 70},
//       AppTheme::Role::Series1);
//   radar->markSample();
class AppRadarChart : public QWidget
{
    Q_OBJECT

public:
    AppRadarChart(const QStringList &axes, const QList<double> &values, AppTheme::Role role,
        double top = 100, QWidget *parent = nullptr);

    QPolarChart *chart() const { return m_chart; }
    void markSample();
    bool isSample() const { return m_sample; }

private:
    void applyLook(AppTheme::Role role);

    QPolarChart *m_chart;
    QChartView *m_view;
    bool m_sample = false;
};

} // namespace torvane

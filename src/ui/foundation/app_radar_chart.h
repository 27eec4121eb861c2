#pragma once

#include <QColor>
#include <QList>
#include <QStringList>
#include <QWidget>

class QChartView;
class QPolarChart;

namespace torvane {

// A radar: one closed outline over named axes round a circle, each value from 0 to `top`, with
// tick rings, in the look's colours. A "Sample" mark says when the values are not the books'.
//
//   auto *radar = new AppRadarChart({"Quality", "Speed", "Cost"}, {80, 90, 70},
//       AppTheme::color(AppTheme::Role::Series1, this));
//   radar->markSample();
class AppRadarChart : public QWidget
{
    Q_OBJECT

public:
    AppRadarChart(const QStringList &axes, const QList<double> &values, const QColor &color,
        double top = 100, QWidget *parent = nullptr);

    QPolarChart *chart() const { return m_chart; }
    void markSample();
    bool isSample() const { return m_sample; }

private:
    QPolarChart *m_chart;
    QChartView *m_view;
    bool m_sample = false;
};

} // namespace torvane

#pragma once

#include <QString>

class QWidget;

namespace torvane {

class AppChart;

// The audit showcase's charts, all of example figures and badged "Sample".
class AuditCharts
{
public:
    // Findings by severity: one gradient bar per severity on a 0 to 15 axis.
    static AppChart *findingsChart();
    // "Medium Risk\n12 findings" for the bar at `index`; empty for any other index.
    static QString findingsTooltip(int index);
    // Audit program status as a ring with a centre reading "Total 100%".
    static QWidget *statusChart();
    // Audit performance, Jan to Jun, as a curve over a shaded area.
    static AppChart *trendChart();
};

} // namespace torvane

/*
 * Builds the three audit charts from figures written into the code. Two are returned as bare
 * charts, while the status one comes in a box with its caption and legend. Each is marked as a
 * sample, hides the chart's built-in legend and takes its colours from AppTheme roles.
 * kFindingBars feeds both the severity bars and their hover text, so the two agree.
 */
#include "ui/audit/audit_charts.h"

#include "ui/foundation/app_chart.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/text_look.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QCursor>
#include <QLabel>
#include <QLinearGradient>
#include <QPieSeries>
#include <QSplineSeries>
#include <QStackedBarSeries>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>

namespace torvane {

namespace {

// One severity: label goes under its bar, tooltip names its set and opens the hover text, findings
// is the bar's height and role its colour.
struct FindingBar
{
    const char *label;
    int findings;
    AppTheme::Role role;
    const char *tooltip;
};

const FindingBar kFindingBars[] = {
    {"High", 8, AppTheme::Role::Series4, "High Risk"},
    {"Medium", 12, AppTheme::Role::Series3, "Medium Risk"},
    {"Low", 5, AppTheme::Role::Accent, "Low Risk"},
};

// Ticks are placed every step from 0 instead of dividing the range evenly, so 15 with step 2 marks
// 0, 2 and so on up to 14. The axis has no parent; the chart it is added to takes it over.
QValueAxis *valueAxis(double top, double step, const QString &format)
{
    auto *axis = new QValueAxis;
    axis->setRange(0, top);
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0);
    axis->setTickInterval(step);
    axis->setLabelFormat(format);
    axis->setGridLineColor(AppTheme::color(AppTheme::Role::Border));
    return axis;
}

} // namespace

QString AuditCharts::findingsTooltip(int index)
{
    // With three entries, 0 to 2 pass, while -1 or 3 give an empty string. The size is cast to int
    // to keep the comparison signed.
    if (index < 0 || index >= int(std::size(kFindingBars)))
        return {};
    const FindingBar &bar = kFindingBars[index];
    return QStringLiteral("%1\n%2 findings").arg(bar.tooltip).arg(bar.findings);
}

AppChart *AuditCharts::findingsChart()
{
    auto *chart = new AppChart;
    chart->setObjectName("auditFindingsChart");
    // Stacked, so each severity's own set stands centred over its label.
    auto *series = new QStackedBarSeries;
    QStringList labels;
    for (int i = 0; i < int(std::size(kFindingBars)); ++i) {
        const FindingBar &bar = kFindingBars[i];
        labels << bar.label;
        auto *set = new QBarSet(bar.tooltip);
        // A set needs a value for each category, and all but its own are zero: Medium holds 0, 12,
        // 0. Stacking zeros leaves the bar at its own height.
        for (int x = 0; x < int(std::size(kFindingBars)); ++x)
            *set << (x == i ? bar.findings : 0);
        set->setPen(Qt::NoPen);
        chart->paint(set, bar.role, AppChart::BarFill::Rising);
        // i is captured by value because the handler outlives the loop; chart as the context ends
        // the connection when the chart goes.
        QObject::connect(set, &QBarSet::hovered, chart, [i](bool status, int) {
            if (status)
                QToolTip::showText(QCursor::pos(), findingsTooltip(i));
            else
                QToolTip::hideText();
        });
        series->append(set);
    }
    series->setBarWidth(0.4);
    // Series and axis must both belong to the chart before attachAxis can join them, hence the
    // order from here on.
    chart->chart()->addSeries(series);
    chart->chart()->legend()->hide();
    auto *x = new QBarCategoryAxis;
    x->append(labels);
    x->setGridLineVisible(false);
    chart->chart()->addAxis(x, Qt::AlignBottom);
    series->attachAxis(x);
    QValueAxis *y = valueAxis(15, 2, QStringLiteral("%d"));
    chart->chart()->addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);
    chart->markSample(series);
    return chart;
}

QWidget *AuditCharts::statusChart()
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    auto *chart = new AppChart;
    chart->setObjectName("auditStatusChart");
    // A hole of 50 in slices of radius 65; both sizes are shares of the plot, so the hole is
    // taken from the pie's own size.
    constexpr double kPieSize = 0.85;
    // The slices add up to 100. The hole comes to 0.85 * 50 / 65, about 0.65, and so stays below
    // the pie size set next.
    QPieSeries *pie = chart->addDoughnut(
        {{45, AppTheme::Role::Series2, "45%"}, {35, AppTheme::Role::Accent, "35%"},
            {20, AppTheme::Role::Series3, "20%"}},
        kPieSize * 50.0 / 65.0);
    pie->setPieSize(kPieSize);
    chart->markSample(pie);
    chart->chart()->legend()->hide();
    chart->setMinimumHeight(200);
    column->addWidget(chart, 1);
    auto *centre = new GlyphLabel(QStringLiteral("Total\n100%"));
    centre->setObjectName("auditStatusCentre");
    centre->setAlignment(Qt::AlignCenter);
    centre->setProperty("bold", true);
    column->addWidget(centre);
    auto *legend = new QHBoxLayout;
    for (const auto &[glyph, text, tone] : {std::tuple {"✔", "Completed", "positive"},
             {"⏳", "In Progress", "link"}, {"🕑", "Pending", "warning"}}) {
        auto *item = new GlyphLabel(QStringLiteral("%1\n%2").arg(QString::fromUtf8(glyph), text));
        item->setAlignment(Qt::AlignCenter);
        TextLook::set(item, tone);
        legend->addWidget(item, 1);
    }
    column->addLayout(legend);
    return box;
}

AppChart *AuditCharts::trendChart()
{
    auto *chart = new AppChart;
    chart->setObjectName("auditTrendChart");
    QSplineSeries *curve = chart->addCurve({60, 65, 70, 75, 80, 85}, AppTheme::Role::LinkFill,
        {.width = 3, .dots = true, .area = true});
    chart->setPointLabels({"Jan", "Feb", "Mar", "Apr", "May", "Jun"});
    QValueAxis *y = valueAxis(100, 20, QStringLiteral("%d%%"));
    chart->chart()->addAxis(y, Qt::AlignLeft);
    // Attaches the axis to every series the chart holds, not just the returned curve, so that all
    // are drawn on the same 0 to 100 scale.
    for (QAbstractSeries *series : chart->chart()->series())
        series->attachAxis(y);
    chart->markSample(curve);
    chart->chart()->legend()->hide();
    return chart;
}

} // namespace torvane

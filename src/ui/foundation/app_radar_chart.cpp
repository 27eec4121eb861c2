/*
 * Builds a polar chart once, in the constructor, from an outline of the values and a second line
 * at zero, with the area between them filled. Colours are kept apart from that geometry: they are
 * set at the end of construction and again on each turn of the look, by walking the chart's series
 * and axes. The sample badge is a separate label laid over the chart view.
 */
#include "ui/foundation/app_radar_chart.h"

#include "ui/foundation/app_theme.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/look_watch.h"

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChartView>
#include <QLabel>
#include <QLineSeries>
#include <QPolarChart>
#include <QVBoxLayout>
#include <QValueAxis>

namespace torvane {

AppRadarChart::AppRadarChart(const QStringList &axes, const QList<double> &values,
    AppTheme::Role role, double top, QWidget *parent)
    : QWidget(parent)
    , m_chart(new QPolarChart)
{
    setObjectName("appRadarChart");
    m_chart->legend()->hide();
    m_chart->setBackgroundVisible(false);
    m_chart->setMargins(QMargins(4, 4, 4, 4));
    // Three axes stand 120 degrees apart; the lower bound of 1 avoids a division by zero when
    // there are none.
    const double step = 360.0 / std::max<qsizetype>(1, axes.size());
    auto *outline = new QLineSeries;
    auto *centre = new QLineSeries;
    // Runs one step past the last value so that the first is repeated and closes the outline: 80,
    // 90, 70 on three axes become points at 0, 120, 240 and again 80 at 360. That last point lands
    // on 360 only when there are as many values as axes.
    for (qsizetype i = 0; i <= values.size(); ++i) {
        const qsizetype at = i % std::max<qsizetype>(1, values.size());
        if (values.isEmpty())
            break;
        outline->append(step * double(i), values.at(at));
        centre->append(step * double(i), 0);
    }
    auto *area = new QAreaSeries(outline, centre);
    outline->setParent(area); // the area series draws its bounds but does not own them
    centre->setParent(area);
    area->setPointsVisible(true);
    m_chart->addSeries(area);

    auto *angles = new QCategoryAxis;
    angles->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    angles->setRange(0, 360);
    for (qsizetype i = 0; i < axes.size(); ++i)
        angles->append(axes.at(i), step * double(i));
    auto *radius = new QValueAxis;
    radius->setRange(0, top);
    // Six ticks make five equal steps, so a top of 100 has rings 20 apart.
    radius->setTickCount(6);
    radius->setLabelsVisible(false);
    m_chart->addAxis(angles, QPolarChart::PolarOrientationAngular);
    m_chart->addAxis(radius, QPolarChart::PolarOrientationRadial);
    // An axis can be attached only once both it and the series belong to the chart.
    area->attachAxis(angles);
    area->attachAxis(radius);

    m_view = new QChartView(m_chart);
    m_view->setObjectName("appRadarChartView");
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->setProperty("look", "bare");
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    applyLook(role);
    // The role is captured here because no member keeps it.
    LookWatch::follow(this, [this, role] { applyLook(role); });
}

void AppRadarChart::applyLook(AppTheme::Role role)
{
    const QColor color = AppTheme::color(role, this);
    for (QAbstractSeries *series : m_chart->series()) {
        if (auto *area = qobject_cast<QAreaSeries *>(series)) {
            QColor fill = color;
            fill.setAlphaF(0.2);
            area->setBrush(fill);
            area->setPen(QPen(color, 2));
        }
    }
    for (QAbstractAxis *axis : m_chart->axes()) {
        axis->setLabelsColor(AppTheme::color(AppTheme::Role::Text, this));
        axis->setGridLineColor(AppTheme::color(AppTheme::Role::Border, this));
    }
}

void AppRadarChart::markSample()
{
    if (m_sample)
        return;
    m_sample = true;
    auto *badge = new GlyphLabel(QStringLiteral("Sample"), this);
    badge->setObjectName("chartSampleBadge");
    badge->setProperty("look", "sampleTag");
    // The badge is in no layout, so it has to size and place itself, then be raised above the view
    // that fills the widget.
    badge->adjustSize();
    badge->move(6, 6);
    badge->raise();
}

} // namespace torvane

/*
 * Wraps a Qt chart with themed colours, money and label axes, an empty state and a sample badge.
 * Colouring goes through follow(), which runs a painting at once and stores it; a switch between
 * light and dark runs the stored ones again in their order, so a later painting overrides an
 * earlier one on the same target. Series enter through addSeries(), which gives default colours
 * and attaches the axes present; axes enter through replaceAxis(), which attaches the series
 * present. Series and axes can therefore be added in either order.
 */
#include "ui/foundation/app_chart.h"

#include "core/number_text.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/glyph_label.h"

#include <QAbstractBarSeries>
#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QSplineSeries>
#include <QStackedLayout>
#include <QXYSeries>

#include <algorithm>
#include <cmath>

namespace torvane {

namespace {

constexpr double kLakh = 100000.0;
constexpr double kCrore = 10000000.0;

// Two decimals at most, trailing zeros dropped: 2.50 is "2.5", 3.00 is "3".
QString shortNumber(double value)
{
    QString text = NumberText::twoDecimals(value);
    // The decimal point stops this loop: "100.00" shrinks to "100." and then to "100". Text
    // without a point would lose the zeros of its whole part.
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

// The round step (1, 2, 2.5 or 5 times a power of ten) that covers `span` in `count` ticks.
double roundStep(double span, int count)
{
    // `count` ticks have count - 1 gaps. A span of 1000 in 5 ticks gives 250, whose power of ten
    // is 100, so the factor 2.5 fits. The span must be above zero for the logarithm; moneyTicks()
    // passes at least 1.
    const double raw = span / std::max(1, count - 1);
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double factor : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (factor * power >= raw)
            return factor * power;
    // Reached only when rounding leaves even ten times the power just below the raw step.
    return 10 * power;
}

// An axis labelled at its values. Its labels are drawn whole: the chart sizes an axis before
// its labels take their font, and would otherwise cut every label to "…".
QCategoryAxis *labelledAxis(const char *name)
{
    auto *axis = new QCategoryAxis;
    axis->setObjectName(name);
    axis->setTruncateLabels(false);
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    return axis;
}

// A white dot ringed in `color`, the marker on every point of a curve.
QImage ringMarker(const QColor &color)
{
    QImage image(24, 24, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, 6));
    painter.setBrush(Qt::white);
    // The pen, 6 wide, lies half outside the ellipse, so the inset of 3 lets the ring fill the 24
    // pixels without being cut.
    painter.drawEllipse(QRectF(3, 3, 18, 18));
    return image;
}

} // namespace

AppChart::AppChart(QWidget *parent)
    : QWidget(parent)
    , m_chart(new QChart)
{
    setObjectName("appChart");
    m_chart->legend()->setAlignment(Qt::AlignBottom);
    m_chart->setMargins(QMargins(8, 8, 8, 8));
    m_view = new QChartView(m_chart);
    m_view->setObjectName("chartView");
    m_view->setRenderHint(QPainter::Antialiasing);
    m_empty = new GlyphLabel;
    m_empty->setObjectName("chartEmptyState");
    m_empty->setProperty("look", "chartEmptyState");
    m_empty->setAlignment(Qt::AlignCenter);
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->addWidget(m_view);
    m_stack->addWidget(m_empty);
    // A child of the chart widget but not a page of the stack, so it can lie over either page;
    // placeBadge() positions it by hand.
    m_badge = new GlyphLabel(QStringLiteral("Sample"), this);
    m_badge->setObjectName("chartSampleBadge");
    m_badge->setToolTip(QStringLiteral("Illustrative figures, not from your books"));
    m_badge->setProperty("look", "sampleBadge");
    m_badge->hide();
    // Remembered so that changeEvent() can tell a switch between light and dark from other palette
    // changes.
    m_dark = AppTheme::isDark(this);
    applyTheme();
}

// Paints now and keeps the painting for the next switch of look. `target` must be the object the
// painting touches: once it is destroyed, changeEvent() drops the entry instead of running it.
void AppChart::follow(QObject *target, std::function<void()> paint)
{
    paint();
    m_paintings.append({target, std::move(paint)});
}

void AppChart::addSeries(QAbstractSeries *series)
{
    // The number of series already present fixes this one's place in the colour list, and the
    // stored painting keeps that place.
    const int turn = int(m_chart->series().size());
    follow(series, [this, series, turn] { colourSeries(series, turn); });
    m_chart->addSeries(series);
    // A series can be attached to an axis only when both belong to the same chart, so this follows
    // the add.
    for (QAbstractAxis *axis : m_chart->axes())
        series->attachAxis(axis);
}

// Default colours from the theme's list, starting over at its end: with five colours, turn 6 takes
// the second. Bar sets count on from the turn, while pie slices start at the first colour. An area
// series matches no branch and keeps its colours.
void AppChart::colourSeries(QAbstractSeries *series, int turn)
{
    const QList<QColor> colors = AppTheme::getChartColors(this);
    const QColor color = colors.at(turn % colors.size());
    if (auto *xy = qobject_cast<QXYSeries *>(series)) {
        QPen pen(color);
        pen.setWidth(2);
        xy->setPen(pen);
        xy->setColor(color);
    } else if (auto *bars = qobject_cast<QAbstractBarSeries *>(series)) {
        // Sets of one bar series are told apart by colour too.
        for (int i = 0; i < bars->count(); ++i)
            bars->barSets().at(i)->setColor(colors.at((turn + i) % colors.size()));
    } else if (auto *pie = qobject_cast<QPieSeries *>(series)) {
        for (int i = 0; i < pie->count(); ++i)
            pie->slices().at(i)->setColor(colors.at(i % colors.size()));
    }
}

void AppChart::paint(QXYSeries *series, AppTheme::Role role)
{
    // Stored after the default painting from addSeries(), so the role wins at each repaint.
    // Changing the existing pen keeps its width and style.
    follow(series, [this, series, role] {
        const QColor color = AppTheme::color(role, this);
        QPen pen = series->pen();
        pen.setColor(color);
        series->setPen(pen);
        series->setColor(color);
    });
}

void AppChart::paint(QAreaSeries *area, AppTheme::Role role, double fill)
{
    // The outline takes the full colour and the ground the same colour at opacity `fill`.
    follow(area, [this, area, role, fill] {
        const QColor color = AppTheme::color(role, this);
        QPen pen = area->pen();
        pen.setColor(color);
        area->setPen(pen);
        QColor ground = color;
        ground.setAlphaF(fill);
        area->setBrush(ground);
    });
}

void AppChart::paint(QBarSet *set, AppTheme::Role role, BarFill fill)
{
    follow(set, [this, set, role, fill] {
        const QColor color = AppTheme::color(role, this);
        if (fill == BarFill::Solid) {
            set->setColor(color);
            return;
        }
        // Runs from the bottom edge to the top in the bar's own box, so a short bar shows the
        // whole fade from 30% to full colour as a tall one does.
        QLinearGradient rising(0, 1, 0, 0);
        rising.setCoordinateMode(QGradient::ObjectBoundingMode);
        for (const auto &[stop, alpha] : {std::pair {0.0, 0.3}, {0.5, 0.8}, {1.0, 1.0}}) {
            QColor shade = color;
            shade.setAlphaF(alpha);
            rising.setColorAt(stop, shade);
        }
        set->setBrush(rising);
    });
}

void AppChart::paint(QPieSlice *slice, AppTheme::Role role)
{
    follow(slice, [this, slice, role] { slice->setColor(AppTheme::color(role, this)); });
}

void AppChart::keepOnDarkPanel()
{
    // The flag outlives this call, so later theme changes and new axes keep the light tones as
    // well.
    m_onDarkPanel = true;
    m_chart->setBackgroundVisible(false);
    m_view->setProperty("look", "bare");
    applyTheme();
}

QCategoryAxis *AppChart::setMoneyAxis(double low, double high)
{
    auto *axis = labelledAxis("moneyAxis");
    const QList<double> ticks = moneyTicks(low, high);
    for (double tick : ticks)
        axis->append(moneyLabel(tick), tick);
    // The range ends on the outer ticks, not on the data. moneyTicks() returns at least two, so it
    // has some width.
    axis->setRange(ticks.first(), ticks.last());
    axis->setStartValue(ticks.first());
    replaceAxis(axis, Qt::AlignLeft);
    return axis;
}

QCategoryAxis *AppChart::setCompactMoneyAxis(double low, double high)
{
    // Equal or reversed bounds get a span of 1000 that starts at zero or below: 500 and 500 give 0
    // to 1000, -200 and -200 give -200 to 800.
    if (!(high > low)) {
        low = std::min(low, 0.0);
        high = low + 1000;
    }
    auto *axis = labelledAxis("compactMoneyAxis");
    const QList<double> ticks = moneyTicks(low, high);
    for (double tick : ticks)
        axis->append(NumberText::axisRupees(tick), tick);
    axis->setRange(ticks.first(), ticks.last());
    axis->setStartValue(ticks.first());
    replaceAxis(axis, Qt::AlignLeft);
    return axis;
}

// Keeps one axis per direction: a new left axis removes a left or right one, and a new bottom axis
// a top or bottom one. It must end with applyTheme(), since a new axis does not have the chart's
// colours yet.
void AppChart::replaceAxis(QAbstractAxis *axis, Qt::Alignment alignment)
{
    const Qt::Orientation orientation
        = alignment & (Qt::AlignLeft | Qt::AlignRight) ? Qt::Vertical : Qt::Horizontal;
    for (QAbstractAxis *old : m_chart->axes(orientation)) {
        // Removing an axis hands its ownership back to the caller, hence the delete.
        m_chart->removeAxis(old);
        delete old;
    }
    m_chart->addAxis(axis, alignment);
    for (QAbstractSeries *series : m_chart->series()) {
        if (series->type() != QAbstractSeries::SeriesTypePie)
            series->attachAxis(axis);
    }
    applyTheme();
}

void AppChart::setEmpty(bool empty, const QString &text)
{
    m_empty->setText(text);
    m_stack->setCurrentWidget(empty ? static_cast<QWidget *>(m_empty) : m_view);
    // Lifts the badge over the page just shown.
    placeBadge();
}

bool AppChart::isEmpty() const
{
    return m_stack->currentWidget() == m_empty;
}

// A null series shows the badge alone. "Sales" becomes "Sales (Sample)", and the check on the
// ending keeps a second call from adding it twice. Nothing in the class hides the badge again.
void AppChart::markSample(QAbstractSeries *series)
{
    if (series && !series->name().endsWith(QLatin1String("(Sample)")))
        series->setName(series->name() + QStringLiteral(" (Sample)"));
    m_badge->show();
    placeBadge();
}

bool AppChart::isSample() const
{
    // Asks whether the badge itself is hidden; isVisible() would also be false while the window is
    // not on screen.
    return !m_badge->isHidden();
}

// The unit is picked by size without sign: 25000000 reads "₹2.5 Cr" and -150000 reads "-₹1.5 L".
// An amount between -0.5 and 0 gets no minus.
QString AppChart::moneyLabel(double amount)
{
    const double size = std::abs(amount);
    const QString sign = amount <= -0.5 ? QStringLiteral("-") : QString();
    QString figure;
    if (size >= kCrore)
        figure = shortNumber(size / kCrore) + QStringLiteral(" Cr");
    else if (size >= kLakh)
        figure = shortNumber(size / kLakh) + QStringLiteral(" L");
    else
        figure = NumberText::indian(size);
    return sign + QStringLiteral("₹") + figure;
}

// Returns round ticks that enclose both bounds, given in either order. 120 to 950 in 5 ticks has a
// raw step of 207.5, rounded up to 250, and gives 0, 250, 500, 750 and 1000. Starting below `low`
// can take one tick more than `count`.
QList<double> AppChart::moneyTicks(double low, double high, int count)
{
    if (high < low)
        std::swap(low, high);
    // A flat line still gets an axis of whole rupees around it.
    const double step = std::max(1.0, roundStep(std::max(high - low, 1.0), count));
    QList<double> ticks;
    for (double tick = std::floor(low / step) * step; ticks.isEmpty() || ticks.last() < high;
         tick += step)
        ticks.append(tick);
    // One tick is left when both bounds fall on it, as with 0 and 0; the second makes it 0 and 1,
    // so callers get a range with some width.
    if (ticks.size() == 1)
        ticks.append(ticks.first() + step);
    return ticks;
}

void AppChart::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::PaletteChange)
        return;
    applyTheme();
    // A new look reaches a widget as many palette changes; only a change between light and
    // dark draws the series again.
    if (AppTheme::isDark(this) == m_dark)
        return;
    m_dark = !m_dark;
    // Must come before the loop, because the paintings hold plain pointers to their targets.
    m_paintings.removeIf([](const Painting &p) { return p.target.isNull(); });
    for (const Painting &painting : std::as_const(m_paintings))
        painting.paint();
}

void AppChart::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeBadge();
}

void AppChart::applyTheme()
{
    const auto faded = [](double opacity) {
        QColor white = AppTheme::color(AppTheme::Role::OnFill, false);
        white.setAlphaF(opacity);
        return white;
    };
    const QColor text = m_onDarkPanel ? faded(1) : AppTheme::getTextColor(this);
    const QColor secondary = m_onDarkPanel ? faded(0.7) : AppTheme::getSecondaryTextColor(this);
    const QColor line = m_onDarkPanel ? faded(0.2) : AppTheme::getGridLineColor(this);
    const QColor grid = m_onDarkPanel ? faded(0.1) : line;
    m_chart->setBackgroundBrush(AppTheme::getCardColor(this));
    m_chart->setTitleBrush(text);
    m_chart->legend()->setLabelColor(text);
    for (QAbstractAxis *axis : m_chart->axes()) {
        axis->setLabelsColor(secondary);
        axis->setLinePenColor(line);
        axis->setGridLineColor(grid);
    }
}

void AppChart::placeBadge()
{
    // Sized first, because the right-hand offset uses its width: in a chart 400 wide, a badge of
    // 60 starts at 328.
    m_badge->adjustSize();
    m_badge->move(width() - m_badge->width() - 12, 12);
    m_badge->raise();
}

// Places the values at x = 0, 1, 2 and so on, the positions setPointLabels() labels. The fill, if
// wanted, is added first so that the curve is drawn over it.
QSplineSeries *AppChart::addCurve(const QList<double> &values, AppTheme::Role role, CurveLook look)
{
    auto *curve = new QSplineSeries;
    for (qsizetype i = 0; i < values.size(); ++i)
        curve->append(double(i), values.at(i));
    if (look.area) {
        // The fill's edge runs straight between the points, under the curve drawn over it.
        auto *edge = new QLineSeries;
        edge->replace(curve->points());
        auto *area = new QAreaSeries(edge);
        // Ties the edge's lifetime to the area that draws from it.
        edge->setParent(area);
        addSeries(area);
        area->setPen(Qt::NoPen);
        follow(area, [this, area, role] {
            QLinearGradient fade(QPointF(0, 0), QPointF(0, 1));
            fade.setCoordinateMode(QGradient::ObjectBoundingMode);
            QColor top = AppTheme::color(role, this);
            top.setAlphaF(0.3);
            QColor bottom = top;
            bottom.setAlphaF(0.1);
            fade.setColorAt(0, top);
            fade.setColorAt(1, bottom);
            area->setBrush(fade);
        });
        // The curve has its own legend entry, so the fill's is hidden. The markers exist only once
        // the area is in the chart.
        for (QLegendMarker *marker : m_chart->legend()->markers(area))
            marker->setVisible(false);
    }
    addSeries(curve);
    if (look.dots)
        curve->setMarkerSize(12);
    // Overrides the default colour from addSeries(). The dots are an image with the colour drawn
    // in, so they are made again at each repaint.
    follow(curve, [this, curve, role, look] {
        const QColor color = AppTheme::color(role, this);
        QPen pen(color);
        pen.setWidth(look.width);
        curve->setPen(pen);
        curve->setColor(color);
        if (look.dots)
            curve->setLightMarker(ringMarker(color));
    });
    return curve;
}

QBarSeries *AppChart::addGroupedBars(
    const QList<QPair<QString, AppTheme::Role>> &sets, const QList<QList<double>> &values)
{
    auto *series = new QBarSeries;
    for (qsizetype i = 0; i < sets.size(); ++i) {
        auto *set = new QBarSet(sets.at(i).first);
        // A set without a matching list gets no bars, as value() returns an empty list past the
        // end; lists beyond the sets are ignored.
        set->append(values.value(i));
        series->append(set);
    }
    // Comes before the sets are painted, so that their roles override the default colours now and
    // at each repaint.
    addSeries(series);
    for (qsizetype i = 0; i < sets.size(); ++i) {
        QBarSet *set = series->barSets().at(i);
        set->setPen(Qt::NoPen);
        paint(set, sets.at(i).second);
    }
    return series;
}

// Negative values count as zero, so 30, -10 and 70 share a total of 100. When nothing is above
// zero, one unlabelled slice in the border colour keeps the ring visible.
QPieSeries *AppChart::addDoughnut(const QList<Slice> &slices, double hole, SliceLabels labels)
{
    auto *pie = new QPieSeries;
    pie->setHoleSize(hole);
    double total = 0;
    for (const Slice &slice : slices)
        total += std::max(slice.value, 0.0);
    if (total > 0) {
        for (const Slice &slice : slices)
            pie->append(slice.label, std::max(slice.value, 0.0));
    } else {
        pie->append(QString(), 1);
    }
    addSeries(pie);
    QFont font = m_chart->font();
    font.setBold(true);
    font.setPointSize(8);
    // Slices are matched by position, which works because zero values are appended too. With no
    // total the role is fixed, so `slices` is not read and may be empty.
    for (qsizetype i = 0; i < pie->count(); ++i) {
        QPieSlice *slice = pie->slices().at(i);
        slice->setBorderWidth(2);
        slice->setLabelVisible(total > 0);
        const bool outside = labels == SliceLabels::Outside;
        slice->setLabelPosition(
            outside ? QPieSlice::LabelOutside : QPieSlice::LabelInsideHorizontal);
        slice->setLabelFont(font);
        const AppTheme::Role role = total > 0 ? slices.at(i).role : AppTheme::Role::Border;
        follow(slice, [this, slice, role, outside] {
            slice->setColor(AppTheme::color(role, this));
            slice->setBorderColor(AppTheme::getCardColor(this));
            slice->setLabelColor(outside ? AppTheme::getTextColor(this)
                                         : AppTheme::color(AppTheme::Role::OnFill, this));
        });
    }
    return pie;
}

// Bounds and `top` are in thousands; equal bounds are widened by 10. A `top` above the first tick
// becomes the end of the axis: with ticks 0, 250, 500, 750 and 1000, a top of 900 drops the 1000
// and ends the range at 900. At least two ticks stay.
QCategoryAxis *AppChart::setThousandsAxis(double low, double high, std::optional<double> top)
{
    const bool flat = std::abs(high - low) < 1e-9;
    QList<double> ticks = moneyTicks(low, flat ? low + 10 : high);
    double end = ticks.last();
    if (top && *top > ticks.first()) {
        end = *top;
        while (ticks.size() > 2 && ticks.last() > end)
            ticks.removeLast();
    }
    auto *axis = labelledAxis("thousandsAxis");
    for (double tick : ticks)
        axis->append(thousandsLabel(tick), tick);
    axis->setStartValue(ticks.first());
    axis->setRange(ticks.first(), end);
    replaceAxis(axis, Qt::AlignLeft);
    return axis;
}

// Labels every `every`-th point at its index; 0 or less counts as 1. The range reaches half a step
// past both ends, so five labels span -0.5 to 4.5 and an empty list -0.5 to 0.5. Labels have to
// differ, as a category axis holds a label once.
QCategoryAxis *AppChart::setPointLabels(const QStringList &labels, int every)
{
    auto *axis = labelledAxis("pointAxis");
    axis->setStartValue(-0.5);
    for (qsizetype i = 0; i < labels.size(); i += std::max(every, 1))
        axis->append(labels.at(i), double(i));
    axis->setRange(-0.5, double(std::max<qsizetype>(labels.size() - 1, 0)) + 0.5);
    replaceAxis(axis, Qt::AlignBottom);
    return axis;
}

// Gives the bars one category per label, in order, so the first value of each set stands over the
// first label.
QBarCategoryAxis *AppChart::setBarLabels(const QStringList &labels)
{
    auto *axis = new QBarCategoryAxis;
    axis->setObjectName("barAxis");
    axis->append(labels);
    replaceAxis(axis, Qt::AlignBottom);
    return axis;
}

// Cuts the fraction towards zero instead of rounding: 2.9 reads "₹2K" and -2.9 reads "₹-2K".
QString AppChart::thousandsLabel(double thousands)
{
    return QStringLiteral("₹%1K").arg(qint64(std::trunc(thousands)));
}

} // namespace torvane

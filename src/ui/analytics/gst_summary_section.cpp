/*
 * Fills the head of the GST analytics from one Figures value: a row of four cards above a row of
 * two charts. The constructor makes just the two empty rows; show() empties both and builds their
 * content anew, so no card or chart outlives the next call. Amounts come from the summary row, the
 * badges from comparing it with the optional previous row, and the curves from the list of tax
 * points. The arithmetic sits in static functions that depend on nothing but their arguments.
 */
#include "ui/analytics/gst_summary_section.h"

#include "core/number_text.h"
#include "core/row_values.h"
#include "ui/analytics/analysis_card.h"
#include "ui/analytics/analysis_style.h"
#include "ui/foundation/app_chart.h"

#include <QCategoryAxis>
#include <QChart>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPieSeries>
#include <QPieSlice>
#include <QProgressBar>
#include <QSplineSeries>
#include <QVBoxLayout>

#include <cmath>

namespace torvane {

namespace {

// A series in the ink of its hue, as the figures beside it.
AppTheme::Role seriesColor(AppTheme::Role hue)
{
    return AppTheme::ink(hue);
}

// A missing period passes through as nullopt, which makes change() return none and card() leave
// out the badge.
std::optional<double> before(const std::optional<Row> &previous, const char *key)
{
    if (!previous)
        return std::nullopt;
    return previous->value(key).toDouble();
}

} // namespace

GstSummarySection::GstSummarySection(QWidget *parent)
    : QWidget(parent)
{
    setObjectName("gstSummarySection");
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    m_cards = new QHBoxLayout;
    m_cards->setSpacing(16);
    m_charts = new QHBoxLayout;
    m_charts->setSpacing(16);
    column->addLayout(m_cards);
    column->addLayout(m_charts);
}

// takeAt() hands over the item but not its widget, so both are deleted here, the widget first
// because it is reached through the item. Deletion is immediate, so this must not run from a
// signal of a widget inside the rows.
void GstSummarySection::clear()
{
    for (QHBoxLayout *row : {m_cards, m_charts})
        while (QLayoutItem *item = row->takeAt(0)) {
            delete item->widget();
            delete item;
        }
}

// Loading alters the trend card alone; the cards and the breakdown draw whatever the summary
// holds.
void GstSummarySection::show(const Figures &f)
{
    clear();
    const Row &s = f.summary;
    const double collected = RowValues::number(s, "totalCollected");
    const double paid = RowValues::number(s, "totalPaid");
    const double net = RowValues::number(s, "netLiability");
    const auto add = [this](const QString &name, const QString &title, const QString &text,
                         const std::optional<QString> &changeText, AppTheme::Role accent,
                         const QString &glyph) {
        // The sign of the text decides the direction, so a rise in tax paid counts as up just like
        // a rise in tax collected.
        const bool up = !changeText || !changeText->startsWith(u'-');
        m_cards->addWidget(card(name, title, text, changeText, up, accent, glyph), 1);
    };
    add("gstCardOutput", "GST Output", money(collected),
        change(collected, before(f.previous, "totalCollected")), AnalysisStyle::green(), "🧾");
    add("gstCardInput", "GST Input", money(paid), change(paid, before(f.previous, "totalPaid")),
        AnalysisStyle::blue(), "💳");
    // A net of exactly 0 falls on the paying side, in title, colour and glyph alike.
    add("gstCardNet", net >= 0 ? "Net GST Liability (Pay)" : "Net GST Liability (Refund)",
        money(net), change(net, before(f.previous, "netLiability")),
        net >= 0 ? AnalysisStyle::red() : AnalysisStyle::green(), net >= 0 ? "💳" : "🏦");
    // The result takes the place of the change badge. The parts are rounded to whole rupees and
    // the net keeps two decimals: 1000.60 and 400.20 with a net of 600.40 read "₹1001 - ₹400" and
    // "= ₹600.40".
    m_cards->addWidget(
        card("gstCardCalculation", "GST Calculation",
            QStringLiteral("₹%1 - ₹%2")
                .arg(QString::number(collected, 'f', 0), QString::number(paid, 'f', 0)),
            QStringLiteral("= ₹") + NumberText::twoDecimals(net), true, AppTheme::Role::BrandText,
            "🧮"),
        1);
    m_charts->addWidget(trendCard(f), 2);
    m_charts->addWidget(breakdownCard(s), 1);
}

// The name is the stem for the labels inside: gstCardNet gives gstCardNetTitle, gstCardNetValue
// and gstCardNetChange. Without a changeText the last one does not exist.
QWidget *GstSummarySection::card(const QString &name, const QString &title, const QString &text,
    const std::optional<QString> &changeText, bool up, AppTheme::Role accent, const QString &glyph)
{
    auto *frame = new QFrame;
    frame->setObjectName(name);
    AnalysisCard::applyFrame(frame);
    auto *column = new QVBoxLayout(frame);
    column->setContentsMargins(16, 14, 16, 14);
    auto *top = new QHBoxLayout;
    top->addWidget(AnalysisStyle::sizedLabel(glyph, {}, accent, 20));
    top->addStretch(1);
    if (changeText) {
        // The subtraction's result is no change, so it carries no arrow.
        const bool trend = changeText->startsWith(u'+') || changeText->startsWith(u'-');
        const QString arrow = !trend ? QString() : up ? QStringLiteral("↗ ") : QStringLiteral("↘ ");
        top->addWidget(
            AnalysisStyle::toneBadge(arrow + *changeText, name + QStringLiteral("Change"), up));
    }
    column->addLayout(top);
    column->addWidget(
        AnalysisStyle::lookLabel(title, name + QStringLiteral("Title"), "analysisLabel"));
    column->addWidget(
        AnalysisStyle::sizedLabel(text, name + QStringLiteral("Value"), accent, 20, 700));
    return frame;
}

QWidget *GstSummarySection::trendCard(const Figures &f)
{
    auto *card = new AnalysisCard("gstTrendCard", "📈", "GST Collection Trend", {.tile = cgst()});
    card->setMinimumHeight(320);
    card->heading()->addStretch(1);
    for (const auto &[label, color] :
        {std::pair {"CGST", cgst()}, {"SGST", sgst()}, {"IGST", igst()}})
        card->heading()->addWidget(
            AnalysisStyle::sizedLabel(QStringLiteral("▬ ") + label, {}, color, 11, 600));
    if (f.loading) {
        auto *spinner = new QProgressBar;
        spinner->setObjectName("gstTrendLoading");
        // An equal minimum and maximum turns the bar into a busy indicator without a percentage.
        spinner->setRange(0, 0);
        spinner->setTextVisible(false);
        spinner->setMaximumHeight(6);
        card->body()->addStretch(1);
        card->body()->addWidget(spinner);
        card->body()->addStretch(1);
        return card;
    }
    auto *chart = new AppChart;
    chart->setObjectName("gstTrendChart");
    // The member pointer picks the tax, so one lambda yields the values of all three curves.
    const auto kind = [&](Money GstTaxes::*member) {
        QList<double> values;
        for (const GstTaxes &point : f.trend)
            values.append((point.*member).toDouble());
        // The list runs oldest first, so missing months are filled in at the front: 10, 20, 30, 40
        // becomes 0, 0, 10, 20, 30, 40 and the last point stays under today's month. A longer list
        // is not cut.
        while (values.size() < 6)
            values.prepend(0);
        return values;
    };
    chart->addCurve(kind(&GstTaxes::cgst), seriesColor(cgst()), {.width = 2, .dots = true});
    chart->addCurve(kind(&GstTaxes::sgst), seriesColor(sgst()), {.width = 2, .dots = true});
    chart->addCurve(kind(&GstTaxes::igst), seriesColor(igst()), {.width = 2, .dots = true});
    chart->setPointLabels(monthLabels(f.today));
    const double top = axisTop(f.trend);
    auto *axis = new QCategoryAxis;
    axis->setObjectName("gstTrendAxis");
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axis->setRange(0, top);
    const double step = axisStep(top);
    // Adding the step repeatedly gathers rounding errors, and the small tolerance keeps the label
    // at the very top from being lost to them. A top of 4800 has a step of 800 and so seven
    // values, 0 to 4800.
    for (double v = 0; v <= top + 1e-9; v += step)
        axis->append(axisLabel(v), v);
    // The chart's own value axes make way for the labelled one. removeAxis() gives ownership back,
    // hence the delete.
    for (QAbstractAxis *old : chart->chart()->axes(Qt::Vertical)) {
        chart->chart()->removeAxis(old);
        delete old;
    }
    chart->chart()->addAxis(axis, Qt::AlignLeft);
    // A series can be attached only to an axis its chart already has, so this follows addAxis().
    for (QAbstractSeries *series : chart->chart()->series())
        series->attachAxis(axis);
    chart->chart()->legend()->hide();
    card->body()->addWidget(chart, 1);
    return card;
}

QWidget *GstSummarySection::breakdownCard(const Row &s)
{
    auto *card = new AnalysisCard("gstBreakdownCard", "🍩", "GST Breakdown", {.tile = sgst()});
    const QList<double> parts = shares(
        RowValues::number(s, "cgst"), RowValues::number(s, "sgst"), RowValues::number(s, "igst"));
    // With no tax at all shares() still returns thirds, so the ring is drawn whole while its
    // labels say 0%.
    const bool none
        = RowValues::number(s, "cgst") + RowValues::number(s, "sgst") + RowValues::number(s, "igst")
        == 0;
    // Names, colours and parts share one index, so their order must stay CGST, SGST, IGST. The
    // lower-cased name is also the summary key for the legend's amount.
    const QStringList names {"CGST", "SGST", "IGST"};
    const QList<AppTheme::Role> colors {cgst(), sgst(), igst()};
    QList<AppChart::Slice> slices;
    for (int i = 0; i < 3; ++i)
        slices.append({parts[i], seriesColor(colors[i]),
            names[i] + u'\n'
                + (none ? QStringLiteral("0%") : QString::number(parts[i], 'f', 1) + u'%')});
    auto *chart = new AppChart;
    chart->setObjectName("gstBreakdownChart");
    chart->setMinimumHeight(220);
    // Outside the ring the shares stay readable however thin it is.
    for (QPieSlice *slice :
        chart->addDoughnut(slices, 0.45, AppChart::SliceLabels::Outside)->slices())
        slice->setLabelArmLengthFactor(0.08);
    chart->chart()->legend()->hide();
    card->body()->addWidget(chart, 1);
    for (int i = 0; i < 3; ++i) {
        auto *row = new QHBoxLayout;
        QLabel *swatch = AnalysisStyle::label(QStringLiteral("■"), {});
        AnalysisStyle::paint(swatch, "ink", colors[i]);
        row->addWidget(swatch);
        row->addWidget(AnalysisStyle::lookLabel(names[i], {}, "text"));
        row->addStretch(1);
        row->addWidget(AnalysisStyle::lookLabel(money(RowValues::number(s, names[i].toLower())),
            QStringLiteral("gstLegend") + names[i], "strong"));
        card->body()->addLayout(row);
    }
    return card;
}

QString GstSummarySection::money(double amount)
{
    return NumberText::rupees(amount);
}

// A value before of less than 0.005 either way counts as nothing to compare with, which also keeps
// zero out of the division. Dividing by the absolute value makes the sign follow the direction:
// from -200 to -100 is 100 / 200, "+50.0%". The minus comes from the number itself, so just the
// plus is added.
std::optional<QString> GstSummarySection::change(double now, const std::optional<double> &before)
{
    if (!before || std::abs(*before) < 0.005)
        return std::nullopt;
    const double percent = (now - *before) / std::abs(*before) * 100;
    return (percent >= 0 ? QStringLiteral("+") : QString()) + QString::number(percent, 'f', 1)
        + u'%';
}

// The three curves share one axis, so the highest point of any tax counts. 4000 gives 4800,
// leaving room above the curve; 50 gives 60, which is raised to 100.
double GstSummarySection::axisTop(const QList<GstTaxes> &trend)
{
    double highest = 0;
    for (const GstTaxes &point : trend)
        highest = std::max(
            {highest, point.cgst.toDouble(), point.sgst.toDouble(), point.igst.toDouble()});
    if (highest <= 0)
        return 1000;
    return std::max(1.2 * highest, 100.0);
}

// Six steps reach the top unless they would be narrower than 100: 4800 gives 800, while 300 gives
// 100 and so three steps.
double GstSummarySection::axisStep(double top)
{
    return std::max(top / 6, 100.0);
}

QString GstSummarySection::axisLabel(double value)
{
    if (value >= 1000)
        return QStringLiteral("₹%1K").arg(qint64(std::trunc(value / 1000)));
    return QStringLiteral("₹%1").arg(qint64(std::trunc(value)));
}

QStringList GstSummarySection::monthLabels(const QDate &today)
{
    QStringList labels;
    const QLocale english(QLocale::English);
    // addMonths() falls back to the last day of a shorter month, so from 31 March one month back
    // is still February and no month is skipped.
    for (int back = 5; back >= 0; --back)
        labels.append(english.monthName(today.addMonths(-back).month(), QLocale::ShortFormat));
    return labels;
}

// Amounts of 900, 900 and 1200 give 30, 30 and 40. The fixed thirds add up to 100 and avoid a
// division by zero.
QList<double> GstSummarySection::shares(double cgst, double sgst, double igst)
{
    const double total = cgst + sgst + igst;
    if (total == 0)
        return {33.33, 33.33, 33.34};
    return {100 * cgst / total, 100 * sgst / total, 100 * igst / total};
}

} // namespace torvane

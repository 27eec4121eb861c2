#include "ui/analytics/gst_summary_section.h"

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

const QColor kSummaryGreen(0x10, 0xB9, 0x81);
const QColor kRed(0xEF, 0x44, 0x44);
const QColor kSummaryBlue(0x3B, 0x82, 0xF6);
const QColor kViolet(0x8B, 0x5C, 0xF6);

double value(const Row &map, const char *key)
{
    return map.value(key).toDouble();
}

std::optional<double> before(const std::optional<Row> &previous, const char *key)
{
    if (!previous)
        return std::nullopt;
    return previous->value(key).toDouble();
}

QString cardStyle(const QString &name)
{
    return AnalysisCard::frameStyle(name, false);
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

void GstSummarySection::clear()
{
    for (QHBoxLayout *row : {m_cards, m_charts})
        while (QLayoutItem *item = row->takeAt(0)) {
            delete item->widget();
            delete item;
        }
}

void GstSummarySection::show(const Figures &f)
{
    clear();
    const Row &s = f.summary;
    const double collected = value(s, "totalCollected");
    const double paid = value(s, "totalPaid");
    const double net = value(s, "netLiability");
    const auto add = [this](const QString &name, const QString &title, const QString &text,
                         const std::optional<QString> &changeText, const QColor &accent,
                         const QString &glyph) {
        const bool up = !changeText || !changeText->startsWith(u'-');
        m_cards->addWidget(card(name, title, text, changeText, up, accent, glyph), 1);
    };
    add("gstCardOutput", "GST Output", money(collected),
        change(collected, before(f.previous, "totalCollected")), kSummaryGreen, "🧾");
    add("gstCardInput", "GST Input", money(paid), change(paid, before(f.previous, "totalPaid")),
        kSummaryBlue, "💳");
    add("gstCardNet", net >= 0 ? "Net GST Liability (Pay)" : "Net GST Liability (Refund)",
        money(net), change(net, before(f.previous, "netLiability")),
        net >= 0 ? kRed : kSummaryGreen, net >= 0 ? "💳" : "🏦");
    m_cards->addWidget(
        card("gstCardCalculation", "GST Calculation",
            QStringLiteral("₹%1 - ₹%2")
                .arg(QString::number(collected, 'f', 0), QString::number(paid, 'f', 0)),
            QStringLiteral("= ₹") + QString::number(net, 'f', 2), true, kViolet, "🧮"),
        1);
    m_charts->addWidget(trendCard(f), 2);
    m_charts->addWidget(breakdownCard(s), 1);
}

QWidget *GstSummarySection::card(const QString &name, const QString &title, const QString &text,
    const std::optional<QString> &changeText, bool up, const QColor &accent, const QString &glyph)
{
    auto *frame = new QFrame;
    frame->setObjectName(name);
    frame->setStyleSheet(cardStyle(name));
    auto *column = new QVBoxLayout(frame);
    column->setContentsMargins(16, 14, 16, 14);
    auto *top = new QHBoxLayout;
    top->addWidget(AnalysisStyle::label(
        glyph, {}, QStringLiteral("font-size: 20px; color: %1;").arg(accent.name())));
    top->addStretch(1);
    if (changeText) {
        const QColor tone = up ? kSummaryGreen : kRed;
        // The subtraction's result is no change, so it carries no arrow.
        const bool trend = changeText->startsWith(u'+') || changeText->startsWith(u'-');
        const QString arrow = !trend ? QString() : up ? QStringLiteral("↗ ") : QStringLiteral("↘ ");
        top->addWidget(AnalysisStyle::label(arrow + *changeText, name + QStringLiteral("Change"),
            QStringLiteral("color: %1; background: %2; border-radius: 8px; padding: 2px 8px;"
                           " font-size: 11px; font-weight: 600;")
                .arg(tone.name(), AnalysisStyle::rgba(tone, 0.12))));
    }
    column->addLayout(top);
    column->addWidget(AnalysisStyle::label(
        title, name + QStringLiteral("Title"), QStringLiteral("color: #6B7280; font-size: 12px;")));
    column->addWidget(AnalysisStyle::label(text, name + QStringLiteral("Value"),
        QStringLiteral("font-size: 20px; font-weight: 700; color: %1;").arg(accent.name())));
    return frame;
}

QWidget *GstSummarySection::trendCard(const Figures &f)
{
    auto *card = new AnalysisCard("gstTrendCard", "📈", "GST Collection Trend", {.tile = kCgst});
    card->setMinimumHeight(320);
    card->heading()->addStretch(1);
    for (const auto &[label, color] : {std::pair {"CGST", kCgst}, {"SGST", kSgst}, {"IGST", kIgst}})
        card->heading()->addWidget(AnalysisStyle::label(QStringLiteral("▬ ") + label, {},
            QStringLiteral("color: %1; font-size: 11px; font-weight: 600;").arg(color.name())));
    if (f.loading) {
        auto *spinner = new QProgressBar;
        spinner->setObjectName("gstTrendLoading");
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
    const auto kind = [&](Money GstTaxes::*member) {
        QList<double> values;
        for (const GstTaxes &point : f.trend)
            values.append((point.*member).toDouble());
        while (values.size() < 6)
            values.prepend(0);
        return values;
    };
    chart->addCurve(kind(&GstTaxes::cgst), kCgst, {.width = 2, .dots = true});
    chart->addCurve(kind(&GstTaxes::sgst), kSgst, {.width = 2, .dots = true});
    chart->addCurve(kind(&GstTaxes::igst), kIgst, {.width = 2, .dots = true});
    chart->setPointLabels(monthLabels(f.today));
    const double top = axisTop(f.trend);
    auto *axis = new QCategoryAxis;
    axis->setObjectName("gstTrendAxis");
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axis->setRange(0, top);
    const double step = axisStep(top);
    for (double v = 0; v <= top + 1e-9; v += step)
        axis->append(axisLabel(v), v);
    for (QAbstractAxis *old : chart->chart()->axes(Qt::Vertical)) {
        chart->chart()->removeAxis(old);
        delete old;
    }
    chart->chart()->addAxis(axis, Qt::AlignLeft);
    for (QAbstractSeries *series : chart->chart()->series())
        series->attachAxis(axis);
    chart->chart()->legend()->hide();
    card->body()->addWidget(chart, 1);
    return card;
}

QWidget *GstSummarySection::breakdownCard(const Row &s)
{
    auto *card = new AnalysisCard("gstBreakdownCard", "🍩", "GST Breakdown", {.tile = kSgst});
    const QList<double> parts = shares(value(s, "cgst"), value(s, "sgst"), value(s, "igst"));
    const bool none = value(s, "cgst") + value(s, "sgst") + value(s, "igst") == 0;
    const QStringList names {"CGST", "SGST", "IGST"};
    const QList<QColor> colors {kCgst, kSgst, kIgst};
    QList<AppChart::Slice> slices;
    for (int i = 0; i < 3; ++i)
        slices.append({parts[i], colors[i],
            names[i] + u'\n'
                + (none ? QStringLiteral("0%") : QString::number(parts[i], 'f', 1) + u'%')});
    auto *chart = new AppChart;
    chart->setObjectName("gstBreakdownChart");
    chart->setMinimumHeight(220);
    // Outside the ring the shares stay readable however thin it is.
    for (QPieSlice *slice : chart->addDoughnut(slices, 0.45)->slices()) {
        slice->setLabelPosition(QPieSlice::LabelOutside);
        slice->setLabelColor(AnalysisCard::textColor(false));
        slice->setLabelArmLengthFactor(0.08);
    }
    chart->chart()->legend()->hide();
    card->body()->addWidget(chart, 1);
    for (int i = 0; i < 3; ++i) {
        auto *row = new QHBoxLayout;
        row->addWidget(AnalysisStyle::label(
            QStringLiteral("■"), {}, QStringLiteral("color: %1;").arg(colors[i].name())));
        row->addWidget(AnalysisStyle::label(names[i], {}, {}));
        row->addStretch(1);
        row->addWidget(AnalysisStyle::label(money(value(s, names[i].toLower().toLatin1())),
            QStringLiteral("gstLegend") + names[i], QStringLiteral("font-weight: 600;")));
        card->body()->addLayout(row);
    }
    return card;
}

QString GstSummarySection::money(double amount)
{
    return QStringLiteral("₹") + QString::number(amount, 'f', 2);
}

std::optional<QString> GstSummarySection::change(double now, const std::optional<double> &before)
{
    if (!before || std::abs(*before) < 0.005)
        return std::nullopt;
    const double percent = (now - *before) / std::abs(*before) * 100;
    return (percent >= 0 ? QStringLiteral("+") : QString()) + QString::number(percent, 'f', 1)
        + u'%';
}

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
    for (int back = 5; back >= 0; --back)
        labels.append(english.monthName(today.addMonths(-back).month(), QLocale::ShortFormat));
    return labels;
}

QList<double> GstSummarySection::shares(double cgst, double sgst, double igst)
{
    const double total = cgst + sgst + igst;
    if (total == 0)
        return {33.33, 33.33, 33.34};
    return {100 * cgst / total, 100 * sgst / total, 100 * igst / total};
}

} // namespace torvane

/*
 * Draws the day book's figures as summary cards, a cash flow chart, a distribution ring and a list
 * of recent vouchers. The constructor builds the fixed frame once: cards, charts, empty series and
 * layouts. setFigures then refills it through four fill methods, each of which clears or replaces
 * its own part, so it can be called again with new figures. setLoading flips between the waiting
 * page and the content and is separate from filling. The period box only reports the user's choice
 * through periodChosen; it redraws nothing here.
 */
#include "ui/reports/day_book_chart_view.h"

#include "core/money.h"
#include "core/row_values.h"
#include "services/reports/day_book_figures.h"
#include "ui/foundation/app_chart.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/text_look.h"
#include "ui/reports/day_book_look.h"

#include <QAreaSeries>
#include <QChart>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace torvane {

namespace {

using DayLook = DayBookLook;

// Frames the children under a bold title. The optional trailing widget, such as the period box, is
// pushed to the right edge by the stretch; null leaves the title alone. The layouts make the frame
// the parent of what is passed in.
QWidget *card(const QString &title, QWidget *trailing, const QList<QWidget *> &children)
{
    auto *frame = new QWidget;
    frame->setObjectName("dayBookChartCard");
    frame->setAttribute(Qt::WA_StyledBackground);
    frame->setProperty("look", "dayCard");
    auto *column = new QVBoxLayout(frame);
    column->setContentsMargins(16, 16, 16, 16);
    auto *head = new QHBoxLayout;
    auto *label = new GlyphLabel(title);
    TextLook::set(label, TypeScale::Size::Subtitle, "text", true);
    head->addWidget(label);
    head->addStretch(1);
    if (trailing)
        head->addWidget(trailing);
    column->addLayout(head);
    for (QWidget *child : children)
        column->addWidget(child);
    return frame;
}

QWidget *summaryCard(const QString &label, Money value, Money before, const QString &icon,
    const DayLook::Hue &accent)
{
    auto *frame = new QWidget;
    frame->setObjectName("dayBookSummaryCard");
    // The summary cards share one object name, so this property is what tells them apart.
    frame->setProperty("cardLabel", label);
    frame->setAttribute(Qt::WA_StyledBackground);
    frame->setProperty("look", "dayCard");
    auto *column = new QVBoxLayout(frame);
    auto *top = new QHBoxLayout;
    auto *tile = new GlyphLabel(icon);
    tile->setFixedSize(40, 40);
    tile->setAlignment(Qt::AlignCenter);
    tile->setProperty("look", "dayIcon");
    tile->setProperty("wash", accent.tone);
    top->addWidget(tile);
    top->addStretch(1);
    // DayLook::change may give no value, and then the card simply has no badge.
    if (const auto change = DayLook::change(value.toDouble(), before.toDouble())) {
        auto *badge = new GlyphLabel(*change);
        badge->setObjectName("cardBadge");
        badge->setToolTip(QStringLiteral("Against the seven days before"));
        TextLook::set(badge, accent.tone, true);
        top->addWidget(badge);
    }
    column->addLayout(top);
    auto *caption = new GlyphLabel(label);
    caption->setProperty("look", "muted");
    column->addWidget(caption);
    auto *figure = new GlyphLabel(DayLook::money(value.toDouble()));
    figure->setObjectName("cardValue");
    TextLook::set(figure, TypeScale::Size::Headline, "text", true);
    column->addWidget(figure);
    return frame;
}

// The line edged in `hue` over a faint fill of it.
void areaUnder(AppChart *chart, QLineSeries *line, AppTheme::Role hue)
{
    auto *area = new QAreaSeries(line);
    // The area is what gets added to the chart, and the line only supplies its upper edge. As a
    // child of the area, the line is deleted along with it.
    line->setParent(area);
    // The chart knows the area rather than the line, so the name has to be carried over.
    area->setName(line->name());
    QPen pen;
    pen.setWidth(2);
    area->setPen(pen);
    area->setPointsVisible(true);
    chart->addSeries(area);
    // Gives the fill an opacity of about 0.16. The 255.0 matters: dividing two integers would give
    // 0.
    chart->paint(area, hue, 40 / 255.0);
}

// Makes one colour key with its name. With an empty share it stays a bare key, as under the cash
// flow chart; a text of "0%" is not empty and is shown.
QWidget *legendEntry(const QString &name, const DayLook::Hue &hue, const QString &share = {})
{
    auto *row = new QWidget;
    row->setObjectName("dayBookLegendEntry");
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto *square = new GlyphLabel;
    square->setFixedSize(12, 12);
    square->setProperty("look", "dayKey");
    square->setProperty("fill", hue.tone);
    line->addWidget(square);
    line->addWidget(new GlyphLabel(name));
    if (!share.isEmpty()) {
        line->addStretch(1);
        auto *bold = new GlyphLabel(share);
        TextLook::set(bold, "text", true);
        line->addWidget(bold);
    }
    return row;
}

// Empties a layout before it is refilled. takeAt only detaches an item, so the widget and the item
// are deleted separately, the widget first because it is reached through the item. A stretch has
// no widget, and deleting that null does nothing. Nested layouts are not searched, so entries
// should be added as widgets.
void clearChartLayout(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

} // namespace

DayBookChartView::DayBookChartView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName("dayBookChartFlow");
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    auto *summary = new QWidget;
    m_summary = new QGridLayout(summary);
    m_summary->setContentsMargins(0, 0, 0, 0);
    m_summary->setHorizontalSpacing(16);
    column->addWidget(summary);
    column->addWidget(cashFlowCard());
    column->addWidget(distributionCard());
    auto *recent = new QWidget;
    m_recent = new QVBoxLayout(recent);
    m_recent->setContentsMargins(0, 0, 0, 0);
    column->addWidget(card(QStringLiteral("Recent Transactions"), nullptr, {recent}));
    column->addStretch(1);
    // The stack holds the waiting page at index 0 and the content at 1, the order setLoading
    // counts on.
    m_stack = DayLook::waitingStack(content);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_stack);
    // The view starts out waiting, so the empty charts are not seen before figures arrive.
    setLoading(true);
}

QWidget *DayBookChartView::cashFlowCard()
{
    m_period = new QComboBox;
    m_period->setObjectName("cashFlowPeriod");
    m_period->addItems(
        {QStringLiteral("Daily"), QStringLiteral("Weekly"), QStringLiteral("Monthly")});
    m_period->setCurrentText(QStringLiteral("Weekly"));
    // textActivated fires when the user picks an entry, not on setCurrentText, so presetting
    // "Weekly" reports no choice.
    connect(m_period, &QComboBox::textActivated, this, &DayBookChartView::periodChosen);

    m_cashFlow = new AppChart;
    m_cashFlow->setObjectName("cashFlowChart");
    m_cashFlow->setMinimumHeight(260);
    // The built-in legend gives way to the row of legendEntry keys below the chart.
    m_cashFlow->chart()->legend()->hide();
    // The two series are made once and kept. fillCashFlow swaps their points, so the colours set
    // by areaUnder survive each new set of figures.
    m_receipts = new QLineSeries;
    m_receipts->setName(QStringLiteral("Receipts"));
    m_payments = new QLineSeries;
    m_payments->setName(QStringLiteral("Payments"));
    areaUnder(m_cashFlow, m_receipts, DayLook::green.role);
    areaUnder(m_cashFlow, m_payments, DayLook::red.role);

    auto *legend = new QWidget;
    auto *row = new QHBoxLayout(legend);
    row->addStretch(1);
    row->addWidget(legendEntry(QStringLiteral("Receipts"), DayLook::green));
    row->addWidget(legendEntry(QStringLiteral("Payments"), DayLook::red));
    row->addStretch(1);
    return card(QStringLiteral("Cash Flow Trend"), m_period, {m_cashFlow, legend});
}

QWidget *DayBookChartView::distributionCard()
{
    m_ringChart = new AppChart;
    m_ringChart->setObjectName("distributionChart");
    m_ringChart->setMinimumHeight(240);
    m_ringChart->chart()->legend()->hide();
    m_ring = new QPieSeries;
    // Opens the pie into a ring. The size is measured against the chart's rectangle, not the pie,
    // so the hole is more than half as wide as the pie at its default size.
    m_ring->setHoleSize(0.5);
    m_ringChart->addSeries(m_ring);
    auto *body = new QWidget;
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_ringChart, 2);
    auto *legend = new QWidget;
    // Left empty here; fillDistribution adds the keys because they carry the percentages.
    m_legend = new QVBoxLayout(legend);
    row->addWidget(legend, 1);
    return card(QStringLiteral("Transaction Distribution"), nullptr, {body});
}

void DayBookChartView::setLoading(bool loading)
{
    m_stack->setCurrentIndex(loading ? 0 : 1);
}

void DayBookChartView::setFigures(const DayBookFigures &figures)
{
    fillSummary(figures);
    fillCashFlow(figures);
    fillDistribution(figures);
    fillRecent(figures);
}

// Rebuilds the three cards, each compared with the same figure for the days before. The net card
// compares net with net: receipts 500 and payments 300 against 400 and 250 earlier show 200, with
// the badge worked out from 200 and 150.
void DayBookChartView::fillSummary(const DayBookFigures &f)
{
    clearChartLayout(m_summary);
    const Money receipts = RowValues::money(f.week, "receipts");
    const Money payments = RowValues::money(f.week, "payments");
    const Money beforeReceipts = RowValues::money(f.week, "previousReceipts");
    const Money beforePayments = RowValues::money(f.week, "previousPayments");
    const QList<QWidget *> cards {summaryCard(QStringLiteral("Total Receipts"), receipts,
                                      beforeReceipts, QStringLiteral("📈"), DayLook::green),
        summaryCard(QStringLiteral("Total Payments"), payments, beforePayments, QStringLiteral("📉"),
            DayLook::red),
        summaryCard(QStringLiteral("Net Balance"), receipts - payments,
            beforeReceipts - beforePayments, QStringLiteral("👛"), DayLook::blue)};
    for (int i = 0; i < cards.size(); ++i) {
        m_summary->addWidget(cards[i], 0, i);
        // Equal stretch gives the cards equal widths.
        m_summary->setColumnStretch(i, 1);
    }
}

// Turns the week's day rows into two lines over shared positions. The x value is the row's index,
// so the first day stands at 0 and a seventh at 6, and the labels are appended in the same order
// to match.
void DayBookChartView::fillCashFlow(const DayBookFigures &f)
{
    QList<QPointF> in;
    QList<QPointF> out;
    double highest = 0;
    QStringList days;
    const QVariantList week = f.week.value(QStringLiteral("days")).toList();
    for (int x = 0; x < week.size(); ++x) {
        const Row day = week[x].toMap();
        const double receipts = day.value(QStringLiteral("receipts")).toDouble();
        const double payments = day.value(QStringLiteral("payments")).toDouble();
        in.append(QPointF(x, receipts));
        out.append(QPointF(x, payments));
        highest = std::max({highest, receipts, payments});
        const QDate date
            = QDate::fromString(day.value(QStringLiteral("date")).toString(), Qt::ISODate);
        // A date that can't be read gives an empty label. It is still appended, so the later
        // labels stay under their own points.
        days.append(date.toString(QStringLiteral("ddd")));
    }
    m_receipts->replace(in);
    m_payments->replace(out);
    m_cashFlow->setPointLabels(days);
    // The axis must have some height even when nothing was moved: a highest of 4500 gives 0 to
    // 4500, while a highest of 0 gives 0 to 1.
    m_cashFlow->setMoneyAxis(0, std::max(highest, 1.0));
    // Tests the raw highest, not the raised axis top, so a week of zeros or a missing list of days
    // shows the message.
    m_cashFlow->setEmpty(
        highest <= 0, QStringLiteral("No receipts or payments in these seven days"));
}

// Splits the ring by the size of each total, whatever its sign, since a slice can't be negative.
// Sales of -200, purchases of 600 and expenses of 200 add up to 1000 and take 20%, 60% and 20%.
void DayBookChartView::fillDistribution(const DayBookFigures &f)
{
    const struct
    {
        const char *name;
        Money value;
        DayLook::Hue hue;
    } parts[] = {
        {"Sales", RowValues::money(f.salesData, "totalAmount"), DayLook::indigo},
        {"Purchase", RowValues::money(f.purchaseData, "totalAmount"), DayLook::green},
        {"Expenses", RowValues::money(f.expenseData, "totalAmount"), DayLook::amber},
    };
    Money total;
    for (const auto &part : parts)
        total += part.value.abs();
    // Deletes the old slices; without this the new ones would be added beside them.
    m_ring->clear();
    clearChartLayout(m_legend);
    for (const auto &part : parts) {
        // An all-zero day gives shares of 0 instead of a division by zero. Otherwise the paise are
        // divided as doubles, which keeps the fraction for the rounding below.
        const double share = total.isZero()
            ? 0.0
            : static_cast<double>(part.value.abs().paise()) * 100.0 / total.paise();
        // Each share is rounded to a whole percent by itself, so the three need not add up to 100:
        // equal thirds read 33% each.
        const QString text = QString::number(share, 'f', 0) + QLatin1Char('%');
        QPieSlice *slice = m_ring->append(text, part.value.abs().toDouble());
        m_ringChart->paint(slice, part.hue.role);
        // A zero part keeps its slice and its legend entry but hides its label, which would
        // otherwise sit over a slice with no width.
        slice->setLabelVisible(share > 0);
        slice->setLabelPosition(QPieSlice::LabelInsideHorizontal);
        slice->setLabelColor(Qt::white);
        m_legend->addWidget(legendEntry(QString::fromLatin1(part.name), part.hue, text));
    }
    // Clearing the legend also removed the old stretch, so it is added again to hold the keys at
    // the top.
    m_legend->addStretch(1);
    m_ringChart->setEmpty(total.isZero(), QStringLiteral("No sales, purchases or expenses today"));
}

// Rebuilds the voucher list in the order the figures give it, or puts a single line of text in its
// place when there are none.
void DayBookChartView::fillRecent(const DayBookFigures &f)
{
    clearChartLayout(m_recent);
    if (f.recent.isEmpty()) {
        auto *none = new GlyphLabel(QStringLiteral("No receipts or payments yet"));
        none->setObjectName("recentEmpty");
        none->setProperty("look", "muted");
        m_recent->addWidget(none);
        return;
    }
    for (const Row &voucher : f.recent) {
        // Only "Receipt" gets the green arrow down, for money coming in. Any other type is drawn
        // as money going out, in red with the arrow up.
        const bool receipt
            = voucher.value(QStringLiteral("voucherType")) == QLatin1String("Receipt");
        const DayLook::Hue &hue = receipt ? DayLook::green : DayLook::red;
        auto *row = new QWidget;
        row->setObjectName("recentTransaction");
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 6, 0, 6);
        auto *arrow = new GlyphLabel(receipt ? QStringLiteral("↓") : QStringLiteral("↑"));
        arrow->setFixedSize(32, 32);
        arrow->setAlignment(Qt::AlignCenter);
        arrow->setProperty("look", "dayArrow");
        arrow->setProperty("wash", hue.tone);
        arrow->setProperty("ink", hue.tone);
        line->addWidget(arrow);
        auto *texts = new QVBoxLayout;
        const QString number = voucher.value(QStringLiteral("voucherNo")).toString();
        const QString party = voucher.value(QStringLiteral("party")).toString();
        // A voucher without a party is headed by its number, which then appears in the subtitle as
        // well.
        auto *title = new GlyphLabel(party.isEmpty() ? number : party);
        title->setObjectName("recentTitle");
        TextLook::set(title, "text", true);
        // Both values go into one arg call, so a percent sign followed by a digit inside a voucher
        // number is not taken for a placeholder.
        auto *subtitle = new GlyphLabel(QStringLiteral("%1 • %2").arg(
            number, voucher.value(QStringLiteral("voucherType")).toString()));
        subtitle->setObjectName("recentSubtitle");
        subtitle->setProperty("look", "muted");
        texts->addWidget(title);
        texts->addWidget(subtitle);
        line->addLayout(texts, 1);
        auto *amount
            = new GlyphLabel(DayLook::money(voucher.value(QStringLiteral("amount")).toDouble()));
        amount->setObjectName("recentAmount");
        TextLook::set(amount, hue.tone, true);
        line->addWidget(amount);
        m_recent->addWidget(row);
    }
}

} // namespace torvane

/*
 * Turns the figures of a profit and loss into the cards of the dark page, the builders returning
 * new widgets that their caller has to place. A card starts in panel(), which gives it a look, an
 * optional edge colour, a heading and a vertical layout; the public builders then add tiles, bars,
 * a ring or charts to it. Ratings, the health score and the insight texts come from
 * ProfitLossInsights, while the month chart is taken from ProfitLossCards. Nothing is kept between
 * calls, so changed figures need newly built cards.
 */
#include "ui/analytics/profit_loss_raw_cards.h"

#include "core/number_text.h"
#include "services/reports/profit_loss_insights.h"
#include "ui/analytics/analysis_style.h"
#include "ui/analytics/profit_loss_cards.h"
#include "ui/foundation/app_chart.h"

#include <QAbstractAxis>
#include <QChart>
#include <QChartView>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>

namespace torvane {

namespace {

using C = ProfitLossRawCards;
using Tone = ProfitLossInsights::Tone;

using Role = AppTheme::Role;
constexpr Role kRawWhite = Role::OnFill;

QLabel *rawText(const QString &text, const QString &name, Role color, int size, int weight = 400)
{
    QLabel *label = AnalysisStyle::sizedLabel(text, name, color, size, weight);
    // Wrapping is the default here because the cards share a row and may get narrow; labels that
    // must stay on one line, such as the chip and the flow amount, turn it off again.
    label->setWordWrap(true);
    return label;
}

// Text in the page's white faded, "onFillSoft" or "onFillFaint".
QLabel *fadedText(
    const QString &text, const QString &name, const char *ink, int size, int weight = 400)
{
    QLabel *label = rawText(text, name, kRawWhite, size, weight);
    label->setProperty("ink", ink);
    return label;
}

QColor faded(double opacity)
{
    // The opacity runs from 0 to 1 and the cast cuts off the fraction: 0.1 gives 25.5, so an alpha
    // of 25.
    return QColor(255, 255, 255, int(opacity * 255));
}

QFrame *panel(const QString &name, const QString &heading, std::optional<Role> edge = {})
{
    auto *card = new QFrame;
    card->setObjectName(name);
    C::applyPanel(card, edge);
    // Other functions cast card->layout() to QVBoxLayout without a check, so this has to stay a
    // vertical box layout.
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(16);
    if (!heading.isEmpty())
        column->addWidget(rawText(heading, name + QStringLiteral("Heading"), kRawWhite, 20, 700));
    return card;
}

QLabel *emblem(const QString &glyph, Role color, int size)
{
    QLabel *tile = rawText(glyph, {}, kRawWhite, size / 2);
    tile->setFixedSize(size, size);
    tile->setAlignment(Qt::AlignCenter);
    tile->setProperty("radius", 10);
    AnalysisStyle::paint(tile, "wash", color);
    return tile;
}

Role toneColor(Tone tone)
{
    // The switch has no default, so a compiler that checks enums can point out a tone added later.
    // Neutral leaves the switch and gets cyan.
    switch (tone) {
    case Tone::Good:
        return C::green();
    case Tone::Fair:
        return C::amber();
    case Tone::Bad:
        return C::coral();
    case Tone::Neutral:
        break;
    }
    return C::cyan();
}

QString percent(double value, int decimals = 1)
{
    // A fixed number of decimals, with a point whatever the locale: 12.34 becomes "12.3%", and a
    // negative value keeps its minus sign.
    return QString::number(value, 'f', decimals) + QLatin1Char('%');
}

// The score's ring: a track of faded white with the score's share drawn in its colour.
class ScoreRing : public QWidget
{
public:
    ScoreRing(double score, Role color)
        : m_share(score / 100)
        , m_color(color)
    {
        setFixedSize(200, 200);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Half of the 12 wide pen falls outside the ring's line, so the inset of 8 keeps the
        // stroke within the widget with 2 to spare.
        const QRectF ring = QRectF(rect()).adjusted(8, 8, -8, -8);
        painter.setPen(QPen(faded(0.1), 12));
        painter.drawEllipse(ring);
        painter.setPen(QPen(AppTheme::color(m_color), 12, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arc angles in sixteenths of a degree, with 0 at three o'clock and positive
        // turning anticlockwise. The arc therefore starts at the top and runs clockwise: a share
        // of 0.75 gives a span of -4320, which is 270 degrees.
        painter.drawArc(ring, 90 * 16, -int(m_share * 360 * 16));
    }

private:
    double m_share;
    Role m_color;
};

QWidget *summaryCard(const QString &name, const QString &title, const QString &value,
    const QString &glyph, Role accent, const QString &note, std::optional<double> change, bool chip)
{
    QFrame *card = panel(name, {}, accent);
    auto *column = static_cast<QVBoxLayout *>(card->layout());
    auto *top = new QHBoxLayout;
    top->addWidget(emblem(glyph, accent, 44));
    top->addStretch(1);
    if (chip) {
        // A change of exactly 0 counts as up. A missing one also makes `up` true, but the arrow
        // and the green are both guarded by `change`, so it shows neither and gets the faded ink.
        const bool up = change.value_or(0) >= 0;
        QLabel *badge
            = rawText((change ? (up ? QStringLiteral("▲ ") : QStringLiteral("▼ ")) : QString())
                    + ProfitLossInsights::signedPercent(change),
                name + QStringLiteral("Chip"), kRawWhite, 12, 600);
        badge->setWordWrap(false);
        badge->setProperty("look", "executiveChip");
        if (change)
            AnalysisStyle::chip(badge, up ? C::green() : C::coral());
        else
            badge->setProperty("ink", "onFillFaint");
        top->addWidget(badge);
    }
    column->addLayout(top);
    column->addWidget(fadedText(title, {}, "onFillFaint", 13));
    column->addWidget(rawText(value, name + QStringLiteral("Value"), kRawWhite, 26, 700));
    if (!note.isEmpty())
        column->addWidget(rawText(note, name + QStringLiteral("Note"), accent, 13, 600));
    return card;
}

QHBoxLayout *equalRow(const QList<QWidget *> &widgets)
{
    // The row has no parent yet: its widgets get one when the caller adds it to a card's layout or
    // sets it on a box.
    auto *row = new QHBoxLayout;
    row->setSpacing(16);
    for (QWidget *widget : widgets)
        row->addWidget(widget, 1);
    return row;
}

QWidget *tile(const QString &name, const QString &title, const QString &value,
    const QString &caption, Role accent, const QString &glyph)
{
    QFrame *card = panel(name, {}, accent);
    auto *column = static_cast<QVBoxLayout *>(card->layout());
    auto *top = new QHBoxLayout;
    top->addWidget(emblem(glyph, accent, 36));
    top->addWidget(fadedText(title, {}, "onFillSoft", 13, 600), 1);
    column->addLayout(top);
    column->addWidget(rawText(value, name + QStringLiteral("Value"), kRawWhite, 22, 700));
    column->addWidget(rawText(caption, {}, accent, 12));
    return card;
}

QWidget *flowBar(const QString &label, const QString &amount, Role color)
{
    auto *bar = new QFrame;
    bar->setObjectName("flowBar");
    bar->setProperty("look", "executiveFlow");
    AnalysisStyle::paint(bar, "tint", color);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 10, 16, 10);
    row->addWidget(rawText(label, {}, kRawWhite, 14, 600), 1);
    QLabel *value = rawText(amount, QStringLiteral("flowAmount"), color, 15, 700);
    value->setWordWrap(false);
    row->addWidget(value);
    return bar;
}

QWidget *scoreBar(const QString &label, double value, double full, Role color)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    auto *top = new QHBoxLayout;
    top->addWidget(rawText(label, {}, kRawWhite, 13, 600), 1);
    top->addWidget(rawText(percent(value), QStringLiteral("scoreBarValue"), color, 13, 600));
    column->addLayout(top);
    auto *bar = new QProgressBar;
    bar->setObjectName(QStringLiteral("scoreBar") + label);
    bar->setRange(0, 1000);
    // The bar counts in thousandths of `full`, finer than whole percents. With a `full` of 50 a
    // growth of 20 gives 400; 80 is held at 1000 and a negative value at 0, while the label above
    // still shows the value unclamped. `full` must not be 0.
    bar->setValue(int(std::clamp(value / full, 0.0, 1.0) * 1000));
    bar->setTextVisible(false);
    bar->setFixedHeight(6);
    bar->setProperty("look", "executiveBar");
    AnalysisStyle::paint(bar, "hue", color);
    column->addWidget(bar);
    return box;
}

// The page keeps its dark palette whatever the theme: the chart drawn straight on the panel.
void onDarkPanel(AppChart *chart)
{
    chart->keepOnDarkPanel();
    chart->setProperty("look", "executiveChart");
}

} // namespace

void ProfitLossRawCards::applyPanel(QWidget *panel, std::optional<Role> edge)
{
    panel->setProperty("look", "executivePanel");
    if (edge)
        AnalysisStyle::paint(panel, "edge", *edge);
}

QString ProfitLossRawCards::money(Money amount)
{
    return NumberText::wholeRupees(amount.toDouble());
}

QString ProfitLossRawCards::signedMoney(Money amount)
{
    // Zero counts as positive and gets a plus. The sign is written here, so the amount goes in
    // without its own: -900 gives "-" and the text for 900, not two signs.
    return (amount < Money() ? QStringLiteral("-") : QStringLiteral("+"))
        + NumberText::wholeRupees(amount.abs().toDouble());
}

QWidget *ProfitLossRawCards::executiveSummary(const ProfitLossAnalytics &pl)
{
    auto *box = new QWidget;
    box->setObjectName("executiveSummary");
    auto *row = equalRow({
        summaryCard("summaryRevenue", "Total Revenue", money(pl.revenue), "💰", green(), {},
            pl.revenueGrowth, true),
        summaryCard("summaryNetProfit", "Net Profit", money(pl.netProfit()), "📈", cyan(), {},
            pl.profitGrowth, true),
        summaryCard("summaryGrossMargin", "Gross Margin", percent(pl.grossMargin()), "🥧",
            amber(), ProfitLossInsights::grossMarginRating(pl.grossMargin()), std::nullopt, false),
        summaryCard("summaryOperatingMargin", "Operating Margin", percent(pl.netMargin()), "📊",
            coral(), ProfitLossInsights::netMarginRating(pl.netMargin()), std::nullopt, false),
    });
    // The box only groups the cards, so it adds no margin of its own and they line up with the
    // panels below.
    row->setContentsMargins(0, 0, 0, 0);
    box->setLayout(row);
    return box;
}

QWidget *ProfitLossRawCards::metricsGrid(const ProfitLossAnalytics &pl)
{
    QFrame *card = panel("advancedMetrics", "Advanced Financial Metrics");
    // With no bills the divisor is 1, which avoids a division by zero and shows the whole amount.
    // Revenue of 50000 over 40 bills gives 1250 a sale.
    const int sales = std::max(pl.saleBills, 1);
    const double margin = pl.grossMargin() / 100;
    // Each rupee sold leaves `margin` of a rupee to pay expenses, so sales have to reach the
    // expenses divided by it: 10000 at a gross margin of 25% gives 40000. At a margin of 0 or
    // below no amount of sales would cover them, and a dash is shown instead.
    const QString breakEven = margin > 0 ? money(Money::fromDouble(pl.expenses.toDouble() / margin))
                                         : QStringLiteral("—");
    static_cast<QVBoxLayout *>(card->layout())
        ->addLayout(equalRow({
            tile("revenuePerSale", "Revenue per Sale",
                money(Money::fromDouble(pl.revenue.toDouble() / sales)), "Average bill size",
                cyan(), "👤"),
            tile("costPerSale", "Cost per Sale",
                money(Money::fromDouble(pl.costOfGoods().toDouble() / sales)),
                "Cost of goods per bill", amber(), "🛒"),
            tile("breakEven", "Break-even Point", breakEven, "Sales that cover the expenses",
                coral(), "⚖"),
        }));
    return card;
}

QWidget *ProfitLossRawCards::revenueFlow(const ProfitLossAnalytics &pl)
{
    QFrame *card = panel("revenueFlow", "Revenue Flow Analysis");
    auto *row = new QHBoxLayout;
    row->setSpacing(24);
    auto *bars = new QVBoxLayout;
    bars->setSpacing(4);
    // A result below zero turns coral whatever its usual colour; zero itself keeps the good one.
    const auto resultColor
        = [](Money amount, Role good) { return amount < Money() ? coral() : good; };
    // The rows stand in the order of a statement, from revenue down to net profit. Costs are
    // negated to show a minus; a cost of zero shows a plus, as signedMoney() treats zero as
    // positive.
    const QList<std::tuple<QString, QString, Role>> flow {
        {"Revenue", signedMoney(pl.revenue), green()},
        {"COGS", signedMoney(-pl.costOfGoods()), coral()},
        {"Gross Profit", signedMoney(pl.grossProfit()), resultColor(pl.grossProfit(), cyan())},
        {"Other Income", signedMoney(pl.otherIncome), green()},
        {"Expenses", signedMoney(-pl.expenses), amber()},
        {"Net Profit", signedMoney(pl.netProfit()), resultColor(pl.netProfit(), green())},
    };
    for (qsizetype i = 0; i < flow.size(); ++i) {
        if (i > 0)
            bars->addWidget(
                fadedText(QStringLiteral("⌄"), {}, "onFillFaint", 14), 0, Qt::AlignCenter);
        const auto &[label, amount, color] = flow.at(i);
        bars->addWidget(flowBar(label, amount, color));
    }
    row->addLayout(bars, 2);
    auto *chart = new AppChart;
    chart->setObjectName("flowChart");
    chart->setMinimumHeight(300);
    // The values here and the labels set below are paired by their order, so both lists must keep
    // the same five entries in the same places. Costs go in as they are, not negated as in the
    // rows, so that their size can be compared with revenue.
    chart->addGroupedBars({{QStringLiteral("Amount"), cyan()}},
        {{pl.revenue.toDouble(), pl.costOfGoods().toDouble(), pl.grossProfit().toDouble(),
            pl.expenses.toDouble(), pl.netProfit().toDouble()}});
    chart->setBarLabels({"Revenue", "COGS", "Gross", "Expenses", "Net"});
    chart->chart()->legend()->hide();
    chart->setEmpty(pl.revenue.isZero() && pl.costOfGoods().isZero() && pl.expenses.isZero());
    onDarkPanel(chart);
    row->addWidget(chart, 1);
    static_cast<QVBoxLayout *>(card->layout())->addLayout(row);
    return card;
}

QWidget *ProfitLossRawCards::healthScore(const ProfitLossAnalytics &pl)
{
    QFrame *card = panel("healthScore", "Financial Health Score");
    const double score = ProfitLossInsights::healthScore(pl);
    const QString rating = ProfitLossInsights::healthRating(score);
    // Both limits are exclusive: 75 is amber and 50 is coral. The colour follows the unrounded
    // score, so 75.4 is green although the ring shows "75%".
    const Role color = score > 75 ? green() : score > 50 ? amber() : coral();
    auto *row = new QHBoxLayout;
    auto *ring = new ScoreRing(score, color);
    // The layout sits on the ring itself, so the two texts are child widgets drawn over what
    // paintEvent() paints, centred by the stretches above and below.
    auto *centre = new QVBoxLayout(ring);
    centre->addStretch(1);
    centre->addWidget(
        rawText(percent(score, 0), "healthScoreValue", kRawWhite, 32, 800), 0, Qt::AlignCenter);
    centre->addWidget(rawText(rating, "healthScoreRating", color, 14, 600), 0, Qt::AlignCenter);
    centre->addStretch(1);
    row->addWidget(ring, 1, Qt::AlignCenter);
    auto *bars = new QVBoxLayout;
    bars->addWidget(scoreBar("Profitability", pl.netMargin(), 100, cyan()));
    bars->addWidget(scoreBar("Efficiency", pl.grossMargin(), 100, green()));
    // Growth fills its bar at 50%, so 25% fills half. Without a growth figure it counts as 0 and
    // shows "0.0%".
    bars->addWidget(scoreBar("Growth", pl.profitGrowth.value_or(0), 50, amber()));
    row->addLayout(bars, 1);
    static_cast<QVBoxLayout *>(card->layout())->addLayout(row);
    return card;
}

QWidget *ProfitLossRawCards::marginAnalysis(const ProfitLossAnalytics &pl)
{
    QFrame *card = panel("marginAnalysis", "Profit Margin Analysis");
    QList<QWidget *> cards;
    for (const auto &[name, title, value, caption, color] :
        QList<std::tuple<QString, QString, double, QString, Role>> {
            {"grossMarginCard", "Gross Margin", pl.grossMargin(), "Revenue - COGS", green()},
            {"operatingMarginCard", "Operating Margin", pl.netMargin(), "After all expenses",
                cyan()},
            {"netMarginCard", "Net Margin", pl.netMargin(), "Bottom line profit", amber()}}) {
        auto *box = new QFrame;
        box->setObjectName(name);
        box->setProperty("look", "executiveBox");
        AnalysisStyle::paint(box, "tint", color);
        auto *column = new QVBoxLayout(box);
        column->setContentsMargins(16, 14, 16, 14);
        column->addWidget(rawText(title, {}, kRawWhite, 14, 600));
        column->addWidget(rawText(percent(value), name + QStringLiteral("Value"), color, 26, 800));
        column->addWidget(fadedText(caption, {}, "onFillFaint", 12));
        cards.append(box);
    }
    static_cast<QVBoxLayout *>(card->layout())->addLayout(equalRow(cards));
    return card;
}

QWidget *ProfitLossRawCards::trends(const ProfitLossAnalytics &pl)
{
    QFrame *card = panel("performanceTrends", "Performance Trends");
    // The pair is revenue first, then net profit. The caption below names these colours in words,
    // so the two must be changed together.
    AppChart *chart
        = ProfitLossCards::monthChart(pl, {green(), cyan()}, QStringLiteral("MMM yy"), false);
    chart->setObjectName("trendChart");
    chart->setFixedHeight(300);
    onDarkPanel(chart);
    auto *layout = static_cast<QVBoxLayout *>(card->layout());
    layout->addWidget(fadedText(QStringLiteral("Revenue (green) and net profit (cyan) by month, in "
                                               "thousands of rupees"),
        {}, "onFillFaint", 12));
    layout->addWidget(chart);
    return card;
}

QWidget *ProfitLossRawCards::insights(const ProfitLossAnalytics &pl)
{
    QFrame *card = panel("executiveInsights", "💡 Executive Insights");
    auto *layout = static_cast<QVBoxLayout *>(card->layout());
    layout->addWidget(
        fadedText(ProfitLossInsights::kCaption, "executiveInsightsCaption", "onFillFaint", 12));
    // One box for each insight, in the order they are returned; an empty list leaves just the
    // heading and the caption.
    for (const auto &insight : ProfitLossInsights::executiveInsights(pl)) {
        const Role color = toneColor(insight.tone);
        auto *box = new QFrame;
        box->setObjectName("insightCard");
        box->setProperty("look", "executiveBox");
        AnalysisStyle::paint(box, "tint", color);
        auto *row = new QHBoxLayout(box);
        row->setContentsMargins(16, 14, 16, 14);
        row->addWidget(emblem(QStringLiteral("★"), color, 40), 0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        texts->addWidget(rawText(insight.title, QStringLiteral("insightTitle"), color, 15, 700));
        QLabel *body = fadedText(insight.text, QStringLiteral("insightText"), "onFillSoft", 13);
        texts->addWidget(body);
        row->addLayout(texts, 1);
        layout->addWidget(box);
    }
    return card;
}

} // namespace torvane

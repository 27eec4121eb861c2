/*
 * Turns one set of profit and loss figures into the cards of the page. The builders keep no state:
 * they read the figures handed to them and return a new widget without a parent, which Qt owns
 * once the caller has placed it in a layout. Small helpers hold the shared rules for money text,
 * sign colours and expense colours, so that the same kind of value looks alike from card to card.
 * Colours travel as theme roles rather than fixed values.
 */
#include "ui/analytics/profit_loss_cards.h"

#include "core/number_text.h"
#include "services/reports/profit_loss_insights.h"
#include "ui/analytics/analysis_card.h"
#include "ui/analytics/analysis_style.h"
#include "ui/foundation/app_chart.h"

#include <QChart>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace torvane {

namespace {

using Role = AppTheme::Role;
constexpr AppTheme::Role kCardDark = AppTheme::Role::Text;
constexpr AppTheme::Role kCardGrey = AppTheme::Role::MutedText;
constexpr AppTheme::Role kCardWhite = AppTheme::Role::OnFill;

QFrame *whiteCard(const QString &name)
{
    auto *card = new QFrame;
    card->setObjectName(name);
    AnalysisCard::applyFrame(card);
    return card;
}

QLabel *text(
    const QString &value, const QString &name, AppTheme::Role color, int size, int weight = 500)
{
    return AnalysisStyle::sizedLabel(value, name, color, size, weight);
}

// Only an amount below zero is red; zero itself is green.
AppTheme::Role signColor(Money amount)
{
    return amount < Money() ? AnalysisStyle::red() : AnalysisStyle::green();
}

// With `thousands` set the amount is divided before it is written, so 45,000 gives the text for 45
// with a K behind it. Amounts that are compared with each other need the same flag, or their
// numbers could not be read side by side.
QString wholeRupees(Money amount, bool thousands)
{
    if (thousands)
        return NumberText::wholeRupees(amount.toDouble() / 1000) + QLatin1Char('K');
    return NumberText::wholeRupees(amount.toDouble());
}

// The tile, the label and the amount all take side.color, which ties them together as one side of
// the comparison.
QWidget *sideBox(const ProfitLossCards::Side &side, bool thousands)
{
    auto *box = new QFrame;
    AnalysisCard::applyTile(box, side.color);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(14, 10, 14, 10);
    column->addWidget(text(side.label, {}, side.color, 12, 600), 0, Qt::AlignCenter);
    column->addWidget(
        text(wholeRupees(side.amount, thousands), {}, side.color, 16, 700), 0, Qt::AlignCenter);
    return box;
}

QLabel *signBox(const QString &sign)
{
    QLabel *box = text(sign, {}, kCardGrey, 18, 700);
    box->setProperty("look", "plSign");
    box->setFixedSize(36, 36);
    box->setAlignment(Qt::AlignCenter);
    return box;
}

// A layout, not a widget of its own: every widget is one more match against the sheet.
QHBoxLayout *statementLine(const QString &label, Money amount, bool result, bool total)
{
    // The labels have no parent yet. Qt gives them one when the caller adds this line to a layout
    // that belongs to a widget, so a line that is built has to be added.
    auto *line = new QHBoxLayout;
    line->setContentsMargins(0, 4, 0, 4);
    const int size = total ? 16 : 14;
    const int weight = total ? 600 : 500;
    line->addWidget(text(label, {}, kCardDark, size, weight), 2);
    // `result` and `total` are independent: the first colours the amount by its sign, the second
    // enlarges the line. Net Profit uses both, Revenue only the first, and a cost neither, so
    // costs stay dark whatever their size.
    QLabel *value = text(ProfitLossCards::money(amount), QStringLiteral("statementAmount"),
        result ? signColor(amount) : kCardDark, size, weight);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    line->addWidget(value, 1);
    return line;
}

QFrame *divider()
{
    auto *line = new QFrame;
    line->setFixedHeight(1);
    line->setProperty("look", "divider");
    return line;
}

AnalysisCard *chartCard(const QString &name, const QString &glyph, const QString &title)
{
    auto *card
        = new AnalysisCard(name, glyph, title, {.tile = AppTheme::Role::AnalyticsAccentSoft});
    // The statement and both breakdowns share this fixed height, so their content has to scroll or
    // shrink instead of making the card taller.
    card->setFixedHeight(400);
    return card;
}

} // namespace

QString ProfitLossCards::money(Money amount)
{
    return NumberText::rupees(amount.toDouble());
}

// Four account names have a colour of their own, matched in full but without regard to case, so
// "Rent" and "RENT" are both blue. Other names are coloured by their place in the list, which
// means such an account can change colour when the order changes.
AppTheme::Role ProfitLossCards::expenseColor(const QString &name, int place)
{
    const QString key = name.toLower();
    if (key == QLatin1String("marketing"))
        return AnalysisStyle::green();
    if (key == QLatin1String("salaries"))
        return AnalysisStyle::orange();
    if (key == QLatin1String("rent"))
        return AnalysisStyle::blue();
    if (key == QLatin1String("utilities"))
        return AnalysisStyle::purple();
    constexpr Role others[] = {Role::MutedText, Role::AnalysisTeal, Role::AnalysisPink,
        Role::AnalysisBrown, Role::Indigo, Role::SuccessFill};
    // The six colours repeat: place 1 and place 7 both give the second one, since 7 % 6 is 1.
    // `place` must not be negative, because the remainder would be negative too and fall outside
    // the array.
    return others[place % int(std::size(others))];
}

// metric.rising has three states: true gives a green arrow up, false a red arrow down, and no
// value leaves the arrow out and the change text grey. The object names of the inner labels are
// formed from metric.name, as in "metricRevenueValue", so renaming a metric renames them as well.
QWidget *ProfitLossCards::metricCard(const Metric &metric)
{
    QFrame *card = whiteCard(metric.name);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(18, 16, 18, 16);
    auto *top = new QHBoxLayout;
    top->addWidget(text(metric.glyph, {}, metric.color, 18));
    top->addWidget(text(metric.title, {}, kCardGrey, 13), 1);
    if (metric.rising)
        top->addWidget(text(*metric.rising ? QStringLiteral("▲") : QStringLiteral("▼"),
            metric.name + QStringLiteral("Arrow"),
            *metric.rising ? AnalysisStyle::green() : AnalysisStyle::red(), 14));
    column->addLayout(top);
    column->addWidget(
        text(metric.value, metric.name + QStringLiteral("Value"), kCardDark, 22, 700));
    column->addWidget(text(metric.change, metric.name + QStringLiteral("Change"),
        metric.rising ? (*metric.rising ? AnalysisStyle::green() : AnalysisStyle::red())
                      : kCardGrey,
        12));
    return card;
}

QWidget *ProfitLossCards::metricRow(const ProfitLossAnalytics &pl)
{
    // A missing growth stays missing, so its card gets no arrow, while a growth of exactly 0
    // counts as rising.
    const auto rising = [](const std::optional<double> &value) -> std::optional<bool> {
        if (!value)
            return std::nullopt;
        return *value >= 0;
    };
    // Margins are already in percent here and are written with one decimal: 12.34 becomes "12.3%
    // margin".
    const auto marginText = [](double margin, const char *suffix) {
        return QString::number(margin, 'f', 1) + QLatin1String(suffix);
    };
    // The arrows follow different rules. Revenue and net profit use their growth, gross profit
    // uses its own sign and has no arrow at zero, and the margin card has one only when there is
    // revenue, where a margin of 0 still points up.
    const QList<Metric> metrics {
        {"metricRevenue", "Total Revenue", money(pl.revenue),
            ProfitLossInsights::signedPercent(pl.revenueGrowth), "📈", AnalysisStyle::green(),
            rising(pl.revenueGrowth)},
        {"metricGrossProfit", "Gross Profit", money(pl.grossProfit()),
            marginText(pl.grossMargin(), "% margin"), "👛", AnalysisStyle::orange(),
            pl.grossProfit().isZero() ? std::nullopt
                                      : std::optional<bool>(pl.grossProfit() > Money())},
        {"metricNetProfit", "Net Profit", money(pl.netProfit()),
            ProfitLossInsights::signedPercent(pl.profitGrowth), "💰", accent(),
            rising(pl.profitGrowth)},
        {"metricOperatingMargin", "Operating Margin", marginText(pl.netMargin(), "%"),
            marginText(pl.grossMargin(), "% gross"), "📊", AnalysisStyle::blue(),
            pl.revenue > Money() ? std::optional<bool>(pl.netMargin() >= 0) : std::nullopt},
    };
    auto *row = new QWidget;
    row->setObjectName("metricRow");
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    for (const Metric &metric : metrics)
        layout->addWidget(metricCard(metric), 1);
    return row;
}

// Shows left minus right and the result as a pill. gainIsGood tells whether a positive difference
// is welcome, and so decides the pill's colour apart from its arrow and label.
QWidget *ProfitLossCards::comparisonCard(const Comparison &c)
{
    QFrame *card = whiteCard(c.name);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(20, 16, 20, 16);
    column->addWidget(text(c.title, {}, kCardDark, 16, 700), 0, Qt::AlignCenter);
    auto *line = new QHBoxLayout;
    line->addStretch(1);
    line->addWidget(sideBox(c.left, c.inThousands));
    line->addWidget(signBox(QStringLiteral("-")));
    line->addWidget(sideBox(c.right, c.inThousands));
    line->addWidget(signBox(QStringLiteral("=")));
    // The pill writes this without its sign, so the arrow and the choice between c.gain and c.loss
    // are what tell the direction.
    const Money difference = c.left.amount - c.right.amount;
    // A tax to pay counts only above 0; an even result is the good side.
    const bool gain = c.gainIsGood ? difference >= Money() : difference > Money();
    // With gainIsGood, 500 - 800 is no gain and therefore not good: arrow down, c.loss, 300 in the
    // accent colour. Without it, 800 - 500 is a gain that is not good: arrow up and c.gain, again
    // in the accent colour. An even tax comparison is no gain and so turns green.
    const bool good = gain == c.gainIsGood;
    auto *pill = new QFrame;
    pill->setObjectName(c.name + QStringLiteral("Result"));
    pill->setProperty("look", "plPanel");
    pill->setProperty("hue", AppTheme::name(good ? AnalysisStyle::green() : accent()));
    auto *result = new QHBoxLayout(pill);
    result->setContentsMargins(16, 10, 16, 10);
    result->addWidget(text(gain ? QStringLiteral("▲") : QStringLiteral("▼"), {}, kCardWhite, 16));
    auto *texts = new QVBoxLayout;
    texts->addWidget(
        text(gain ? c.gain : c.loss, c.name + QStringLiteral("Label"), kCardWhite, 12, 600));
    texts->addWidget(text(wholeRupees(difference.abs(), c.inThousands),
        c.name + QStringLiteral("Amount"), kCardWhite, 16, 700));
    result->addLayout(texts);
    line->addWidget(pill);
    line->addStretch(1);
    column->addLayout(line);
    return card;
}

// Lists the figures in the order of the calculation, from revenue down to net profit, with one
// line for each expense account between the dividers. With no accounts the two dividers follow
// each other directly.
QWidget *ProfitLossCards::statement(const ProfitLossAnalytics &pl)
{
    AnalysisCard *card = chartCard("profitLossStatement", "🧾", "Profit & Loss Statement");
    // The number of accounts is open while the card's height is fixed, so the lines scroll inside
    // the card.
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    auto *lines = new QWidget;
    lines->setProperty("look", "clear");
    auto *column = new QVBoxLayout(lines);
    column->setContentsMargins(0, 0, 8, 0);
    column->addLayout(statementLine("Revenue", pl.revenue, true, false));
    column->addLayout(statementLine("Cost of Goods Sold", pl.costOfGoods(), false, false));
    column->addLayout(statementLine("Gross Profit", pl.grossProfit(), true, true));
    column->addLayout(statementLine("Other Income", pl.otherIncome, true, false));
    column->addWidget(divider());
    for (const auto &account : pl.expenseAccounts)
        column->addLayout(statementLine(account.name, account.amount, false, false));
    column->addWidget(divider());
    column->addLayout(statementLine("Total Expenses", pl.expenses, false, false));
    column->addLayout(statementLine("Net Profit", pl.netProfit(), true, true));
    // Takes up the spare height, so a short statement stays at the top instead of spreading its
    // lines.
    column->addStretch(1);
    scroll->setWidget(lines);
    card->body()->addWidget(scroll, 1);
    return card;
}

// Builds the slices and the legend in one pass, so that both take the same hue for an account and
// stand in the same order.
QWidget *ProfitLossCards::expenseBreakdown(const ProfitLossAnalytics &pl)
{
    AnalysisCard *card = chartCard("expenseBreakdown", "🥧", "Expense Breakdown");
    QList<AppChart::Slice> slices;
    auto *legend = new QVBoxLayout;
    for (int i = 0; i < pl.expenseAccounts.size(); ++i) {
        const auto &account = pl.expenseAccounts.at(i);
        const Role hue = expenseColor(account.name, i);
        // The slice's text has the name on its first line and the share on its second: a share of
        // 25 for Rent gives "Rent" above "25.0%".
        slices.append({account.amount.toDouble(), hue,
            QStringLiteral("%1\n%2%")
                .arg(account.name)
                .arg(QString::number(pl.shareOfExpenses(account.amount), 'f', 1))});
        auto *line = new QHBoxLayout;
        QLabel *square = AnalysisStyle::label({}, {});
        square->setProperty("look", "plSwatchDot");
        square->setFixedSize(10, 10);
        AnalysisStyle::paint(square, "fill", hue);
        line->addWidget(square);
        line->addWidget(text(account.name, {}, kCardGrey, 12), 1);
        line->addWidget(text(NumberText::wholeRupees(account.amount.toDouble()),
            QStringLiteral("expenseLegendAmount"), kCardDark, 12, 600));
        legend->addLayout(line);
    }
    auto *chart = new AppChart;
    chart->setObjectName("expenseChart");
    chart->addDoughnut(slices, 0.35);
    // The chart's own legend is hidden because the lines collected above take its place and show
    // the amounts too.
    chart->chart()->legend()->hide();
    chart->setEmpty(slices.isEmpty(), QStringLiteral("No expenses in this period"));
    card->body()->addWidget(chart, 1);
    card->body()->addLayout(legend);
    return card;
}

QWidget *ProfitLossCards::revenueBreakdown(const ProfitLossAnalytics &pl)
{
    AnalysisCard *card = chartCard("revenueBreakdown", "🛒", "Revenue Breakdown");
    QList<AppChart::Slice> slices;
    for (int i = 0; i < pl.products.size(); ++i) {
        const auto &product = pl.products.at(i);
        // The empty name matches none of the named accounts, so the colour comes from the place
        // alone. Counting from i + 1 starts the first product at the second colour; the sixth
        // product gets the first one, since 6 % 6 is 0, and the seventh repeats the first
        // product's.
        slices.append({product.amount.toDouble(), expenseColor({}, i + 1),
            QStringLiteral("%1\n%2%")
                .arg(product.name)
                .arg(QString::number(pl.shareOfProducts(product.amount), 'f', 1))});
    }
    auto *chart = new AppChart;
    chart->setObjectName("revenueChart");
    chart->addDoughnut(slices, 0.35);
    chart->chart()->legend()->hide();
    chart->setEmpty(slices.isEmpty(), QStringLiteral("No products sold in this period"));
    card->body()->addWidget(chart, 1);
    return card;
}

// Draws revenue and net profit as two curves over the months, colors.first for revenue and
// colors.second for profit. Values, labels and limits are gathered in one loop, so point i of both
// curves and label i belong to the same month.
AppChart *ProfitLossCards::monthChart(const ProfitLossAnalytics &pl,
    const std::pair<AppTheme::Role, AppTheme::Role> &colors, const QString &labelFormat, bool area)
{
    QList<double> revenue;
    QList<double> profit;
    QStringList labels;
    // Both limits start at 0, so the range handed to the axis contains the zero line. Revenue of
    // 120,000 with a loss of 15,000 gives 120 and -15, hence a range from -15 to 120; with gains
    // alone `low` stays 0.
    double low = 0, high = 0;
    for (const auto &month : pl.months) {
        revenue.append(month.revenue.toDouble() / 1000);
        profit.append(month.netProfit.toDouble() / 1000);
        // The C locale keeps the month names in English whatever the system's language, so "MMM"
        // gives "JAN" for January.
        labels.append(QLocale::c().toString(month.month, labelFormat).toUpper());
        low = std::min({low, revenue.last(), profit.last()});
        high = std::max({high, revenue.last(), profit.last()});
    }
    auto *chart = new AppChart;
    chart->addCurve(revenue, colors.first, {.width = 3, .dots = true, .area = area});
    chart->addCurve(profit, colors.second, {.width = 3, .dots = true, .area = area});
    chart->setThousandsAxis(low, high);
    chart->setPointLabels(labels);
    chart->chart()->legend()->hide();
    chart->setEmpty(pl.months.isEmpty());
    return chart;
}

QWidget *ProfitLossCards::trendChart(const ProfitLossAnalytics &pl)
{
    auto *card = new AnalysisCard(
        "trendChart", "📈", "Revenue & Profit Trend", {.tile = AppTheme::Role::PositiveSoft});
    // These two headings are the key to the curves, as monthChart hides the chart's legend. Their
    // colours must match the pair passed to it below.
    for (const auto &[label, color] :
        {std::pair {"Revenue", AnalysisStyle::green()}, {"Profit", accent()}})
        card->heading()->addWidget(text(QString::fromLatin1(label), {}, color, 12, 600));
    AppChart *chart
        = monthChart(pl, {AnalysisStyle::green(), accent()}, QStringLiteral("MMM"), true);
    chart->setObjectName("trendLines");
    chart->setMinimumHeight(200);
    card->body()->addWidget(chart, 1);
    return card;
}

QWidget *ProfitLossCards::insights(const ProfitLossAnalytics &pl)
{
    auto *card = new AnalysisCard("profitLossInsights", "🧠", "Insights",
        {.tile = AppTheme::Role::AnalyticsAccentSoft, .caption = ProfitLossInsights::kCaption});
    AnalysisStyle::paint(card, "tint", accent());
    QLabel *summary = text(ProfitLossInsights::summary(pl), "insightSummary", kCardGrey, 13);
    summary->setWordWrap(true);
    card->body()->addWidget(summary);
    auto *tags = new QHBoxLayout;
    for (const QString &tag : ProfitLossInsights::tags(pl)) {
        // The colour is chosen by the tag's exact text, and a tag that matches neither wording is
        // green. If ProfitLossInsights::tags words the loss tag differently, it has to change here
        // too, or a loss would be shown in green.
        const Role color = tag == QLatin1String("Running at a Loss") ? AnalysisStyle::red()
            : tag == QLatin1String("Growth Opportunity")             ? AnalysisStyle::orange()
                                                                     : AnalysisStyle::green();
        QLabel *chip = text(tag, QStringLiteral("insightTag"), color, 12, 600);
        chip->setProperty("look", "plTag");
        AnalysisStyle::chip(chip, color);
        tags->addWidget(chip);
    }
    tags->addStretch(1);
    card->body()->addLayout(tags);
    return card;
}

} // namespace torvane

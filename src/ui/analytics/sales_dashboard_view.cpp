/*
 * Builds the cards of the sales dashboard from a set of figures and keeps no state of its own. The
 * page calls statsRow() for the four small cards and build() for the trend, category, radar and
 * table cards, and calls them again whenever something changes. What the user has chosen comes in
 * through Options, and new choices go back through its functions, so a click alters nothing here
 * until the page redraws. The helpers at the top format the values and make the single rows.
 */
#include "ui/analytics/sales_dashboard_view.h"

#include "core/number_text.h"
#include "services/analytics/sales_analytics_figures.h"
#include "ui/analytics/analysis_card.h"
#include "ui/analytics/analysis_style.h"
#include "ui/analytics/chart_type_selector.h"
#include "ui/analytics/sales_recent_row.h"
#include "ui/foundation/app_chart.h"
#include "ui/foundation/app_radar_chart.h"
#include "ui/foundation/page_rows.h"

#include <QChart>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QPushButton>
#include <QSplineSeries>
#include <QVBoxLayout>

#include <algorithm>

namespace torvane {

namespace {

using Role = AppTheme::Role;
constexpr Role kSalesOrange = Role::AnalyticsAccent;

// The order matters: categoryCard() gives the colours out by position and starts over when they
// run out.
QList<Role> salesSliceColors()
{
    return {Role::AnalyticsAccent, Role::SuccessFill, Role::WarningFill, Role::AnalysisPurple,
        Role::NegativeFill, Role::AnalysisCyan, Role::AnalysisBrown};
}

// The name does more than label the card: the badge and value get object names derived from it,
// and "statGrowth" also switches on the colouring of the value.
QWidget *statCard(const QString &name, const QString &glyph, const QString &title,
    const QString &value, const QString &badge, Role color)
{
    auto *card = new QFrame;
    card->setObjectName(name);
    card->setProperty("look", "analysisPanel");
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 14, 16, 14);
    auto *top = new QHBoxLayout;
    QLabel *icon = AnalysisStyle::lookLabel(glyph, {}, "analysisTile");
    icon->setProperty("size", "large");
    AnalysisCard::applyTile(icon, color);
    icon->setFixedSize(38, 38);
    icon->setAlignment(Qt::AlignCenter);
    top->addWidget(icon);
    top->addStretch(1);
    // The direction is read from the finished text: "-4.2%" and "DECLINING" count as down,
    // anything else as up. Changes to the wording of growthWord() or the sign in changeText()
    // therefore affect the badge's colour.
    const bool down = badge.startsWith(u'-') || badge == QLatin1String("DECLINING");
    top->addWidget(AnalysisStyle::toneBadge(badge, name + QStringLiteral("Badge"), !down));
    column->addLayout(top);
    column->addWidget(AnalysisStyle::lookLabel(title, {}, "muted"));
    // Only the growth card colours its value, with "-3.0%" negative and "+5.0%" positive. The
    // other cards pass no tone.
    const char *tone = name != QLatin1String("statGrowth") ? nullptr
        : value.startsWith(u'-')                           ? "negative"
                                                           : "positive";
    column->addWidget(
        AnalysisStyle::lookLabel(value, name + QStringLiteral("Value"), "analysisValue", tone));
    return card;
}

QString percent(std::optional<double> value, bool sign)
{
    if (!value)
        return QStringLiteral("—");
    const QString text = NumberText::fixed(*value, 1) + QStringLiteral("%");
    return sign && *value >= 0 ? QStringLiteral("+") + text : text;
}

QLabel *cell(
    const QString &text, const char *look, const char *tone, Qt::Alignment align = Qt::AlignLeft)
{
    QLabel *label = AnalysisStyle::lookLabel(text, {}, look, tone);
    label->setAlignment(align | Qt::AlignVCenter);
    label->setMinimumWidth(20);
    // The layout ignores the text's natural width, so a long text cannot push its column out of
    // line with the rows above and below. The tooltip still shows it whole.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    label->setToolTip(text);
    return label;
}

QWidget *saleRow(const SalesAnalyticsFigures::Sale &sale)
{
    // A name of exactly 20 characters stays whole; one of 21 is cut to its first 20 and three
    // dots, which makes it 23 long.
    const QString party
        = sale.party.size() > 20 ? sale.party.left(20) + QStringLiteral("...") : sale.party;
    using Cell = SalesRecentRow::Cell;
    // Every stored sale is posted, so each is "Completed".
    return new SalesRecentRow(
        {Cell {sale.voucherNumber.isEmpty() ? QStringLiteral("N/A") : sale.voucherNumber, 2, true,
             Role::BrandText},
            Cell {sale.date.isEmpty() ? QStringLiteral("Unknown") : sale.date.left(10), 2},
            Cell {party, 3},
            Cell {NumberText::wholeRupees(sale.amount), 2, true, Role::Positive, Qt::AlignRight},
            Cell {sale.paymentMode, 2, true, Role::Link},
            Cell {NumberText::wholeRupees(sale.profit), 2, true, Role::AnalyticsAccentInk,
                Qt::AlignRight}},
        cell(QStringLiteral("Completed"), "doneChip", nullptr, Qt::AlignHCenter), 2);
}

// Stands in for a sale while the remaining rows are being read; tableCard() puts one in place of
// each row it would otherwise show.
QWidget *shimmerRow()
{
    auto *row = new QFrame;
    row->setObjectName("shimmerRow");
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(8, 10, 8, 10);
    layout->setSpacing(12);
    // The numbers are stretch factors: of 700 pixels left after margins and gaps, the bars get
    // 200, 300 and 200.
    for (int share : {2, 3, 2}) {
        auto *bar = new QFrame;
        bar->setFixedHeight(16);
        bar->setProperty("look", "analysisBar");
        layout->addWidget(bar, share);
    }
    return row;
}

} // namespace

// Gives the badge text for a change, with one decimal and an explicit plus: 1.5 with " pts"
// becomes "+1.5 pts". Without a value to compare, the text is empty rather than a zero.
QString SalesDashboardView::changeText(std::optional<double> change, const QString &unit)
{
    if (!change)
        return {};
    const QString text = NumberText::fixed(*change, 1) + unit;
    return *change >= 0 ? QStringLiteral("+") + text : text;
}

QWidget *SalesDashboardView::statsRow(const SalesAnalyticsFigures &f)
{
    auto *cards = new QWidget;
    cards->setObjectName("salesStats");
    auto *row = new QHBoxLayout(cards);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    row->addWidget(statCard("statOrders", QStringLiteral("🧾"), QStringLiteral("Sales Orders"),
                       QString::number(f.orders), changeText(f.ordersChange), kSalesOrange),
        1);
    // The badge of this card and the value of the growth card both come from f.growth, so the two
    // always tell the same story.
    row->addWidget(
        statCard("statRevenue", QStringLiteral("👛"), QStringLiteral("Total Revenue"),
            NumberText::wholeRupees(f.revenue), changeText(f.growth), AnalysisStyle::green()),
        1);
    // The margin is itself a percentage, so its change is labelled in points; a percent sign would
    // read as a relative change.
    row->addWidget(
        statCard("statMargin", QStringLiteral("🐷"), QStringLiteral("Profit Margin"),
            percent(f.margin, false), changeText(f.marginChange, " pts"), Role::AnalysisCyan),
        1);
    row->addWidget(
        statCard("statGrowth", QStringLiteral("📈"), QStringLiteral("Growth Rate"),
            percent(f.growth, true), SalesAnalyticsFigures::growthWord(f.growth), Role::BankAccent),
        1);
    return cards;
}

QWidget *SalesDashboardView::build(const SalesAnalyticsFigures &figures, const Options &options)
{
    auto *view = new QWidget;
    view->setObjectName("salesDashboard");
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);
    // The trend alone on its row, so the page fits a 1366-pixel screen.
    column->addWidget(trendCard(figures, options));
    auto *second = new QHBoxLayout;
    second->setSpacing(20);
    // Equal stretch factors give the two cards the same share of the row.
    second->addWidget(categoryCard(figures), 1);
    second->addWidget(radarCard(), 1);
    column->addLayout(second);
    column->addWidget(tableCard(figures, options));
    return view;
}

QWidget *SalesDashboardView::trendCard(const SalesAnalyticsFigures &figures, const Options &options)
{
    auto *card = new AnalysisCard("salesTrends", "📈", "Sales Trends",
        {.tile = kSalesOrange,
            .caption = QStringLiteral("Sales of the last twelve months, in thousands")});
    // The selector is made anew with the card, so it has to be told the current type or it would
    // lose the user's choice at each redraw.
    auto *selector = new ChartTypeSelector(options.chartType);
    // The function may be left empty, and calling an empty std::function throws. The connection
    // copies it, because the options need not outlive this call, and ends together with the card.
    if (options.chooseChartType)
        QObject::connect(selector, &ChartTypeSelector::chosenChanged, card,
            [choose = options.chooseChartType](const QString &type) { choose(type); });
    card->heading()->addWidget(selector);
    auto *chart = new AppChart;
    chart->setObjectName("salesTrendChart");
    chart->setMinimumHeight(300);
    // Both lists are filled in the same pass, so a value and its label share one index.
    QList<double> values;
    QStringList labels;
    for (const auto &month : figures.months) {
        values.append(month.thousands);
        labels.append(month.label);
    }
    // An empty list has no largest element to point at, so the axis then gets 0 as its highest
    // value.
    const double highest = values.isEmpty() ? 0 : *std::max_element(values.begin(), values.end());
    // Bars also pass a limit 10 above the highest value: 85 gives 95. Every other type is drawn as
    // a curve, and "Area" differs from a plain line only by its filling.
    if (options.chartType == QLatin1String("Bar")) {
        chart->addGroupedBars({{QStringLiteral("Sales"), kSalesOrange}}, {values});
        chart->setBarLabels(labels);
        chart->setThousandsAxis(0, highest, highest + 10);
    } else {
        const bool area = options.chartType == QLatin1String("Area");
        chart->addCurve(values, kSalesOrange, {.width = 2, .dots = false, .area = area})
            ->setName(QStringLiteral("Sales"));
        chart->setPointLabels(labels);
        chart->setThousandsAxis(0, highest);
    }
    // There is only one series and the card's title already names it.
    chart->chart()->legend()->hide();
    card->body()->addWidget(chart);
    return card;
}

// Takes no figures because the values are fixed in the code. They stay the same for any timeframe
// or category, which is why both the caption and markSample() mark them as a sample.
QWidget *SalesDashboardView::radarCard()
{
    auto *card = new AnalysisCard("salesPerformance", "🎯", "Performance",
        {.tile = AnalysisStyle::purple(),
            .caption = QStringLiteral("Sample: standing figures, not from your books")});
    auto *radar = new AppRadarChart(
        {"Sales", "Growth", "Quality", "Service", "Value"}, {80, 90, 70, 85, 75}, kSalesOrange);
    radar->setObjectName("salesRadar");
    radar->setMinimumHeight(280);
    radar->markSample();
    card->body()->addWidget(radar);
    return card;
}

QWidget *SalesDashboardView::categoryCard(const SalesAnalyticsFigures &figures)
{
    auto *card = new AnalysisCard("salesCategories", "🥧", "Category Distribution",
        {.tile = AnalysisStyle::green(),
            .caption = QStringLiteral("Item amounts by the product's category")});
    auto *chart = new AppChart;
    chart->setObjectName("salesCategoryChart");
    chart->setMinimumHeight(200);
    chart->chart()->legend()->hide();
    // The shares are worked out against the sum of the categories, not against the revenue, so
    // amounts of 60, 30 and 10 read 60%, 30% and 10%.
    double total = 0;
    for (const auto &share : figures.categories)
        total += share.amount;
    QList<AppChart::Slice> slices;
    const QList<Role> sliceColors = salesSliceColors();
    auto *legend = new QGridLayout;
    for (qsizetype i = 0; i < figures.categories.size(); ++i) {
        const auto &share = figures.categories.at(i);
        // An eighth category, at index 7, gets the first colour again, since 7 % 7 is 0. The slice
        // and its legend dot use the same hue, which is what links them for the reader.
        const Role hue = sliceColors.at(i % sliceColors.size());
        // A category can have a negative amount, but a slice cannot have a negative size, so it is
        // drawn as zero. The check on the total keeps the percentage from dividing by zero.
        slices.append({std::max(0.0, share.amount), hue,
            total > 0 ? NumberText::fixed(share.amount / total * 100, 0) + QStringLiteral("%")
                      : QStringLiteral("0%")});
        auto *entry = new QHBoxLayout;
        QLabel *dot = AnalysisStyle::label(QStringLiteral("●"), {});
        AnalysisStyle::paint(dot, "ink", hue);
        entry->addWidget(dot);
        entry->addWidget(AnalysisStyle::lookLabel(
            share.name, QStringLiteral("salesCategoryLegend%1").arg(i), "analysisSmallText"));
        entry->addStretch(1);
        // Fills the legend two to a line: index 3 lands in row 1, column 1.
        legend->addLayout(entry, int(i / 2), int(i % 2));
    }
    chart->addDoughnut(slices, 0.44);
    chart->setEmpty(figures.categories.isEmpty(), QStringLiteral("No sales in this period"));
    card->body()->addWidget(chart);
    card->body()->addLayout(legend);
    return card;
}

// Draws one of four states: a note when there are no sales, all the rows, shimmer rows while the
// rest is read, or the first rows with a button for more.
QWidget *SalesDashboardView::tableCard(const SalesAnalyticsFigures &figures, const Options &options)
{
    auto *card = new AnalysisCard("recentSales", "🧾", "Recent Sales", {.tile = kSalesOrange});
    const qsizetype n = figures.sales.size();
    if (n == 0) {
        card->body()->addWidget(AnalysisStyle::lookLabel(QStringLiteral("No sales data available"),
                                    "recentSalesEmpty", "emptyNote"),
            0, Qt::AlignHCenter);
        return card;
    }
    if (options.showAllRows) {
        // A year of sales runs to thousands of rows: they are made as the page nears them.
        auto *rows = new PageRows;
        rows->setSpacing(card->body()->spacing());
        // The rows are made later, when the page's figures may already have been replaced, so the
        // function holds its own copy of the list. Qt lists share their data until one is changed,
        // which keeps that copy cheap.
        rows->setRows(
            int(n), [sales = figures.sales](int index) { return saleRow(sales.at(index)); });
        card->body()->addWidget(rows);
        return card;
    }
    // The smaller of the two counts is used, so a short list is not read past its end.
    for (qsizetype i = 0; i < std::min<qsizetype>(n, kFirstRows); ++i)
        card->body()->addWidget(
            options.expandingRows ? shimmerRow() : saleRow(figures.sales.at(i)));
    // The check uses the number of orders, not the length of the list, since the list may hold
    // only the first sales. The button's text gives that full number as well.
    if (figures.orders > kFirstRows) {
        auto *more = new QPushButton(QStringLiteral("Show All %1 Records").arg(figures.orders));
        more->setObjectName("showAllSales");
        more->setProperty("look", "accentButton");
        // Greyed out during the expansion, so the button stays in place under the shimmer rows
        // without taking another click.
        more->setEnabled(!options.expandingRows);
        if (options.expandRows)
            QObject::connect(more, &QPushButton::clicked, card, options.expandRows);
        card->body()->addWidget(more, 0, Qt::AlignHCenter);
    }
    return card;
}

} // namespace torvane

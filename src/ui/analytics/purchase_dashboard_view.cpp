/*
 * Lays out the dashboard as four rows of cards: trend beside radar, then categories, heatmap and
 * top products, then the table, then flow and cost breakdown. Nothing is kept between calls: the
 * cards are new widgets drawn once from the figures and options passed in, so showing a change
 * means building the view again. Clicks leave through the callbacks in the options. The radar,
 * flow and cost cards take no figures and carry the sample caption.
 */
#include "ui/analytics/purchase_dashboard_view.h"

#include "core/number_text.h"
#include "services/analytics/purchase_analytics_figures.h"
#include "ui/analytics/analysis_card.h"
#include "ui/analytics/analysis_style.h"
#include "ui/analytics/chart_type_selector.h"
#include "ui/foundation/app_chart.h"
#include "ui/foundation/app_radar_chart.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/role_table_item.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLegend>
#include <QPieSeries>
#include <QSplineSeries>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <optional>

namespace torvane {

namespace {

// The order is the order in which categories and products are coloured. There are eight entries;
// `categoryCard` starts over after the last, while `topProductsCard` indexes straight into the
// list.
QList<AppTheme::Role> purchaseChartColors()
{
    using Role = AppTheme::Role;
    return {Role::Accent, Role::SuccessFill, Role::WarningFill, Role::AnalysisPurple,
        Role::NegativeFill, Role::AnalysisCyan, Role::AnalysisBrown, Role::MutedText};
}

const QString kSample = QStringLiteral("Sample: standing figures, not from your books");

// Shortens names for the table and the chart legend. Fifteen characters pass unchanged; "Stainless
// Steel Rods" with its twenty becomes "Stainless Steel...", so a result can be up to eighteen
// long.
QString cut(const QString &text)
{
    return text.size() > 15 ? text.left(15) + QStringLiteral("...") : text;
}

QList<double> valuesOf(const QList<PurchaseAnalyticsFigures::Point> &points)
{
    QList<double> out;
    for (const auto &point : points)
        out.append(point.value);
    return out;
}

// A day's step of the heatmap, 0 for none to 4 for the busiest day.
int heatStep(int count, int busiest)
{
    // Rounding up gives a day with a single purchase at least step 1, so it never looks like an
    // empty day. With 10 on the busiest day, 1 gives ceil(0.4) = 1, 3 gives ceil(1.2) = 2 and 10
    // gives 4. The 4.0 keeps the division from being done in whole numbers, and the test avoids
    // dividing by zero when no day has a purchase.
    return busiest > 0 ? int(std::ceil(4.0 * count / busiest)) : 0;
}

QHBoxLayout *row(int spacing = 20)
{
    auto *layout = new QHBoxLayout;
    layout->setSpacing(spacing);
    return layout;
}

QLabel *dot(AppTheme::Role hue)
{
    QLabel *mark = AnalysisStyle::label(QStringLiteral("●"), {});
    AnalysisStyle::paint(mark, "ink", hue);
    return mark;
}

} // namespace

// The options are read during this call, and what a click needs later is copied into its handler,
// so the caller may pass a temporary.
QWidget *PurchaseDashboardView::build(
    const PurchaseAnalyticsFigures &figures, const Options &options)
{
    auto *view = new QWidget;
    view->setObjectName("purchaseDashboard");
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);
    auto *first = row();
    // Stretch 2 against 1 gives the trend two thirds of the row; the cards of the other shared
    // rows get equal parts.
    first->addWidget(trendCard(figures, options), 2);
    first->addWidget(radarCard(options.dark), 1);
    column->addLayout(first);
    auto *second = row();
    second->addWidget(categoryCard(figures, options.dark), 1);
    second->addWidget(heatmapCard(figures, options.dark), 1);
    second->addWidget(topProductsCard(figures, options.dark), 1);
    column->addLayout(second);
    column->addWidget(tableCard(figures, options));
    auto *fourth = row();
    fourth->addWidget(flowCard(options.dark), 1);
    fourth->addWidget(costBreakdownCard(options.dark), 1);
    column->addLayout(fourth);
    return view;
}

// Draws the trend as grouped bars or as a curve, with the average of five beside it on request.
// The two lists end at the same purchase but differ in length, so both forms have to line them up
// by their ends. The comparison must not be longer than the trend, because the difference of the
// sizes is used as a count.
QWidget *PurchaseDashboardView::trendCard(
    const PurchaseAnalyticsFigures &figures, const Options &options)
{
    auto *card = new AnalysisCard("purchaseTrends", "📈", "Purchase Trends",
        {.dark = options.dark,
            .tile = AnalysisStyle::blue(),
            .caption = QStringLiteral("Average of every three purchases, in thousands")});
    auto *selector = new ChartTypeSelector(options.chartType);
    // The callback is copied into the lambda, since the options may be gone when the user clicks.
    // With no callback set the selector is still shown but reports to nobody.
    if (options.chooseChartType)
        QObject::connect(selector, &ChartTypeSelector::chosenChanged, card,
            [choose = options.chooseChartType](const QString &type) { choose(type); });
    card->heading()->addWidget(selector);
    auto *chart = new AppChart;
    chart->setObjectName("purchaseTrendChart");
    chart->setMinimumHeight(300);
    const QList<double> trend = valuesOf(figures.trend);
    // The comparison ends with the same purchase as the trend, so it is drawn to the right.
    QList<double> comparison(trend.size() - figures.comparison.size(), 0.0);
    // Bars are placed by index, so both sets need the same length. With 8 trend points and 6
    // comparison points, two zeros come first and the six values stand under the last six labels.
    comparison.append(valuesOf(figures.comparison));
    QStringList labels;
    for (const auto &point : figures.trend)
        labels.append(point.label);
    // "Bar" and "Area" are matched by name; any other type is drawn as a plain curve.
    if (options.chartType == QLatin1String("Bar")) {
        QList<std::pair<QString, AppTheme::Role>> sets {
            {QStringLiteral("Purchases"), AppTheme::Role::Accent}};
        QList<QList<double>> values {trend};
        // `sets` and `values` belong together by index, so a set and its values are added in the
        // same step.
        if (options.showComparison) {
            sets.append({QStringLiteral("Average of five"), AppTheme::Role::SuccessFill});
            values.append(comparison);
        }
        chart->addGroupedBars(sets, values);
        chart->setBarLabels(labels);
    } else {
        const bool area = options.chartType == QLatin1String("Area");
        chart->addCurve(trend, AppTheme::Role::Accent, {.width = 3, .dots = true, .area = area})
            ->setName(QStringLiteral("Purchases"));
        // An empty comparison adds no curve here, whereas the bar form draws it as a row of zeros.
        if (options.showComparison && !figures.comparison.isEmpty()) {
            QSplineSeries *second = chart->addCurve(
                valuesOf(figures.comparison), AppTheme::Role::SuccessFill, {.dots = true});
            second->setName(QStringLiteral("Average of five"));
            // A curve can simply begin later, so it needs no zeros in front: with 8 and 6 points
            // the shift is 2, and each point is replaced by one with the same height two places
            // further right.
            const qsizetype shift = trend.size() - figures.comparison.size();
            for (int i = 0; i < second->count(); ++i)
                second->replace(i, second->at(i).x() + double(shift), second->at(i).y());
        }
        chart->setPointLabels(labels);
    }
    // For an empty trend both iterators are the end of the list and must not be read, which is why
    // the axis is set only after the test below. Taking the smaller of zero and the lowest value
    // starts the axis at zero for positive amounts and lets it go below for negative ones.
    const auto [low, high] = std::minmax_element(trend.begin(), trend.end());
    if (!trend.isEmpty())
        chart->setThousandsAxis(std::min(0.0, *low), *high);
    // A single series needs no key, so the legend appears only along with the comparison.
    chart->chart()->legend()->setVisible(options.showComparison);
    chart->setEmpty(figures.trend.isEmpty(), QStringLiteral("Not enough purchases"));
    card->body()->addWidget(chart);
    return card;
}

// The six scores belong to the six names by position, so the two lists have to stay equally long.
// They are fixed numbers, and `markSample` marks the chart itself in addition to the caption.
QWidget *PurchaseDashboardView::radarCard(bool dark)
{
    auto *card = new AnalysisCard("vendorPerformance", "🎯", "Vendor Performance",
        {.dark = dark, .tile = AnalysisStyle::purple(), .caption = kSample});
    auto *radar
        = new AppRadarChart({"Quality", "Speed", "Cost", "Reliability", "Service", "Innovation"},
            {80, 90, 70, 85, 75, 95}, AppTheme::Role::Accent);
    radar->setObjectName("vendorRadar");
    radar->setMinimumHeight(280);
    radar->markSample();
    card->body()->addWidget(radar);
    return card;
}

QWidget *PurchaseDashboardView::categoryCard(const PurchaseAnalyticsFigures &figures, bool dark)
{
    auto *card = new AnalysisCard("categoryDistribution", "🥧", "Category Distribution",
        {.dark = dark,
            .tile = AnalysisStyle::orange(),
            .caption = QStringLiteral("Item amounts by the product's category")});
    auto *chart = new AppChart;
    chart->setObjectName("categoryChart");
    chart->setMinimumHeight(200);
    chart->chart()->legend()->hide();
    // The total is needed before the first slice, as each label holds its share of the whole:
    // amounts of 600, 300 and 100 add up to 1000 and read "60%", "30%" and "10%".
    double total = 0;
    for (const auto &share : figures.categories)
        total += share.amount;
    QList<AppChart::Slice> slices;
    const QList<AppTheme::Role> chartColors = purchaseChartColors();
    auto *legend = new QGridLayout;
    for (qsizetype i = 0; i < figures.categories.size(); ++i) {
        const auto &share = figures.categories.at(i);
        // Colours repeat after the eighth category: the ninth, at index 8, gets the first colour
        // again.
        const AppTheme::Role hue = chartColors.at(i % chartColors.size());
        // A total of zero or less has no meaningful shares, so the labels all read "0%" and
        // nothing is divided by it.
        const QString percent = total > 0
            ? NumberText::fixed(share.amount / total * 100, 0) + QStringLiteral("%")
            : QStringLiteral("0%");
        // A negative amount gets a slice of size zero, because a ring cannot show less than
        // nothing. The legend still lists the category.
        slices.append({std::max(0.0, share.amount), hue, percent});
        auto *entry = row(6);
        entry->addWidget(dot(hue));
        entry->addWidget(AnalysisStyle::lookLabel(
            share.name, QStringLiteral("categoryLegend%1").arg(i), "analysisSmallText"));
        entry->addStretch(1);
        // Two entries to a row: index 2 goes to row 1, column 0, and index 3 beside it.
        legend->addLayout(entry, int(i / 2), int(i % 2));
    }
    chart->addDoughnut(slices, 0.45);
    chart->setEmpty(figures.categories.isEmpty(), QStringLiteral("No purchases yet"));
    card->body()->addWidget(chart);
    card->body()->addLayout(legend);
    return card;
}

QWidget *PurchaseDashboardView::heatmapCard(const PurchaseAnalyticsFigures &figures, bool dark)
{
    auto *card = new AnalysisCard("purchaseHeatmap", "🗓", "Purchase Heatmap",
        {.dark = dark,
            .tile = AnalysisStyle::teal(),
            .caption = QStringLiteral("Purchases a day, the last 35 days")});
    auto *grid = new QGridLayout;
    grid->setSpacing(4);
    // `max_element` returns the end of an empty list, which must not be read, so no days means a
    // busiest count of 0.
    const int busiest = figures.purchasesPerDay.isEmpty()
        ? 0
        : *std::max_element(figures.purchasesPerDay.begin(), figures.purchasesPerDay.end());
    for (qsizetype i = 0; i < figures.purchasesPerDay.size(); ++i) {
        const int count = figures.purchasesPerDay.at(i);
        auto *cell = new GlyphLabel;
        cell->setObjectName(QStringLiteral("heatmapCell%1").arg(i));
        cell->setFixedSize(24, 24);
        cell->setToolTip(QStringLiteral("%1 purchase(s)").arg(count));
        // The count and its step are both kept as properties of the cell: the count is the exact
        // number, the step its size relative to the busiest day.
        cell->setProperty("purchases", count);
        cell->setProperty("look", "heatCell");
        cell->setProperty("heat", heatStep(count, busiest));
        // Seven cells to a row, so 35 days fill five rows: index 0 is at the top left and index 34
        // lands in row 4, column 6. The cells follow the order of the list and are not aligned to
        // weekdays.
        grid->addWidget(cell, int(i / 7), int(i % 7));
    }
    card->body()->addLayout(grid);
    card->body()->addStretch(1);
    return card;
}

QWidget *PurchaseDashboardView::topProductsCard(const PurchaseAnalyticsFigures &figures, bool dark)
{
    auto *card = new AnalysisCard("topProducts", "🏆", "Top Products",
        {.dark = dark,
            .tile = AnalysisStyle::green(),
            .caption = QStringLiteral("The five bought for most, in thousands")});
    auto *chart = new AppChart;
    chart->setObjectName("topProductsChart");
    chart->setMinimumHeight(200);
    QList<std::pair<QString, AppTheme::Role>> sets;
    QList<QList<double>> values;
    double highest = 0;
    // Each product becomes a bar set of its own with a single value, which gives it its own colour
    // and its own name in the legend. All the bars then stand over the one label "Top five".
    for (qsizetype i = 0; i < figures.topProducts.size(); ++i) {
        const auto &product = figures.topProducts.at(i);
        // There is no wrap-around here, so the list may hold at most as many products as there are
        // colours.
        sets.append({cut(product.name), purchaseChartColors().at(i)});
        // Amounts are divided by 1000 to match the caption: 125000 is drawn as 125. `highest` is
        // taken from the divided values too, so the axis fits the bars.
        values.append(QList<double> {product.amount / 1000});
        highest = std::max(highest, product.amount / 1000);
    }
    // With no products there is nothing to group or scale, and only the empty note is set.
    if (!sets.isEmpty()) {
        chart->addGroupedBars(sets, values);
        chart->setBarLabels({QStringLiteral("Top five")});
        chart->setThousandsAxis(0, highest);
    }
    chart->setEmpty(sets.isEmpty(), QStringLiteral("No purchases yet"));
    card->body()->addWidget(chart);
    return card;
}

// Puts three tool buttons into the heading and then either the table or a note. The buttons come
// first, so they are there without purchases as well.
QWidget *PurchaseDashboardView::tableCard(
    const PurchaseAnalyticsFigures &figures, const Options &options)
{
    auto *card = new AnalysisCard("purchaseData", "📋", "Purchase Data",
        {.dark = options.dark,
            .tile = AnalysisStyle::blue(),
            .caption = QStringLiteral("The eight oldest purchases")});
    for (const auto &[glyph, name, action, tip] :
        {std::tuple {"⏷", "tableFilter", "Filtering the table", "Filter"},
            {"⤓", "tableDownload", "Downloading the table", "Download"},
            {"⟳", "tableRefresh", "Refreshing the table", "Refresh"}}) {
        auto *button = new QToolButton;
        button->setObjectName(QString::fromLatin1(name));
        button->setText(QString::fromUtf8(glyph));
        button->setToolTip(QString::fromLatin1(tip));
        button->setAutoRaise(true);
        const QString what = QString::fromLatin1(action);
        // The handler owns copies of the callback and the action text. It tests the callback at
        // the click, so with none set the button does nothing.
        QObject::connect(button, &QToolButton::clicked, card, [act = options.tableAction, what] {
            if (act)
                act(what);
        });
        card->heading()->addWidget(button);
    }
    // Returning here keeps the table, its headings and its height from being made for no rows.
    if (figures.table.isEmpty()) {
        card->body()->addWidget(
            AnalysisStyle::lookLabel(
                QStringLiteral("No purchase data available"), "purchaseTableEmpty", "emptyNote"),
            0, Qt::AlignHCenter);
        return card;
    }
    // The 7 has to agree with the headings, the `cells` array and the inner loop below; a new
    // column means changing all four.
    auto *table = new QTableWidget(int(figures.table.size()), 7);
    table->setObjectName("purchaseTable");
    table->setHorizontalHeaderLabels(
        {"Date", "Vendor", "Product", "Amount", "Bill Sundry", "Final Amount", "Category"});
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setFocusPolicy(Qt::NoFocus);
    table->setShowGrid(false);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    for (int r = 0; r < figures.table.size(); ++r) {
        const auto &line = figures.table.at(r);
        // One entry per column, in the order of the headings. An `ink` left empty keeps the item's
        // own text colour, and `numeric` moves the text to the right so that amounts line up. A
        // missing vendor is named "Unknown Vendor", which at 14 characters passes `cut` whole. The
        // final amount is added up here from the two before it: 1000 with a sundry of 180 gives
        // 1180.
        const struct
        {
            QString text;
            std::optional<AppTheme::Role> ink;
            bool numeric;
        } cells[] = {{line.date, {}, false},
            {cut(line.vendor.isEmpty() ? QStringLiteral("Unknown Vendor") : line.vendor), {},
                false},
            {cut(line.product), {}, false},
            {NumberText::rupees(line.amount), AppTheme::ink(AnalysisStyle::green()), true},
            {NumberText::rupees(line.billSundry), AppTheme::ink(AnalysisStyle::blue()), true},
            {NumberText::rupees(line.amount + line.billSundry),
                AppTheme::ink(AnalysisStyle::orange()), true},
            {line.category, {}, false}};
        for (int c = 0; c < 7; ++c) {
            auto *item = new RoleTableItem(cells[c].text);
            if (cells[c].ink)
                item->setInk(*cells[c].ink);
            item->setTextAlignment(
                (cells[c].numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
            // The table takes over the item, so nothing here has to delete it.
            table->setItem(r, c, item);
        }
    }
    // The height grows with the rows, 32 for each on top of 40: eight purchases ask for 40 + 256 =
    // 296.
    table->setMinimumHeight(40 + 32 * int(figures.table.size()));
    card->body()->addWidget(table);
    return card;
}

// Draws five fixed steps with an arrow before each but the first, so four arrows. `done` changes
// only the way the circle is painted: "fill" for the first three, "wash" for delivery and payment.
QWidget *PurchaseDashboardView::flowCard(bool dark)
{
    auto *card = new AnalysisCard("purchaseFlow", "🔄", "Purchase Flow",
        {.dark = dark, .tile = AnalysisStyle::orange(), .caption = kSample});
    auto *steps = row(8);
    const struct
    {
        const char *label, *glyph;
        AppTheme::Role color;
        bool done;
    } flow[] = {{"Request", "📝", AppTheme::Role::Accent, true},
        {"Approval", "✔", AppTheme::Role::SuccessFill, true},
        {"Order", "🛒", AppTheme::Role::WarningFill, true},
        {"Delivery", "🚚", AppTheme::Role::AnalysisPurple, false},
        {"Payment", "💳", AppTheme::Role::NegativeFill, false}};
    for (size_t i = 0; i < std::size(flow); ++i) {
        if (i > 0)
            steps->addWidget(AnalysisStyle::lookLabel(QStringLiteral("→"), {}, "muted"));
        auto *step = new QVBoxLayout;
        // The glyphs lie outside Latin-1 and have to be read as UTF-8; the labels are plain ASCII,
        // so Latin-1 is enough for them.
        QLabel *circle = AnalysisStyle::lookLabel(QString::fromUtf8(flow[i].glyph), {}, "flowStep");
        AnalysisCard::applyTile(circle, flow[i].color, flow[i].done ? "fill" : "wash", 30);
        circle->setFixedSize(60, 60);
        circle->setAlignment(Qt::AlignCenter);
        step->addWidget(circle, 0, Qt::AlignHCenter);
        QLabel *name = AnalysisStyle::lookLabel(QString::fromLatin1(flow[i].label), {}, "flowName");
        AnalysisStyle::paint(name, "ink", flow[i].color);
        step->addWidget(name, 0, Qt::AlignHCenter);
        steps->addLayout(step);
    }
    steps->addStretch(1);
    card->body()->addLayout(steps);
    return card;
}

// Colours, slices and names are three lists joined by index, and the loop below runs over exactly
// four, so an entry has to be added to all of them and to the loop. The sizes add up to 100 and
// the label texts repeat them, so a changed size needs its label changed as well.
QWidget *PurchaseDashboardView::costBreakdownCard(bool dark)
{
    auto *card = new AnalysisCard("costBreakdown", "💰", "Cost Breakdown",
        {.dark = dark, .tile = AnalysisStyle::green(), .caption = kSample});
    auto *content = row();
    auto *chart = new AppChart;
    chart->setObjectName("costBreakdownChart");
    chart->setMinimumSize(200, 200);
    chart->chart()->legend()->hide();
    using Role = AppTheme::Role;
    const Role hues[] = {Role::Accent, Role::SuccessFill, Role::WarningFill, Role::AnalysisPurple};
    const QList<AppChart::Slice> slices {
        {40, hues[0], "40%"}, {30, hues[1], "30%"}, {20, hues[2], "20%"}, {10, hues[3], "10%"}};
    // `addDoughnut` returns what it has added, and that is handed straight on to be marked as a
    // sample.
    chart->markSample(chart->addDoughnut(slices, 0.4));
    content->addWidget(chart);
    auto *lines = new QVBoxLayout;
    const char *names[] = {"Materials", "Labor", "Overhead", "Other"};
    for (int i = 0; i < 4; ++i) {
        auto *line = row(6);
        line->addWidget(dot(hues[i]));
        // The percentage comes from the slice's own label, so the list and the ring show the same
        // text, as in "Materials: 40%".
        line->addWidget(AnalysisStyle::lookLabel(
            QStringLiteral("%1: %2").arg(QString::fromLatin1(names[i]), slices[i].label), {},
            "text"));
        line->addStretch(1);
        lines->addLayout(line);
    }
    content->addLayout(lines, 1);
    card->body()->addLayout(content);
    return card;
}

} // namespace torvane

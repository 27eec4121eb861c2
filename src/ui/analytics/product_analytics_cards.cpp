/*
 * Builds the rows of cards below the header of the product page from one ProductAnalyticsFigures:
 * key metrics, charts, top products beside the insights, and the advanced tiles. The public
 * builders return new widgets and keep no hold on them, so the caller places them and replaces
 * them to show newer figures. The helpers of the unnamed namespace give the cards a common look;
 * metric() fills a card and hands back its column, to which the builder adds what stands below the
 * value. Missing optional values appear as a dash, and figures that do not come from the books are
 * marked as samples.
 */
#include "ui/analytics/product_analytics_cards.h"

#include "core/number_text.h"
#include "core/row_values.h"
#include "services/analytics/product_analytics_figures.h"
#include "ui/analytics/analysis_card.h"
#include "ui/analytics/analysis_style.h"
#include "ui/analytics/sales_dashboard_view.h"
#include "ui/foundation/app_chart.h"

#include <QChart>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QProgressBar>
#include <QSplineSeries>
#include <QVBoxLayout>

#include <algorithm>

namespace torvane {

namespace {

using Role = AppTheme::Role;
constexpr Role kProductIndigo = Role::ProductAccent;
constexpr Role kProductGreen = Role::SuccessFill;
constexpr Role kProductBlue = Role::Accent;
constexpr Role kProductAmber = Role::WarningFill;
constexpr Role kProductViolet = Role::BrandText;

QList<Role> productSliceColors()
{
    return {kProductIndigo, kProductGreen, kProductAmber, Role::NegativeFill, kProductViolet,
        Role::AnalysisCyan};
}

// A missing summary or key reads as 0, so a caller cannot tell it from a true zero.
double summaryOf(const ProductAnalyticsFigures &f, const char *key)
{
    return f.analytics.value(QStringLiteral("summary"))
        .toMap()
        .value(QLatin1String(key))
        .toDouble();
}

QFrame *whiteCard(const QString &name)
{
    auto *card = new QFrame;
    card->setObjectName(name);
    card->setProperty("look", "whitePanel");
    return card;
}

// Without a name the label's object name stays empty; that suits pills nobody needs to look up.
QLabel *pill(const QString &text, Role hue, const QString &name = {})
{
    QLabel *label = AnalysisStyle::lookLabel(text, name, "toneBadge");
    AnalysisStyle::chip(label, hue);
    return label;
}

// A key metric: glyph and badge, title, value and what stands below it.
QVBoxLayout *metric(QFrame *card, const QString &glyph, const QString &badge, const QString &title,
    const QString &value, Role accent)
{
    // The layout is installed on the card itself, and a widget takes just one, so a card can pass
    // through here once. The card must already have its object name, since the names of the badge
    // and the value are formed from it.
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 14, 16, 14);
    auto *top = new QHBoxLayout;
    top->addWidget(AnalysisStyle::lookLabel(glyph, {}, "analysisLargeGlyph"));
    top->addStretch(1);
    // An empty badge leaves no label behind. A leading minus overrides the accent, so a fall in
    // sales shows in the negative hue on a green card.
    if (!badge.isEmpty())
        top->addWidget(pill(badge, badge.startsWith(u'-') ? Role::NegativeFill : accent,
            card->objectName() + QStringLiteral("Badge")));
    column->addLayout(top);
    column->addWidget(AnalysisStyle::lookLabel(title, {}, "muted"));
    column->addWidget(AnalysisStyle::lookLabel(
        value, card->objectName() + QStringLiteral("Value"), "analysisValue"));
    return column;
}

AppChart *spark(const QString &name, int height)
{
    auto *chart = new AppChart;
    chart->setObjectName(name);
    chart->setFixedHeight(height);
    chart->chart()->legend()->hide();
    return chart;
}

// This reaches the axes the chart has at the time of the call, so it belongs after the curve or
// the bars have been added.
void hideAxes(AppChart *chart)
{
    for (QAbstractAxis *axis : chart->chart()->axes())
        axis->setVisible(false);
}

// Zero is a figure and keeps its percent sign; the dash is for a value that could not be given.
QString percentText(std::optional<double> value)
{
    return value ? NumberText::thousands(*value, 1) + QStringLiteral("%") : QStringLiteral("—");
}

} // namespace

// One wording for the efficiency card and the caption of the advanced tiles, so the two cannot
// drift apart.
QString ProductAnalyticsCards::sample()
{
    return QStringLiteral("Sample: standing figures, not from your books");
}

// Loading replaces the revenue text alone; the other cards and the small charts draw from the
// figures as they stand.
QWidget *ProductAnalyticsCards::keyMetrics(const ProductAnalyticsFigures &f, bool loading)
{
    auto *row = new QWidget;
    row->setObjectName("productKeyMetrics");
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);

    QFrame *revenue = whiteCard("productRevenue");
    QVBoxLayout *column = metric(revenue, QStringLiteral("📈"),
        SalesDashboardView::changeText(f.salesGrowth), QStringLiteral("Total Revenue"),
        loading ? QStringLiteral("Loading...")
                : NumberText::thousandsRupees(summaryOf(f, "totalSales")),
        kProductGreen);
    AppChart *line = spark("productRevenueSpark", 60);
    QList<double> recent;
    // The last seven months: of twelve, mid(5) takes the entries 5 to 11. With fewer than seven
    // the start is negative and mid() returns the whole list.
    for (const auto &month : f.months.mid(f.months.size() - 7))
        recent << month.revenue;
    line->addCurve(recent, kProductGreen, {.width = 3, .area = true});
    hideAxes(line);
    column->addWidget(line);
    layout->addWidget(revenue, 1);

    QFrame *growth = whiteCard("productGrowth");
    column = metric(growth, QStringLiteral("🚀"), {}, QStringLiteral("Growth Rate"),
        percentText(f.salesGrowth), kProductBlue);
    // summaryOf() gives a plain number, so this percentage is never a dash: a missing margin reads
    // as zero here, unlike the growth rate above it.
    column->addWidget(AnalysisStyle::lookLabel(
        QStringLiteral("Gross Margin %1").arg(percentText(summaryOf(f, "grossProfitMargin"))),
        "productGrossMargin", "analysisLabel"));
    AppChart *bars = spark("productMarginBars", 60);
    QList<double> margins;
    // The last six months, one bar each. A month without a margin and a month with a loss both
    // give a bar of 0, so no bar points below the baseline.
    for (const auto &month : f.months.mid(f.months.size() - 6))
        margins << std::max(0.0, month.margin.value_or(0));
    bars->addGroupedBars({{QStringLiteral("Gross margin"), kProductBlue}}, {margins});
    hideAxes(bars);
    column->addWidget(bars);
    layout->addWidget(growth, 1);

    QFrame *inventory = whiteCard("productInventory");
    column = metric(inventory, QStringLiteral("📦"), {}, QStringLiteral("Inventory Value"),
        NumberText::thousandsRupees(summaryOf(f, "totalStockValue")), kProductAmber);
    auto *facts = new QHBoxLayout;
    // Turnover and stock level are tested one by one, so either can be a dash while the other has
    // its value.
    for (const auto &[label, value, name] :
        {std::tuple {"Turnover Rate",
             f.turnover ? NumberText::thousands(*f.turnover, 1) + QStringLiteral("x")
                        : QStringLiteral("—"),
             "productTurnover"},
            {"Stock Level", f.stockLevel.isEmpty() ? QStringLiteral("—") : f.stockLevel,
                "productStockLevel"}}) {
        auto *cell = new QVBoxLayout;
        cell->addWidget(AnalysisStyle::lookLabel(QString::fromLatin1(label), {}, "analysisLabel"));
        cell->addWidget(AnalysisStyle::lookLabel(value, QString::fromLatin1(name), "strong"));
        facts->addLayout(cell);
    }
    column->addLayout(facts);
    layout->addWidget(inventory, 1);

    QFrame *efficiency = whiteCard("productEfficiency");
    column = metric(efficiency, QStringLiteral("⏲"), QStringLiteral("Sample"),
        QStringLiteral("Efficiency Score"), QStringLiteral("94.2%"), kProductViolet);
    auto *ring = new QProgressBar;
    // The progress bar takes whole numbers, so a scale of 1000 carries one decimal: 942 stands for
    // the 94.2% above. The format has no placeholder and shows as it is. None of this depends on
    // the figures.
    ring->setRange(0, 1000);
    ring->setValue(942);
    ring->setFormat(QStringLiteral("A+"));
    column->addWidget(ring);
    column->addWidget(AnalysisStyle::lookLabel(sample(), {}, "sampleNote"));
    layout->addWidget(efficiency, 1);
    return row;
}

// The metric is matched by its words, and any text other than the three tested ones draws revenue
// and profit in rupees. The category ring does not depend on the metric.
QWidget *ProductAnalyticsCards::charts(const ProductAnalyticsFigures &f, const QString &metric)
{
    auto *row = new QWidget;
    row->setObjectName("productCharts");
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);

    auto *trend = new AnalysisCard("productTrends", "📈", "Product Performance Trends",
        {.tile = kProductIndigo, .caption = QStringLiteral("Last 12 Months: ") + metric});
    auto *chart = new AppChart;
    chart->setObjectName("productTrendChart");
    chart->setMinimumHeight(300);
    QStringList labels;
    // The second list is filled for the rupee view alone, where it holds the profit beside the
    // revenue.
    QList<double> first, second;
    // A month without a margin or a growth rate is drawn as 0 rather than left out, so the points
    // stay in step with the labels.
    for (const auto &month : f.months) {
        labels << month.label;
        if (metric == QLatin1String("Units Sold"))
            first << month.units;
        else if (metric == QLatin1String("Profit Margin"))
            first << month.margin.value_or(0);
        else if (metric == QLatin1String("Growth Rate"))
            first << month.growth.value_or(0);
        else {
            // Rupees are plotted in thousands to suit the thousands axis set below: a revenue of
            // 45000 becomes the point 45.
            first << month.revenue / 1000;
            second << month.profit / 1000;
        }
    }
    // This must stay true for exactly the metrics that reach the last branch above; a new metric
    // with its own branch has to be named here as well, or it would be labelled as revenue and get
    // a profit curve without points.
    const bool money = metric != QLatin1String("Units Sold")
        && metric != QLatin1String("Profit Margin") && metric != QLatin1String("Growth Rate");
    chart->addCurve(first, kProductIndigo, {.width = 3, .dots = true, .area = true})
        ->setName(money ? QStringLiteral("Revenue") : metric);
    if (money)
        chart->addCurve(second, kProductGreen, {.width = 3, .dots = true, .area = true})
            ->setName(QStringLiteral("Profit"));
    chart->setPointLabels(labels);
    // Both curves share the axis, so its limits are sought over the two lists together.
    const QList<double> all = first + second;
    // With no months there is no smallest or largest element to read, so the axis is then left
    // alone.
    if (money && !all.isEmpty()) {
        const auto [low, high] = std::minmax_element(all.begin(), all.end());
        // The axis starts at 0 unless a loss reaches lower: points from -3 to 45 give -3 to 45,
        // points from 5 to 45 give 0 to 45.
        chart->setThousandsAxis(std::min(0.0, *low), *high);
    }
    chart->chart()->legend()->setVisible(true);
    trend->body()->addWidget(chart);
    layout->addWidget(trend, 2);

    auto *categories = new AnalysisCard("productCategories", "🥧", "Category Distribution",
        {.tile = kProductGreen, .caption = QStringLiteral("Sales by product category")});
    auto *ring = new AppChart;
    ring->setObjectName("productCategoryChart");
    ring->setMinimumHeight(200);
    ring->chart()->legend()->hide();
    // The shares are measured against the sum of the listed categories, not against the total
    // sales of the summary.
    double total = 0;
    for (const auto &share : f.categorySales)
        total += share.amount;
    QList<AppChart::Slice> slices;
    for (qsizetype i = 0; i < f.categorySales.size(); ++i) {
        const auto &share = f.categorySales.at(i);
        const QList<Role> palette = productSliceColors();
        // The hues repeat after the sixth category, so the seventh has the colour of the first.
        // The slice and its legend use the same hue.
        const Role hue = palette.at(i % palette.size());
        // A category of 3000 in a total of 12000 reads "25%", both on the ring and in the legend.
        const QString percent = NumberText::thousands(share.amount / total * 100, 0) + "%";
        slices.append({share.amount, hue, percent});
        auto *legend = new QHBoxLayout;
        QLabel *swatch = AnalysisStyle::label(QStringLiteral("■"), {});
        AnalysisStyle::paint(swatch, "ink", hue);
        legend->addWidget(swatch);
        legend->addWidget(AnalysisStyle::lookLabel(
                              share.name, QStringLiteral("productCategoryLegend%1").arg(i), "text"),
            1);
        legend->addWidget(AnalysisStyle::lookLabel(percent, {}, "muted"));
        categories->body()->addLayout(legend);
    }
    ring->addDoughnut(slices, 0.4);
    ring->setEmpty(f.categorySales.isEmpty(), QStringLiteral("No sales in this period"));
    // The legend rows are already in the body by now, so the ring is inserted at the front to
    // stand above them.
    categories->body()->insertWidget(0, ring);
    layout->addWidget(categories, 1);
    return row;
}

// The table lists f.topProducts in the order and number it comes in; nothing here sorts it or cuts
// it to the five of the caption, so the figures must arrive that way.
QWidget *ProductAnalyticsCards::topProducts(const ProductAnalyticsFigures &f, bool loading)
{
    auto *card = new AnalysisCard("productTopProducts", "🏆", "Top Performing Products",
        {.tile = kProductIndigo, .caption = QStringLiteral("The five of the largest sales")});
    auto *grid = new QGridLayout;
    grid->setColumnStretch(0, 2);
    for (int c = 1; c < 4; ++c)
        grid->setColumnStretch(c, 1);
    const QStringList headings {"Product", "Revenue", "Units Sold", "Status"};
    for (int c = 0; c < 4; ++c)
        grid->addWidget(AnalysisStyle::lookLabel(headings[c], {}, "mutedBold"), 0, c);
    card->body()->addLayout(grid);
    // The headings are in place by now, so a busy or an empty table still shows its columns.
    if (loading) {
        auto *busy = new QProgressBar;
        busy->setRange(0, 0);
        card->body()->addWidget(busy);
        return card;
    }
    // The test is for products, not for sales: when there are products but no top ones, the
    // headings stand alone without this note.
    if (f.distinctProducts == 0) {
        card->body()->addWidget(AnalysisStyle::lookLabel(
            QStringLiteral("No product data available"), "productTableEmpty", "muted"));
        return card;
    }
    // Row 0 belongs to the headings. The same counter numbers the object names, so the first
    // product is topProductName1.
    int r = 1;
    for (const QVariant &entry : f.topProducts) {
        const Row product = entry.toMap();
        // The word comes from the profit margin and not from the sales. The colour hangs on the
        // word itself: a status other than "Trending" or "Growing" is amber, so a rewording in
        // statusWord() must be followed here.
        const QString status = ProductAnalyticsFigures::statusWord(
            product.value(QStringLiteral("profitMargin")).toDouble());
        const Role statusColor = status == QLatin1String("Trending") ? kProductIndigo
            : status == QLatin1String("Growing")                     ? kProductGreen
                                                                     : kProductAmber;
        grid->addWidget(
            AnalysisStyle::lookLabel(product.value(QStringLiteral("productName")).toString(),
                QStringLiteral("topProductName%1").arg(r), "text"),
            r, 0);
        grid->addWidget(AnalysisStyle::lookLabel(NumberText::thousandsRupees(RowValues::number(
                                                     product, QStringLiteral("totalSalesAmount"))),
                            QStringLiteral("topProductRevenue%1").arg(r), "text"),
            r, 1);
        grid->addWidget(pill(NumberText::thousands(
                                 product.value(QStringLiteral("totalSalesQuantity")).toDouble(), 1)
                                + QStringLiteral(" units"),
                            Role::MutedText),
            r, 2, Qt::AlignLeft);
        grid->addWidget(pill(status, statusColor, QStringLiteral("topProductStatus%1").arg(r)), r,
            3, Qt::AlignLeft);
        ++r;
    }
    return card;
}

// Draws four boxes whatever the figures hold: where a value is missing, its box stays and shows a
// dash with the reason. That keeps the object names findable in each case.
QWidget *ProductAnalyticsCards::insights(const ProductAnalyticsFigures &f)
{
    auto *card
        = new AnalysisCard("productInsights", "💡", "Product Insights", {.tile = kProductGreen});
    double total = 0;
    for (const auto &share : f.categorySales)
        total += share.amount;
    // Adds one box to the card. The given name is the stem for its texts: insightFastest gives
    // insightFastestHeadline and insightFastestDetail.
    const auto insight = [card](const QString &name, const QString &glyph, const QString &title,
                             const QString &headline, const QString &detail, Role color) {
        auto *box = new QFrame;
        box->setObjectName(name);
        auto *layout = new QHBoxLayout(box);
        layout->addWidget(AnalysisStyle::lookLabel(glyph, {}, "analysisLargeGlyph"));
        auto *texts = new QVBoxLayout;
        texts->addWidget(AnalysisStyle::lookLabel(title, {}, "analysisCaption"));
        QLabel *line = AnalysisStyle::lookLabel(
            headline, name + QStringLiteral("Headline"), "insightHeadline");
        AnalysisStyle::paint(line, "ink", color);
        texts->addWidget(line);
        texts->addWidget(
            AnalysisStyle::lookLabel(detail, name + QStringLiteral("Detail"), "analysisCaption"));
        layout->addLayout(texts, 1);
        card->body()->addWidget(box);
    };
    // first() needs a list that is not empty, hence the separate branch. It is taken as the best
    // seller without a search, so the categories must arrive with the largest sales first. With
    // 6000 of 8000 the detail reads "75% of total revenue".
    if (f.categorySales.isEmpty())
        insight("insightBestCategory", "🏷", "Best Selling Category", "—",
            "No sales in this period", kProductIndigo);
    else
        insight("insightBestCategory", "🏷", "Best Selling Category",
            f.categorySales.first().name,
            QStringLiteral("%1% of total revenue")
                .arg(NumberText::thousands(f.categorySales.first().amount / total * 100, 0)),
            kProductIndigo);
    // The amount is a growth figure here and goes through the same changeText() as the growth of
    // all sales; in the stock box below the same field is the quantity left.
    if (f.fastestGrowing)
        insight("insightFastest", "🏠", "Fastest Growing", f.fastestGrowing->name,
            SalesDashboardView::changeText(f.fastestGrowing->amount)
                + QStringLiteral(" against the period before"),
            kProductGreen);
    else
        insight("insightFastest", "🏠", "Fastest Growing", "—",
            "No sales in both this period and the one before", kProductGreen);
    if (f.lowestStock)
        insight("insightLowestStock", "⚠️", "Inventory Alert", f.lowestStock->name,
            QStringLiteral("Lowest stock - %1 left")
                .arg(NumberText::thousands(f.lowestStock->amount, 0)),
            kProductAmber);
    else
        insight(
            "insightLowestStock", "⚠️", "Inventory Alert", "—", "No products", kProductAmber);
    // Fixed text that does not look at the figures, which is why the title says so.
    insight("insightSeasonal", "❄", "Seasonal Trend (Sample)", "Winter Collection",
        "Peak season approaching", kProductViolet);
    return card;
}

// The insights take no loading flag, so during a reload they keep showing the last figures beside
// a busy table.
QWidget *ProductAnalyticsCards::performance(const ProductAnalyticsFigures &f, bool loading)
{
    auto *row = new QWidget;
    row->setObjectName("productPerformance");
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    layout->addWidget(topProducts(f, loading), 2);
    layout->addWidget(insights(f), 1);
    return row;
}

// The lifetime value and the number of customers come from the figures; the other three tiles are
// constants and carry "Sample" as their badge. With no lifetime value the first tile shows a dash
// but still gives its customers.
QWidget *ProductAnalyticsCards::advanced(const ProductAnalyticsFigures &f)
{
    auto *card = new AnalysisCard("productAdvanced", "🧪", "Advanced Analytics",
        {.tile = kProductViolet,
            .caption = QStringLiteral("Return rate, market share and rating: ") + sample()});
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    for (const auto &[name, title, value, badge, note, color] :
        {std::tuple {"advancedLifetime", "Customer Lifetime Value",
             f.lifetimeValue ? NumberText::thousandsRupees(*f.lifetimeValue) : QStringLiteral("—"),
             QStringLiteral("%1 customers").arg(f.customers),
             QStringLiteral("Sales of the period ÷ its customers"), kProductIndigo},
            {"advancedReturns", "Product Return Rate", QStringLiteral("3.2%"),
                QStringLiteral("Sample"), QStringLiteral("Below industry average"), kProductGreen},
            {"advancedShare", "Market Share", QStringLiteral("24.7%"), QStringLiteral("Sample"),
                QStringLiteral("Leading in premium segment"), kProductAmber},
            {"advancedRating", "Product Rating", QStringLiteral("4.8/5"), QStringLiteral("Sample"),
                QStringLiteral("Based on 12,847 reviews"), kProductViolet}}) {
        QFrame *tile = whiteCard(QString::fromLatin1(name));
        // whiteCard() has set the look of a white panel, and this replaces it; the object name it
        // gave stays and is what metric() builds on.
        tile->setProperty("look", "productTile");
        AnalysisStyle::paint(tile, "stripe", color);
        QVBoxLayout *column
            = metric(tile, QStringLiteral("●"), badge, QString::fromLatin1(title), value, color);
        column->addWidget(AnalysisStyle::lookLabel(note, {}, "analysisCaption"));
        row->addWidget(tile, 1);
    }
    card->body()->addLayout(row);
    return card;
}

} // namespace torvane

#include "ui/analytics/product_analytics_cards.h"

#include "core/thousands_number_format.h"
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

const QColor kProductIndigo(0xFF667EEA);
const QColor kProductGreen(0xFF10B981);
const QColor kProductBlue(0xFF3B82F6);
const QColor kProductAmber(0xFFF59E0B);
const QColor kProductViolet(0xFF8B5CF6);
const QList<QColor> kProductSliceColors {kProductIndigo, kProductGreen, kProductAmber,
    QColor(0xFFEF4444), kProductViolet, QColor(0xFF06B6D4)};

double summaryOf(const ProductAnalyticsFigures &f, const char *key)
{
    return f.analytics.value(QStringLiteral("summary"))
        .toMap()
        .value(QLatin1String(key))
        .toDouble();
}

QString rupees(double amount)
{
    return ThousandsNumberFormat::rupees(amount);
}

QFrame *whiteCard(const QString &name)
{
    auto *card = new QFrame;
    card->setObjectName(name);
    card->setStyleSheet(
        QStringLiteral("#%1 { background: white; border-radius: 16px; }").arg(name));
    return card;
}

QLabel *pill(const QString &text, const QColor &color, const QString &name = {})
{
    return AnalysisStyle::label(text, name,
        QStringLiteral("color: %1; background: %2; border-radius: 8px; padding: 2px 8px;"
                       " font-size: 11px; font-weight: 700;")
            .arg(color.name(), AnalysisStyle::rgba(color, 0.1)));
}

// A key metric: glyph and badge, title, value and what stands below it.
QVBoxLayout *metric(QFrame *card, const QString &glyph, const QString &badge, const QString &title,
    const QString &value, const QColor &accent)
{
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 14, 16, 14);
    auto *top = new QHBoxLayout;
    top->addWidget(AnalysisStyle::label(
        glyph, {}, QStringLiteral("color: %1; font-size: 20px;").arg(accent.name())));
    top->addStretch(1);
    if (!badge.isEmpty())
        top->addWidget(pill(badge, badge.startsWith(u'-') ? QColor(0xFFEF4444) : accent,
            card->objectName() + QStringLiteral("Badge")));
    column->addLayout(top);
    column->addWidget(AnalysisStyle::label(title, {}, "color: #6B7280;"));
    column->addWidget(AnalysisStyle::label(value, card->objectName() + QStringLiteral("Value"),
        "font-size: 22px; font-weight: 800; color: #111827;"));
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

void hideAxes(AppChart *chart)
{
    for (QAbstractAxis *axis : chart->chart()->axes())
        axis->setVisible(false);
}

QString percentText(std::optional<double> value)
{
    return value ? ThousandsNumberFormat::format(*value, 1) + QStringLiteral("%")
                 : QStringLiteral("—");
}

} // namespace

QString ProductAnalyticsCards::sample()
{
    return QStringLiteral("Sample: standing figures, not from your books");
}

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
        loading ? QStringLiteral("Loading...") : rupees(summaryOf(f, "totalSales")), kProductGreen);
    AppChart *line = spark("productRevenueSpark", 60);
    QList<double> recent;
    for (const auto &month : f.months.mid(f.months.size() - 7))
        recent << month.revenue;
    line->addCurve(recent, kProductGreen, {.width = 3, .area = true});
    hideAxes(line);
    column->addWidget(line);
    layout->addWidget(revenue, 1);

    QFrame *growth = whiteCard("productGrowth");
    column = metric(growth, QStringLiteral("🚀"), {}, QStringLiteral("Growth Rate"),
        percentText(f.salesGrowth), kProductBlue);
    column->addWidget(AnalysisStyle::label(
        QStringLiteral("Gross Margin %1").arg(percentText(summaryOf(f, "grossProfitMargin"))),
        "productGrossMargin", "color: #6B7280; font-size: 12px;"));
    AppChart *bars = spark("productMarginBars", 60);
    QList<double> margins;
    for (const auto &month : f.months.mid(f.months.size() - 6))
        margins << std::max(0.0, month.margin.value_or(0));
    bars->addGroupedBars({{QStringLiteral("Gross margin"), kProductBlue}}, {margins});
    hideAxes(bars);
    column->addWidget(bars);
    layout->addWidget(growth, 1);

    QFrame *inventory = whiteCard("productInventory");
    column = metric(inventory, QStringLiteral("📦"), {}, QStringLiteral("Inventory Value"),
        rupees(summaryOf(f, "totalStockValue")), kProductAmber);
    auto *facts = new QHBoxLayout;
    for (const auto &[label, value, name] :
        {std::tuple {"Turnover Rate",
             f.turnover ? ThousandsNumberFormat::format(*f.turnover, 1) + QStringLiteral("x")
                        : QStringLiteral("—"),
             "productTurnover"},
            {"Stock Level", f.stockLevel.isEmpty() ? QStringLiteral("—") : f.stockLevel,
                "productStockLevel"}}) {
        auto *cell = new QVBoxLayout;
        cell->addWidget(AnalysisStyle::label(
            QString::fromLatin1(label), {}, "color: #6B7280; font-size: 12px;"));
        cell->addWidget(
            AnalysisStyle::label(value, QString::fromLatin1(name), "font-weight: 700;"));
        facts->addLayout(cell);
    }
    column->addLayout(facts);
    layout->addWidget(inventory, 1);

    QFrame *efficiency = whiteCard("productEfficiency");
    column = metric(efficiency, QStringLiteral("⏲"), QStringLiteral("Sample"),
        QStringLiteral("Efficiency Score"), QStringLiteral("94.2%"), kProductViolet);
    auto *ring = new QProgressBar;
    ring->setRange(0, 1000);
    ring->setValue(942);
    ring->setFormat(QStringLiteral("A+"));
    column->addWidget(ring);
    column->addWidget(AnalysisStyle::label(sample(), {}, "color: #92400E; font-size: 11px;"));
    layout->addWidget(efficiency, 1);
    return row;
}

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
    QList<double> first, second;
    for (const auto &month : f.months) {
        labels << month.label;
        if (metric == QLatin1String("Units Sold"))
            first << month.units;
        else if (metric == QLatin1String("Profit Margin"))
            first << month.margin.value_or(0);
        else if (metric == QLatin1String("Growth Rate"))
            first << month.growth.value_or(0);
        else {
            first << month.revenue / 1000;
            second << month.profit / 1000;
        }
    }
    const bool money = metric != QLatin1String("Units Sold")
        && metric != QLatin1String("Profit Margin") && metric != QLatin1String("Growth Rate");
    chart->addCurve(first, kProductIndigo, {.width = 3, .dots = true, .area = true})
        ->setName(money ? QStringLiteral("Revenue") : metric);
    if (money)
        chart->addCurve(second, kProductGreen, {.width = 3, .dots = true, .area = true})
            ->setName(QStringLiteral("Profit"));
    chart->setPointLabels(labels);
    const QList<double> all = first + second;
    if (money && !all.isEmpty()) {
        const auto [low, high] = std::minmax_element(all.begin(), all.end());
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
    double total = 0;
    for (const auto &share : f.categorySales)
        total += share.amount;
    QList<AppChart::Slice> slices;
    for (qsizetype i = 0; i < f.categorySales.size(); ++i) {
        const auto &share = f.categorySales.at(i);
        const QColor color = kProductSliceColors.at(i % kProductSliceColors.size());
        const QString percent = ThousandsNumberFormat::format(share.amount / total * 100, 0) + "%";
        slices.append({share.amount, color, percent});
        auto *legend = new QHBoxLayout;
        legend->addWidget(AnalysisStyle::label(
            QStringLiteral("■"), {}, QStringLiteral("color: %1;").arg(color.name())));
        legend->addWidget(AnalysisStyle::label(share.name,
                              QStringLiteral("productCategoryLegend%1").arg(i), "color: #1F2937;"),
            1);
        legend->addWidget(AnalysisStyle::label(percent, {}, "color: #6B7280;"));
        categories->body()->addLayout(legend);
    }
    ring->addDoughnut(slices, 0.4);
    ring->setEmpty(f.categorySales.isEmpty(), QStringLiteral("No sales in this period"));
    categories->body()->insertWidget(0, ring);
    layout->addWidget(categories, 1);
    return row;
}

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
        grid->addWidget(
            AnalysisStyle::label(headings[c], {}, "color: #6B7280; font-weight: 700;"), 0, c);
    card->body()->addLayout(grid);
    if (loading) {
        auto *busy = new QProgressBar;
        busy->setRange(0, 0);
        card->body()->addWidget(busy);
        return card;
    }
    if (f.distinctProducts == 0) {
        card->body()->addWidget(AnalysisStyle::label(
            QStringLiteral("No product data available"), "productTableEmpty", "color: #9CA3AF;"));
        return card;
    }
    int r = 1;
    for (const QVariant &entry : f.topProducts) {
        const Row product = entry.toMap();
        const QString status = ProductAnalyticsFigures::statusWord(
            product.value(QStringLiteral("profitMargin")).toDouble());
        const QColor statusColor = status == QLatin1String("Trending") ? kProductIndigo
            : status == QLatin1String("Growing")                       ? kProductGreen
                                                                       : kProductAmber;
        grid->addWidget(
            AnalysisStyle::label(product.value(QStringLiteral("productName")).toString(),
                QStringLiteral("topProductName%1").arg(r), "color: #111827;"),
            r, 0);
        grid->addWidget(AnalysisStyle::label(
                            rupees(product.value(QStringLiteral("totalSalesAmount")).toDouble()),
                            QStringLiteral("topProductRevenue%1").arg(r), "color: #111827;"),
            r, 1);
        grid->addWidget(pill(ThousandsNumberFormat::format(
                                 product.value(QStringLiteral("totalSalesQuantity")).toDouble(), 1)
                                + QStringLiteral(" units"),
                            QColor(0xFF6B7280)),
            r, 2, Qt::AlignLeft);
        grid->addWidget(pill(status, statusColor, QStringLiteral("topProductStatus%1").arg(r)), r,
            3, Qt::AlignLeft);
        ++r;
    }
    return card;
}

QWidget *ProductAnalyticsCards::insights(const ProductAnalyticsFigures &f)
{
    auto *card
        = new AnalysisCard("productInsights", "💡", "Product Insights", {.tile = kProductGreen});
    double total = 0;
    for (const auto &share : f.categorySales)
        total += share.amount;
    const auto insight = [card](const QString &name, const QString &glyph, const QString &title,
                             const QString &headline, const QString &detail, const QColor &color) {
        auto *box = new QFrame;
        box->setObjectName(name);
        auto *layout = new QHBoxLayout(box);
        layout->addWidget(AnalysisStyle::label(
            glyph, {}, QStringLiteral("color: %1; font-size: 20px;").arg(color.name())));
        auto *texts = new QVBoxLayout;
        texts->addWidget(AnalysisStyle::label(title, {}, "color: #6B7280; font-size: 11px;"));
        texts->addWidget(AnalysisStyle::label(headline, name + QStringLiteral("Headline"),
            QStringLiteral("color: %1; font-weight: 800;").arg(color.name())));
        texts->addWidget(AnalysisStyle::label(
            detail, name + QStringLiteral("Detail"), "color: #6B7280; font-size: 11px;"));
        layout->addLayout(texts, 1);
        card->body()->addWidget(box);
    };
    if (f.categorySales.isEmpty())
        insight("insightBestCategory", "🏷", "Best Selling Category", "—",
            "No sales in this period", kProductIndigo);
    else
        insight("insightBestCategory", "🏷", "Best Selling Category",
            f.categorySales.first().name,
            QStringLiteral("%1% of total revenue")
                .arg(
                    ThousandsNumberFormat::format(f.categorySales.first().amount / total * 100, 0)),
            kProductIndigo);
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
                .arg(ThousandsNumberFormat::format(f.lowestStock->amount, 0)),
            kProductAmber);
    else
        insight(
            "insightLowestStock", "⚠️", "Inventory Alert", "—", "No products", kProductAmber);
    insight("insightSeasonal", "❄", "Seasonal Trend (Sample)", "Winter Collection",
        "Peak season approaching", kProductViolet);
    return card;
}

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

QWidget *ProductAnalyticsCards::advanced(const ProductAnalyticsFigures &f)
{
    auto *card = new AnalysisCard("productAdvanced", "🧪", "Advanced Analytics",
        {.tile = kProductViolet,
            .caption = QStringLiteral("Return rate, market share and rating: ") + sample()});
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    for (const auto &[name, title, value, badge, note, color] :
        {std::tuple {"advancedLifetime", "Customer Lifetime Value",
             f.lifetimeValue ? rupees(*f.lifetimeValue) : QStringLiteral("—"),
             QStringLiteral("%1 customers").arg(f.customers),
             QStringLiteral("Sales of the period ÷ its customers"), kProductIndigo},
            {"advancedReturns", "Product Return Rate", QStringLiteral("3.2%"),
                QStringLiteral("Sample"), QStringLiteral("Below industry average"), kProductGreen},
            {"advancedShare", "Market Share", QStringLiteral("24.7%"), QStringLiteral("Sample"),
                QStringLiteral("Leading in premium segment"), kProductAmber},
            {"advancedRating", "Product Rating", QStringLiteral("4.8/5"), QStringLiteral("Sample"),
                QStringLiteral("Based on 12,847 reviews"), kProductViolet}}) {
        QFrame *tile = whiteCard(QString::fromLatin1(name));
        tile->setStyleSheet(QStringLiteral("#%1 { background: %2; border-radius: 12px; }")
                                .arg(QString::fromLatin1(name), AnalysisStyle::rgba(color, 0.06)));
        QVBoxLayout *column
            = metric(tile, QStringLiteral("●"), badge, QString::fromLatin1(title), value, color);
        column->addWidget(AnalysisStyle::label(note, {}, "color: #6B7280; font-size: 11px;"));
        row->addWidget(tile, 1);
    }
    card->body()->addLayout(row);
    return card;
}

} // namespace torvane

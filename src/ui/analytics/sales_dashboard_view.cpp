#include "ui/analytics/sales_dashboard_view.h"

#include "core/number_text.h"
#include "core/plain_rupee_format.h"
#include "services/analytics/sales_analytics_figures.h"
#include "ui/analytics/analysis_card.h"
#include "ui/analytics/analysis_style.h"
#include "ui/analytics/chart_type_selector.h"
#include "ui/foundation/app_chart.h"
#include "ui/foundation/app_radar_chart.h"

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

const QColor kSalesOrange(0xFFFF6B35);
const QList<QColor> kSalesSliceColors {QColor(0xFFFF6B35), QColor(0xFF4CAF50), QColor(0xFFFF9800),
    QColor(0xFF9C27B0), QColor(0xFFF44336), QColor(0xFF00BCD4), QColor(0xFF795548)};

QWidget *statCard(const QString &name, const QString &glyph, const QString &title,
    const QString &value, const QString &badge, const QColor &color)
{
    auto *card = new QFrame;
    card->setObjectName(name);
    card->setStyleSheet(
        QStringLiteral("#%1 { background: white; border-radius: 16px; }").arg(name));
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 14, 16, 14);
    auto *top = new QHBoxLayout;
    QLabel *icon = AnalysisStyle::label(glyph, {},
        QStringLiteral("background: %1; border-radius: 10px; font-size: 18px;")
            .arg(AnalysisStyle::rgba(color, 0.12)));
    icon->setFixedSize(38, 38);
    icon->setAlignment(Qt::AlignCenter);
    top->addWidget(icon);
    top->addStretch(1);
    const bool down = badge.startsWith(u'-') || badge == QLatin1String("DECLINING");
    const QColor tone = down ? QColor(0xFFEF4444) : QColor(0xFF10B981);
    QLabel *tag = AnalysisStyle::label(badge, name + QStringLiteral("Badge"),
        QStringLiteral("background: %1; color: %2; border-radius: 8px; padding: 2px 8px;"
                       " font-size: 11px; font-weight: 700;")
            .arg(AnalysisStyle::rgba(tone, 0.12), tone.name()));
    tag->setVisible(!badge.isEmpty());
    top->addWidget(tag);
    column->addLayout(top);
    column->addWidget(AnalysisStyle::label(title, {}, "color: #6B7280;"));
    column->addWidget(AnalysisStyle::label(value, name + QStringLiteral("Value"),
        QStringLiteral("font-size: 22px; font-weight: 800; color: %1;")
            .arg(name != QLatin1String("statGrowth") ? "#111827"
                    : value.startsWith(u'-')         ? "#EF4444"
                                                     : "#10B981")));
    return card;
}

QString percent(std::optional<double> value, bool sign)
{
    if (!value)
        return QStringLiteral("—");
    const QString text = NumberText::fixed(*value, 1) + QStringLiteral("%");
    return sign && *value >= 0 ? QStringLiteral("+") + text : text;
}

QLabel *cell(const QString &text, const QString &style, Qt::Alignment align = Qt::AlignLeft)
{
    QLabel *label = AnalysisStyle::label(text, {}, style);
    label->setAlignment(align | Qt::AlignVCenter);
    label->setMinimumWidth(20);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    label->setToolTip(text);
    return label;
}

QWidget *saleRow(const SalesAnalyticsFigures::Sale &sale)
{
    auto *row = new QFrame;
    row->setObjectName("saleRow");
    row->setStyleSheet("#saleRow { border-bottom: 1px solid #E5E7EB; }");
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(8, 8, 8, 8);
    const QString party
        = sale.party.size() > 20 ? sale.party.left(20) + QStringLiteral("...") : sale.party;
    // Every stored sale is posted, so each is "Completed".
    const QString chip = QStringLiteral("#10B981");
    for (const auto &[text, share, style, align] :
        {std::tuple {sale.voucherNumber.isEmpty() ? QStringLiteral("N/A") : sale.voucherNumber, 2,
             QStringLiteral("color: #6A0DAD; font-weight: 600;"), Qt::AlignLeft},
            {sale.date.isEmpty() ? QStringLiteral("Unknown") : sale.date.left(10), 2,
                QStringLiteral("color: #1F2937;"), Qt::AlignLeft},
            {party, 3, QStringLiteral("color: #1F2937;"), Qt::AlignLeft},
            {PlainRupeeFormat::whole(sale.amount), 2,
                QStringLiteral("color: #16A34A; font-weight: 600;"), Qt::AlignRight},
            {sale.paymentMode, 2, QStringLiteral("color: #2563EB;"), Qt::AlignLeft},
            {PlainRupeeFormat::whole(sale.profit), 2,
                QStringLiteral("color: #FF6B35; font-weight: 600;"), Qt::AlignRight},
            {QStringLiteral("Completed"), 2,
                QStringLiteral("color: %1; border: 1px solid %1; border-radius: 8px;"
                               " padding: 2px 6px; background: %2;")
                    .arg(chip, AnalysisStyle::rgba(QColor(chip), 0.1)),
                Qt::AlignHCenter}}) {
        layout->addWidget(cell(text, style, align), share);
    }
    return row;
}

QWidget *shimmerRow()
{
    auto *row = new QFrame;
    row->setObjectName("shimmerRow");
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(8, 10, 8, 10);
    layout->setSpacing(12);
    for (int share : {2, 3, 2}) {
        auto *bar = new QFrame;
        bar->setFixedHeight(16);
        bar->setStyleSheet("background: #E5E7EB; border-radius: 8px;");
        layout->addWidget(bar, share);
    }
    return row;
}

} // namespace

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
                       QString::number(f.orders), changeText(f.ordersChange), QColor(0xFFFF6B35)),
        1);
    row->addWidget(
        statCard("statRevenue", QStringLiteral("👛"), QStringLiteral("Total Revenue"),
            PlainRupeeFormat::whole(f.revenue), changeText(f.growth), QColor(0xFF4CAF50)),
        1);
    row->addWidget(
        statCard("statMargin", QStringLiteral("🐷"), QStringLiteral("Profit Margin"),
            percent(f.margin, false), changeText(f.marginChange, " pts"), QColor(0xFF00BCD4)),
        1);
    row->addWidget(statCard("statGrowth", QStringLiteral("📈"), QStringLiteral("Growth Rate"),
                       percent(f.growth, true), SalesAnalyticsFigures::growthWord(f.growth),
                       QColor(0xFF10B981)),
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
    auto *selector = new ChartTypeSelector(options.chartType);
    if (options.chooseChartType)
        QObject::connect(selector, &ChartTypeSelector::chosenChanged, card,
            [choose = options.chooseChartType](const QString &type) { choose(type); });
    card->heading()->addWidget(selector);
    auto *chart = new AppChart;
    chart->setObjectName("salesTrendChart");
    chart->setMinimumHeight(300);
    QList<double> values;
    QStringList labels;
    for (const auto &month : figures.months) {
        values.append(month.thousands);
        labels.append(month.label);
    }
    const double highest = values.isEmpty() ? 0 : *std::max_element(values.begin(), values.end());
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
    chart->chart()->legend()->hide();
    card->body()->addWidget(chart);
    return card;
}

QWidget *SalesDashboardView::radarCard()
{
    auto *card = new AnalysisCard("salesPerformance", "🎯", "Performance",
        {.tile = AnalysisStyle::kPurple,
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
        {.tile = AnalysisStyle::kGreen,
            .caption = QStringLiteral("Item amounts by the product's category")});
    auto *chart = new AppChart;
    chart->setObjectName("salesCategoryChart");
    chart->setMinimumHeight(200);
    chart->chart()->legend()->hide();
    double total = 0;
    for (const auto &share : figures.categories)
        total += share.amount;
    QList<AppChart::Slice> slices;
    auto *legend = new QGridLayout;
    for (qsizetype i = 0; i < figures.categories.size(); ++i) {
        const auto &share = figures.categories.at(i);
        const QColor color = kSalesSliceColors.at(i % kSalesSliceColors.size());
        slices.append({std::max(0.0, share.amount), color,
            total > 0 ? NumberText::fixed(share.amount / total * 100, 0) + QStringLiteral("%")
                      : QStringLiteral("0%")});
        auto *entry = new QHBoxLayout;
        entry->addWidget(AnalysisStyle::label(QStringLiteral("●"), {},
            QStringLiteral("color: %1; font-size: 14px;").arg(color.name())));
        entry->addWidget(AnalysisStyle::label(share.name,
            QStringLiteral("salesCategoryLegend%1").arg(i), "color: #1F2937; font-size: 12px;"));
        entry->addStretch(1);
        legend->addLayout(entry, int(i / 2), int(i % 2));
    }
    chart->addDoughnut(slices, 0.44);
    chart->setEmpty(figures.categories.isEmpty(), QStringLiteral("No sales in this period"));
    card->body()->addWidget(chart);
    card->body()->addLayout(legend);
    return card;
}

QWidget *SalesDashboardView::tableCard(const SalesAnalyticsFigures &figures, const Options &options)
{
    auto *card = new AnalysisCard("recentSales", "🧾", "Recent Sales", {.tile = kSalesOrange});
    const qsizetype n = figures.sales.size();
    if (n == 0) {
        card->body()->addWidget(AnalysisStyle::label(QStringLiteral("No sales data available"),
                                    "recentSalesEmpty", "color: #9CA3AF; padding: 24px;"),
            0, Qt::AlignHCenter);
        return card;
    }
    const qsizetype shown = options.showAllRows ? n : std::min<qsizetype>(n, kFirstRows);
    for (qsizetype i = 0; i < shown; ++i)
        card->body()->addWidget(
            options.expandingRows ? shimmerRow() : saleRow(figures.sales.at(i)));
    if (n > kFirstRows && !options.showAllRows) {
        auto *more = new QPushButton(QStringLiteral("Show All %1 Records").arg(n));
        more->setObjectName("showAllSales");
        more->setStyleSheet("QPushButton { background: #FF6B35; color: white; border: none;"
                            " border-radius: 10px; padding: 8px 16px; font-weight: 600; }");
        more->setEnabled(!options.expandingRows);
        if (options.expandRows)
            QObject::connect(more, &QPushButton::clicked, card, options.expandRows);
        card->body()->addWidget(more, 0, Qt::AlignHCenter);
    }
    return card;
}

} // namespace torvane

/*
 * Runs the product analytics page: it keeps the chosen timeframe, category and metric, loads the
 * figures for them and redraws. A new timeframe or category goes to load(), which calls refresh()
 * once to show the busy state and again when the result is in; a new metric needs refresh() alone.
 * One load runs at a time, and a choice made meanwhile is remembered and leads to another load
 * after it. The header with its filters is built once, while the headline and the cards are made
 * anew by each refresh.
 */
#include "ui/analytics/product_analytics.h"

#include "core/clock.h"
#include "core/number_text.h"
#include "ui/analytics/analysis_style.h"
#include "ui/analytics/analytics_dashboard_frame.h"
#include "ui/analytics/analytics_period_bar.h"
#include "ui/analytics/product_analytics_cards.h"
#include "ui/analytics/sales_dashboard_view.h"
#include "ui/foundation/clear_layout.h"
#include "ui/foundation/run_async.h"
#include "ui/navigation/destination_registry.h"
#include "ui/navigation/working_screen_frame.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScrollArea>
#include <QVBoxLayout>

namespace torvane {

// These texts are compared as well as shown: periodOf() and chooseTimeframe() test for them, so a
// changed wording must be changed there too.
const QStringList ProductAnalytics::kTimeframes {
    "Monthly", "Yearly", "Custom", "Last 7 Days", "Last 30 Days"};
// The charts compare the metric with these same words; "Revenue" is their fallback rather than a
// case of its own.
const QStringList ProductAnalytics::kMetrics {
    "Revenue", "Units Sold", "Profit Margin", "Growth Rate"};

ProductAnalytics::ProductAnalytics(const Row &organization, Clock *clock, QWidget *parent)
    : QWidget(parent)
    , m_clock(Clock::orSystem(clock))
{
    setObjectName("productAnalytics");
    setAttribute(Qt::WA_StyledBackground);
    setProperty("look", "analysisScreen");
    // buildBody() runs within this call and sets the period bar, the boxes and the layouts that
    // load() relies on below.
    m_frame = new WorkingScreenFrame(organization,
        {.shortTitle = QStringLiteral("Product Analytics"), .collapsibleSidebar = true},
        buildBody(), this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
    // The flag starts as true, and load() would then just note the wish for a reload and return,
    // so it is cleared first.
    m_loading = false;
    load();
}

void ProductAnalytics::registerDestination()
{
    DestinationRegistry::registerDestination(QStringLiteral("ProductAnalytics"),
        [](const DestinationArgs &args) { return new ProductAnalytics(args.organization); });
}

// Both ends count, so seven days reach back six: on 16 March the range is 10 to 16 March.
// Timeframes other than these two are left to the period bar's own rule.
std::optional<DateRange> ProductAnalytics::periodOf(const QString &timeframe,
    const std::optional<QDate> &start, const std::optional<QDate> &end, const QDate &today)
{
    if (timeframe == QLatin1String("Last 7 Days"))
        return DateRange {today.addDays(-6), today};
    if (timeframe == QLatin1String("Last 30 Days"))
        return DateRange {today.addDays(-29), today};
    return AnalyticsPeriodBar::periodOf(timeframe, start, end, today);
}

QWidget *ProductAnalytics::buildBody()
{
    auto *scroll = new QScrollArea;
    scroll->setObjectName("productAnalyticsScroll");
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(24);
    column->addWidget(headerSection());
    // The cards have a layout of their own so that refresh() can empty it without touching the
    // header above.
    m_cards = new QVBoxLayout;
    m_cards->setSpacing(24);
    column->addLayout(m_cards);
    column->addStretch(1);
    // The content must have its layout before it is handed to the scroll area, or it would not
    // become visible.
    scroll->setWidget(content);
    return scroll;
}

QComboBox *ProductAnalytics::filter(QVBoxLayout *column, const QString &label, const QString &name,
    const QStringList &items, const QString &current)
{
    column->addWidget(AnalysisStyle::lookLabel(label, {}, "analysisSmall"));
    auto *box = new QComboBox;
    box->setObjectName(name);
    box->addItems(items);
    box->setCurrentText(current);
    column->addWidget(box);
    return box;
}

QWidget *ProductAnalytics::headerSection()
{
    auto *card = new QFrame;
    card->setObjectName("productHeader");
    card->setProperty("look", "productHero");
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(24, 20, 24, 20);
    auto *left = new QVBoxLayout;
    left->addWidget(AnalysisStyle::lookLabel(
        QStringLiteral("📊 Product Analytics"), "productTitle", "analysisValue"));
    left->addWidget(AnalysisStyle::lookLabel(
        QStringLiteral("Comprehensive product performance insights"), {}, "heroNote"));
    // chooseTimeframe() uses the timeframe box, which is made further down, so the bar must not
    // call back before this function is done. The custom dates are ignored here because load()
    // reads them from the bar.
    m_periodBar = new AnalyticsPeriodBar(AppTheme::Role::ProductAccent,
        {.afterTimeframe = [this](const QString &timeframe) { chooseTimeframe(timeframe); },
            .afterCustomPeriod = [this](const QDate &, const QDate &) { load(); }});
    left->addWidget(m_periodBar);
    m_headline = new QVBoxLayout;
    left->addLayout(m_headline);
    row->addLayout(left, 1);

    auto *filters = new QFrame;
    filters->setObjectName("productFilters");
    filters->setFixedWidth(300);
    filters->setProperty("look", "glassPanel");
    auto *column = new QVBoxLayout(filters);
    column->addWidget(AnalysisStyle::lookLabel(QStringLiteral("Filters"), {}, "strong"));
    m_timeframeBox = filter(column, "Timeframe", "productTimeframe", kTimeframes, m_timeframe);
    m_categoryBox = filter(column, "Category", "productCategory", {"All Categories"}, m_category);
    QComboBox *metricBox = filter(column, "Metric", "productMetric", kMetrics, m_metric);
    // The timeframe can be chosen in two places. The box passes its choice on to the bar, and
    // chooseTimeframe() sets the box after a choice in the bar; setting the text does not emit
    // activated(), so the box does not answer itself.
    connect(m_timeframeBox, &QComboBox::activated, this, [this] {
        m_periodBar->setTimeframe(m_timeframeBox->currentText());
        chooseTimeframe(m_timeframeBox->currentText());
    });
    connect(m_categoryBox, &QComboBox::activated, this, [this] {
        // activated() also comes when the current entry is picked again, which needs no new load.
        if (m_categoryBox->currentText() == m_category)
            return;
        m_category = m_categoryBox->currentText();
        load();
    });
    // The loaded months already carry the values of all the metrics, so a redraw is enough.
    connect(metricBox, &QComboBox::activated, this, [this, metricBox] {
        m_metric = metricBox->currentText();
        refresh();
    });
    row->addWidget(filters, 0, Qt::AlignTop);
    return card;
}

void ProductAnalytics::chooseTimeframe(const QString &timeframe)
{
    m_timeframe = timeframe;
    m_timeframeBox->setCurrentText(timeframe);
    // A custom period loads once both of its dates are picked.
    if (timeframe != QLatin1String("Custom")
        || (m_periodBar->startDate() && m_periodBar->endDate()))
        load();
}

QWidget *ProductAnalytics::headline()
{
    if (m_loading) {
        auto *busy = new QProgressBar;
        busy->setObjectName("productHeadlineLoading");
        busy->setRange(0, 0);
        return busy;
    }
    // Figures without a summary give an empty map here, and the count and the amounts read as 0.
    const Row summary = m_figures.analytics.value(QStringLiteral("summary")).toMap();
    auto *cards = new QWidget;
    auto *row = new QHBoxLayout(cards);
    row->setContentsMargins(0, 8, 0, 0);
    // The first entry names std::tuple and so fixes the element types; the braced entries after it
    // convert to them.
    for (const auto &[name, title, value, change] :
        {std::tuple {"headlineProducts", "Total Products",
             QString::number(summary.value(QStringLiteral("totalProducts")).toLongLong()),
             QString()},
            {"headlineStockValue", "Stock Value",
                NumberText::axisRupees(summary.value("totalStockValue").toDouble()), QString()},
            {"headlineSales", "Total Sales",
                NumberText::axisRupees(summary.value("totalSales").toDouble()),
                SalesDashboardView::changeText(m_figures.salesGrowth)}}) {
        auto *card = new QFrame;
        card->setObjectName(QString::fromLatin1(name));
        card->setProperty("look", "glassPanel");
        auto *column = new QVBoxLayout(card);
        column->addWidget(
            AnalysisStyle::lookLabel(QString::fromLatin1(title), {}, "analysisSmall"));
        column->addWidget(
            AnalysisStyle::lookLabel(value, QString::fromLatin1(name) + "Value", "analysisValue"));
        QLabel *badge = AnalysisStyle::lookLabel(
            change, QString::fromLatin1(name) + "Change", "heroBadgeText");
        badge->setVisible(!change.isEmpty());
        column->addWidget(badge);
        row->addWidget(card, 1);
    }
    return cards;
}

// During a reload m_figures still holds the last result, so the charts stay as they were while the
// headline, the revenue and the top products show that they are busy.
void ProductAnalytics::refresh()
{
    clearLayout(m_headline);
    AnalyticsDashboardFrame::place(m_headline, headline());
    clearLayout(m_cards);
    AnalyticsDashboardFrame::place(
        m_cards, ProductAnalyticsCards::keyMetrics(m_figures, m_loading));
    // Before the first figures the charts, the insights and the customers' card would draw the
    // books as empty: they are made once, when the figures are in.
    if (!m_loadedOnce)
        return;
    AnalyticsDashboardFrame::place(m_cards, ProductAnalyticsCards::charts(m_figures, m_metric));
    AnalyticsDashboardFrame::place(
        m_cards, ProductAnalyticsCards::performance(m_figures, m_loading));
    AnalyticsDashboardFrame::place(m_cards, ProductAnalyticsCards::advanced(m_figures));
}

void ProductAnalytics::load()
{
    if (m_loading) {
        m_reloadWanted = true;
        return;
    }
    // Set before refresh(), which reads it to draw the busy state.
    m_loading = true;
    refresh();
    const QDate today = m_clock->now().date();
    const auto period
        = periodOf(m_timeframe, m_periodBar->startDate(), m_periodBar->endDate(), today);
    const QString category = m_category;
    // The work gets copies and not the page, so a filter changed during the run cannot alter what
    // is being loaded. The date is read once, so the period and the figures agree on today.
    runAsync(
        this,
        [period, category, today] {
            return ProductAnalyticsFigures::load(period, category, today);
        },
        [this](const AsyncResult<ProductAnalyticsFigures> &result) {
            // Cleared before the repeated load(), which would otherwise return at once. If the
            // user picks "Yearly" and then a category while "Monthly" is running, that result is
            // dropped without a signal and one further load covers both choices.
            m_loading = false;
            if (m_reloadWanted) {
                m_reloadWanted = false;
                return load();
            }
            // A failed load replaces the old figures with empty ones, and the page counts as
            // loaded all the same, so the charts are drawn from then on.
            m_figures = result.ok() ? result.value() : ProductAnalyticsFigures {};
            m_loadedOnce = true;
            fillCategories();
            refresh();
            emit loaded();
        });
}

// The chosen category stays in the list even when the new figures lack it; otherwise the box would
// show another entry than the one load() filters by. Refilling makes the first entry current, so
// the choice is set again last.
void ProductAnalytics::fillCategories()
{
    QStringList items = m_figures.categories;
    if (items.isEmpty())
        items = {QStringLiteral("All Categories")};
    if (!items.contains(m_category))
        items.append(m_category);
    m_categoryBox->clear();
    m_categoryBox->addItems(items);
    m_categoryBox->setCurrentText(m_category);
}

} // namespace torvane

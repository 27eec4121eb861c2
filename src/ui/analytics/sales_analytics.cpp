/*
 * Loads the sales figures for one timeframe and category and redraws the page around them. The
 * constructor builds the fixed parts first and then calls load(), which fetches through runAsync,
 * stores the result in m_figures and calls refresh(). Only the header column and the figures
 * column are rebuilt on a refresh; the control panel and the assistant box stand between them and
 * keep their state. A changed filter leads to a new load, while a changed view or chart type just
 * redraws the figures already held. Opening the full table adds a second, separate read that is
 * joined with a one-second timer.
 */
#include "ui/analytics/sales_analytics.h"

#include "core/clock.h"
#include "core/number_text.h"
#include "ui/analytics/analysis_style.h"
#include "ui/analytics/analytics_dashboard_frame.h"
#include "ui/analytics/sales_assistant_box.h"
#include "ui/analytics/sales_dashboard_view.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/run_async.h"
#include "ui/navigation/destination_registry.h"
#include "ui/navigation/working_screen_frame.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace torvane {

// selectedView() compares m_view with these very words, and a word it does not know falls through
// to the dashboard, so a renamed entry must be renamed there too.
const QStringList SalesAnalytics::kViews {"Dashboard", "Analytics", "Trends"};
const QStringList SalesAnalytics::kTimeframes {"All", "Monthly", "Yearly"};

SalesAnalytics::SalesAnalytics(const Row &organization, Clock *clock, QWidget *parent)
    : QWidget(parent)
    , m_clock(Clock::orSystem(clock))
{
    // buildBody() runs as an argument here, before m_frame is assigned, so nothing it calls may
    // use the frame. It sets the two columns and the category box, which load() needs on the next
    // line.
    m_frame = AnalyticsDashboardFrame::install(this, "salesAnalytics", "salesScreen", organization,
        QStringLiteral("Sales Analytics"), buildBody());
    load();
}

void SalesAnalytics::registerDestination()
{
    // No clock is passed, so a page opened through navigation takes the fallback that
    // Clock::orSystem gives for a null one.
    DestinationRegistry::registerDestination(QStringLiteral("SalesAnalytics"),
        [](const DestinationArgs &args) { return new SalesAnalytics(args.organization); });
}

QWidget *SalesAnalytics::buildBody()
{
    const auto [scroll, content, column] = AnalyticsDashboardFrame::body(
        QStringLiteral("salesAnalyticsScroll"), QStringLiteral("salesAnalyticsContent"), 24);
    m_headerColumn = new QVBoxLayout;
    column->addLayout(m_headerColumn);
    column->addWidget(controlPanel());
    // The function reads the members when the box calls it, not now: at this point no figures have
    // been loaded, and a question asked later must see the filter and view of that moment.
    m_assistant = new SalesAssistantBox(m_clock, [this] {
        return SalesAssistantTexts::Inputs {
            m_figures, m_filter.timeframe, m_filter.category, m_view};
    });
    column->addWidget(m_assistant);
    m_figuresColumn = new QVBoxLayout;
    m_figuresColumn->setSpacing(24);
    column->addLayout(m_figuresColumn);
    column->addStretch(1);
    scroll->setWidget(content);
    return scroll;
}

QWidget *SalesAnalytics::loadingCard()
{
    auto *card = new QFrame;
    card->setObjectName("salesLoading");
    card->setProperty("look", "analysisPanel");
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(32, 32, 32, 32);
    column->addWidget(AnalysisStyle::lookLabel(QStringLiteral("Loading sales data... 📊"),
                          "salesLoadingMessage", "analysisHeading"),
        0, Qt::AlignHCenter);
    for (const char *line :
        {"Please wait while we process your data", "This may take a moment for large datasets"})
        column->addWidget(
            AnalysisStyle::lookLabel(QString::fromLatin1(line), {}, "muted"), 0, Qt::AlignHCenter);
    return card;
}

QWidget *SalesAnalytics::headerCard()
{
    const auto &period = m_figures.period;
    const QString span = period ? QStringLiteral("%1 to %2")
                                      .arg(period->from.toString(QStringLiteral("d MMM yyyy")),
                                          period->to.toString(QStringLiteral("d MMM yyyy")))
                                : QStringLiteral("All time");
    const SalesAnalyticsFigures &f = m_figures;
    return AnalyticsDashboardFrame::heroCard(QStringLiteral("salesHeader"), "salesHero",
        QStringLiteral("📊 Advanced Sales Analytics"), QStringLiteral("salesHeaderTitle"),
        QStringLiteral("From your books • %1 • Multi-dimensional Analysis").arg(span),
        QStringLiteral("salesHeaderPeriod"),
        {{QStringLiteral("🛒"), QStringLiteral("Total Sales"), QString::number(f.orders),
             QStringLiteral("metricOrders")},
            {QStringLiteral("💰"), QStringLiteral("Total Revenue"),
                NumberText::wholeRupees(f.revenue), QStringLiteral("metricRevenue")},
            {QStringLiteral("👥"), QStringLiteral("Active Customers"), QString::number(f.customers),
                QStringLiteral("metricCustomers")},
            {QStringLiteral("📈"), QStringLiteral("Avg Order Value"),
                NumberText::wholeRupees(f.averageOrder), QStringLiteral("metricAverage")}},
        AnalyticsDashboardFrame::FigureForm::Stacked);
}

QWidget *SalesAnalytics::controlPanel()
{
    const auto [panel, column, top] = AnalyticsDashboardFrame::controlPanel(
        QStringLiteral("salesControlPanel"), "salesControls");
    auto *insights = new QPushButton(QStringLiteral("AI Insights"));
    insights->setObjectName("chipAIInsights");
    insights->setCheckable(true);
    insights->setChecked(m_showAIInsights);
    connect(insights, &QPushButton::toggled, this, [this](bool on) { m_showAIInsights = on; });
    top->addWidget(insights);
    auto *realTime = new QPushButton(QStringLiteral("Real-time"));
    realTime->setObjectName("chipRealTime");
    connect(realTime, &QPushButton::clicked, this,
        [this] { MessageComponent::nothingDone(this, QStringLiteral("Real-time updates")); });
    top->addWidget(realTime);
    // The boxes come back in the order of this list, and the indexes below rely on it: 0 is the
    // view, 1 the timeframe, 2 the category.
    const QList<QComboBox *> made = AnalyticsDashboardFrame::dropdowns(column,
        {{"View", "viewSelector", kViews, m_view},
            {"Timeframe", "timeframeSelector", kTimeframes, m_filter.timeframe},
            {"Category", "categorySelector", {"All"}, m_filter.category}});
    m_category = made[2];
    // All the views draw from the same m_figures, so a new view needs no load.
    connect(made[0], &QComboBox::activated, this, [this, box = made[0]] {
        m_view = box->currentData().toString();
        refresh();
    });
    // Each box is paired with the filter field it writes. The pointers lead into m_filter, which
    // lives as long as the page. The signal is activated, which Qt sends for a user's choice only,
    // so refilling the category box in fillCategories() starts no load.
    for (auto [box, field] :
        {std::pair {made[1], &m_filter.timeframe}, {made[2], &m_filter.category}}) {
        connect(box, &QComboBox::activated, this, [this, box = box, field = field] {
            const QString value = box->currentData().toString();
            // Picking the entry that is already chosen also sends activated; without this check it
            // would read the same figures again.
            if (value == *field)
                return;
            *field = value;
            load();
        });
    }
    return panel;
}

// Builds a new widget on each call. Any value of m_view other than the two placeholders gives the
// dashboard, which reports the user's choices back through the functions in its options.
QWidget *SalesAnalytics::selectedView()
{
    if (m_view == QLatin1String("Analytics"))
        return AnalysisStyle::placeholderView(this, QStringLiteral("📊 Advanced Analytics"),
            QStringLiteral("Deep dive analytics coming soon"), "accentButton");
    if (m_view == QLatin1String("Trends"))
        return AnalysisStyle::placeholderView(this, QStringLiteral("📈 Trend Analysis"),
            QStringLiteral("Comprehensive trend analysis coming soon"), "accentButton");
    return SalesDashboardView::build(m_figures,
        {.chartType = m_chartType,
            .chooseChartType =
                [this](const QString &type) {
                    m_chartType = type;
                    // Drawn again once the button's own click has finished.
                    QMetaObject::invokeMethod(
                        this, [this] { refresh(); }, Qt::QueuedConnection);
                },
            .showAllRows = m_showAllRows,
            .expandingRows = m_expandingRows,
            .expandRows =
                [this] {
                    // Queued for the same reason as the chart type: expandRows() refreshes at
                    // once, and that clears the column holding the button whose click is still
                    // being handled.
                    QMetaObject::invokeMethod(
                        this, [this] { expandRows(); }, Qt::QueuedConnection);
                }});
}

// Shows shimmer rows until two things have happened, in either order: the remaining sales are read
// and a second has passed. Each calls showAllRows(), and the later one turns the table over.
void SalesAnalytics::expandRows()
{
    if (m_expandingRows || m_showAllRows)
        return;
    m_expandingRows = true;
    // With 10 sales held of 340 orders this is false and a read follows; with 10 of 10 only the
    // timer is waited for.
    m_rowsRead = m_figures.sales.size() >= m_figures.orders;
    m_secondPassed = false;
    refresh();
    // The figures came with the first sales only: the rest are read meanwhile.
    if (!m_rowsRead) {
        const SalesAnalyticsFigures::Filter filter = m_filter;
        const QDate today = m_clock->now().date();
        runAsync(
            this, [filter, today] { return SalesAnalyticsFigures::load(filter, today, true); },
            [this, filter](const AsyncResult<SalesAnalyticsFigures> &result) {
                // The filter may have changed during the read, and then these rows belong to
                // another selection. While a load is running they are dropped as well, since that
                // load brings its own figures.
                if (result.ok() && filter.timeframe == m_filter.timeframe
                    && filter.category == m_filter.category && !m_loading)
                    m_figures = result.value();
                m_rowsRead = true;
                showAllRows();
            });
    }
    m_clock->after(1000, this, [this] {
        m_secondPassed = true;
        showAllRows();
    });
}

void SalesAnalytics::showAllRows()
{
    // If the read ends after 300 ms this returns, and the timer's call at 1000 ms goes through; if
    // the read takes 3000 ms it is the other way round.
    if (!m_rowsRead || !m_secondPassed)
        return;
    m_expandingRows = false;
    m_showAllRows = true;
    refresh();
}

void SalesAnalytics::refresh()
{
    AnalyticsDashboardFrame::clear(m_headerColumn);
    AnalyticsDashboardFrame::clear(m_figuresColumn);
    // The loading card appears only before the first result. Later loads leave the previous
    // figures on screen until the new ones arrive.
    if (m_loading && !m_loaded) {
        m_headerColumn->addWidget(loadingCard());
        return;
    }
    AnalyticsDashboardFrame::place(m_headerColumn, headerCard());
    AnalyticsDashboardFrame::place(m_figuresColumn, SalesDashboardView::statsRow(m_figures));
    AnalyticsDashboardFrame::place(m_figuresColumn, selectedView());
}

// Runs one read at a time. Requests made meanwhile merge into a single repeat: three filter
// changes during a read cause one more load, which takes m_filter as it then stands.
void SalesAnalytics::load()
{
    if (m_loading) {
        m_reloadWanted = true;
        return;
    }
    m_loading = true;
    refresh();
    // Filter, date and row choice are copied into the work function, so it reads no member of the
    // page while it runs.
    const SalesAnalyticsFigures::Filter filter = m_filter;
    const QDate today = m_clock->now().date();
    runAsync(
        this,
        [filter, today, every = m_showAllRows || m_expandingRows] {
            return SalesAnalyticsFigures::load(filter, today, every);
        },
        [this](const AsyncResult<SalesAnalyticsFigures> &result) {
            // Must be cleared before the repeat below, or load() would see a read in progress,
            // merely note the wish and never start.
            m_loading = false;
            // A failed load replaces the old figures with empty ones and still counts as loaded,
            // so figures of another filter are not left standing.
            m_figures = result.ok() ? result.value() : SalesAnalyticsFigures {};
            m_loaded = true;
            // A load begun before all the rows were asked for brought only the first.
            if (m_reloadWanted || (m_showAllRows && m_figures.sales.size() < m_figures.orders)) {
                m_reloadWanted = false;
                return load();
            }
            fillCategories();
            refresh();
            emit loaded();
        });
}

// Rebuilds the choices from the latest figures, keeping the full name as each entry's data because
// the visible text may be shortened.
void SalesAnalytics::fillCategories()
{
    m_category->clear();
    m_category->addItem(QStringLiteral("All"), QStringLiteral("All"));
    for (const QString &name : m_figures.categoryNames)
        m_category->addItem(AnalysisStyle::shortOption(name), name);
    // The chosen category can be missing from the new names, for instance after a change of
    // timeframe. It is added back so that the box keeps showing what m_filter really holds.
    if (m_filter.category != QLatin1String("All") && m_category->findData(m_filter.category) < 0)
        m_category->addItem(AnalysisStyle::shortOption(m_filter.category), m_filter.category);
    m_category->setCurrentIndex(std::max(0, m_category->findData(m_filter.category)));
}

} // namespace torvane

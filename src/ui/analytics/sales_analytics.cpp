#include "ui/analytics/sales_analytics.h"

#include "core/clock.h"
#include "core/number_text.h"
#include "ui/analytics/analysis_style.h"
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

namespace {

void clear(QVBoxLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

} // namespace

const QStringList SalesAnalytics::kViews {"Dashboard", "Analytics", "Trends"};
const QStringList SalesAnalytics::kTimeframes {"All", "Monthly", "Yearly"};

SalesAnalytics::SalesAnalytics(const Row &organization, Clock *clock, QWidget *parent)
    : QWidget(parent)
    , m_clock(Clock::orSystem(clock))
{
    setObjectName("salesAnalytics");
    setAttribute(Qt::WA_StyledBackground);
    setProperty("look", "salesScreen");
    m_frame = new WorkingScreenFrame(organization,
        {.shortTitle = QStringLiteral("Sales Analytics"), .collapsibleSidebar = true}, buildBody(),
        this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
    load();
}

void SalesAnalytics::registerDestination()
{
    DestinationRegistry::registerDestination(QStringLiteral("SalesAnalytics"),
        [](const DestinationArgs &args) { return new SalesAnalytics(args.organization); });
}

QWidget *SalesAnalytics::buildBody()
{
    auto *scroll = new QScrollArea;
    scroll->setObjectName("salesAnalyticsScroll");
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    content->setObjectName("salesAnalyticsContent");
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(24);
    m_headerColumn = new QVBoxLayout;
    column->addLayout(m_headerColumn);
    column->addWidget(controlPanel());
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
    auto *card = new QFrame;
    card->setObjectName("salesHeader");
    card->setProperty("look", "salesHero");
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(24, 20, 24, 20);
    column->addWidget(AnalysisStyle::lookLabel(
        QStringLiteral("📊 Advanced Sales Analytics"), "salesHeaderTitle", "heroTitle"));
    const auto &period = m_figures.period;
    const QString span = period ? QStringLiteral("%1 to %2")
                                      .arg(period->from.toString(QStringLiteral("d MMM yyyy")),
                                          period->to.toString(QStringLiteral("d MMM yyyy")))
                                : QStringLiteral("All time");
    column->addWidget(AnalysisStyle::lookLabel(
        QStringLiteral("From your books • %1 • Multi-dimensional Analysis").arg(span),
        "salesHeaderPeriod", "heroNote"));
    auto *metrics = new QHBoxLayout;
    metrics->setSpacing(24);
    const SalesAnalyticsFigures &f = m_figures;
    for (const auto &[glyph, label, value, name] :
        {std::tuple {"🛒", "Total Sales", QString::number(f.orders), "metricOrders"},
            {"💰", "Total Revenue", NumberText::wholeRupees(f.revenue), "metricRevenue"},
            {"👥", "Active Customers", QString::number(f.customers), "metricCustomers"},
            {"📈", "Avg Order Value", NumberText::wholeRupees(f.averageOrder), "metricAverage"}}) {
        auto *metric = new QVBoxLayout;
        metric->addWidget(AnalysisStyle::lookLabel(QString::fromUtf8(glyph), {}, "analysisGlyph"),
            0, Qt::AlignHCenter);
        metric->addWidget(AnalysisStyle::lookLabel(value, QString::fromLatin1(name), "heroFigure"),
            0, Qt::AlignHCenter);
        metric->addWidget(AnalysisStyle::lookLabel(QString::fromUtf8(label), {}, "heroCaption"), 0,
            Qt::AlignHCenter);
        metrics->addLayout(metric, 1);
    }
    column->addLayout(metrics);
    return card;
}

QWidget *SalesAnalytics::controlPanel()
{
    auto *panel = new QFrame;
    panel->setObjectName("salesControlPanel");
    panel->setProperty("look", "salesControls");
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(20, 16, 20, 16);
    auto *top = new QHBoxLayout;
    top->addWidget(
        AnalysisStyle::lookLabel(QStringLiteral("🎛 Smart Control Panel"), {}, "analysisTitle"));
    top->addStretch(1);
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
    column->addLayout(top);
    auto *boxes = new QHBoxLayout;
    boxes->setSpacing(12);
    QComboBox *made[3];
    const struct
    {
        const char *label, *name;
        QStringList options;
        QString current;
    } choices[] = {{"View", "viewSelector", kViews, m_view},
        {"Timeframe", "timeframeSelector", kTimeframes, m_filter.timeframe},
        {"Category", "categorySelector", {"All"}, m_filter.category}};
    for (int i = 0; i < 3; ++i) {
        auto *cell = new QVBoxLayout;
        made[i] = AnalysisStyle::dropdown(cell, QString::fromLatin1(choices[i].label),
            QString::fromLatin1(choices[i].name), choices[i].options, choices[i].current);
        boxes->addLayout(cell, 1);
    }
    column->addLayout(boxes);
    m_category = made[2];
    connect(made[0], &QComboBox::activated, this, [this, box = made[0]] {
        m_view = box->currentData().toString();
        refresh();
    });
    for (auto [box, field] :
        {std::pair {made[1], &m_filter.timeframe}, {made[2], &m_filter.category}}) {
        connect(box, &QComboBox::activated, this, [this, box = box, field = field] {
            const QString value = box->currentData().toString();
            if (value == *field)
                return;
            *field = value;
            load();
        });
    }
    return panel;
}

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
                    QMetaObject::invokeMethod(
                        this, [this] { expandRows(); }, Qt::QueuedConnection);
                }});
}

void SalesAnalytics::expandRows()
{
    if (m_expandingRows || m_showAllRows)
        return;
    m_expandingRows = true;
    refresh();
    m_clock->after(1000, this, [this] {
        m_expandingRows = false;
        m_showAllRows = true;
        refresh();
    });
}

void SalesAnalytics::refresh()
{
    clear(m_headerColumn);
    clear(m_figuresColumn);
    if (m_loading && !m_loaded) {
        m_headerColumn->addWidget(loadingCard());
        return;
    }
    m_headerColumn->addWidget(headerCard());
    m_figuresColumn->addWidget(SalesDashboardView::statsRow(m_figures));
    m_figuresColumn->addWidget(selectedView());
}

void SalesAnalytics::load()
{
    if (m_loading) {
        m_reloadWanted = true;
        return;
    }
    m_loading = true;
    refresh();
    const SalesAnalyticsFigures::Filter filter = m_filter;
    const QDate today = m_clock->now().date();
    runAsync(
        this, [filter, today] { return SalesAnalyticsFigures::load(filter, today); },
        [this](const AsyncResult<SalesAnalyticsFigures> &result) {
            m_loading = false;
            m_figures = result.ok() ? result.value() : SalesAnalyticsFigures {};
            m_loaded = true;
            if (m_reloadWanted) {
                m_reloadWanted = false;
                return load();
            }
            fillCategories();
            refresh();
            emit loaded();
        });
}

void SalesAnalytics::fillCategories()
{
    m_category->clear();
    m_category->addItem(QStringLiteral("All"), QStringLiteral("All"));
    for (const QString &name : m_figures.categoryNames)
        m_category->addItem(AnalysisStyle::shortOption(name), name);
    if (m_filter.category != QLatin1String("All") && m_category->findData(m_filter.category) < 0)
        m_category->addItem(AnalysisStyle::shortOption(m_filter.category), m_filter.category);
    m_category->setCurrentIndex(std::max(0, m_category->findData(m_filter.category)));
}

} // namespace torvane

/*
 * Shows the purchases as headline cards, quick figures, a forecast panel and one chosen view, all
 * drawn from the figures held in `m_figures`. The constructor starts the read and then builds the
 * lasting parts: the control panel, the insights view and two empty columns. Changes of filter,
 * view, chip and chart type end in `refresh`, which empties those two columns and fills them again
 * from the members. A filter change first goes through `recompute`, which works the figures out
 * again from the records in memory; the other changes only redraw.
 */
#include "ui/analytics/purchase_analytics.h"

#include "core/clock.h"
#include "core/number_text.h"
#include "services/analytics/advanced_ml_engine.h"
#include "ui/analytics/analysis_card.h"
#include "ui/analytics/analysis_style.h"
#include "ui/analytics/analytics_dashboard_frame.h"
#include "ui/analytics/purchase_dashboard_view.h"
#include "ui/analytics/purchase_forecast_views.h"
#include "ui/analytics/purchase_insights_view.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/run_async.h"
#include "ui/foundation/view_fade.h"
#include "ui/navigation/destination_registry.h"
#include "ui/navigation/working_screen_frame.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace torvane {

namespace {

// "Custom" can be picked but is not kept: `choose` answers it with a message and puts the box
// back.
const QStringList kTimeframes {
    "All", "Daily", "Weekly", "Monthly", "Quarterly", "Yearly", "Custom"};
// "INR" is the only entry `choose` accepts, so the cards can format their amounts as rupees
// without looking at `m_currency`.
const QStringList kCurrencies {"INR", "USD", "EUR", "GBP"};
// The screen keeps its own light look, gradient header and white cards, in either theme.
constexpr bool kDark = false;

// The placeholder views: name, title, note.
const QList<std::tuple<QString, QString, QString>> kPlaceholders {
    {"Analytics", "📊 Advanced Analytics", "Deep dive analytics coming soon"},
    {"Trends", "📈 Trend Analysis", "Comprehensive trend analysis coming soon"},
    {"Vendors", "🏢 Vendor Management", "Vendor analytics and management coming soon"},
    {"Products", "📦 Product Analytics", "Product performance analytics coming soon"},
    {"Cost Analysis", "💰 Cost Analysis", "Detailed cost analysis coming soon"},
    {"ROI", "📊 ROI Analysis", "Return on investment analysis coming soon"},
    {"Compliance", "✅ Compliance", "Compliance tracking and reporting coming soon"},
    {"Real-time", "⚡ Real-time", "Real-time monitoring and alerts coming soon"},
    {"Reports", "📋 Reports", "Comprehensive reporting suite coming soon"},
    {"Inventory", "📦 Inventory", "Inventory analytics and optimization coming soon"},
    {"Quality", "⭐ Quality", "Quality management and tracking coming soon"},
    {"Performance", "🎯 Performance", "Performance metrics and KPIs coming soon"},
    {"Risk Management", "⚠️ Risk Management", "Risk assessment and mitigation coming soon"},
    {"Audit Trail", "📝 Audit Trail", "Complete audit trail and compliance coming soon"},
};

// Nothing in the rebuilt part calls this from inside its own handlers: the chart type comes
// back queued, and the rest only show messages.
} // namespace

// The names double as keys: `m_view` holds one of them, and `refresh` and `selectedView` compare
// it as text. Fourteen are found in `kPlaceholders`, "Forecasting" and "AI Insights" have branches
// of their own, and "Dashboard" is what remains. A name added here with neither a branch nor a
// placeholder would show the dashboard.
const QStringList PurchaseAnalytics::kViews {"Dashboard", "Analytics", "Trends", "Vendors",
    "Products", "Forecasting", "Cost Analysis", "ROI", "Compliance", "AI Insights", "Real-time",
    "Reports", "Inventory", "Quality", "Performance", "Risk Management", "Audit Trail"};

// The order of the steps matters. `buildBody` puts `m_insights` into its column, so that view has
// to exist first, and `refresh` writes into the columns that `buildBody` creates. The closing
// `refresh` draws the header with the starting figures and hides the insights view.
PurchaseAnalytics::PurchaseAnalytics(const Row &organization, Clock *clock, QWidget *parent)
    : QWidget(parent)
    , m_clock(Clock::orSystem(clock))
{
    // The purchases are read while the frame is built; their figures arrive after it.
    load();
    m_insights = new PurchaseInsightsView(
        [this](const QString &question) {
            // The lambda captures the screen and not the figures, so an answer is made from
            // whatever `m_figures` holds when the question is processed, including a filter
            // changed in the meantime.
            return AdvancedMLEngine::processQuery(question, m_figures.parties, m_figures.dated);
        },
        m_clock);
    m_frame = AnalyticsDashboardFrame::install(this, "purchaseAnalytics", "purchaseScreen",
        organization, QStringLiteral("Purchase Analytics"), buildBody());
    refresh();
}

// The factory passes on the organization alone, so a screen opened this way uses the clock that
// `Clock::orSystem` gives for null and is handed over without a parent.
void PurchaseAnalytics::registerDestination()
{
    DestinationRegistry::registerDestination(QStringLiteral("PurchaseAnalytics"),
        [](const DestinationArgs &args) { return new PurchaseAnalytics(args.organization); });
}

// `load`, `recompute` and the forecast views all take their day from here, so the filter and the
// forecasts follow the same clock.
QDate PurchaseAnalytics::today() const
{
    return m_clock->now().date();
}

QWidget *PurchaseAnalytics::buildBody()
{
    const AnalyticsDashboardFrame::Body body = AnalyticsDashboardFrame::body(
        QStringLiteral("purchaseAnalyticsScroll"), QStringLiteral("purchaseAnalyticsContent"), 24);
    QScrollArea *scroll = body.scroll;
    QWidget *content = body.content;
    QVBoxLayout *column = body.column;
    // The header and the figures each get a column of their own, so `refresh` can empty them
    // without touching the controls between them or the insights view below, and those keep their
    // state through a redraw.
    m_headerColumn = new QVBoxLayout;
    column->addLayout(m_headerColumn);
    m_controls = controlPanel();
    column->addWidget(m_controls);
    m_figuresColumn = new QVBoxLayout;
    m_figuresColumn->setSpacing(24);
    column->addLayout(m_figuresColumn);
    column->addWidget(m_insights);
    column->addStretch(1);
    scroll->setWidget(content);
    fadeInView(scroll, 1200, QEasingCurve::InOutCubic);
    return scroll;
}

// Drawn on each `refresh`, also before the purchases are read. The growth rate gets its percent
// sign without being multiplied by 100, so it has to arrive as a percentage: 12.5 reads "12.5%".
QWidget *PurchaseAnalytics::headerCard()
{
    const PurchaseAnalyticsFigures &f = m_figures;
    return AnalyticsDashboardFrame::heroCard(QStringLiteral("purchaseHeader"), "purchaseHero",
        QStringLiteral("📊 Advanced Purchase Analytics"), QStringLiteral("purchaseHeaderTitle"),
        QStringLiteral("Rule-based • From your books • Predictive • Multi-dimensional Analysis"),
        {},
        {{QStringLiteral("🧾"), QStringLiteral("Historical Orders"), QString::number(f.orders),
             QStringLiteral("metricOrders")},
            {QStringLiteral("💰"), QStringLiteral("Past 12M Value"),
                NumberText::fixedRupees(f.pastTwelveMonthsValue), QStringLiteral("metricPastYear")},
            {QStringLiteral("🏢"), QStringLiteral("Active Vendors"),
                QString::number(f.vendors.size()), QStringLiteral("metricVendors")},
            {QStringLiteral("🛒"), QStringLiteral("Avg Order Value"),
                NumberText::fixedRupees(f.averageOrder), QStringLiteral("metricAverage")},
            {QStringLiteral("📈"), QStringLiteral("Trend Analysis"),
                NumberText::fixed(f.growthRate, 1) + QStringLiteral("%"),
                QStringLiteral("metricTrend")}},
        AnalyticsDashboardFrame::FigureForm::Captioned);
}

// `flag` has to point at a member of this screen, because the toggle writes through it for as long
// as the button lives.
QPushButton *PurchaseAnalytics::chip(const QString &label, const QString &objectName, bool *flag)
{
    auto *button = new QPushButton(label);
    button->setObjectName(objectName);
    button->setCheckable(true);
    button->setChecked(*flag);
    button->setProperty("look", "filterChip");
    // Connected after `setChecked`, so the starting state sets off no redraw. The chips are made
    // before `buildBody` has created `m_figuresColumn`, and a `refresh` at that point would use a
    // pointer not yet set.
    connect(button, &QPushButton::toggled, this, [this, flag](bool on) {
        *flag = on;
        refresh();
    });
    return button;
}

QWidget *PurchaseAnalytics::controlPanel()
{
    const auto [panel, column, top] = AnalyticsDashboardFrame::controlPanel(
        QStringLiteral("smartControlPanel"), "analysisControls");
    top->addWidget(chip("AI Insights", "chipAIInsights", &m_showAIInsights));
    top->addWidget(chip("Predictions", "chipPredictions", &m_showPredictions));
    top->addWidget(chip("Real-time", "chipRealTime", &m_showRealTime));
    top->addWidget(chip("Comparison", "chipComparison", &m_showComparison));
    const QList<QComboBox *> created = AnalyticsDashboardFrame::dropdowns(column,
        {{"View", "viewSelector", kViews, m_view},
            {"Timeframe", "timeframeSelector", kTimeframes, m_filter.timeframe},
            {"Category", "categorySelector", {"All"}, m_filter.category},
            {"Vendor", "vendorSelector", {"All"}, m_filter.vendor},
            {"Currency", "currencySelector", kCurrencies, m_currency}});
    // The boxes are taken by their place in the list above, so a row added or moved there has to
    // be matched in these indexes.
    m_timeframe = created[1];
    m_category = created[2];
    m_vendor = created[3];
    m_currencyBox = created[4];
    // The view changes no figure, so it skips `choose` and only redraws. `activated` fires for the
    // user's own picks and not for changes made by code, which lets `choose` and `fillChoices` set
    // the boxes without ending up back in these handlers.
    connect(created[0], &QComboBox::activated, this, [this, view = created[0]] {
        m_view = view->currentData().toString();
        refresh();
    });
    // Each box is paired with the address of the member it sets, and `choose` compares that
    // address to tell which box it is dealing with.
    for (auto [box, field] :
        {std::pair {m_timeframe, &m_filter.timeframe}, {m_category, &m_filter.category},
            {m_vendor, &m_filter.vendor}, {m_currencyBox, &m_currency}}) {
        connect(box, &QComboBox::activated, this, [this, box = box, field = field] {
            choose(box, field, box->currentData().toString());
        });
    }
    return panel;
}

// Stores a pick or turns it down. During the refusals `*field` still holds the earlier value, and
// that is how the box finds its way back: with "INR" held, picking "USD" shows the message,
// `m_currency` stays "INR" and the box returns to it.
void PurchaseAnalytics::choose(QComboBox *box, QString *field, const QString &value)
{
    // What cannot be done leaves the earlier choice standing.
    const auto refuse = [&](const QString &what) {
        MessageComponent::nothingDone(this, what);
        // `findData` gives -1 for a value the box does not hold; the first entry is taken then,
        // since -1 would leave the box blank.
        box->setCurrentIndex(std::max<int>(0, box->findData(*field)));
    };
    if (field == &m_currency && value != QLatin1String("INR"))
        return refuse(QStringLiteral("Showing amounts in %1 (amounts stay in rupees)").arg(value));
    if (field == &m_filter.timeframe && value == QLatin1String("Custom"))
        return refuse(QStringLiteral("A custom timeframe"));
    // Picking the entry already in force stops here and saves working out the same figures again.
    if (*field == value)
        return;
    *field = value;
    // The fields of `m_filter` go into the figures, the currency does not.
    if (field != &m_currency)
        recompute();
}

QWidget *PurchaseAnalytics::quickStats()
{
    auto *cards = new QWidget;
    cards->setObjectName("quickStats");
    auto *row = new QHBoxLayout(cards);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    const PurchaseAnalyticsFigures &f = m_figures;
    const QString sample = QStringLiteral("Sample");
    // The first entry spells out `std::tuple` and the others are converted to its type, so it has
    // to keep the explicit form. Names, glyphs and titles are plain `const char *` in it, which is
    // why they are turned into `QString` below.
    for (const auto &[name, glyph, title, value, color, tag] :
        {std::tuple {"statOrders", "🧾", "Historical Orders", QString::number(f.orders),
             AnalysisStyle::blue(), QStringLiteral("Past Data")},
            {"statSpend", "💰", "Past Total Spend", NumberText::fixedRupees(f.totalValue),
                AnalysisStyle::green(), QStringLiteral("Historical")},
            {"statDelivery", "🚚", "Avg Delivery",
                QStringLiteral("%1 days").arg(f.averageDeliveryDays), AnalysisStyle::orange(),
                sample},
            {"statQuality", "⭐", "Quality Score",
                NumberText::fixed(f.qualityScore, 1) + QStringLiteral("/10"),
                AnalysisStyle::purple(), sample},
            {"statSavings", "💡", "Cost Savings", NumberText::fixedRupees(f.costSavings),
                AnalysisStyle::teal(), sample}}) {
        auto *card = new QFrame;
        card->setObjectName(QString::fromLatin1(name));
        card->setProperty("look", "analysisPanel");
        auto *column = new QVBoxLayout(card);
        column->setContentsMargins(16, 14, 16, 14);
        auto *top = new QHBoxLayout;
        QLabel *icon = AnalysisStyle::lookLabel(QString::fromUtf8(glyph), {}, "analysisTile");
        icon->setProperty("size", "large");
        AnalysisCard::applyTile(icon, color);
        icon->setFixedSize(38, 38);
        icon->setAlignment(Qt::AlignCenter);
        top->addWidget(icon);
        top->addStretch(1);
        // The tag text itself picks the look, so a card becomes a sample card through its last
        // entry alone: delivery, quality and savings here, but not orders and spend.
        const bool isSample = tag == sample;
        top->addWidget(
            AnalysisStyle::lookLabel(tag, QString::fromLatin1(name) + QStringLiteral("Tag"),
                isSample ? "sampleTag" : "toneBadge", isSample ? nullptr : "link"));
        column->addLayout(top);
        column->addWidget(AnalysisStyle::lookLabel(QString::fromUtf8(title), {}, "muted"));
        column->addWidget(AnalysisStyle::lookLabel(
            value, QString::fromLatin1(name) + QStringLiteral("Value"), "analysisValue"));
        row->addWidget(card, 1);
    }
    return cards;
}

// Builds a new widget at each call and leaves placing it to the caller. "AI Insights" does not get
// this far, since `refresh` shows the lasting `m_insights` for it.
QWidget *PurchaseAnalytics::selectedView()
{
    const bool dark = kDark;
    if (m_view == QLatin1String("Forecasting"))
        return PurchaseForecastViews::forecasting(m_figures, m_loaded, today(), dark);
    for (const auto &[name, title, note] : kPlaceholders) {
        if (m_view == name)
            return AnalysisStyle::placeholderView(this, title, note);
    }
    // The chart type and the comparison switch are handed in because the dashboard is thrown away
    // at each redraw and cannot remember them itself.
    return PurchaseDashboardView::build(m_figures,
        {.dark = dark,
            .showComparison = m_showComparison,
            .chartType = m_chartType,
            .chooseChartType = [this](const QString &type) { chooseChartType(type); },
            .tableAction
            = [this](const QString &what) { MessageComponent::nothingDone(this, what); }});
}

void PurchaseAnalytics::chooseChartType(const QString &type)
{
    // Two quick clicks queue two redraws, and both read this member, so the later choice is the
    // one left showing.
    m_chartType = type;
    // Drawn again once the button's own click has finished.
    QMetaObject::invokeMethod(
        this, [this] { refresh(); }, Qt::QueuedConnection);
}

void PurchaseAnalytics::refresh()
{
    AnalyticsDashboardFrame::clear(m_headerColumn);
    AnalyticsDashboardFrame::place(m_headerColumn, headerCard());
    AnalyticsDashboardFrame::clear(m_figuresColumn);
    // The figures are made once the books have been read, not first of none and then again.
    if (!m_loaded)
        return m_insights->setVisible(false);
    AnalyticsDashboardFrame::place(m_figuresColumn, quickStats());
    const bool dark = kDark;
    if (m_showPredictions)
        AnalyticsDashboardFrame::place(
            m_figuresColumn, PurchaseForecastViews::panel(m_figures, m_loaded, today(), dark));
    const bool insights = m_view == QLatin1String("AI Insights");
    // Shown or hidden but not rebuilt, so what was asked there survives a redraw. It gets figures
    // only while it is the chosen view; as choosing a view calls `refresh`, it has the current
    // ones whenever it appears.
    m_insights->setVisible(insights);
    if (insights)
        m_insights->setFigures(m_figures, m_loaded, dark);
    else
        AnalyticsDashboardFrame::place(m_figuresColumn, selectedView());
}

void PurchaseAnalytics::load()
{
    // Copies are taken so that the work below reads no member of the screen while it runs.
    const PurchaseAnalyticsFigures::Filter filter = m_filter;
    const QDate day = today();
    runAsync(
        this,
        [filter, day] {
            auto records = PurchaseAnalyticsFigures::load();
            // The figures are worked out before the records are moved into the pair; the other way
            // round they would be made from a moved-from value. The records travel back too, so a
            // later filter change needs no second read.
            auto figures = PurchaseAnalyticsFigures::fromRecords(records, filter, day);
            return std::make_pair(std::move(records), std::move(figures));
        },
        [this](const AsyncResult<std::pair<PurchaseRecords, PurchaseAnalyticsFigures>> &result) {
            if (result.ok()) {
                m_records = result.value().first;
                m_figures = result.value().second;
            }
            // Set after a failed read as well: records and figures then keep their starting
            // values, and `refresh` goes past its early return and draws from those. `loaded` goes
            // out last, when the boxes and the cards are in place.
            m_loaded = true;
            fillChoices();
            refresh();
            emit loaded();
        });
}

// Takes today's date afresh, so a screen left open past midnight moves on to the new day with its
// next filter change. Before the read is back there are no records yet, and the `refresh` then
// draws the header alone.
void PurchaseAnalytics::recompute()
{
    m_figures = PurchaseAnalyticsFigures::fromRecords(m_records, m_filter, today());
    refresh();
}

// Runs when the read is back. Refilling leaves each box on its first entry, "All". An item shows
// the name as `shortOption` gives it but carries the full name as its data, and the full name is
// what `choose` puts into the filter. Vendors stop at the first ten names, categories are all
// listed.
void PurchaseAnalytics::fillChoices()
{
    for (auto [box, names] :
        {std::pair {m_category, PurchaseAnalyticsFigures::categoryNames(m_records)},
            {m_vendor, PurchaseAnalyticsFigures::uniqueVendors(m_records).mid(0, 10)}}) {
        box->clear();
        box->addItem(QStringLiteral("All"), QStringLiteral("All"));
        for (const QString &name : names)
            box->addItem(AnalysisStyle::shortOption(name), name);
    }
}

} // namespace torvane

/*
 * Shows tabs of figures that come from one asynchronous load and are turned into widgets as each
 * tab is opened. The constructor builds the frame with placeholder pages and then calls refresh();
 * when the figures land they are stored, m_built is reset and showTab() rebuilds the tab in view.
 * The other figure tabs keep their old page until they are chosen. The last tab is a lazy page
 * with a widget of its own, which is handed figures from the same load once it exists.
 */
#include "ui/analytics/analytics_hub.h"

#include "ui/analytics/analysis_style.h"
#include "ui/analytics/analytics_hub_performance.h"
#include "ui/analytics/analytics_hub_tabs.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/lazy_page.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/run_async.h"
#include "ui/foundation/shortcut_action_manager.h"
#include "ui/navigation/destination_registry.h"
#include "ui/navigation/working_screen_frame.h"

#include <QLabel>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

// One text for each figure tab, in tab order. The count also sets the size of m_built, so
// Performance, at index 6 after these six, falls outside it.
const QStringList kLoadingTexts {"Loading your analytics...", "Loading financial data...",
    "Loading sales data...", "Loading inventory data...", "Loading banking data...",
    "Loading GST data..."};

QWidget *loadingView(const QString &text)
{
    auto *label = AnalysisStyle::lookLabel("⏳\n" + text, "hubLoading", "hubLoading");
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

AdvancedAnalytics::AdvancedAnalytics(const Row &organization, QWidget *parent)
    : QWidget(parent)
{
    setObjectName("advancedAnalytics");
    m_frame = new WorkingScreenFrame(organization,
        {.shortTitle = "Advanced Analytics",
            .collapsibleSidebar = true,
            .sidebarOrganizationWhenEmpty = Row {{"organizationName", "Zamko"}, {"dataPath", ""}}},
        buildBody(), this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
    ShortcutActionManager::registerHandler(ShortcutIntent::Back, this, [this] {
        if (Navigator *navigator = Navigator::of(this); navigator && navigator->canPop())
            navigator->pop();
    });
    refresh();
}

void AdvancedAnalytics::registerDestination()
{
    DestinationRegistry::registerDestination("AdvancedAnalytics",
        [](const DestinationArgs &args) { return new AdvancedAnalytics(args.organization); });
}

QWidget *AdvancedAnalytics::buildBody()
{
    auto *body = new QWidget;
    body->setObjectName("hubBody");
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(8, 8, 8, 8);
    m_tabBar = new QTabBar;
    m_tabBar->setObjectName("hubTabs");
    m_tabBar->setExpanding(false);
    m_tabBar->setUsesScrollButtons(true);
    m_tabBar->setProperty("look", "hubTabs");
    // Adding the first tab makes QTabBar emit currentChanged, so the tabs go in before showTab is
    // connected: m_pages and m_built are not ready yet.
    for (const QString &tab : kTabs)
        m_tabBar->addTab(tab);
    column->addWidget(m_tabBar);
    m_pages = new QStackedWidget;
    m_pages->setObjectName("hubPages");
    for (const QString &text : kLoadingTexts)
        m_pages->addWidget(loadingView(text));
    // Whichever comes second fills the tab: this maker if the figures have landed, else the
    // handler in refresh().
    m_performancePage = new LazyPage([this] {
        m_performance = new AnalyticsHubPerformance;
        if (!m_loading)
            showPerformance();
        return m_performance;
    });
    m_pages->addWidget(m_performancePage);
    m_built = QList<bool>(kLoadingTexts.size(), false);
    connect(m_tabBar, &QTabBar::currentChanged, this, &AdvancedAnalytics::showTab);
    column->addWidget(m_pages, 1);
    return body;
}

void AdvancedAnalytics::refresh()
{
    m_loading = true;
    // Still null on the first load, when the Overview is only a placeholder.
    if (m_refresh)
        m_refresh->setEnabled(false);
    runAsync(
        this, [] { return AnalyticsHubFigures::load(AnalyticsHubPerformance::kPageSize); },
        [this](const AsyncResult<AnalyticsHubFigures> &result) {
            // A failed load becomes empty figures; the tabs are rebuilt and loaded() is emitted
            // all the same.
            m_figures = result.ok() ? result.value() : AnalyticsHubFigures {};
            m_loading = false;
            if (m_performance)
                showPerformance();
            showTabs();
            emit loaded();
        });
}

AnalyticsHubPerformance *AdvancedAnalytics::performance()
{
    return qobject_cast<AnalyticsHubPerformance *>(m_performancePage->content());
}

void AdvancedAnalytics::showPerformance()
{
    // The performance tab opens on every voucher: the same reads as the hub's own.
    m_performance->showUnfiltered(m_figures.flow, m_figures.sales, m_figures.recent);
}

void AdvancedAnalytics::showTabs()
{
    m_built.fill(false);
    showTab(m_tabBar->currentIndex());
}

// While a load runs, and for the Performance tab at any time, this only switches pages.
void AdvancedAnalytics::showTab(int index)
{
    // Each figure tab is a page of cards and charts: only the one in view is built.
    if (!m_loading && index >= 0 && index < m_built.size() && !m_built.at(index)) {
        m_built[index] = true;
        QWidget *old = m_pages->widget(index);
        QWidget *page = buildTab(index);
        AppStyleSheet::polishApart(page);
        // Inserting at `index` pushes the old page to index + 1, and removing it there brings the
        // later pages back, so page and tab numbers stay matched. The swap can change which page
        // is current, so setCurrentIndex() comes last.
        m_pages->insertWidget(index, page);
        m_pages->removeWidget(old);
        old->deleteLater();
    }
    m_pages->setCurrentIndex(index);
}

QWidget *AdvancedAnalytics::buildTab(int index)
{
    switch (index) {
    case 0:
        // A new button starts enabled, which is how refreshing becomes possible again after
        // refresh() disabled the old one.
        m_refresh = new QToolButton;
        m_refresh->setObjectName("hubRefresh");
        m_refresh->setText("⟳");
        m_refresh->setToolTip("Refresh");
        connect(m_refresh, &QToolButton::clicked, this, [this] { refresh(); });
        return AnalyticsHubTabs::overview(m_figures, m_refresh);
    case 1:
        return AnalyticsHubTabs::financial(m_figures);
    case 2:
        return AnalyticsHubTabs::sales(m_figures);
    case 3:
        return AnalyticsHubTabs::inventory(m_figures);
    case 4:
        return AnalyticsHubTabs::banking(m_figures);
    default:
        return AnalyticsHubTabs::gst(m_figures);
    }
}

} // namespace torvane

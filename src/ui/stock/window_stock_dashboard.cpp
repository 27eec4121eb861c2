/*
 * Shows three stock reports in tabs and fills them from two parallel jobs. loadDashboardData
 * gathers both answers in a shared DashboardLoad and takes them over only when the second has
 * arrived and no newer load has begun. Every change of the reports or of the loading state goes
 * through showReports, which marks all tabs stale and fills the visible one; the others are filled
 * by showCurrentReport when the user switches to them.
 */
#include "ui/stock/window_stock_dashboard.h"

#include "core/console.h"
#include "services/stock/centralized_stock_service.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/run_async.h"
#include "ui/masters/master_screen_lifecycle.h"
#include "ui/navigation/destination_registry.h"
#include "ui/navigation/working_screen_frame.h"
#include "ui/stock/stock_analytics_tab.h"
#include "ui/stock/stock_cogs_tab.h"
#include "ui/stock/stock_movement_tab.h"
#include "ui/tables/centralized_tab_bar_view.h"

#include <QElapsedTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace torvane {

namespace {

// The answers of one load (analytics, COGS, movement), gathered as they arrive.
struct DashboardLoad
{
    // Compared with m_generation at the end, to tell whether a newer load has started since.
    int generation = 0;
    // Counts jobs, not reports: one job brings two of the three answers.
    int pending = 2;
    QElapsedTimer clock;
    // Slots: 0 analytics, 1 COGS, 2 movement.
    Row answers[3];
    // Empty while no job has failed; if both fail, the later message replaces the earlier one.
    QString error;
};

} // namespace

WindowStockDashboard::WindowStockDashboard(const Row &organization, QWidget *parent)
    : QWidget(parent)
    , m_organization(organization)
{
    setObjectName(QStringLiteral("windowStockDashboard"));
    // Created before the tab view, whose page functions return these pointers.
    m_analyticsTab = new StockAnalyticsTab;
    m_cogsTab = new StockCogsTab;
    m_movementTab = new StockMovementTab;
    m_tabs = new CentralizedTabBarView(
        {
            {QStringLiteral("Analytics"), QIcon(), [this] { return m_analyticsTab; }},
            {QStringLiteral("COGS"), QIcon(), [this] { return m_cogsTab; }},
            {QStringLiteral("Movement"), QIcon(), [this] { return m_movementTab; }},
        },
        CentralizedTabBarView::Pages::Kept);
    m_tabs->setContentsMargins(0, 0, 16, 16);
    // Not "dashboard": the header takes its title as the screen's name and adds no mode switch.
    m_frame = new WorkingScreenFrame(m_organization,
        {.headerTitle = QStringLiteral("Dud - Product Management"),
            .shortTitle = QStringLiteral("Stock Dashboard"),
            .collapsibleSidebar = true},
        m_tabs, this);
    QToolButton *refresh = m_frame->addAppBarAction(
        QStringLiteral("⟳"), QStringLiteral("Refresh"), QStringLiteral("dashboardRefresh"));
    connect(refresh, &QToolButton::clicked, this, [this] { loadDashboardData(); });
    connect(m_tabs, &CentralizedTabBarView::currentChanged, this, [this] { showCurrentReport(); });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
    // Nothing is loaded yet, so this puts the visible tab into its loading state until the first
    // load ends.
    showReports();
    MasterScreenLifecycle::attach(
        this, {.afterFirstFrame = {[this] { loadDashboardData(); }}, .claimsBack = true});
}

void WindowStockDashboard::registerDestination()
{
    DestinationRegistry::registerDestination(QStringLiteral("WindowStockDashboard"),
        [](const DestinationArgs &args) { return new WindowStockDashboard(args.organization); });
}

void WindowStockDashboard::loadDashboardData()
{
    // The reports already held stay in place during a reload; the tabs get them again with the
    // loading flag set.
    m_loading = true;
    showReports();
    Console::print(QStringLiteral("🚀 ULTRA-FAST: Loading stock dashboard data in parallel..."));
    auto load = std::make_shared<DashboardLoad>();
    load->generation = ++m_generation;
    load->clock.start();
    // The analytics and the movement come from one read of the movement totals.
    const auto landed = [this, load] {
        // The decrement stands first so that it runs for outdated loads too. The first answer
        // takes pending from 2 to 1 and returns; the second reaches 0 and goes on only if its
        // generation is current. With a refresh pressed midway, load 1 finds m_generation at 2 and
        // leaves m_loading to load 2.
        if (--load->pending > 0 || load->generation != m_generation)
            return;
        m_loading = false;
        // All or nothing: if one job failed, the other's answer is dropped as well and the
        // previous three reports remain, so the tabs do not mix two loads.
        if (load->error.isEmpty()) {
            Console::print(
                QStringLiteral("⚡ Stock dashboard loaded in %1ms!").arg(load->clock.elapsed()));
            m_analytics = load->answers[0];
            m_cogs = load->answers[1];
            m_movement = load->answers[2];
        } else {
            MessageComponent::error(
                this, QStringLiteral("Error loading dashboard data: %1").arg(load->error));
        }
        showReports();
        emit loaded();
    };
    runAsync(this, &CentralizedStockService::getStockAnalyticsAndMovement,
        [load, landed](const AsyncResult<CentralizedStockService::AnalyticsAndMovement> &result) {
            if (result.ok()) {
                load->answers[0] = result.value().analytics;
                load->answers[2] = result.value().movement;
            } else {
                load->error = result.error();
            }
            landed();
        });
    runAsync(this, &CentralizedStockService::getCOGSReport,
        [load, landed](const AsyncResult<Row> &result) {
            if (result.ok())
                load->answers[1] = result.value();
            else
                load->error = result.error();
            landed();
        });
}

void WindowStockDashboard::showReports()
{
    // With the first tab in view this ends as {false, true, true}: a later switch to COGS fills
    // that tab once, and going back to Analytics does no work.
    m_stale = {true, true, true};
    showCurrentReport();
}

// A tab out of view is filled when it is next shown: each is a long list of cards.
void WindowStockDashboard::showCurrentReport()
{
    const int tab = m_tabs->currentIndex();
    // currentIndex() is negative while there is no current tab, so the range is checked before the
    // array is read.
    if (tab < 0 || tab >= int(m_stale.size()) || !m_stale[tab])
        return;
    m_stale[tab] = false;
    if (tab == 0)
        m_analyticsTab->setReport(m_analytics, m_loading);
    else if (tab == 1)
        m_cogsTab->setReport(m_cogs, m_loading);
    else
        m_movementTab->setReport(m_movement, m_loading);
}

} // namespace torvane

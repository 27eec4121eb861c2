#pragma once

#include "core/row.h"

#include <QWidget>

#include <array>

namespace torvane {

class CentralizedTabBarView;
class StockAnalyticsTab;
class StockCogsTab;
class StockMovementTab;
class WorkingScreenFrame;

// The stock dashboard: "Analytics", "COGS" and "Movement" over the whole stock history, all
// filled by one load of the three stock reports in two jobs side by side (the analytics and the
// movement share one read of the movement totals); a tab shows them when it is shown. It writes
// nothing.
//
//   Navigator::of(this)->push(new WindowStockDashboard(organization));
class WindowStockDashboard : public QWidget
{
    Q_OBJECT

public:
    explicit WindowStockDashboard(const Row &organization, QWidget *parent = nullptr);

    static void registerDestination();

    // Asks for the three reports again; the load that started last decides what shows.
    void loadDashboardData();
    bool isLoading() const { return m_loading; }
    const Row &analytics() const { return m_analytics; }
    const Row &cogs() const { return m_cogs; }
    const Row &movement() const { return m_movement; }

    WorkingScreenFrame *frame() const { return m_frame; }
    CentralizedTabBarView *tabs() const { return m_tabs; }
    StockAnalyticsTab *analyticsTab() const { return m_analyticsTab; }
    StockCogsTab *cogsTab() const { return m_cogsTab; }
    StockMovementTab *movementTab() const { return m_movementTab; }

signals:
    void loaded();

private:
    void showReports();
    void showCurrentReport();

    Row m_organization;
    bool m_loading = true;
    // Per tab: the reports changed since it was last filled.
    std::array<bool, 3> m_stale {true, true, true};
    int m_generation = 0;
    Row m_analytics;
    Row m_cogs;
    Row m_movement;
    WorkingScreenFrame *m_frame;
    CentralizedTabBarView *m_tabs;
    StockAnalyticsTab *m_analyticsTab;
    StockCogsTab *m_cogsTab;
    StockMovementTab *m_movementTab;
};

} // namespace torvane

#pragma once

#include "core/row.h"
#include "services/stock/stock_thresholds.h"

#include <QWidget>

#include <array>

class QHBoxLayout;
class QStackedWidget;
class QTabBar;

namespace torvane {

class WorkingScreenFrame;

// The inventory threshold screen: every product, category and material centre against its
// minimum stock, on three tabs under four figures worked out from those records. It reads once,
// when it opens.
//
//   Navigator::of(this)->push(new StockThreshold(organization));
class StockThreshold : public QWidget
{
    Q_OBJECT

public:
    explicit StockThreshold(const Row &organization, QWidget *parent = nullptr);

    static void registerDestination();

    bool isBusy() const { return m_busy; }
    const StockThresholds::Records &records() const { return m_records; }
    QTabBar *tabBar() const { return m_tabBar; }
    WorkingScreenFrame *frame() const { return m_frame; }
    QWidget *kpiRow() const { return m_kpis; }

signals:
    void loaded();

private:
    void loadThresholdData();
    void showRecords();
    void showCurrentPage();
    QWidget *buildPage(int tab) const;

    Row m_organization;
    bool m_busy = true;
    StockThresholds::Records m_records;
    WorkingScreenFrame *m_frame;
    QTabBar *m_tabBar;
    QWidget *m_kpis;
    QHBoxLayout *m_kpiRow;
    QStackedWidget *m_pages;
    std::array<bool, 3> m_stale {}; // a tab whose page still shows the records before
};

} // namespace torvane

#pragma once

#include "core/row.h"
#include "services/analytics/analytics_hub_figures.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QStackedWidget;
class QTabBar;
class QToolButton;

namespace torvane {

class LazyPage;

class AnalyticsHubPerformance;
class WorkingScreenFrame;

// The business at a glance in seven tabs: Overview (with the mini assistant), Financial, Sales,
// Inventory, Banking, GST and Performance, from the books of the signed-in owner. Escape steps
// back to the page beneath. It writes nothing.
class AdvancedAnalytics : public QWidget
{
    Q_OBJECT

public:
    static inline const QStringList kTabs {QStringLiteral("Overview"), QStringLiteral("Financial"),
        QStringLiteral("Sales"), QStringLiteral("Inventory"), QStringLiteral("Banking"),
        QStringLiteral("GST"), QStringLiteral("Performance")};

    explicit AdvancedAnalytics(const Row &organization, QWidget *parent = nullptr);

    static void registerDestination();

    WorkingScreenFrame *frame() const { return m_frame; }
    QTabBar *tabBar() const { return m_tabBar; }
    // The Performance tab, made now if it has not shown yet.
    AnalyticsHubPerformance *performance();
    bool isLoading() const { return m_loading; }
    const AnalyticsHubFigures &figures() const { return m_figures; }
    void refresh();

signals:
    void loaded();

private:
    QWidget *buildBody();
    void showTabs();
    void showPerformance();
    // Shows a tab, built from the figures when it has not been since they landed.
    void showTab(int index);
    QWidget *buildTab(int index);

    WorkingScreenFrame *m_frame;
    QTabBar *m_tabBar;
    QStackedWidget *m_pages;
    LazyPage *m_performancePage;
    AnalyticsHubPerformance *m_performance = nullptr;
    QPointer<QToolButton> m_refresh;
    bool m_loading = true;
    QList<bool> m_built; // the figure tabs built from the figures now held
    AnalyticsHubFigures m_figures;
};

} // namespace torvane

#pragma once

#include "core/row.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QHBoxLayout;
class QLabel;
class QTimer;
class QToolButton;

namespace torvane {

// The bar across the top of every working screen: sidebar toggle, organization chip and the
// tool buttons (calculator, profile, activity, assistant, theme, update, support, connection
// requests, stock alerts and, on the dashboard, the view switch).
class GlobalHeader : public QWidget
{
    Q_OBJECT

public:
    struct Metrics
    {
        int barPadding;
        int organizationFont;
        int detailFont; // 0: owner and year not shown
        int chipPadding;
    };
    static Metrics metricsFor(int windowWidth);
    static bool showsDashboardSwitch(const std::optional<QString> &title);

    GlobalHeader(std::optional<Row> organization, bool isSidebarCollapsed,
        std::function<void(bool)> onToggleSidebar = {}, std::optional<QString> title = std::nullopt,
        bool animateEntry = false, QWidget *parent = nullptr);
    ~GlobalHeader() override;

    int lowStockCount() const { return m_lowStockCount; }
    int pendingRequestCount() const { return m_pendingRequestCount; }
    void loadNotifications();
    void loadConnectionRequests();
    void toggleNotificationPanel();
    QWidget *notificationPanel() const { return m_panel; }

signals:
    void notificationsLoaded();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    QToolButton *addTool(QHBoxLayout *row, const char *name, const QString &icon,
        const QString &label, std::function<void()> action);
    void showOrganizationDetails();
    void applyMetrics();
    void showPanelRows(const RowList &rows);

    std::optional<Row> m_organization;
    bool m_isSidebarCollapsed;
    std::function<void(bool)> m_onToggleSidebar;
    std::optional<QString> m_title;
    bool m_hasUpdate = false;
    int m_pendingRequestCount = 0;
    int m_lowStockCount = 0;
    QTimer *m_requestTimer;
    QTimer *m_notificationTimer;
    QPointer<QWidget> m_panel;
    QWidget *m_content = nullptr;
};

} // namespace torvane

#pragma once

#include "core/row.h"

#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QFrame;
class QHBoxLayout;
class QLabel;
class QSpacerItem;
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
    static constexpr int kRequestPollMs = 30000;
    static constexpr int kNotificationPollMs = 45000;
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
    // The two polls run only while the header is on screen.
    bool isPolling() const;
    // Too narrow for the tool row: the tools sit in the "⋯" menu instead.
    bool toolsFolded() const;

signals:
    void notificationsLoaded();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void rebuild();
    struct Tool
    {
        QToolButton *button;
        QSpacerItem *divider; // the room the card draws the divider after the button in
    };
    // Room the chip keeps before the tools fold into the menu.
    static constexpr int kChipRoom = 420;
    static constexpr int kToolSpacing = 6;

    QToolButton *addTool(QHBoxLayout *row, const char *name, const QString &icon,
        const QString &label, std::function<void()> action);
    void addDivider(QHBoxLayout *row);
    void addMoreMenu(QHBoxLayout *row);
    void foldTools();
    void showOrganizationDetails();
    void openUpdateSheet();
    void applyMetrics();
    void showPanelRows(const RowList &rows);
    void showLowStockCount(int count);

    std::optional<Row> m_organization;
    bool m_isSidebarCollapsed;
    std::function<void(bool)> m_onToggleSidebar;
    std::optional<QString> m_title;
    bool m_hasUpdate = false;
    // Flipped by each press of the assistant button; not told when the assistant closes itself.
    bool m_assistantShown = false;
    int m_pendingRequestCount = 0;
    int m_lowStockCount = 0;
    QTimer *m_requestTimer;
    QTimer *m_notificationTimer;
    QPointer<QWidget> m_panel;
    QWidget *m_content = nullptr;
    QList<Tool> m_tools;
    QPointer<QToolButton> m_more;
    QElapsedTimer m_pollsPaused;
};

} // namespace torvane

#pragma once

#include "core/row.h"

#include <QIcon>
#include <QWidget>

class QLabel;
class QTabBar;
class QVBoxLayout;

namespace torvane {

class GlobalHeader;
class MasterTabPages;
class WindowGlobalSidebar;

// The page of the units, material-centre and category masters: at 900 px and wider the sidebar
// in a fixed 290 px column (always expanded) beside the header, the two-tab bar and the two tab
// pages; narrower, an app bar with the short title over the header and tabs. The header's
// sidebar button only flips the flag it is handed back. Both tab pages are kept while the
// other one shows, so a half-filled form survives a look at the list.
class InventoryMasterFrame : public QWidget
{
    Q_OBJECT

public:
    struct Tab
    {
        QString label;
        QIcon icon;
        QWidget *page;
    };

    InventoryMasterFrame(const Row &organization, const QString &headerTitle,
        const QString &shortTitle, const Tab &first, const Tab &second, QWidget *parent = nullptr);

    int currentIndex() const;
    void setCurrentIndex(int index);
    // The dark veil with the "Refreshing" chip that blocks input while a list reloads.
    void setRefreshing(bool refreshing);
    bool isRefreshing() const;
    // Lifts the veil three seconds from now on the navigator's clock, so a quick reload is
    // still seen.
    void endRefreshingLater();
    bool isSidebarCollapsed() const { return m_collapsed; }
    QTabBar *tabBar() const;

signals:
    void currentChanged(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuildHeader();
    void applyWidth();

    Row m_organization;
    QString m_headerTitle;
    bool m_collapsed = false;
    WindowGlobalSidebar *m_sidebar;
    GlobalHeader *m_header = nullptr;
    QWidget *m_appBar;
    QVBoxLayout *m_column;
    MasterTabPages *m_tabs;
    QWidget *m_veil;
};

} // namespace torvane

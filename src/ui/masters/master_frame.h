#pragma once

#include "core/row.h"

#include <QIcon>
#include <QWidget>

#include <optional>

class QHBoxLayout;
class QTabBar;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace torvane {

class GlobalHeader;
class MasterTabPages;
class WindowGlobalSidebar;

// The page of the two-tab master screens: at 900 px and wider the sidebar in a 290 px column
// beside the header, the two-tab bar and the two tab pages; narrower, an app bar (drawer button,
// short title, the screen's own actions) over the header and tabs with 24 px margins. Both tab
// pages are kept while the other one shows, so a half-filled form survives a look at the list.
//
//   MasterFrame::Layout layout {.headerTitle = "Dud - Units Management",
//       .shortTitle = "Units Management"};
//   auto *frame = new MasterFrame(organization, layout, {"Add New", icon, form},
//       {"All Units", icon, list}, this);
class MasterFrame : public QWidget
{
    Q_OBJECT

public:
    struct Tab
    {
        QString label;
        QIcon icon;
        QWidget *page;
        QString glyph = {}; // a short text shown before the label instead of an icon
        QString objectName = {};
    };

    struct Layout
    {
        QString headerTitle = {};
        QString shortTitle = {}; // the app bar's title below 900 px
        // The header below 900 px, where it differs from the wide one.
        std::optional<QString> narrowHeaderTitle = std::nullopt;
        bool narrowHeaderShowsOrganization = true;
        // When set, the header's and the sidebar's toggles fold the wide sidebar away; otherwise
        // the toggles only flip the flag handed back to the header.
        bool collapsibleSidebar = false;
        // When cleared the wide layout is kept at every width.
        bool narrowLayout = true;
        // What the sidebar shows when the screen has no organization; the header keeps the
        // screen's own map.
        std::optional<Row> sidebarOrganizationWhenEmpty = std::nullopt;
    };

    MasterFrame(const Row &organization, const Layout &layout, const Tab &first, const Tab &second,
        QWidget *parent = nullptr);

    int currentIndex() const;
    void setCurrentIndex(int index);
    // The dark veil with the "Refreshing" chip that blocks input while a list reloads.
    void setRefreshing(bool refreshing);
    bool isRefreshing() const;
    // Lifts the veil three seconds from now on the navigator's clock, so a quick reload is
    // still seen.
    void endRefreshingLater();
    bool isSidebarCollapsed() const { return m_collapsed; }
    void setSidebarCollapsed(bool collapsed);
    bool isNarrow() const { return m_wide.has_value() && !*m_wide; }
    // A tool button at the right end of the app bar; the screen connects what it does.
    QToolButton *addAppBarAction(
        const QString &glyph, const QString &toolTip, const QString &objectName);
    MasterTabPages *tabPages() const { return m_tabs; }
    QTabBar *tabBar() const;

signals:
    void currentChanged(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuildHeader();
    void applyWidth();
    void showSidebar();
    void setDrawerOpen(bool open);
    void placeDrawer();
    bool narrowHeaderDiffers() const;

    Row m_organization;
    Layout m_layout;
    bool m_collapsed = false;
    std::optional<bool> m_wide;
    WindowGlobalSidebar *m_sidebar;
    GlobalHeader *m_header = nullptr;
    QWidget *m_appBar;
    QHBoxLayout *m_appBarRow;
    QVBoxLayout *m_column;
    MasterTabPages *m_tabs;
    QWidget *m_veil;
    // Below the drawer of the narrow layout; a click on it closes the drawer.
    QPushButton *m_scrim;
};

} // namespace torvane

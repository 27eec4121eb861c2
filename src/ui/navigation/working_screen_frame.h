#pragma once

#include "core/row.h"

#include <QWidget>

#include <optional>

class QHBoxLayout;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace torvane {

class GlobalHeader;
class WindowGlobalSidebar;

// The frame every working screen sits in. At 900 px (or the screen's own width) and wider: the
// sidebar in a 290 px column at the left and, beside it, the header above the screen's body.
// Narrower: an app bar (drawer button, short title, the screen's own actions) above the header and
// body with 24 px margins; the drawer button lays the sidebar over the page behind a scrim that
// closes it. The frame also owns the dark "Refreshing" veil a screen lays over itself while it
// reloads.
//
//   auto *page = new WorkingScreenFrame(organization,
//       {.headerTitle = "Dud - Day Book", .shortTitle = "Day Book"}, body);
//   Navigator::of(this)->push(page);
class WorkingScreenFrame : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWideFrom = 900;

    struct Layout
    {
        // The header's title; the header names the screen in support requests.
        std::optional<QString> headerTitle = std::nullopt;
        QString shortTitle = {}; // the app bar's title below 900 px
        // The header below 900 px, where it differs from the wide one.
        std::optional<QString> narrowHeaderTitle = std::nullopt;
        bool narrowHeaderShowsOrganization = true;
        // When set, the header's and the sidebar's toggles fold the wide sidebar away; otherwise
        // the toggles only flip the flag handed back to the header.
        bool collapsibleSidebar = false;
        // When cleared the wide layout is kept at every width.
        bool narrowLayout = true;
        // The width from which the wide layout is used.
        int wideFrom = kWideFrom;
        // The room around the header and body beside the wide sidebar (24 in the narrow layout).
        int wideMargin = 0;
        // What the sidebar shows when the screen has no organization; the header keeps the
        // screen's own map.
        std::optional<Row> sidebarOrganizationWhenEmpty = std::nullopt;
        // The signed-in owner's place in the map's owners, handed on to the sidebar.
        int ownerIndex = 0;
        // The header slides its parts in when first shown.
        bool animateHeader = false;
        // When cleared the wide layout's header gets no sidebar toggle (its button is greyed).
        bool wideHeaderToggles = true;
    };

    WorkingScreenFrame(
        const Row &organization, const Layout &layout, QWidget *body, QWidget *parent = nullptr);

    bool isSidebarCollapsed() const { return m_collapsed; }
    void setSidebarCollapsed(bool collapsed);
    bool isNarrow() const { return m_wide.has_value() && !*m_wide; }
    // A tool button at the right end of the app bar; the screen connects what it does.
    QToolButton *addAppBarAction(
        const QString &glyph, const QString &toolTip, const QString &objectName);
    // Full screen: the body alone on a plain light grey page, without sidebar, header or app
    // bar, the window left as it is; leaving it brings them back as the width asks.
    void setFullScreen(bool fullScreen);
    bool isFullScreen() const { return m_fullScreen; }
    // The veil blocks input while a list reloads.
    void setRefreshing(bool refreshing);
    bool isRefreshing() const;
    // Lifts the veil three seconds from now on the navigator's clock, so a quick reload is
    // still seen.
    void endRefreshingLater();

    WindowGlobalSidebar *sidebar() const { return m_sidebar; }
    // The bar of the narrow layout, for a screen that colours it its own way.
    QWidget *appBar() const { return m_appBar; }
    GlobalHeader *header() const { return m_header; }
    QWidget *body() const { return m_body; }

signals:
    // The header's or the sidebar's toggle folded the wide sidebar away or brought it back.
    void sidebarCollapsedChanged(bool collapsed);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildAppBar(QWidget *column);
    void rebuildHeader();
    void applyWidth();
    void showSidebar();
    void setDrawerOpen(bool open);
    void placeDrawer();
    bool narrowHeaderDiffers() const;
    QWidget *veil();
    QPushButton *scrim();

    Row m_organization;
    Layout m_layout;
    bool m_collapsed = false;
    bool m_fullScreen = false;
    std::optional<bool> m_wide;
    QWidget *m_body;
    WindowGlobalSidebar *m_sidebar;
    GlobalHeader *m_header = nullptr;
    QWidget *m_appBar = nullptr;
    QHBoxLayout *m_appBarRow = nullptr;
    QVBoxLayout *m_column;
    QWidget *m_veil = nullptr;
    // Below the drawer of the narrow layout; a click on it closes the drawer.
    QPushButton *m_scrim = nullptr;
};

} // namespace torvane

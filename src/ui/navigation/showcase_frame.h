#pragma once

#include "core/row.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QToolButton;

namespace torvane {

class ClockAnimation;
class GlobalHeader;
class WindowGlobalSidebar;

// The frame of the showcase screens. From 900 px the sidebar stands in a box whose width runs
// over 300 ms between 290 (shown) and 0 (collapsed); below 900 an app bar with the title stands
// above the header and body, and there is no sidebar unless the screen asks for it as a drawer.
// A toggle from the header or the sidebar stores the flag, moves the box and is passed on, with
// the same value, to `onToggle`.
class ShowcaseFrame : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWideFrom = 900;
    static constexpr int kSidebarWidth = 290;
    static constexpr int kAnimationMs = 300;

    ShowcaseFrame(const Row &organization, bool collapsed, std::function<void(bool)> onToggle,
        const QString &title, QWidget *body, QWidget *parent = nullptr);

    bool isSidebarCollapsed() const { return m_collapsed; }
    void toggleSidebar(bool collapsed);
    bool isNarrow() const { return m_narrow.value_or(false); }
    // The sidebar box's width as it stands (it moves while the animation runs).
    int sidebarBoxWidth() const;
    WindowGlobalSidebar *sidebar() const { return m_sidebar; }
    GlobalHeader *header() const { return m_header; }
    QWidget *appBar() const { return m_appBar; }
    // Below 900 px the app bar gets a menu button that lays a sidebar over the page; that
    // sidebar's own toggle does nothing.
    void useDrawerWhenNarrow();
    void setDrawerOpen(bool open);
    // None until the drawer is first opened.
    WindowGlobalSidebar *drawer() const { return m_drawer; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyWidth();
    void rebuildHeader();
    void moveSidebarBox();
    void placeDrawer();
    void makeDrawer();

    Row m_organization;
    bool m_collapsed;
    std::function<void(bool)> m_onToggle;
    std::optional<bool> m_narrow;
    QWidget *m_sidebarBox;
    WindowGlobalSidebar *m_sidebar = nullptr;
    GlobalHeader *m_header = nullptr;
    QWidget *m_appBar;
    QToolButton *m_drawerButton = nullptr;
    WindowGlobalSidebar *m_drawer = nullptr;
    QPushButton *m_scrim = nullptr;
    QWidget *m_column;
    ClockAnimation *m_animation = nullptr;
    int m_fromWidth = 0;
};

} // namespace torvane

#pragma once

#include "core/row.h"

#include <QWidget>

#include <optional>

namespace torvane {

class GlobalHeader;
class WindowGlobalSidebar;

// The frame every working screen sits in: the sidebar in a 290 px box at the left (dropped
// while collapsed), and to its right the header above the screen's body. The frame keeps the
// collapse flag and rebuilds sidebar and header when it changes.
//
//   auto *page = new WorkingScreenFrame(organization, "Dud - Sales Management", body);
//   Navigator::of(this)->push(page);
class WorkingScreenFrame : public QWidget
{
    Q_OBJECT

public:
    WorkingScreenFrame(const Row &organization, const std::optional<QString> &title, QWidget *body,
        int ownerIndex = 0, QWidget *parent = nullptr);

    bool isSidebarCollapsed() const { return m_collapsed; }
    void setSidebarCollapsed(bool collapsed);
    WindowGlobalSidebar *sidebar() const { return m_sidebar; }
    GlobalHeader *header() const { return m_header; }
    QWidget *body() const { return m_body; }

private:
    void rebuildChrome();

    Row m_organization;
    std::optional<QString> m_title;
    int m_ownerIndex;
    bool m_collapsed = false;
    QWidget *m_body;
    class QVBoxLayout *m_column = nullptr;
    WindowGlobalSidebar *m_sidebar = nullptr;
    GlobalHeader *m_header = nullptr;
};

} // namespace torvane

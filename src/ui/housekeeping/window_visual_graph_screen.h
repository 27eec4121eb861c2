#pragma once

#include "core/row.h"

#include <QWidget>

#include <functional>

class QStackedWidget;

namespace torvane {

class GraphCanvas;

// "Visual Analytics": the organization's sales and purchase totals on two cards the user can
// drag about the canvas, joined by a rope that points from sales to purchase.
class WindowVisualGraphScreen : public QWidget
{
    Q_OBJECT

public:
    WindowVisualGraphScreen(const Row &organization, bool isCollapsed,
        std::function<void(bool)> onToggleSidebar, QWidget *parent = nullptr);

    static void registerDestination();
    bool isLoading() const { return m_loading; }
    GraphCanvas *canvas() const { return m_canvas; }

signals:
    void loaded();

private:
    void loadTotals(const QString &dataPath);

    bool m_loading = true;
    QStackedWidget *m_pages;
    GraphCanvas *m_canvas;
};

} // namespace torvane

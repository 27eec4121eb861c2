#pragma once

#include "ui/desk/node_graph.h"

#include <QGraphicsView>

#include <optional>

namespace torvane {

// The node editor's canvas: a view whose foreground NodeCanvasPainter draws. It reacts to drags
// only (a press and release in place does nothing): from a port a link, from a node a move, from
// empty canvas a pan; and it takes node types dropped from the palette.
class NodeCanvas : public QGraphicsView
{
    Q_OBJECT

public:
    static inline const QString kNodeMime = QStringLiteral("application/x-torvane-node");

    explicit NodeCanvas(QWidget *parent = nullptr);

    NodeGraph &graph() { return m_graph; }
    const NodeGraph &graph() const { return m_graph; }
    std::optional<int> selectedNode() const { return m_selected; }
    QPointF panOffset() const { return m_pan; }
    qreal scale() const { return m_scale; }

    // A node of `type` whose box's top-left corner lands at `topLeft` of the canvas area.
    void dropNode(const QString &type, const QPointF &topLeft);

signals:
    // The graph, the selection or the pan changed.
    void changed();

protected:
    void drawForeground(QPainter *painter, const QRectF &rect) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void dragStart(const QPointF &p);
    void dragUpdate(const QPointF &p);
    void dragEnd(const QPointF &p);
    void refresh();

    NodeGraph m_graph;
    std::optional<int> m_selected;
    std::optional<int> m_dragged;
    qreal m_scale = 1.0;
    QPointF m_pan;
    bool m_panning = false;
    std::optional<ConnectionStart> m_connectionStart;
    std::optional<QPointF> m_lastPointer;
    QPointF m_dragOffset;
    std::optional<QPointF> m_pressedAt;
    bool m_dragging = false;
};

} // namespace torvane

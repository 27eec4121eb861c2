#pragma once

#include "ui/desk/node_graph.h"

#include <optional>

class QPainter;

namespace torvane {

// Draws the node graph: links under the nodes in list order, each node over the ones before
// it, and the link being dragged. Made anew for every repaint from the editor's state.
class NodeCanvasPainter
{
public:
    NodeCanvasPainter(const NodeGraph &graph, std::optional<int> selectedNode, QPointF panOffset,
        qreal scale, std::optional<ConnectionStart> connectionStart,
        std::optional<QPointF> currentPosition);

    void paint(QPainter &painter) const;

private:
    void drawConnection(QPainter &painter, const ConnectionData &link) const;
    void drawNode(QPainter &painter, const NodeData &node, bool selected) const;
    void drawPort(QPainter &painter, const QPointF &center, const QString &label, bool input) const;
    void drawConnectingLine(QPainter &painter, const QPointF &start, const QPointF &end) const;

    const NodeGraph &m_graph;
    std::optional<int> m_selected;
    QPointF m_pan;
    qreal m_scale;
    std::optional<ConnectionStart> m_start;
    std::optional<QPointF> m_current;
};

} // namespace torvane

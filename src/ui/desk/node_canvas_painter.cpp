/*
 * Paints one frame of the node graph. paint() applies pan and scale to the painter once, so the
 * helpers below it work in graph coordinates. Links go first, then the nodes over them, and the
 * link being dragged comes last, on top of everything. Port centres come from NodeGraph for wires
 * and ports alike, which is what makes them meet.
 */
#include "ui/desk/node_canvas_painter.h"

#include "ui/foundation/app_theme.h"
#include "ui/foundation/type_scale.h"

#include <QPainter>
#include <QPainterPath>

namespace torvane {

namespace {

using NodeRole = AppTheme::Role;

QColor nodeColor(NodeRole role)
{
    return AppTheme::color(role);
}

// The control points lie 50 to the right of the start and 50 to the left of the end, so a wire
// leaves and arrives horizontally. From (100, 0) to (300, 80) they are (150, 0) and (250, 80).
QPainterPath curve(const QPointF &start, const QPointF &end)
{
    QPainterPath path(start);
    path.cubicTo(start + QPointF(50, 0), end - QPointF(50, 0), end);
    return path;
}

// Leaves the painter without a pen and with a solid brush, so whatever is drawn next has to set
// its own.
void dot(QPainter &painter, const QPointF &center, const QColor &color)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(center, NodeGraph::kPortRadius, NodeGraph::kPortRadius);
}

} // namespace

// The graph is held by reference and must outlive this object; the other arguments are copied.
NodeCanvasPainter::NodeCanvasPainter(const NodeGraph &graph, std::optional<int> selectedNode,
    QPointF panOffset, qreal scale, std::optional<ConnectionStart> connectionStart,
    std::optional<QPointF> currentPosition)
    : m_graph(graph)
    , m_selected(selectedNode)
    , m_pan(panOffset)
    , m_scale(scale)
    , m_start(connectionStart)
    , m_current(currentPosition)
{ }

void NodeCanvasPainter::paint(QPainter &painter) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Translating before scaling puts a graph point g at pan + g * scale. With pan (10, 0) and
    // scale 2, (30, 5) lands at (70, 10); in the other order the pan would be scaled too.
    painter.translate(m_pan);
    painter.scale(m_scale, m_scale);
    for (const ConnectionData &link : m_graph.connections)
        drawConnection(painter, link);
    for (int n = 0; n < m_graph.nodes.size(); ++n)
        drawNode(painter, m_graph.nodes.at(n), m_selected == n);
    // Both are needed: a drag has a start port before it has a pointer position, and a pan has a
    // pointer position but no start port.
    if (m_start && m_current) {
        const NodeData &node = m_graph.nodes.at(m_start->node);
        const QPointF from = m_start->isOutput
            ? NodeGraph::outputPortCenter(node, m_start->portIndex)
            : NodeGraph::inputPortCenter(node, m_start->portIndex);
        // The pointer is in canvas coordinates and has to be mapped back, since the painter is
        // already transformed: with pan (10, 0) and scale 2, (70, 10) becomes (30, 5).
        drawConnectingLine(painter, from, *m_current / m_scale - m_pan / m_scale);
    }
    painter.restore();
}

// Links name their nodes by id, not by list position, and a link with an end that is not found is
// skipped. The end dots are painted before the nodes, so the ports drawn later cover them.
void NodeCanvasPainter::drawConnection(QPainter &painter, const ConnectionData &link) const
{
    const NodeData *from = m_graph.nodeById(link.fromNodeId);
    const NodeData *to = m_graph.nodeById(link.toNodeId);
    if (!from || !to)
        return;
    const QPointF start = NodeGraph::outputPortCenter(*from, link.fromPort);
    const QPointF end = NodeGraph::inputPortCenter(*to, link.toPort);
    const QColor wire = nodeColor(NodeRole::ProductAccent);
    painter.setPen(QPen(wire, 3, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(curve(start, end));
    dot(painter, start, wire);
    dot(painter, end, wire);
}

void NodeCanvasPainter::drawNode(QPainter &painter, const NodeData &node, bool selected) const
{
    const QRectF box(node.position, QSizeF(NodeGraph::kNodeWidth, NodeGraph::kNodeHeight));
    // A soft shadow 10 below the box, built up from widening translucent layers.
    painter.setPen(Qt::NoPen);
    // Spreads of 18, 15, 12, 9, 6 and 3 give six layers. The middle gets all of them, about 19%
    // black together, and the rim, 9 beyond the box, only one, which makes the edge fade. The
    // corner radius grows with the spread so the corners stay parallel.
    for (int spread = 18; spread > 0; spread -= 3) {
        painter.setBrush(QColor(0, 0, 0, 9));
        painter.drawRoundedRect(box.translated(0, 10).adjusted(
                                    -spread / 2.0, -spread / 2.0, spread / 2.0, spread / 2.0),
            12 + spread / 2.0, 12 + spread / 2.0);
    }
    QLinearGradient body(box.topLeft(), box.bottomRight());
    body.setColorAt(0, nodeColor(NodeRole::NodeBodyFrom));
    body.setColorAt(0.6, nodeColor(NodeRole::NodeBodyMid));
    body.setColorAt(1, nodeColor(NodeRole::NodeBodyTo));
    painter.setBrush(body);
    painter.setPen(selected ? QPen(nodeColor(NodeRole::NodeSelectedEdge), 3.6)
                            : QPen(nodeColor(NodeRole::NodeEdge), 2));
    painter.drawRoundedRect(box, 12, 12);
    // The font set for one node's ports is still on the painter when the next node starts, so
    // title and ports each set both size and weight.
    QFont title = painter.font();
    title.setPixelSize(TypeScale::basePixels(TypeScale::Size::Subtitle));
    title.setWeight(QFont::Bold);
    painter.setFont(title);
    painter.setPen(nodeColor(selected ? NodeRole::OnFill : NodeRole::NodeInk));
    painter.drawText(QRectF(node.position + QPointF(10, 10), QSizeF(160, 100)),
        Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, node.type.toUpper());
    // The position in the list is the port index, the same number a link keeps as its toPort or
    // fromPort.
    for (int i = 0; i < node.inputs.size(); ++i)
        drawPort(painter, NodeGraph::inputPortCenter(node, i), node.inputs.at(i), true);
    for (int i = 0; i < node.outputs.size(); ++i)
        drawPort(painter, NodeGraph::outputPortCenter(node, i), node.outputs.at(i), false);
}

void NodeCanvasPainter::drawPort(
    QPainter &painter, const QPointF &center, const QString &label, bool input) const
{
    painter.setBrush(nodeColor(input ? NodeRole::NodeInput : NodeRole::NodeOutput));
    painter.setPen(
        QPen(nodeColor(input ? NodeRole::NodeInputEdge : NodeRole::NodeOutputEdge), 1.5));
    painter.drawEllipse(center, NodeGraph::kPortRadius, NodeGraph::kPortRadius);
    QFont font = painter.font();
    font.setPixelSize(TypeScale::basePixels(TypeScale::Size::Tiny));
    font.setWeight(QFont::Medium);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    const qreal width = metrics.horizontalAdvance(label), height = metrics.height();
    // An input's label starts 11 to the right of the port centre, and an output's ends 11 to the
    // left of it. For an output at x 200 with a label 30 wide, x is 200 - 11 - 30 = 159 and the
    // text ends at 189.
    const qreal x = input ? center.x() + 11 : center.x() - 11 - width;
    painter.setPen(nodeColor(NodeRole::MutedText));
    painter.drawText(QRectF(x, center.y() - height / 2, width + 1, height), Qt::AlignLeft, label);
}

// Thinner than a finished link and translucent, with a solid dot at the port and a faded one at
// the pointer, so it reads as not yet made.
void NodeCanvasPainter::drawConnectingLine(
    QPainter &painter, const QPointF &start, const QPointF &end) const
{
    QColor faded = nodeColor(NodeRole::Accent);
    faded.setAlphaF(0.7);
    painter.setPen(QPen(faded, 2, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(curve(start, end));
    dot(painter, start, nodeColor(NodeRole::Accent));
    dot(painter, end, faded);
}

} // namespace torvane

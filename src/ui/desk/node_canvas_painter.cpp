#include "ui/desk/node_canvas_painter.h"

#include <QPainter>
#include <QPainterPath>

namespace torvane {

namespace {

const QColor kLink(0x66, 0x7E, 0xEA);
const QColor kPending(0x21, 0x96, 0xF3);

QPainterPath curve(const QPointF &start, const QPointF &end)
{
    QPainterPath path(start);
    path.cubicTo(start + QPointF(50, 0), end - QPointF(50, 0), end);
    return path;
}

void dot(QPainter &painter, const QPointF &center, const QColor &color)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(center, NodeGraph::kPortRadius, NodeGraph::kPortRadius);
}

} // namespace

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
    painter.translate(m_pan);
    painter.scale(m_scale, m_scale);
    for (const ConnectionData &link : m_graph.connections)
        drawConnection(painter, link);
    for (int n = 0; n < m_graph.nodes.size(); ++n)
        drawNode(painter, m_graph.nodes.at(n), m_selected == n);
    if (m_start && m_current) {
        const NodeData &node = m_graph.nodes.at(m_start->node);
        const QPointF from = m_start->isOutput
            ? NodeGraph::outputPortCenter(node, m_start->portIndex)
            : NodeGraph::inputPortCenter(node, m_start->portIndex);
        drawConnectingLine(painter, from, *m_current / m_scale - m_pan / m_scale);
    }
    painter.restore();
}

void NodeCanvasPainter::drawConnection(QPainter &painter, const ConnectionData &link) const
{
    const NodeData *from = m_graph.nodeById(link.fromNodeId);
    const NodeData *to = m_graph.nodeById(link.toNodeId);
    if (!from || !to)
        return;
    const QPointF start = NodeGraph::outputPortCenter(*from, link.fromPort);
    const QPointF end = NodeGraph::inputPortCenter(*to, link.toPort);
    painter.setPen(QPen(kLink, 3, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(curve(start, end));
    dot(painter, start, kLink);
    dot(painter, end, kLink);
}

void NodeCanvasPainter::drawNode(QPainter &painter, const NodeData &node, bool selected) const
{
    const QRectF box(node.position, QSizeF(NodeGraph::kNodeWidth, NodeGraph::kNodeHeight));
    // A soft shadow 10 below the box, built up from widening translucent layers.
    painter.setPen(Qt::NoPen);
    for (int spread = 18; spread > 0; spread -= 3) {
        painter.setBrush(QColor(0, 0, 0, 9));
        painter.drawRoundedRect(box.translated(0, 10).adjusted(
                                    -spread / 2.0, -spread / 2.0, spread / 2.0, spread / 2.0),
            12 + spread / 2.0, 12 + spread / 2.0);
    }
    QLinearGradient body(box.topLeft(), box.bottomRight());
    body.setColorAt(0, QColor(0xA1, 0xC4, 0xFD));
    body.setColorAt(0.6, QColor(0xC2, 0xE9, 0xFB));
    body.setColorAt(1, QColor(0xFB, 0xC2, 0xEB));
    painter.setBrush(body);
    painter.setPen(
        selected ? QPen(QColor(0x7F, 0x9C, 0xF5), 3.6) : QPen(QColor(0xCB, 0xD5, 0xE1), 2));
    painter.drawRoundedRect(box, 12, 12);
    QFont title = painter.font();
    title.setPixelSize(16);
    title.setWeight(QFont::Bold);
    painter.setFont(title);
    painter.setPen(selected ? Qt::white : QColor(0x2D, 0x37, 0x48));
    painter.drawText(QRectF(node.position + QPointF(10, 10), QSizeF(160, 100)),
        Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, node.type.toUpper());
    for (int i = 0; i < node.inputs.size(); ++i)
        drawPort(painter, NodeGraph::inputPortCenter(node, i), node.inputs.at(i), true);
    for (int i = 0; i < node.outputs.size(); ++i)
        drawPort(painter, NodeGraph::outputPortCenter(node, i), node.outputs.at(i), false);
}

void NodeCanvasPainter::drawPort(
    QPainter &painter, const QPointF &center, const QString &label, bool input) const
{
    painter.setBrush(input ? QColor(0xF6, 0xE0, 0x5E) : QColor(0x68, 0xD3, 0x91));
    painter.setPen(QPen(input ? QColor(0xD6, 0x9E, 0x2E) : QColor(0x38, 0xA1, 0x69), 1.5));
    painter.drawEllipse(center, NodeGraph::kPortRadius, NodeGraph::kPortRadius);
    QFont font = painter.font();
    font.setPixelSize(10);
    font.setWeight(QFont::Medium);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    const qreal width = metrics.horizontalAdvance(label), height = metrics.height();
    const qreal x = input ? center.x() + 11 : center.x() - 11 - width;
    painter.setPen(QColor(0x4A, 0x55, 0x68));
    painter.drawText(QRectF(x, center.y() - height / 2, width + 1, height), Qt::AlignLeft, label);
}

void NodeCanvasPainter::drawConnectingLine(
    QPainter &painter, const QPointF &start, const QPointF &end) const
{
    QColor faded = kPending;
    faded.setAlphaF(0.7);
    painter.setPen(QPen(faded, 2, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(curve(start, end));
    dot(painter, start, kPending);
    dot(painter, end, faded);
}

} // namespace torvane

/*
 * Turns mouse and drop events into edits of the node graph, the selection and the pan, and leaves
 * drawing to a painter made for each frame. A press only records its position; once the pointer
 * has moved far enough, dragStart() settles what is dragged, dragUpdate() follows the pointer and
 * dragEnd() clears the drag. These steps and a drop end in refresh(), which repaints and emits
 * changed(). A graph point g appears on the canvas at pan + g * scale, and the handlers here
 * invert that.
 */
#include "ui/desk/node_canvas.h"

#include "ui/desk/node_canvas_painter.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>

namespace torvane {

NodeCanvas::NodeCanvas(QWidget *parent)
    : QGraphicsView(parent)
{
    setObjectName(QStringLiteral("nodeCanvas"));
    setScene(new QGraphicsScene(this));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setBackgroundBrush(Qt::white);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    // The graph is not made of scene items, so the view cannot work out which part of it changed;
    // the whole viewport is redrawn.
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
}

void NodeCanvas::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    // The scene is the viewport itself, so scene and canvas-area coordinates agree.
    scene()->setSceneRect(QRectF(QPointF(0, 0), viewport()->size()));
}

void NodeCanvas::drawForeground(QPainter *painter, const QRectF &)
{
    painter->save();
    // Dropping the view's own transform leaves plain viewport coordinates, to which the painter
    // class applies the pan and scale itself.
    painter->resetTransform();
    NodeCanvasPainter(m_graph, m_selected, m_pan, m_scale,
        m_dragging ? m_connectionStart : std::nullopt, m_dragging ? m_lastPointer : std::nullopt)
        .paint(*painter);
    painter->restore();
}

void NodeCanvas::refresh()
{
    viewport()->update();
    emit changed();
}

// With a pan of (30, 0) and scale 1, a corner dropped at (130, 50) is stored as (100, 50).
void NodeCanvas::dropNode(const QString &type, const QPointF &topLeft)
{
    m_graph.createNode(type, (topLeft - m_pan) / m_scale);
    refresh();
}

void NodeCanvas::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressedAt = event->position();
}

void NodeCanvas::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressedAt)
        return;
    if (!m_dragging) {
        if ((event->position() - *m_pressedAt).manhattanLength()
            < QApplication::startDragDistance())
            return;
        m_dragging = true;
        // The drag starts from the press point, not the current one, so it takes hold of what was
        // under the pointer before the threshold was passed.
        dragStart(*m_pressedAt);
    }
    dragUpdate(event->position());
}

void NodeCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (m_dragging)
        dragEnd(event->position());
    m_dragging = false;
    m_pressedAt.reset();
}

// Ports are tried before nodes, so where the two overlap a link starts instead of a move. Starting
// a link keeps the selection; starting a pan clears it.
void NodeCanvas::dragStart(const QPointF &p)
{
    if (const auto port = m_graph.portAt(p, m_pan, false)) {
        m_connectionStart = port;
        refresh();
        return;
    }
    if (const auto node = m_graph.nodeAt(p, m_pan)) {
        m_selected = m_dragged = node;
        // Remembers where in the node it was gripped, in graph units, so it does not jump to the
        // pointer. With pan (20, 0), scale 1, a node at (100, 50) and a press at (130, 60) the
        // offset is (10, 10); moving to (150, 60) then puts the node at (120, 50).
        m_dragOffset = p / m_scale - m_pan / m_scale - m_graph.nodes.at(*node).position;
        refresh();
        return;
    }
    m_selected.reset();
    m_panning = true;
    m_lastPointer = p;
    refresh();
}

void NodeCanvas::dragUpdate(const QPointF &p)
{
    if (m_connectionStart) {
        m_lastPointer = p;
    } else if (m_dragged) {
        m_graph.nodes[*m_dragged].position = p / m_scale - m_pan / m_scale - m_dragOffset;
    } else if (m_panning && m_lastPointer) {
        m_pan += p - *m_lastPointer;
        m_lastPointer = p;
    }
    refresh();
}

// A link released away from a port is dropped without touching the graph. Clearing the state here
// keeps the next drag from resuming this one.
void NodeCanvas::dragEnd(const QPointF &p)
{
    if (m_connectionStart) {
        if (const auto target = m_graph.portAt(p, m_pan, true))
            m_graph.connect(*m_connectionStart, *target);
        m_connectionStart.reset();
    }
    m_panning = false;
    m_dragged.reset();
    m_lastPointer.reset();
    refresh();
}

void NodeCanvas::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasFormat(kNodeMime))
        event->acceptProposedAction();
}

void NodeCanvas::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->mimeData()->hasFormat(kNodeMime))
        event->acceptProposedAction();
}

void NodeCanvas::dropEvent(QDropEvent *event)
{
    // The drag carries the type and where in the card it was taken hold of.
    const QStringList parts = QString::fromUtf8(event->mimeData()->data(kNodeMime)).split(u'|');
    // A payload such as "add|12|8" dropped at (212, 108) puts the box at (200, 100). Any other
    // number of parts is ignored, so a type name must not contain "|".
    if (parts.size() != 3)
        return;
    const QPointF hotSpot(parts.at(1).toDouble(), parts.at(2).toDouble());
    dropNode(parts.at(0), event->position() - hotSpot);
    event->acceptProposedAction();
}

} // namespace torvane

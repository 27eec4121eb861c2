/*
 * Shows the flow on a canvas that can be dragged and zoomed. A canvas point appears at point *
 * m_scale + m_offset, and painting and zooming both rely on that relation. Each change of
 * movements, size, zoom or position clamps the offset and then asks for a repaint. The layout
 * follows the widget's width and not the zoom, so resizing wraps the rows anew while zooming
 * leaves them alone.
 */
#include "ui/stock/transaction_flow_view.h"

#include "ui/stock/transaction_flow_painter.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace torvane {

namespace {

// Where the canvas's origin may sit along one axis: the margin shows at either end, and a
// canvas smaller than the view stays at its start.
double clampAxis(double offset, double view, double canvas)
{
    const double m = TransactionFlowView::kMargin;
    // A view of 500 on a canvas of 1200 allows offsets from -700 - m to m. The min keeps the lower
    // bound from passing the upper one, which std::clamp requires.
    const double lowest = std::min(m, view - canvas - m);
    return std::clamp(offset, lowest, m);
}

} // namespace

TransactionFlowView::TransactionFlowView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("transactionFlowView"));
    // Qt then no longer clears the background, so paintEvent() has to fill the whole exposed area
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::OpenHandCursor);
}

void TransactionFlowView::setMovements(const QList<StockTransactionModel> &movements)
{
    m_movements = movements;
    relayout();
}

void TransactionFlowView::relayout()
{
    // A widget narrower than its two margins would otherwise give a negative width.
    m_layout = TransactionFlowLayout::build(m_movements, std::max(0.0, width() - 2 * kMargin));
    clampOffset();
    update();
}

void TransactionFlowView::zoomTo(double scale, const QPointF &anchor)
{
    const double next = std::clamp(scale, kMinScale, kMaxScale);
    // The canvas point under the anchor stays under it.
    const QPointF canvasPoint = (anchor - m_offset) / m_scale;
    // Changed only after the canvas point was found with the old scale. With offset 10, scale 1
    // and anchor 110 that point is 100; at scale 2 the offset becomes -90.
    m_scale = next;
    m_offset = anchor - canvasPoint * m_scale;
    clampOffset();
    update();
}

void TransactionFlowView::panBy(const QPointF &delta)
{
    m_offset += delta;
    clampOffset();
    update();
}

void TransactionFlowView::clampOffset()
{
    m_offset.setX(clampAxis(m_offset.x(), width(), m_layout.width() * m_scale));
    m_offset.setY(clampAxis(m_offset.y(), height(), m_layout.height() * m_scale));
}

void TransactionFlowView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), Qt::white);
    painter.translate(m_offset);
    painter.scale(m_scale, m_scale);
    // Brings the exposed area into canvas units: with offset 40 and scale 2, view position 240 is
    // canvas position 100.
    const QRectF exposed = painter.transform().inverted().mapRect(QRectF(event->rect()));
    TransactionFlowPainter(m_movements, m_layout).paint(painter, exposed);
}

void TransactionFlowView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void TransactionFlowView::wheelEvent(QWheelEvent *event)
{
    // A usual wheel notch is 120, so two notches zoom by 1.21, and turning back undoes it unless a
    // limit was hit.
    const double steps = event->angleDelta().y() / 120.0;
    zoomTo(m_scale * std::pow(1.1, steps), event->position());
    event->accept();
}

void TransactionFlowView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragFrom = event->position();
        setCursor(Qt::ClosedHandCursor);
    }
}

void TransactionFlowView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragFrom)
        return;
    panBy(event->position() - *m_dragFrom);
    // Moved along each time, so the next delta covers only the new movement.
    m_dragFrom = event->position();
}

void TransactionFlowView::mouseReleaseEvent(QMouseEvent *)
{
    m_dragFrom.reset();
    setCursor(Qt::OpenHandCursor);
}

} // namespace torvane

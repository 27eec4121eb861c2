#include "ui/housekeeping/rope_painter.h"

#include "ui/housekeeping/graph_card.h"

#include <QPainter>

namespace torvane {

namespace {

constexpr int kArrowLength = 8;
constexpr int kArrowHalfWidth = 4;
const QColor kRopeGrey(0x75, 0x75, 0x75);

} // namespace

RopePainter::RopePainter(QPointF sales, QPointF purchase)
    : m_sales(sales)
    , m_purchase(purchase)
{ }

QLineF RopePainter::ropeLine(QPointF sales, QPointF purchase)
{
    return {sales + QPointF(GraphCard::kWidth, GraphCard::kHeight / 2.0),
        purchase + QPointF(0, GraphCard::kHeight / 2.0)};
}

QPolygonF RopePainter::arrowHead(QPointF purchase)
{
    const QPointF tip = purchase + QPointF(0, GraphCard::kHeight / 2.0);
    return QPolygonF({tip + QPointF(-kArrowLength, -kArrowHalfWidth), tip,
        tip + QPointF(-kArrowLength, kArrowHalfWidth)});
}

void RopePainter::paint(QPainter &painter) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kRopeGrey, 2));
    painter.drawLine(ropeLine(m_sales, m_purchase));
    painter.setPen(Qt::NoPen);
    painter.setBrush(kRopeGrey);
    painter.drawPolygon(arrowHead(m_purchase));
    painter.restore();
}

} // namespace torvane

/*
 * Derives both shapes from the two stored card positions and the card size in GraphCard on each
 * paint, so a moved card needs a new painter with the new positions.
 */
#include "ui/housekeeping/rope_painter.h"

#include "ui/foundation/app_theme.h"
#include "ui/housekeeping/graph_card.h"

#include <QPainter>

namespace torvane {

namespace {

constexpr int kArrowLength = 8;
constexpr int kArrowHalfWidth = 4;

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
    // The tip is also the end point of ropeLine. A tip at (100, 50) gives the corners (92, 46),
    // (100, 50) and (92, 54).
    const QPointF tip = purchase + QPointF(0, GraphCard::kHeight / 2.0);
    return QPolygonF({tip + QPointF(-kArrowLength, -kArrowHalfWidth), tip,
        tip + QPointF(-kArrowLength, kArrowHalfWidth)});
}

void RopePainter::paint(QPainter &painter) const
{
    const QColor rope = AppTheme::color(AppTheme::Role::MutedText);
    // Paired with restore() so the caller's pen, brush and hints survive.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(rope, 2));
    painter.drawLine(ropeLine(m_sales, m_purchase));
    painter.setPen(Qt::NoPen);
    painter.setBrush(rope);
    painter.drawPolygon(arrowHead(m_purchase));
    painter.restore();
}

} // namespace torvane

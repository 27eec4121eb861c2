#pragma once

#include <QLineF>
#include <QPointF>
#include <QPolygonF>

class QPainter;

namespace torvane {

// The visual graph's rope, made afresh from the two cards' positions (sales first, purchase
// second): a grey line from the middle of the sales card's right edge to the middle of the
// purchase card's left edge, with an arrowhead at the purchase card that always points to
// increasing x.
class RopePainter
{
public:
    RopePainter(QPointF sales, QPointF purchase);

    void paint(QPainter &painter) const;

    static QLineF ropeLine(QPointF sales, QPointF purchase);
    static QPolygonF arrowHead(QPointF purchase);

private:
    QPointF m_sales;
    QPointF m_purchase;
};

} // namespace torvane

#pragma once

#include <QLineF>
#include <QPolygonF>
#include <QWidget>

namespace torvane {

class GraphCard;

// The visual graph's area: the sales and purchase cards, joined by a grey rope from the middle
// of the sales card's right edge to the middle of the purchase card's left edge, with an
// arrowhead at the purchase card that always points to increasing x.
class GraphCanvas : public QWidget
{
    Q_OBJECT

public:
    static constexpr QPoint kSalesStart {200, 200};
    static constexpr QPoint kPurchaseStart {400, 200};

    explicit GraphCanvas(QWidget *parent = nullptr);

    GraphCard *salesCard() const { return m_sales; }
    GraphCard *purchaseCard() const { return m_purchase; }
    QPoint salesPosition() const { return m_salesAt; }
    QPoint purchasePosition() const { return m_purchaseAt; }

    static QLineF ropeLine(QPointF sales, QPointF purchase);
    static QPolygonF arrowHead(QPointF purchase);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void place(GraphCard *card, QPoint &position, QPoint wanted);

    GraphCard *m_sales;
    GraphCard *m_purchase;
    QPoint m_salesAt = kSalesStart;
    QPoint m_purchaseAt = kPurchaseStart;
};

} // namespace torvane

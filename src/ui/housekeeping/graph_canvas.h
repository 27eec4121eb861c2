#pragma once

#include <QWidget>

namespace torvane {

class GraphCard;

// The visual graph's area: the sales and purchase cards, joined by the rope RopePainter draws.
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

#include "ui/housekeeping/graph_canvas.h"

#include "ui/housekeeping/graph_card.h"
#include "ui/housekeeping/rope_painter.h"

#include <QPainter>

namespace torvane {

GraphCanvas::GraphCanvas(QWidget *parent)
    : QWidget(parent)
    , m_sales(new GraphCard(QStringLiteral("SALES"), "positive", GraphCard::Dot::Right, this))
    , m_purchase(new GraphCard(QStringLiteral("PURCHASE"), "warning", GraphCard::Dot::Left, this))
{
    setObjectName(QStringLiteral("visualGraphCanvas"));
    m_sales->setObjectName(QStringLiteral("visualGraphSales"));
    m_purchase->setObjectName(QStringLiteral("visualGraphPurchase"));
    // The purchase card is created last, so it lies above the sales card where they overlap.
    m_sales->move(m_salesAt);
    m_purchase->move(m_purchaseAt);
    connect(
        m_sales, &GraphCard::dragged, this, [this](QPoint to) { place(m_sales, m_salesAt, to); });
    connect(m_purchase, &GraphCard::dragged, this,
        [this](QPoint to) { place(m_purchase, m_purchaseAt, to); });
}

void GraphCanvas::place(GraphCard *card, QPoint &position, QPoint wanted)
{
    // A card stays on the canvas, so it can always be grabbed again.
    const int right = qMax(0, width() - GraphCard::kWidth);
    const int bottom = qMax(0, height() - GraphCard::kHeight);
    position = {qBound(0, wanted.x(), right), qBound(0, wanted.y(), bottom)};
    card->move(position);
    update();
}

void GraphCanvas::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_sales->move(m_salesAt);
    m_purchase->move(m_purchaseAt);
}

void GraphCanvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    RopePainter(m_salesAt, m_purchaseAt).paint(painter);
}

} // namespace torvane

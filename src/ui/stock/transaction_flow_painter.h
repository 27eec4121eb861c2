#pragma once

#include "core/models/stock_transaction_model.h"
#include "ui/stock/transaction_flow_layout.h"

#include <QHash>
#include <QImage>
#include <QRectF>

class QPainter;

namespace torvane {

// Draws a laid-out flow on a canvas: the product bands joined by faint lines, each movement as a
// circle in its kind's colour with its symbol and a label of date, amount and quantity, and a
// curved arrow from each node to the product's next. Only what meets `exposed` is drawn, so a
// repaint costs the visible part, not the whole history.
class TransactionFlowPainter
{
public:
    TransactionFlowPainter(
        const QList<StockTransactionModel> &movements, const TransactionFlowLayout &layout);

    void paint(QPainter &painter, const QRectF &exposed) const;

private:
    void drawProductHeader(QPainter &painter, const TransactionFlowLayout::Band &band) const;
    void drawTransactionNode(
        QPainter &painter, const StockTransactionModel &movement, const QPointF &centre) const;
    void drawConnectionLine(
        QPainter &painter, const QPointF &from, const QPointF &to, StockTransactionType kind) const;
    static void drawArrow(QPainter &painter, const QPointF &tip, const QColor &color);
    void drawProductConnections(QPainter &painter, qsizetype first, qsizetype last) const;
    // The node's circle and ring of one kind, drawn once per paint at the painter's scale.
    const QImage &circle(StockTransactionType kind, double scale) const;

    const QList<StockTransactionModel> &m_movements;
    const TransactionFlowLayout &m_layout;
    mutable QHash<int, QImage> m_circles;
};

} // namespace torvane

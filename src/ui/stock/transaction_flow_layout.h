#pragma once

#include "core/models/stock_transaction_model.h"

#include <QList>
#include <QPointF>
#include <QString>

#include <optional>

namespace torvane {

// Where the flow drawing puts things, for a canvas `width` wide: one band per product (in the
// order the products first appear), the product's movements oldest first as nodes in rows of
// 150 px steps wrapping 80 px lower, and the canvas height all of it takes.
class TransactionFlowLayout
{
public:
    struct Band
    {
        QPointF topLeft;
        QString productName; // of the product's oldest movement
    };
    struct Node
    {
        QPointF centre;
        int movement = 0; // position in the list the layout was built from
        std::optional<QPointF> from; // the previous node of the same product
    };

    static constexpr double kBandHeight = 30;
    static constexpr double kNodeRadius = 20;

    static TransactionFlowLayout build(const QList<StockTransactionModel> &movements, double width);

    double width() const { return m_width; }
    // Down to the gap below the last band's nodes and their labels.
    double height() const { return m_height; }
    // Bands and nodes top to bottom.
    const QList<Band> &bands() const { return m_bands; }
    const QList<Node> &nodes() const { return m_nodes; }
    // The positions of the nodes (or bands) whose centres (tops) lie from `top` to `bottom`.
    std::pair<qsizetype, qsizetype> nodesBetween(double top, double bottom) const;
    std::pair<qsizetype, qsizetype> bandsBetween(double top, double bottom) const;

private:
    double m_width = 0;
    double m_height = 0;
    QList<Band> m_bands;
    QList<Node> m_nodes;
};

} // namespace torvane

/*
 * Draws the part of a laid-out flow that meets the exposed rectangle, in canvas coordinates: faint
 * lines first, then bands, then nodes with their incoming arrows. The layout's lookups choose what
 * to draw, and each node's index leads to its movement, so the list must be the one the layout was
 * built from. Both are held by reference and must outlive the painter object. Pan and zoom must
 * already be set on the QPainter, and one object serves one scale, because its circle images are
 * cached.
 */
#include "ui/stock/transaction_flow_painter.h"

#include "ui/foundation/app_theme.h"
#include "ui/foundation/type_scale.h"
#include "ui/stock/stock_movement_kind.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace torvane {

namespace {

const QColor kBandBlue(0x00, 0x7A, 0xFF);
// How far a node's drawing reaches around its centre: the circle, its label below, and the
// curve from a node on the row above.
constexpr double kAbove = 110;
// The label box starts 25 below the centre and is 42 high, so it ends at 67.
constexpr double kBelow = 70;

QColor faded(QColor color, double alpha)
{
    color.setAlphaF(alpha);
    return color;
}

} // namespace

TransactionFlowPainter::TransactionFlowPainter(
    const QList<StockTransactionModel> &movements, const TransactionFlowLayout &layout)
    : m_movements(movements)
    , m_layout(layout)
{ }

void TransactionFlowPainter::paint(QPainter &painter, const QRectF &exposed) const
{
    if (m_layout.nodes().isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Bands are found by their top edge, so the search starts one band height early: with the
    // exposed top at 100, a band at 70 still counts.
    const auto [firstBand, lastBand] = m_layout.bandsBetween(
        exposed.top() - TransactionFlowLayout::kBandHeight, exposed.bottom());
    // One more band on either side, since a line can cross the exposed part while both bands it
    // joins lie outside it.
    drawProductConnections(painter, std::max<qsizetype>(0, firstBand - 1),
        std::min<qsizetype>(m_layout.bands().size(), lastBand + 1));
    for (qsizetype i = firstBand; i < lastBand; ++i)
        drawProductHeader(painter, m_layout.bands().at(i));
    // The reaches swap sides: a node above the exposed part can hang its label into it, and one
    // below can send its curve up into it. For 400 to 600, centres from 330 to 710 are drawn.
    const auto [first, last]
        = m_layout.nodesBetween(exposed.top() - kBelow, exposed.bottom() + kAbove);
    for (qsizetype i = first; i < last; ++i) {
        const TransactionFlowLayout::Node &node = m_layout.nodes().at(i);
        const StockTransactionModel &movement = m_movements.at(node.movement);
        drawTransactionNode(painter, movement, node.centre);
        // The node carries its predecessor's position, so the arrow is drawn even when that
        // predecessor is out of range. It takes the colour of the movement it leads to.
        if (node.from)
            drawConnectionLine(painter, *node.from, node.centre, StockMovementKind::of(movement));
    }
    painter.restore();
}

void TransactionFlowPainter::drawProductHeader(
    QPainter &painter, const TransactionFlowLayout::Band &band) const
{
    // The band starts 20 from the left, so taking 40 off the width leaves 20 on the right.
    const QRectF box(
        band.topLeft, QSizeF(m_layout.width() - 40, TransactionFlowLayout::kBandHeight));
    painter.setPen(QPen(kBandBlue, 1));
    painter.setBrush(faded(kBandBlue, 0.1));
    painter.drawRoundedRect(box, 15, 15);
    QFont font = painter.font();
    font.setPixelSize(TypeScale::basePixels(TypeScale::Size::Body));
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(kBandBlue);
    painter.drawText(QRectF(band.topLeft + QPointF(10, 8), QSizeF(box.width() - 20, 20)),
        Qt::AlignLeft | Qt::AlignTop, band.productName);
}

void TransactionFlowPainter::drawTransactionNode(
    QPainter &painter, const StockTransactionModel &movement, const QPointF &centre) const
{
    const StockTransactionType kind = StockMovementKind::of(movement);
    // The circles are stamped from one image per kind: drawing each afresh costs far more.
    const double scale = painter.transform().m11();
    const QImage &stamp = circle(kind, scale);
    const QPointF at = painter.transform().map(centre);
    painter.save();
    // The stamp already has the zoom in it, and the transform would apply it a second time. The
    // centre is therefore mapped beforehand, and restore() brings the transform back for the
    // texts.
    painter.resetTransform();
    painter.drawImage(QPointF(std::round(at.x() - stamp.width() / 2.0),
                          std::round(at.y() - stamp.height() / 2.0)),
        stamp);
    painter.restore();
    QFont font = painter.font();
    font.setPixelSize(TypeScale::basePixels(TypeScale::Size::Small));
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(centre - QPointF(6, 6), QSizeF(24, 16)), Qt::AlignLeft | Qt::AlignTop,
        StockMovementKind::symbol(kind));
    font.setPixelSize(TypeScale::basePixels(TypeScale::Size::Tiny));
    font.setBold(false);
    painter.setFont(font);
    // The flow is drawn on white in either look.
    painter.setPen(AppTheme::color(AppTheme::Role::Text, false));
    // Three lines, for example "05/03", "₹1250" and "Qty: 3"; an amount of 1249.5 rounds away from
    // zero to 1250.
    const QString label = movement.transactionDate.toString(QStringLiteral("dd/MM")) + u'\n'
        + QStringLiteral("₹%1\nQty: %2")
              .arg(std::llround(movement.amount))
              .arg(std::llround(movement.quantity));
    painter.drawText(
        QRectF(centre + QPointF(-25, 25), QSizeF(90, 42)), Qt::AlignLeft | Qt::AlignTop, label);
}

// The cache key is the kind alone, so the scale of the first call for a kind sticks. Use the
// returned reference before the next call, because inserting another kind may move the entries.
const QImage &TransactionFlowPainter::circle(StockTransactionType kind, double scale) const
{
    auto it = m_circles.find(int(kind));
    if (it != m_circles.end())
        return *it;
    const double r = TransactionFlowLayout::kNodeRadius;
    // The ring's pen is 2 wide and reaches 1 past the radius, which makes 42 across, plus 2 spare
    // pixels: 44 at scale 1 and 65 at 1.5.
    const int side = int(std::ceil((2 * r + 2) * scale)) + 2;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(side / 2.0, side / 2.0);
    p.scale(scale, scale);
    const QColor color = StockMovementKind::color(kind);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(QPointF(), r, r);
    p.setPen(QPen(faded(color, 0.8), 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(), r, r);
    // Ended before the insert, because copying a QImage that is still being painted makes a deep
    // copy.
    p.end();
    return *m_circles.insert(int(kind), image);
}

void TransactionFlowPainter::drawConnectionLine(
    QPainter &painter, const QPointF &from, const QPointF &to, StockTransactionType kind) const
{
    // Both ends are moved 20 sideways, the node radius, so the line runs from the right edge of
    // one circle to the left edge of the next.
    const QColor color = faded(StockMovementKind::color(kind), 0.6);
    painter.setPen(QPen(color, 3));
    painter.setBrush(Qt::NoBrush);
    // Within a row the curve is flat, a straight line; only a row's wrap bends.
    if (from.y() == to.y()) {
        painter.drawLine(from + QPointF(20, 0), to - QPointF(20, 0));
    } else {
        QPainterPath curve(from + QPointF(20, 0));
        // The control points lie 30 further out, so the curve leaves and arrives moving right.
        // From (350, 90) to (50, 170) it starts at (370, 90), is pulled towards (400, 90) and (0,
        // 170), and ends at (30, 170).
        curve.cubicTo(from + QPointF(50, 0), to - QPointF(50, 0), to - QPointF(20, 0));
        painter.drawPath(curve);
    }
    drawArrow(painter, to, color);
}

void TransactionFlowPainter::drawArrow(QPainter &painter, const QPointF &tip, const QColor &color)
{
    // The tip touches the circle's left edge and always points right, which suits both the
    // straight line and the curve.
    const QPointF corners[] = {tip - QPointF(20, 0), tip - QPointF(30, 5), tip - QPointF(30, -5)};
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPolygon(corners, 3);
}

// Joins neighbours within the half-open range, so a range of one band draws nothing. The offset of
// 15 is half the band height.
void TransactionFlowPainter::drawProductConnections(
    QPainter &painter, qsizetype first, qsizetype last) const
{
    painter.setPen(QPen(faded(AppTheme::color(AppTheme::Role::MutedText, false), 0.3), 1));
    for (qsizetype i = first; i + 1 < last; ++i)
        painter.drawLine(m_layout.bands().at(i).topLeft + QPointF(0, 15),
            m_layout.bands().at(i + 1).topLeft + QPointF(0, 15));
}

} // namespace torvane

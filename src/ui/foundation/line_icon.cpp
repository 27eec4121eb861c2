/*
 * Draws each icon as strokes and simple shapes placed by fractions of a square, so one drawing
 * serves every size. Both icon methods end in paint: they pass RoleIcon a key and a function that
 * calls it, one for a fixed colour and size, the other for a theme role. A new kind needs a case
 * in paint, since a kind without one draws nothing.
 */
#include "line_icon.h"

#include "ui/foundation/role_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QtMath>

namespace torvane {

void LineIcon::paint(QPainter &painter, Kind kind, const QRectF &box, const QColor &color)
{
    // The pen, brush and antialiasing set below are undone by the restore at the end, so a case
    // must break out of the switch and not return.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The largest centred square is used, so a wide box does not stretch the icon: a box of 30 by
    // 18 gives a square of 18 starting 6 from the left.
    const qreal s = qMin(box.width(), box.height());
    const QRectF r(box.center().x() - s / 2, box.center().y() - s / 2, s, s);
    // The stroke grows with the icon but never falls below 1.2: a side of 18 gives 1.5, while a
    // side of 12 would give 1 and is raised to 1.2.
    const qreal w = qMax<qreal>(1.2, s / 12);
    QPen pen(color, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // Maps fractions to the square, (0, 0) being its top left and (1, 1) its bottom right; y grows
    // downwards.
    const auto at = [&](qreal x, qreal y) { return QPointF(r.left() + x * s, r.top() + y * s); };
    const QRectF inner = r.adjusted(s * 0.12, s * 0.12, -s * 0.12, -s * 0.12);

    switch (kind) {
    case Kind::Wallet:
        painter.drawRoundedRect(QRectF(at(0.1, 0.25), at(0.9, 0.85)), s * 0.08, s * 0.08);
        painter.drawLine(at(0.2, 0.25), at(0.7, 0.12));
        // Fills the clasp only; the brush may stay set because nothing is drawn after it before
        // the restore.
        painter.setBrush(color);
        painter.drawEllipse(at(0.72, 0.55), s * 0.05, s * 0.05);
        break;
    case Kind::Search:
        painter.drawEllipse(QRectF(at(0.12, 0.12), at(0.66, 0.66)));
        painter.drawLine(at(0.6, 0.6), at(0.88, 0.88));
        break;
    case Kind::Bell: {
        QPainterPath bell;
        bell.moveTo(at(0.2, 0.72));
        bell.lineTo(at(0.8, 0.72));
        // The two curves mirror each other and meet at the top, (0.5, 0.18), the second ending
        // where the path began.
        bell.cubicTo(at(0.7, 0.6), at(0.75, 0.2), at(0.5, 0.18));
        bell.cubicTo(at(0.25, 0.2), at(0.3, 0.6), at(0.2, 0.72));
        painter.drawPath(bell);
        painter.drawLine(at(0.42, 0.84), at(0.58, 0.84));
        break;
    }
    case Kind::Gear:
        painter.drawEllipse(r.center(), s * 0.14, s * 0.14);
        // Eight teeth, 45 degrees apart, start at 0.26, just inside the ring of radius 0.28, so
        // that no gap shows between tooth and ring.
        for (int i = 0; i < 8; ++i) {
            const qreal a = i * M_PI / 4;
            painter.drawLine(r.center() + QPointF(qCos(a), qSin(a)) * s * 0.26,
                r.center() + QPointF(qCos(a), qSin(a)) * s * 0.4);
        }
        painter.drawEllipse(r.center(), s * 0.28, s * 0.28);
        break;
    case Kind::Reset:
        // Angles are in sixteenths of a degree, counted anticlockwise from three o'clock. The arc
        // runs from 60 to 360 degrees, leaving the upper right open, and the two strokes below
        // form an arrowhead near its start.
        painter.drawArc(inner, 60 * 16, 300 * 16);
        painter.drawLine(at(0.62, 0.13), at(0.76, 0.2));
        painter.drawLine(at(0.62, 0.13), at(0.66, 0.3));
        break;
    case Kind::Sun:
        painter.drawEllipse(r.center(), s * 0.18, s * 0.18);
        // The rays begin at 0.3, clear of the disc of radius 0.18.
        for (int i = 0; i < 8; ++i) {
            const qreal a = i * M_PI / 4;
            painter.drawLine(r.center() + QPointF(qCos(a), qSin(a)) * s * 0.3,
                r.center() + QPointF(qCos(a), qSin(a)) * s * 0.42);
        }
        break;
    case Kind::Moon: {
        QPainterPath moon;
        moon.addEllipse(inner);
        QPainterPath bite;
        // A disc of the same size, moved right and up, is cut out of the first and leaves a
        // crescent at the lower left.
        bite.addEllipse(inner.translated(s * 0.28, -s * 0.18));
        painter.drawPath(moon.subtracted(bite));
        break;
    }
    case Kind::Minimise:
        painter.drawLine(at(0.2, 0.5), at(0.8, 0.5));
        break;
    case Kind::Maximise:
        painter.drawRect(QRectF(at(0.2, 0.2), at(0.8, 0.8)));
        break;
    case Kind::Close:
        painter.drawLine(at(0.22, 0.22), at(0.78, 0.78));
        painter.drawLine(at(0.78, 0.22), at(0.22, 0.78));
        break;
    case Kind::Exit:
        painter.drawPolyline(QPolygonF({at(0.55, 0.2), at(0.2, 0.2), at(0.2, 0.8), at(0.55, 0.8)}));
        painter.drawLine(at(0.42, 0.5), at(0.88, 0.5));
        painter.drawPolyline(QPolygonF({at(0.72, 0.34), at(0.88, 0.5), at(0.72, 0.66)}));
        break;
    case Kind::Check:
        painter.drawEllipse(inner);
        painter.drawPolyline(QPolygonF({at(0.32, 0.52), at(0.45, 0.65), at(0.7, 0.38)}));
        break;
    case Kind::Error:
        painter.drawEllipse(inner);
        painter.drawLine(at(0.5, 0.3), at(0.5, 0.56));
        // A point takes the pen's width and round cap, so it shows as a dot as thick as the
        // strokes.
        painter.drawPoint(at(0.5, 0.7));
        break;
    case Kind::Warning:
        painter.drawPolygon(QPolygonF({at(0.5, 0.12), at(0.9, 0.85), at(0.1, 0.85)}));
        painter.drawLine(at(0.5, 0.38), at(0.5, 0.6));
        painter.drawPoint(at(0.5, 0.73));
        break;
    case Kind::Info:
        painter.drawEllipse(inner);
        painter.drawLine(at(0.5, 0.45), at(0.5, 0.7));
        painter.drawPoint(at(0.5, 0.31));
        break;
    case Kind::ArrowForward:
        painter.drawLine(at(0.15, 0.5), at(0.85, 0.5));
        painter.drawPolyline(QPolygonF({at(0.55, 0.22), at(0.85, 0.5), at(0.55, 0.78)}));
        break;
    case Kind::DropDown:
        painter.drawPolyline(QPolygonF({at(0.25, 0.38), at(0.5, 0.63), at(0.75, 0.38)}));
        break;
    case Kind::Printer:
        painter.drawRect(QRectF(at(0.28, 0.12), at(0.72, 0.36)));
        painter.drawRoundedRect(QRectF(at(0.1, 0.36), at(0.9, 0.72)), s * 0.06, s * 0.06);
        painter.drawRect(QRectF(at(0.28, 0.58), at(0.72, 0.88)));
        break;
    case Kind::Share:
        // The lines below stop at the rims: the left circle reaches x = 0.38 and they start at
        // 0.37 but off its middle height, so they do not cross the open circles.
        for (const QPointF &p : {at(0.72, 0.22), at(0.28, 0.5), at(0.72, 0.78)})
            painter.drawEllipse(p, s * 0.1, s * 0.1);
        painter.drawLine(at(0.37, 0.45), at(0.63, 0.27));
        painter.drawLine(at(0.37, 0.55), at(0.63, 0.73));
        break;
    case Kind::Download:
    case Kind::Upload: {
        const bool down = kind == Kind::Download;
        // Both kinds share this stem and the tray; only the arrowhead differs, its tip at 0.64 for
        // a download and at 0.1 for an upload.
        painter.drawLine(at(0.5, 0.12), at(0.5, 0.62));
        painter.drawPolyline(down ? QPolygonF({at(0.3, 0.44), at(0.5, 0.64), at(0.7, 0.44)})
                                  : QPolygonF({at(0.3, 0.3), at(0.5, 0.1), at(0.7, 0.3)}));
        painter.drawPolyline(
            QPolygonF({at(0.15, 0.68), at(0.15, 0.86), at(0.85, 0.86), at(0.85, 0.68)}));
        break;
    }
    case Kind::Eye: {
        QPainterPath eye;
        eye.moveTo(at(0.08, 0.5));
        // A quadratic curve goes only halfway to its control point: this lid peaks at y = 0.3, not
        // 0.1, and the lower one at 0.7, which leaves room for the pupil.
        eye.quadTo(at(0.5, 0.1), at(0.92, 0.5));
        eye.quadTo(at(0.5, 0.9), at(0.08, 0.5));
        painter.drawPath(eye);
        painter.drawEllipse(r.center(), s * 0.12, s * 0.12);
        break;
    }
    case Kind::Pencil:
        painter.drawPolygon(QPolygonF(
            {at(0.2, 0.68), at(0.66, 0.22), at(0.8, 0.36), at(0.34, 0.82), at(0.16, 0.86)}));
        painter.drawLine(at(0.58, 0.3), at(0.72, 0.44));
        break;
    case Kind::Trash:
        painter.drawLine(at(0.15, 0.25), at(0.85, 0.25));
        painter.drawPolyline(
            QPolygonF({at(0.4, 0.25), at(0.4, 0.12), at(0.6, 0.12), at(0.6, 0.25)}));
        painter.drawPolygon(
            QPolygonF({at(0.25, 0.25), at(0.75, 0.25), at(0.7, 0.88), at(0.3, 0.88)}));
        painter.drawLine(at(0.5, 0.4), at(0.5, 0.75));
        break;
    case Kind::Receipt:
    case Kind::Document:
        // The receipt has a zigzag lower edge, the document a cut top right corner; the three text
        // lines after them fit both.
        painter.drawPolygon(kind == Kind::Receipt
                ? QPolygonF({at(0.22, 0.1), at(0.78, 0.1), at(0.78, 0.9), at(0.64, 0.82),
                    at(0.5, 0.9), at(0.36, 0.82), at(0.22, 0.9)})
                : QPolygonF(
                    {at(0.22, 0.1), at(0.6, 0.1), at(0.78, 0.28), at(0.78, 0.9), at(0.22, 0.9)}));
        for (const qreal y : {0.36, 0.52, 0.68})
            painter.drawLine(at(0.34, y), at(0.66, y));
        break;
    case Kind::Card:
        painter.drawRoundedRect(QRectF(at(0.08, 0.22), at(0.92, 0.78)), s * 0.06, s * 0.06);
        painter.drawLine(at(0.08, 0.38), at(0.92, 0.38));
        painter.drawLine(at(0.2, 0.62), at(0.42, 0.62));
        break;
    case Kind::Book:
        // The line passes (0.5, 0.26) twice: once round both covers, then down to (0.5, 0.9) for
        // the spine.
        painter.drawPolyline(QPolygonF({at(0.5, 0.26), at(0.12, 0.16), at(0.12, 0.8), at(0.5, 0.9),
            at(0.88, 0.8), at(0.88, 0.16), at(0.5, 0.26), at(0.5, 0.9)}));
        break;
    case Kind::Cart:
        painter.drawPolyline(QPolygonF({at(0.08, 0.18), at(0.22, 0.18), at(0.32, 0.64),
            at(0.8, 0.64), at(0.9, 0.3), at(0.26, 0.3)}));
        painter.drawEllipse(at(0.36, 0.82), s * 0.06, s * 0.06);
        painter.drawEllipse(at(0.74, 0.82), s * 0.06, s * 0.06);
        break;
    case Kind::Bag:
        painter.drawRoundedRect(QRectF(at(0.16, 0.32), at(0.84, 0.9)), s * 0.06, s * 0.06);
        // Only the upper half of the ellipse is drawn, so the handle's ends stand at y = 0.3, just
        // above the bag's edge at 0.32.
        painter.drawArc(QRectF(at(0.34, 0.1), at(0.66, 0.5)), 0, 180 * 16);
        break;
    case Kind::Calendar:
        painter.drawRoundedRect(QRectF(at(0.12, 0.2), at(0.88, 0.88)), s * 0.06, s * 0.06);
        painter.drawLine(at(0.12, 0.4), at(0.88, 0.4));
        painter.drawLine(at(0.34, 0.1), at(0.34, 0.28));
        painter.drawLine(at(0.66, 0.1), at(0.66, 0.28));
        break;
    case Kind::ArrowUp:
    case Kind::ArrowDown: {
        const bool up = kind == Kind::ArrowUp;
        painter.drawLine(at(0.5, 0.15), at(0.5, 0.85));
        painter.drawPolyline(up ? QPolygonF({at(0.22, 0.42), at(0.5, 0.15), at(0.78, 0.42)})
                                : QPolygonF({at(0.22, 0.58), at(0.5, 0.85), at(0.78, 0.58)}));
        break;
    }
    case Kind::Star: {
        QPolygonF star;
        for (int i = 0; i < 10; ++i) {
            // Starts at the top, as y grows downwards, and steps by 36 degrees. Even points lie on
            // the outer radius and odd ones on the inner: for a side of 18, 7.56 and 3.24, which
            // makes five tips.
            const qreal a = -M_PI / 2 + i * M_PI / 5;
            const qreal radius = i % 2 ? s * 0.18 : s * 0.42;
            star << r.center() + QPointF(qCos(a), qSin(a)) * radius;
        }
        painter.drawPolygon(star);
        break;
    }
    }
    painter.restore();
}

// The key holds the colour with its alpha, so colours differing only in transparency do not share
// an icon.
QIcon LineIcon::icon(Kind kind, const QColor &color, int size)
{
    // A list puts the same icon on every card: each is drawn once for its colour and size.
    const QString key = QStringLiteral("lineIcon|%1|%2|%3")
                            .arg(int(kind))
                            .arg(color.name(QColor::HexArgb))
                            .arg(size);
    // The default size of 18 asks for 36 by 36 pixels at a scale of 2, while the drawing still
    // works in a box of 18.
    return QIcon(RoleIcon::drawn(key, QSize(size * 2, size * 2), 2,
        [&](QPainter &painter) { paint(painter, kind, QRectF(0, 0, size, size), color); }));
}

QIcon LineIcon::icon(Kind kind, AppTheme::Role role)
{
    // The colour is left out of the key because the role goes to RoleIcon beside it. The kind is
    // captured by value, so the function outlives this call.
    return RoleIcon::icon(role, QStringLiteral("line|%1").arg(int(kind)),
        [kind](QPainter &painter, const QRectF &box, const QColor &color) {
            paint(painter, kind, box, color);
        });
}

} // namespace torvane

#include "line_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QtMath>

namespace torvane {

void LineIcon::paint(QPainter &painter, Kind kind, const QRectF &box, const QColor &color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal s = qMin(box.width(), box.height());
    const QRectF r(box.center().x() - s / 2, box.center().y() - s / 2, s, s);
    const qreal w = qMax<qreal>(1.2, s / 12);
    QPen pen(color, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const auto at = [&](qreal x, qreal y) { return QPointF(r.left() + x * s, r.top() + y * s); };
    const QRectF inner = r.adjusted(s * 0.12, s * 0.12, -s * 0.12, -s * 0.12);

    switch (kind) {
    case Kind::Wallet:
        painter.drawRoundedRect(QRectF(at(0.1, 0.25), at(0.9, 0.85)), s * 0.08, s * 0.08);
        painter.drawLine(at(0.2, 0.25), at(0.7, 0.12));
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
        bell.cubicTo(at(0.7, 0.6), at(0.75, 0.2), at(0.5, 0.18));
        bell.cubicTo(at(0.25, 0.2), at(0.3, 0.6), at(0.2, 0.72));
        painter.drawPath(bell);
        painter.drawLine(at(0.42, 0.84), at(0.58, 0.84));
        break;
    }
    case Kind::Gear:
        painter.drawEllipse(r.center(), s * 0.14, s * 0.14);
        for (int i = 0; i < 8; ++i) {
            const qreal a = i * M_PI / 4;
            painter.drawLine(r.center() + QPointF(qCos(a), qSin(a)) * s * 0.26,
                r.center() + QPointF(qCos(a), qSin(a)) * s * 0.4);
        }
        painter.drawEllipse(r.center(), s * 0.28, s * 0.28);
        break;
    case Kind::Reset:
        painter.drawArc(inner, 60 * 16, 300 * 16);
        painter.drawLine(at(0.62, 0.13), at(0.76, 0.2));
        painter.drawLine(at(0.62, 0.13), at(0.66, 0.3));
        break;
    case Kind::Sun:
        painter.drawEllipse(r.center(), s * 0.18, s * 0.18);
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
    }
    painter.restore();
}

QIcon LineIcon::icon(Kind kind, const QColor &color, int size)
{
    QPixmap pixmap(size * 2, size * 2);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paint(painter, kind, QRectF(0, 0, size, size), color);
    painter.end();
    return QIcon(pixmap);
}

} // namespace torvane

/*
 * Renders the logo's SVG from the application's resources, loaded anew on each call, into pixmaps
 * for an icon or straight onto a caller's painter.
 */
#include "ui/foundation/app_logo.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace torvane {

QString AppLogo::resourcePath()
{
    return QStringLiteral(":/logo/torvane.svg");
}

QIcon AppLogo::icon()
{
    // Rendered here, so the icon does not depend on the SVG icon plugin being installed.
    QSvgRenderer renderer(resourcePath());
    QIcon icon;
    for (int side : {16, 24, 32, 48, 64, 128, 256}) {
        QPixmap pixmap(side, side);
        // A new pixmap holds undefined pixels, so it is cleared before the logo is blended over
        // it.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(0, 0, side, side));
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

void AppLogo::paint(QPainter &painter, const QRectF &box)
{
    // A box of 300 by 200 gives a square of 200, with 50 left free on either side.
    const qreal side = qMin(box.width(), box.height());
    QRectF square(0, 0, side, side);
    square.moveCenter(box.center());
    QSvgRenderer renderer(resourcePath());
    renderer.render(&painter, square);
}

} // namespace torvane

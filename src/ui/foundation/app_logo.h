#pragma once

#include <QIcon>
#include <QRectF>

class QPainter;

namespace torvane {

// The application's own logo, drawn from the SVG in the resources: the window icon, and the
// picture of the splash screen and the idle screen.
class AppLogo
{
public:
    static QString resourcePath();
    static QIcon icon();
    // Draws the logo into `box`, keeping its square shape and centring it there.
    static void paint(QPainter &painter, const QRectF &box);
};

} // namespace torvane

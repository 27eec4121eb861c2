#pragma once

#include "ui/foundation/app_theme.h"

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QRectF>
#include <QString>

#include <functional>

class QLabel;
class QPainter;

namespace torvane {

// An icon drawn in a colour role each time it is shown, so a switch between light and dark
// reaches it without the icon being made again. What it draws is kept as pixmaps by `key` and
// the role's colour of the day, so a list of rows draws each of its icons once.
class RoleIcon
{
public:
    using Draw = std::function<void(QPainter &, const QRectF &, const QColor &)>;
    static QIcon icon(AppTheme::Role role, const QString &key, Draw draw);
    // Shows `icon` as the picture of `label` at `size`, drawn again each time the label's look
    // turns between light and dark.
    static void show(QLabel *label, const QIcon &icon, int size);
    // A clear pixmap of `pixels` at device pixel `ratio` with `draw` drawn on it, kept by `key`
    // in the pixmap cache so each key is drawn once.
    static QPixmap drawn(const QString &key, const QSize &pixels, qreal ratio,
        const std::function<void(QPainter &)> &draw);
};

} // namespace torvane

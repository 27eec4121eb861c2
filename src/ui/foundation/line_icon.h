#pragma once

#include "ui/foundation/app_theme.h"

#include <QColor>
#include <QIcon>
#include <QRectF>

class QPainter;

namespace torvane {

// Small outline icons drawn with the painter, so no icon font or image file is needed. Each fits
// the square it is given and uses one colour.
class LineIcon
{
public:
    enum class Kind {
        Wallet,
        Search,
        Bell,
        Gear,
        Reset,
        Sun,
        Moon,
        Minimise,
        Maximise,
        Close,
        Exit,
        Check,
        Error,
        Warning,
        Info,
        ArrowForward,
        DropDown,
        Printer,
        Share,
        Download,
        Upload,
        Eye,
        Pencil,
        Trash,
        Receipt,
        Card,
        Book,
        Cart,
        Bag,
        Document,
        Calendar,
        ArrowUp,
        ArrowDown,
        Star,
    };

    static void paint(QPainter &painter, Kind kind, const QRectF &box, const QColor &color);
    // In a colour of its data that no look changes (a template's colour the user chose).
    static QIcon icon(Kind kind, const QColor &color, int size = 18);
    // In `role`, drawn in the look in force at whatever size it is shown.
    static QIcon icon(Kind kind, AppTheme::Role role);
};

} // namespace torvane

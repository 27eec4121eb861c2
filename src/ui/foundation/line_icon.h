#pragma once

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
    static QIcon icon(Kind kind, const QColor &color, int size = 18);
};

} // namespace torvane

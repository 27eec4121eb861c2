#pragma once

#include "ui/foundation/app_theme.h"

#include <QList>
#include <QMargins>
#include <QSize>
#include <QString>

class QColor;
class QFont;
class QSpacerItem;
class QPainter;
class QRect;
class QWidget;

namespace torvane {

// How a widget that paints its texts in place of labels sizes and sets them, as QLabel does
// under the application's sheet, so the painted widget keeps the places the labels took.
class PaintedLabel
{
public:
    // A plain label's own size for `text`, measured once for the process.
    static QSize textSize(const QFont &font, const QString &text);
    // A label the sheet gives `padding`: the padding counts as a frame, which makes the label
    // an "x" wider and sets its text in by paddedIndent().
    static QSize paddedSize(const QFont &font, const QString &text, const QMargins &padding);
    static int paddedIndent(const QFont &font);
    // The gap `widget`'s layouts leave between two labels side by side or one above the other.
    static int layoutSpacing(QWidget *widget, Qt::Orientation orientation);
    // Gives `place` the room of a label of `size`.
    static void fit(QSpacerItem *place, const QSize &size);
    // The same for each place of `widget`'s layout and the size at its index, then lays the
    // widget out again.
    static void fit(QWidget *widget, const QList<QSpacerItem *> &places, const QList<QSize> &sizes);
    // Draws `text` in `room` of `widget` as a plain label in `font` and `ink` would.
    static void draw(QPainter *painter, const QWidget *widget, const QRect &room, const QFont &font,
        const QColor &ink, const QString &text,
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
    // Fills `room` as the sheet fills a label on a wash of `hue` (the hue at alpha 31) rounded
    // by `corner`.
    static void drawWash(QPainter *painter, const QWidget *widget, const QRect &room,
        AppTheme::Role hue, qreal corner);
    // Draws `text` in `room` as a chip: a label padded by `padding` on the wash of `hue`, in the
    // hue's ink.
    static void drawChip(QPainter *painter, const QWidget *widget, const QRect &room,
        const QFont &font, const QString &text, AppTheme::Role hue, qreal corner,
        const QMargins &padding);
};

} // namespace torvane

#pragma once

#include <QMargins>
#include <QSize>
#include <QString>

class QFont;
class QWidget;

namespace torvane {

// How a widget that paints its texts in place of labels sizes and sets them, as QLabel does
// under the application's sheet, so the painted widget keeps the places the labels took.
class PaintedLabel
{
public:
    // A plain label's own size for `text`.
    static QSize textSize(const QFont &font, const QString &text);
    // A label the sheet gives `padding`: the padding counts as a frame, which makes the label
    // an "x" wider and sets its text in by paddedIndent().
    static QSize paddedSize(const QFont &font, const QString &text, const QMargins &padding);
    static int paddedIndent(const QFont &font);
    // The gap `widget`'s layouts leave between two labels side by side or one above the other.
    static int layoutSpacing(QWidget *widget, Qt::Orientation orientation);
};

} // namespace torvane

#pragma once

#include <QPalette>
#include <QString>

#include <functional>

class QPainter;
class QRect;
class QWidget;

namespace torvane {

// Text that holds colour glyphs (emoji), drawn from a picture kept for the process. Qt 6.4 decodes
// such a glyph's picture again each time its text is laid out, so a label or a button redrawn, or
// a screen opened again, pays for every emoji on it; the picture of the whole text is made once
// for each text, font, colour and room and drawn from then on.
class GlyphText
{
public:
    // Draws `text` into `room` as `draw` does, which paints onto the painter it is given the
    // way it would onto `painter`; from the kept picture when the text holds a colour glyph.
    using Drawer = std::function<void(QPainter *, const QRect &)>;
    static void draw(QPainter *painter, const QRect &room, int flags, const QPalette &palette,
        bool enabled, const QString &text, QPalette::ColorRole role, const Drawer &draw);

    // The same for a widget's own text, drawn as its style's drawItemText would.
    static void drawItemText(QPainter *painter, const QWidget *widget, const QRect &room, int flags,
        const QString &text, QPalette::ColorRole role);

    // Whether the text holds a character the colour-emoji font may draw.
    static bool holdsColourGlyph(const QString &text);

    // The advance of `text` in `widget`'s font, kept for the process: a screen opened again
    // makes its widgets anew, and each would lay the text out and decode its emoji again.
    static int width(const QWidget *widget, const QString &text);
};

} // namespace torvane

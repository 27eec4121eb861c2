/*
 * Measures and paints captions, chips and tinted boxes directly on a widget, without a label
 * widget for each. Measured sizes go through fit() into spacer items, the layout places those, and
 * the draw calls paint into the resulting rectangles. Measuring and drawing must use the same font
 * and padding, or the text no longer fits its place.
 */
#include "ui/foundation/painted_label.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QLayout>
#include <QPainter>
#include <QRect>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace torvane {

QSize PaintedLabel::textSize(const QFont &font, const QString &text)
{
    // Kept for the process as GlyphLabel keeps its measures: laying out a colour glyph decodes its
    // picture, and a list of painted rows measures the same captions and icons over and over.
    static QHash<QString, QSize> kept;
    const QString key = font.key() + u'|' + text;
    if (const auto known = kept.constFind(key); known != kept.cend())
        return *known;
    return *kept.insert(
        key, QFontMetrics(font).boundingRect(QRect(0, 0, 2000, 2000), Qt::AlignLeft, text).size());
}

// The width of an "x" is added for the indent: text of 50 by 16 with padding 8, 2, 8, 2 and an "x"
// of 7 gives 73 by 20.
QSize PaintedLabel::paddedSize(const QFont &font, const QString &text, const QMargins &padding)
{
    return textSize(font, text).grownBy(padding)
        + QSize(QFontMetrics(font).horizontalAdvance(u'x'), 0);
}

int PaintedLabel::paddedIndent(const QFont &font)
{
    return QFontMetrics(font).horizontalAdvance(u'x') / 2;
}

int PaintedLabel::layoutSpacing(QWidget *widget, Qt::Orientation orientation)
{
    QStyle *style = widget->style();
    const int gap
        = style->pixelMetric(orientation == Qt::Horizontal ? QStyle::PM_LayoutHorizontalSpacing
                                                           : QStyle::PM_LayoutVerticalSpacing,
            nullptr, widget);
    // A style answers with a negative metric when its spacing depends on the kinds of control, so
    // it is then asked for the gap between two labels.
    if (gap >= 0)
        return gap;
    return std::max(0,
        style->combinedLayoutSpacing(
            QSizePolicy::Label, QSizePolicy::Label, orientation, nullptr, widget));
}

void PaintedLabel::fit(QSpacerItem *place, const QSize &size)
{
    place->changeSize(size.width(), size.height(), QSizePolicy::Minimum, QSizePolicy::Minimum);
}

void PaintedLabel::fit(
    QWidget *widget, const QList<QSpacerItem *> &places, const QList<QSize> &sizes)
{
    // `places` needs at least as many entries as `sizes`. Changing a spacer does not tell its
    // layout, hence the invalidation below.
    for (qsizetype i = 0; i < sizes.size(); ++i)
        fit(places.at(i), sizes.at(i));
    if (widget->layout())
        widget->layout()->invalidate();
}

void PaintedLabel::draw(QPainter *painter, const QWidget *widget, const QRect &room,
    const QFont &font, const QColor &ink, const QString &text, Qt::Alignment alignment)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, ink);
    // The font stays set on the painter after the call.
    painter->setFont(font);
    widget->style()->drawItemText(painter, room, int(alignment) | Qt::TextExpandTabs, palette,
        widget->isEnabled(), text, QPalette::WindowText);
}

void PaintedLabel::drawWash(
    QPainter *painter, const QWidget *widget, const QRect &room, AppTheme::Role hue, qreal corner)
{
    QColor wash = AppTheme::color(hue, AppTheme::isDark(widget->window()));
    // 31 of 255 is about 12 percent, so what lies beneath shows through.
    wash.setAlpha(31);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(wash);
    painter->drawRoundedRect(room, corner, corner);
    painter->restore();
}

void PaintedLabel::drawChip(QPainter *painter, const QWidget *widget, const QRect &room,
    const QFont &font, const QString &text, AppTheme::Role hue, qreal corner,
    const QMargins &padding)
{
    drawWash(painter, widget, room, hue, corner);
    QRect inner = room.marginsRemoved(padding);
    // Half the "x" width that paddedSize() added goes before the text: in a room 73 wide, padding
    // 8 and indent 3 leave 54 for a text of 50.
    inner.setLeft(inner.left() + paddedIndent(font));
    draw(painter, widget, inner, font,
        AppTheme::color(AppTheme::ink(hue), AppTheme::isDark(widget->window())), text);
}

} // namespace torvane

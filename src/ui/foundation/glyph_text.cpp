/*
 * Draws a text holding colour glyphs through a pixmap kept in QPixmapCache, and keeps text widths
 * in a table of their own. A widget's text enters at drawItemText, which wraps the style's drawing
 * in a function and hands it to draw. There the function paints either straight onto the caller's
 * painter or, on a cache miss, into a new picture that later calls with the same key copy out.
 */
#include "ui/foundation/glyph_text.h"

#include <QCoreApplication>
#include <QHash>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>
#include <QThread>
#include <QWidget>

namespace torvane {

namespace {

// Room around the text's own for glyphs that reach past it, as they may drawn directly.
constexpr int kBleed = 4;

bool colourCodePoint(char32_t point)
{
    // U+FE0F asks for the emoji form of the character before it, so a digit followed by it counts
    // although the digit itself lies outside the ranges.
    return point >= 0x1F000 || (point >= 0x2300 && point <= 0x2BFF) || point == 0xFE0F;
}

QString pictureKey(const QPainter *painter, const QRect &room, int flags, const QString &text,
    const QColor &ink, bool enabled, qreal ratio)
{
    // The text goes in last: each arg call fills the lowest marker left, so a text such as "%3"
    // put in earlier would be overwritten by a later value.
    return QStringLiteral("glyphText|%1|%2|%3x%4|%5|%6|%7|%8|%9")
        .arg(painter->font().key())
        .arg(flags)
        .arg(room.width())
        .arg(room.height())
        .arg(ink.rgba())
        .arg(enabled)
        .arg(ratio)
        .arg(int(painter->layoutDirection()))
        .arg(text);
}

} // namespace

bool GlyphText::holdsColourGlyph(const QString &text)
{
    for (char32_t point : text.toUcs4())
        if (colourCodePoint(point))
            return true;
    return false;
}

int GlyphText::width(const QWidget *widget, const QString &text)
{
    // A few thousand texts at most, then begun again.
    static QHash<QString, int> kept;
    if (kept.size() > 4096)
        kept.clear();
    // The resolution is part of the key because the same font advances by other pixel counts on
    // another screen.
    const QString key
        = widget->font().key() + u'|' + QString::number(widget->logicalDpiY()) + u'|' + text;
    auto known = kept.constFind(key);
    if (known == kept.cend())
        known = kept.insert(key, widget->fontMetrics().horizontalAdvance(text));
    return *known;
}

void GlyphText::draw(QPainter *painter, const QRect &room, int flags, const QPalette &palette,
    bool enabled, const QString &text, QPalette::ColorRole role, const Drawer &draw)
{
    // A picture would blur under a scale and turn a printed text into pixels; pictures are kept
    // on the window's thread only.
    const bool onScreen = QThread::currentThread() == QCoreApplication::instance()->thread()
        && painter->paintEngine() && painter->paintEngine()->type() == QPaintEngine::Raster
        && painter->deviceTransform().type() <= QTransform::TxTranslate;
    if (!onScreen || !holdsColourGlyph(text) || room.isEmpty()) {
        draw(painter, room);
        return;
    }
    const qreal ratio = painter->device()->devicePixelRatioF();
    const QColor ink
        = role == QPalette::NoRole ? painter->pen().color() : palette.brush(role).color();
    const QString key = pictureKey(painter, room, flags, text, ink, enabled, ratio);
    const QRect around = room.adjusted(-kBleed, -kBleed, kBleed, kBleed);
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        // A room of 100 by 20 gives 108 by 28 with its bleed, so 216 by 56 pixels at a ratio of 2.
        picture = QPixmap(around.size() * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QPainter onPicture(&picture);
        onPicture.setFont(painter->font());
        onPicture.setPen(painter->pen());
        onPicture.setLayoutDirection(painter->layoutDirection());
        // The offset of kBleed cancels the shift of `around`: for a room at (10, 10) the picture
        // lands at (6, 6) and its text at 10 again.
        draw(&onPicture, QRect(QPoint(kBleed, kBleed), room.size()));
        onPicture.end();
        QPixmapCache::insert(key, picture);
    }
    painter->drawPixmap(around.topLeft(), picture);
}

void GlyphText::drawItemText(QPainter *painter, const QWidget *widget, const QRect &room, int flags,
    const QString &text, QPalette::ColorRole role)
{
    QStyleOption option;
    option.initFrom(widget);
    // The function captures by reference, which holds because draw runs it before returning.
    draw(painter, room, flags, option.palette, widget->isEnabled(), text, role,
        [&](QPainter *onto, const QRect &at) {
            widget->style()->drawItemText(
                onto, at, flags, option.palette, widget->isEnabled(), text, role);
        });
}

} // namespace torvane

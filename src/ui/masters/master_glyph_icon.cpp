#include "ui/masters/master_glyph_icon.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>

namespace torvane {

QIcon masterGlyphIcon(const QString &glyph, const QColor &color, int size)
{
    // Lists put the same few glyphs on every row's buttons, and drawing one lays out an emoji:
    // each is drawn once for its colour, size and the font of the day.
    const QString key = QStringLiteral("masterGlyph|%1|%2|%3|%4")
                            .arg(glyph, color.name(QColor::HexArgb))
                            .arg(size)
                            .arg(QFont().key());
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return QIcon(pixmap);
    pixmap = QPixmap(size, size);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::TextAntialiasing);
        QFont font = painter.font();
        font.setPixelSize(size - 4);
        painter.setFont(font);
        painter.setPen(color);
        painter.drawText(pixmap.rect(), Qt::AlignCenter, glyph);
    }
    QPixmapCache::insert(key, pixmap);
    return QIcon(pixmap);
}

} // namespace torvane

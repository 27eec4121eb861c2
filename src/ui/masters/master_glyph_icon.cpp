#include "ui/masters/master_glyph_icon.h"

#include "ui/foundation/role_icon.h"

#include <QFont>
#include <QPainter>

namespace torvane {

QIcon masterGlyphIcon(const QString &glyph, AppTheme::Role role, int size)
{
    // Lists put the same few glyphs on every row's buttons, and drawing one lays out an emoji:
    // each is drawn once for its colour, size and the font of the day.
    const QString key
        = QStringLiteral("masterGlyph|%1|%2|%3").arg(glyph).arg(size).arg(QFont().key());
    return RoleIcon::icon(
        role, key, [glyph, size](QPainter &painter, const QRectF &rect, const QColor &color) {
            painter.save();
            painter.setRenderHint(QPainter::TextAntialiasing);
            QFont font = painter.font();
            // The glyph leaves a margin of 2 of every `size` pixels on each side.
            font.setPixelSize(qMax(1, int(rect.height()) * (size - 4) / size));
            painter.setFont(font);
            painter.setPen(color);
            painter.drawText(rect, Qt::AlignCenter, glyph);
            painter.restore();
        });
}

} // namespace torvane

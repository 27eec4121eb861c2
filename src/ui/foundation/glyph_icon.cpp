/*
 * Hands RoleIcon a callback that draws one glyph centred in the rectangle and colour it is given.
 */
#include "ui/foundation/glyph_icon.h"

#include "ui/foundation/role_icon.h"

#include <QFont>
#include <QPainter>

namespace torvane {

QIcon GlyphIcon::icon(const QString &glyph, AppTheme::Role role)
{
    return RoleIcon::icon(role, QStringLiteral("glyph|") + glyph,
        [glyph](QPainter &painter, const QRectF &rect, const QColor &color) {
            painter.save();
            QFont font = painter.font();
            // A rectangle 24 high gives an 18-pixel glyph; the floor of 1 is there because Qt
            // rejects a pixel size of 0.
            font.setPixelSize(qMax(1, int(rect.height()) * 3 / 4));
            painter.setFont(font);
            painter.setPen(color);
            painter.drawText(rect, Qt::AlignCenter, glyph);
            painter.restore();
        });
}

} // namespace torvane

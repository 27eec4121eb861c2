#include "ui/foundation/glyph_icon.h"

#include <QFont>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

namespace torvane {

namespace {

class GlyphIconEngine : public QIconEngine
{
public:
    GlyphIconEngine(QString glyph, AppTheme::Role role)
        : m_glyph(std::move(glyph))
        , m_role(role)
    { }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode, QIcon::State) override
    {
        painter->save();
        QFont font = painter->font();
        font.setPixelSize(qMax(1, rect.height() * 3 / 4));
        painter->setFont(font);
        painter->setPen(AppTheme::color(m_role));
        painter->drawText(rect, Qt::AlignCenter, m_glyph);
        painter->restore();
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }

    QIconEngine *clone() const override { return new GlyphIconEngine(m_glyph, m_role); }

private:
    QString m_glyph;
    AppTheme::Role m_role;
};

} // namespace

QIcon GlyphIcon::icon(const QString &glyph, AppTheme::Role role)
{
    return QIcon(new GlyphIconEngine(glyph, role));
}

} // namespace torvane

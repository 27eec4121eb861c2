/*
 * Keeps an icon as a role, a key and a drawing function instead of a finished picture. When a
 * pixmap is asked for, the engine takes the role's present colour, makes it part of the cache key
 * and draws only on a miss. A label that shows an icon holds it and its size as properties, and a
 * single look watch reads them back to set the pixmap again.
 */
#include "ui/foundation/role_icon.h"

#include "ui/foundation/look_watch.h"

#include <QIconEngine>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>

namespace torvane {

namespace {

constexpr char kShownIcon[] = "roleIcon";
constexpr char kShownSize[] = "roleIconSize";

class RoleIconEngine : public QIconEngine
{
public:
    RoleIconEngine(AppTheme::Role role, QString key, RoleIcon::Draw draw)
        : m_role(role)
        , m_key(std::move(key))
        , m_draw(std::move(draw))
    { }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode, QIcon::State) override
    {
        m_draw(*painter, QRectF(rect), AppTheme::color(m_role));
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        const QColor color = AppTheme::color(m_role);
        // With the colour in the key, a new look misses the old pixmap and draws its own. Icons
        // that draw different things need different keys, or one would show the other's picture.
        const QString key = QStringLiteral("roleIcon|%1|%2|%3x%4")
                                .arg(m_key, color.name(QColor::HexArgb))
                                .arg(size.width())
                                .arg(size.height());
        return RoleIcon::drawn(key, size, 1,
            [&](QPainter &painter) { paint(&painter, QRect(QPoint(0, 0), size), mode, state); });
    }

    // The copy carries the same key, so it shares the cached pixmaps.
    QIconEngine *clone() const override { return new RoleIconEngine(m_role, m_key, m_draw); }

private:
    AppTheme::Role m_role;
    QString m_key;
    RoleIcon::Draw m_draw;
};

void showIcon(QLabel *label)
{
    const int size = label->property(kShownSize).toInt();
    label->setPixmap(label->property(kShownIcon).value<QIcon>().pixmap(size, size));
}

} // namespace

QPixmap RoleIcon::drawn(const QString &key, const QSize &pixels, qreal ratio,
    const std::function<void(QPainter &)> &draw)
{
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    pixmap = QPixmap(pixels);
    pixmap.setDevicePixelRatio(ratio);
    // A new QPixmap has undefined contents, so it is cleared before drawing.
    pixmap.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the pixmap is shared with the cache.
        QPainter painter(&pixmap);
        draw(painter);
    }
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

QIcon RoleIcon::icon(AppTheme::Role role, const QString &key, Draw draw)
{
    return QIcon(new RoleIconEngine(role, key, std::move(draw)));
}

void RoleIcon::show(QLabel *label, const QIcon &icon, int size)
{
    // The label keeps its icon, so one watch draws whichever it shows last.
    if (!label->property(kShownIcon).isValid())
        LookWatch::follow(label, [label] { showIcon(label); });
    // Set after the check above, which tells a first call by the missing property, and before
    // showIcon(), which reads both.
    label->setProperty(kShownIcon, icon);
    label->setProperty(kShownSize, size);
    showIcon(label);
}

} // namespace torvane

/*
 * Keeps a fixed set of falling stars and paints them with the lines and glow of the splash
 * animation. The constructor scatters the stars over the area; each paint() first calls step(),
 * which moves them and sends those past the bottom back to the top through reset(). The random
 * numbers come from one seeded generator, so their order of use matters for repeating a field.
 */
#include "star_field.h"

#include "ui/foundation/app_theme.h"

#include <QEasingCurve>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace torvane {

StarField::StarField(QSizeF area, quint32 seed)
    : m_area(area)
    , m_random(seed)
{
    m_stars.resize(kCount);
    for (Star &star : m_stars)
        reset(star, true);
}

qreal StarField::draw()
{
    return std::uniform_real_distribution<qreal>(0.0, 1.0)(m_random);
}

void StarField::reset(Star &star, bool initial)
{
    const qreal z = draw();
    const qreal x = draw();
    const qreal y = draw();
    star.position = QPointF(x * m_area.width(), y * m_area.height());
    // One draw sets both size and speed: z = 0 gives radius 4 and speed 0.6, z = 0.5 gives 2 and
    // 0.35, and z near 1 a tiny star at about 0.1.
    star.size = 4 * (1 - z);
    star.speed = 0.5 * (1 - z) + 0.1;
    // A returning star gets a fresh x and starts one radius above the top edge, so it slides in
    // instead of popping up.
    if (!initial)
        star.position = QPointF(draw() * m_area.width(), -star.size);
}

void StarField::step()
{
    for (Star &star : m_stars) {
        star.position.ry() += star.speed;
        // The added radius lets the whole disc leave the area before the star is reused.
        if (star.position.y() > m_area.height() + star.size)
            reset(star, false);
    }
}

void StarField::paint(QPainter &painter, qreal c, const QColor &particle)
{
    step();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (const Star &star : m_stars) {
        QColor color = particle;
        // Opacity follows size between 0.1 and 0.7: radius 2 gives 0.5 and an alpha of 128.
        color.setAlpha(qRound(qBound<qreal>(0.1, star.size / 4, 0.7) * 255));
        painter.setBrush(color);
        painter.drawEllipse(star.position, star.size, star.size);
    }
    if (c > 0) {
        const int n = int(kCount * c);
        // At c = 0.5 the first 75 stars take part, and the eased value 0.75 makes the opacity
        // 0.45.
        const qreal opacity = 0.6 * QEasingCurve(QEasingCurve::OutQuad).valueForProgress(c);
        QLinearGradient gradient(0, 0, m_area.width(), 0);
        QColor blue = AppTheme::color(AppTheme::Role::SplashBlue, false);
        QColor teal = AppTheme::color(AppTheme::Role::SplashTeal, false);
        blue.setAlphaF(opacity);
        teal.setAlphaF(opacity);
        gradient.setColorAt(0, blue);
        gradient.setColorAt(1, teal);
        painter.setPen(QPen(QBrush(gradient), 0.7));
        for (int i = 0; i < n; ++i) {
            // Starting at i + 1 visits each pair once and never pairs a star with itself.
            for (int j = i + 1; j < n; ++j) {
                const QPointF d = m_stars[i].position - m_stars[j].position;
                // Squared distances spare the root. Offsets of 72 and 96 give exactly 14 400,
                // which is 120 squared, so that pair gets no line.
                if (d.x() * d.x() + d.y() * d.y() < kLinkDistance * kLinkDistance)
                    painter.drawLine(m_stars[i].position, m_stars[j].position);
            }
        }
        if (c > 0.8) {
            // Maps the last fifth of c to 0 … 1. At c = 0.9, g is 0.5, and an area 1000 wide gets
            // a radius of 400: the glow shrinks while it grows stronger.
            const qreal g = (c - 0.8) / 0.2;
            const qreal radius = m_area.width() * (1 - g) * 0.8;
            if (radius > 0) {
                // A radial fall-off stands in for the wide blur of the glow.
                QRadialGradient glow(QPointF(m_area.width() / 2, m_area.height() / 2), radius + 60);
                QColor inner = AppTheme::color(AppTheme::Role::SplashBlue, false);
                inner.setAlphaF(0.15 * g);
                QColor outer = inner;
                outer.setAlpha(0);
                glow.setColorAt(0, inner);
                // Flat up to the radius, then fading to nothing over 60 pixels; for radius 400
                // this stop lies at about 0.87.
                glow.setColorAt(radius / (radius + 60), inner);
                glow.setColorAt(1, outer);
                painter.setPen(Qt::NoPen);
                painter.setBrush(glow);
                painter.drawEllipse(
                    QPointF(m_area.width() / 2, m_area.height() / 2), radius + 60, radius + 60);
            }
        }
    }
    painter.restore();
}

} // namespace torvane

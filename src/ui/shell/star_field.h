#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QSizeF>

#include <random>

class QPainter;

namespace torvane {

// The drifting dots behind the splash screen and the lines drawn between near ones. Large stars
// are also the fast ones. Each paint moves every star one step.
class StarField
{
public:
    struct Star
    {
        QPointF position;
        qreal size = 0; // radius
        qreal speed = 0; // downward step per painted frame
    };

    static constexpr int kCount = 150;
    static constexpr qreal kLinkDistance = 120;

    StarField(QSizeF area, quint32 seed);

    // One step of every star, then the dots, then the lines among the first ⌊150·c⌋ stars and the
    // closing glow, where c is the opening animation's value (0 … 1).
    void paint(QPainter &painter, qreal c, const QColor &particle);
    void step();
    const QList<Star> &stars() const { return m_stars; }
    QSizeF area() const { return m_area; }

private:
    void reset(Star &star, bool initial);
    qreal draw();

    QSizeF m_area;
    std::mt19937 m_random;
    QList<Star> m_stars;
};

} // namespace torvane

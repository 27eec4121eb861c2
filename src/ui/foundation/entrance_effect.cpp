/*
 * Draws the source widget from a kept pixmap, so a change of opacity, scale or drop only moves and
 * blends a picture. draw() takes a new one when none is kept or the kept one has aged; otherwise
 * it shows the old one and queues a single repaint for later.
 */
#include "ui/foundation/entrance_effect.h"

#include <QPainter>
#include <QTimer>

namespace torvane {

EntranceEffect::EntranceEffect(QObject *parent)
    : QGraphicsOpacityEffect(parent)
{ }

void EntranceEffect::setScale(qreal scale)
{
    if (qFuzzyCompare(scale, m_scale))
        return;
    m_scale = scale;
    update();
}

void EntranceEffect::setDrop(qreal drop)
{
    if (qFuzzyCompare(1 + drop, 1 + m_drop)) // both near nothing: compare as offsets from 1
        return;
    m_drop = drop;
    update();
}

void EntranceEffect::sourceChanged(ChangeFlags flags)
{
    QGraphicsOpacityEffect::sourceChanged(flags);
    // With no picture kept, the next visible draw takes a new one whatever the age of the last.
    m_picture = QPixmap();
}

void EntranceEffect::takePicture()
{
    m_picture = sourcePixmap(Qt::DeviceCoordinates, &m_offset, NoPad);
    m_taken.start();
}

void EntranceEffect::draw(QPainter *painter)
{
    if (opacity() <= 0)
        return;
    if (m_picture.isNull() || m_taken.elapsed() >= kRedrawMs) {
        takePicture();
    } else if (!m_retakeQueued) {
        // What changed since the picture was taken shows once it may be taken again.
        m_retakeQueued = true;
        // A picture 30 ms old gets its repaint 70 ms from now; the flag keeps further draws from
        // queuing more timers meanwhile.
        QTimer::singleShot(kRedrawMs - int(m_taken.elapsed()), this, [this] {
            m_retakeQueued = false;
            update();
        });
    }
    if (m_picture.isNull())
        return;
    const QRectF area(m_offset, m_picture.deviceIndependentSize());
    const QPointF centre = area.center();
    painter->save();
    // The picture and its offset are in device coordinates, so this replaces the painter's
    // transform instead of adding to it. The steps apply last to first: centre to the origin,
    // scale, then back and down by the drop. At scale 0.95 a picture 400 wide draws in by 10 on
    // each side.
    painter->setWorldTransform(QTransform()
                                   .translate(centre.x(), centre.y() + m_drop)
                                   .scale(m_scale, m_scale)
                                   .translate(-centre.x(), -centre.y()));
    painter->setOpacity(painter->opacity() * opacity());
    if (m_scale != 1)
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawPixmap(m_offset, m_picture);
    painter->restore();
}

} // namespace torvane

#pragma once

#include <QElapsedTimer>
#include <QGraphicsOpacityEffect>
#include <QPixmap>

namespace torvane {

// A page's entrance: faded to its opacity, grown from `scale` to its full size about its centre
// and risen from `drop` pixels below its place. A page is drawn into the picture
// the entrance moves at most every kRedrawMs, not at every frame: the drawing of every part of a
// page, its charts among them, cost more than all the rest of a frame.
//
//   auto *entrance = new EntranceEffect(page);
//   entrance->setOpacity(0);
//   entrance->setScale(0.95);
//   page->setGraphicsEffect(entrance);
//   (new QPropertyAnimation(entrance, "scale", page))->start(); // to 1
class EntranceEffect : public QGraphicsOpacityEffect
{
    Q_OBJECT
    Q_PROPERTY(qreal scale READ scale WRITE setScale)
    Q_PROPERTY(qreal drop READ drop WRITE setDrop)

public:
    static constexpr int kRedrawMs = 100;

    explicit EntranceEffect(QObject *parent = nullptr);

    qreal scale() const { return m_scale; }
    void setScale(qreal scale);
    qreal drop() const { return m_drop; }
    void setDrop(qreal drop);

protected:
    void draw(QPainter *painter) override;
    void sourceChanged(ChangeFlags flags) override;

private:
    void takePicture();

    qreal m_scale = 1;
    qreal m_drop = 0;
    QPixmap m_picture;
    QPoint m_offset;
    QElapsedTimer m_taken;
    bool m_retakeQueued = false;
};

} // namespace torvane

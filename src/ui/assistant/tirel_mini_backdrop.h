#pragma once

#include <QColor>
#include <QHash>
#include <QPixmap>
#include <QRect>
#include <QRegion>
#include <QWidget>

#include <utility>

namespace torvane {

// What the floating mini assistant draws beneath its parts, over the page: the veil that dims
// the page while it is open, the capsule's glow, the particle burst around the capsule and, in
// V1+, the glow behind the top bar and the sidebar. It takes no pointer input, so clicks beside
// the assistant's parts reach the page.
class TirelMiniBackdrop : public QWidget
{
    Q_OBJECT

public:
    struct Look
    {
        qreal veil = 0; // 0 to 1: black at half of it
        QRect capsule;
        qreal glow = 0; // the capsule glow's opacity
        qreal burst = 0; // 0 to 1 along the particles' run
        bool v1Plus = false;
        QRect topBar; // empty when hidden
        QRect sidebar; // empty when closed
    };

    static constexpr int kParticles = 20;
    // The steps of a pixel the dots' pictures are made for.
    static constexpr int kQuarters = 4;

    explicit TirelMiniBackdrop(QWidget *parent);

    void setLook(const Look &look);
    const Look &look() const { return m_look; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Where the burst's dots are drawn at `from` and at `to` around `capsule`, glow included.
    static QRegion burstArea(const QRect &capsule, qreal from, qreal to);
    // Where dot `i` is drawn at `burst`.
    static QRect dotArea(const QRect &capsule, int i, qreal burst);

    // Dot `i`'s glow or its core at a quarter pixel, drawn once for the dots' colours and the
    // pixel ratio: forty gradient ellipses drawn anew took most of each frame of the burst.
    const QPixmap &dot(int i, bool core, const QColor &color, QPoint quarter);
    // How far dot `i`'s glow reaches from its centre.
    static qreal dotReach(int i);

    Look m_look;
    QHash<int, QPixmap> m_dots;
    std::pair<QColor, QColor> m_dotColors;
    qreal m_dotRatio = 0;
};

} // namespace torvane

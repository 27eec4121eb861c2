/*
 * Scales a card about the centre of its holder, driven by a spring that the first show starts:
 * each spring value and each resize run placeCard(), which sets the card's geometry from scale()
 * and this widget's size.
 */
#include "ui/housekeeping/about_hero.h"

#include "ui/foundation/clock_animation.h"
#include "ui/foundation/navigator.h"

namespace torvane {

AboutHero::AboutHero(QWidget *card, QWidget *parent)
    : QWidget(parent)
    , m_card(card)
{
    m_card->setParent(this);
}

qreal AboutHero::scale() const
{
    return m_spring ? m_spring->value() : 0.0;
}

bool AboutHero::isSpringing() const
{
    return m_spring && m_spring->isRunning();
}

QSize AboutHero::sizeHint() const
{
    return m_card->sizeHint();
}

QSize AboutHero::minimumSizeHint() const
{
    return {0, m_card->sizeHint().height()};
}

void AboutHero::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A later show finds the spring already made, so the card is not sprung again.
    if (m_spring)
        return;
    const Navigator *navigator = Navigator::of(this);
    m_spring = new ClockAnimation(kSpringMs, QEasingCurve::OutElastic,
        Clock::orSystem(navigator ? navigator->clock() : nullptr), this);
    connect(m_spring, &ClockAnimation::valueChanged, this, &AboutHero::placeCard);
    m_spring->forward();
    placeCard();
}

void AboutHero::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeCard();
}

void AboutHero::placeCard()
{
    // The card grows about its centre; past full size it is clipped to this widget.
    const qreal factor = qMax<qreal>(scale(), 0.0);
    const QSizeF size = QSizeF(this->size()) * factor;
    // At 200x100, a factor of 0.5 gives a 100x50 card at (50, 25), and 1.1 gives 220x110 at (-10,
    // -5).
    const QPointF corner = QPointF(width() - size.width(), height() - size.height()) / 2;
    m_card->setGeometry(QRectF(corner, size).toRect());
}

} // namespace torvane

/*
 * Animates an opacity effect on the scroll area's viewport from 0 to 1, then removes it.
 */
#include "ui/foundation/view_fade.h"

#include <QAbstractScrollArea>
#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>

namespace torvane {

void fadeInView(QAbstractScrollArea *scroll, int ms, QEasingCurve curve)
{
    QWidget *view = scroll->viewport();
    auto *effect = new QGraphicsOpacityEffect(view);
    // Transparent before the animation starts, so the page can't flash at full strength first.
    effect->setOpacity(0);
    view->setGraphicsEffect(effect);
    auto *fade = new QPropertyAnimation(effect, "opacity", view);
    fade->setDuration(ms);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    fade->setEasingCurve(curve);
    // Replacing the effect with null also deletes it, as the widget owns its effect.
    QObject::connect(
        fade, &QPropertyAnimation::finished, view, [view] { view->setGraphicsEffect(nullptr); });
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace torvane

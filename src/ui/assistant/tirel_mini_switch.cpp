/*
 * Draws a two-state switch whose knob slides by animation: a change of the checked state runs
 * m_knob forward or backward, each value it reports repaints the widget, and paintEvent turns that
 * value into the knob's place.
 */
#include "ui/assistant/tirel_mini_switch.h"

#include "ui/foundation/clock_animation.h"

#include <QPainter>

namespace torvane {

TirelMiniSwitch::TirelMiniSwitch(Clock *clock, QWidget *parent)
    : QAbstractButton(parent)
    , m_knob(new ClockAnimation(200, QEasingCurve::InOutCubic, clock, this))
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
    connect(m_knob, &ClockAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    connect(this, &QAbstractButton::toggled, this, [this](bool on) {
        if (on)
            m_knob->forward();
        else
            m_knob->backward();
    });
}

qreal TirelMiniSwitch::knobPosition() const
{
    return m_knob->value();
}

void TirelMiniSwitch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 60));
    painter.drawRoundedRect(rect(), height() / 2.0, height() / 2.0);
    const qreal d = height() - 6;
    // The travel is the width left after the 3 px margins and the knob: at 44 by 24, d is 18 and x
    // runs from 3 to 23.
    const qreal x = 3 + (width() - 6 - d) * knobPosition();
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(x, 3, d, d));
}

} // namespace torvane

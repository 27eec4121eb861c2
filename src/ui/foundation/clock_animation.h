#pragma once

#include "core/clock.h"

#include <QEasingCurve>
#include <QObject>

namespace torvane {

// A value that runs from 0 to 1 (forward) or back to 0 (backward) over a duration, eased, stepped
// by a Clock so tests can move it by hand. Widgets read value() in paintEvent and repaint on
// valueChanged; finished() reports the end of each run.
//
//   auto *fade = new ClockAnimation(800, QEasingCurve::OutCubic, clock, this);
//   connect(fade, &ClockAnimation::valueChanged, this, qOverload<>(&QWidget::update));
//   fade->forward();
class ClockAnimation : public QObject
{
    Q_OBJECT

public:
    static constexpr int kFrameMs = 16;

    ClockAnimation(int durationMs, QEasingCurve curve, Clock *clock, QObject *parent = nullptr);
    ~ClockAnimation() override;

    void forward();
    void backward();
    void stop();
    // Restarts from 0 whenever a forward run ends.
    void setLooping(bool looping) { m_looping = looping; }
    bool isLooping() const { return m_looping; }
    void setValue(qreal progress); // jumps there without running

    qreal value() const; // eased
    qreal progress() const;
    bool isRunning() const { return m_direction != 0; }
    int direction() const { return m_direction; }

signals:
    void valueChanged(qreal value);
    void finished();

private:
    void run(int direction);
    void tick();
    void scheduleTick();

    int m_durationMs;
    QEasingCurve m_curve;
    Clock *m_clock;
    Clock::TimerId m_timer = 0;
    qint64 m_positionMs = 0;
    int m_direction = 0;
    bool m_looping = false;
    QDateTime m_lastTick;
};

} // namespace torvane

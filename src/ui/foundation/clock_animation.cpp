/*
 * Moves a millisecond position between 0 and the duration, one booked tick at a time. Each tick
 * adds the clock time that really passed, reports the eased value and books the next tick until an
 * end is reached. A run starts from the present position, so turning back at 300 of 800 ms takes
 * 300 ms.
 */
#include "clock_animation.h"

namespace torvane {

ClockAnimation::ClockAnimation(int durationMs, QEasingCurve curve, Clock *clock, QObject *parent)
    : QObject(parent)
    , m_durationMs(qMax(1, durationMs))
    , m_curve(std::move(curve))
    , m_clock(Clock::orSystem(clock))
{ }

ClockAnimation::~ClockAnimation()
{
    stop();
}

void ClockAnimation::forward()
{
    run(1);
}

void ClockAnimation::backward()
{
    run(-1);
}

void ClockAnimation::stop()
{
    if (m_timer)
        m_clock->cancel(m_timer);
    m_timer = 0;
    m_direction = 0;
}

void ClockAnimation::setValue(qreal progress)
{
    stop();
    m_positionMs = qRound(qBound<qreal>(0, progress, 1) * m_durationMs);
    emit valueChanged(value());
}

qreal ClockAnimation::progress() const
{
    return qreal(m_positionMs) / m_durationMs;
}

qreal ClockAnimation::value() const
{
    return m_curve.valueForProgress(progress());
}

void ClockAnimation::run(int direction)
{
    stop();
    m_direction = direction;
    m_lastTick = m_clock->now();
    scheduleTick();
}

void ClockAnimation::scheduleTick()
{
    // The last step lands exactly on the end, so a run takes its duration to the millisecond.
    const qint64 remaining = m_direction > 0 ? m_durationMs - m_positionMs : m_positionMs;
    // At 790 of 800 ms the wait is 10 ms, not 16. Already at the end it is 1 ms, so finished()
    // still comes from a tick.
    m_timer
        = m_clock->after(qBound<qint64>(1, remaining, qint64(kFrameMs)), this, [this] { tick(); });
}

void ClockAnimation::tick()
{
    m_timer = 0;
    const QDateTime now = m_clock->now();
    // A clock set back counts as no time passed, so the position never moves against its
    // direction.
    const qint64 elapsed = qMax<qint64>(0, m_lastTick.msecsTo(now));
    m_lastTick = now;
    m_positionMs = qBound<qint64>(0, m_positionMs + m_direction * elapsed, qint64(m_durationMs));
    emit valueChanged(value());
    const bool done = (m_direction > 0 && m_positionMs >= m_durationMs)
        || (m_direction < 0 && m_positionMs <= 0);
    if (!done) {
        scheduleTick();
        return;
    }
    // The next tick is booked before finished() goes out, so a slot that calls stop() cancels it
    // and ends the loop.
    if (m_looping && m_direction > 0) {
        m_positionMs = 0;
        scheduleTick();
        emit finished();
        return;
    }
    m_direction = 0;
    emit finished();
}

} // namespace torvane

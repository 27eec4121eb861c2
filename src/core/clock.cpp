/*
 * Gives wall-clock time and one-shot callbacks built on QTimer. Each timer is filed under a fresh
 * id and leaves the table when it fires or is cancelled. The shared accessor prefers an installed
 * clock over one made on demand.
 */
#include "clock.h"

#include "context_slot.h"

#include <QHash>
#include <QPointer>
#include <QTimer>

namespace torvane {

namespace {

class SystemClock final : public Clock
{
public:
    // Timers still armed go with the clock, so none runs into it once it is gone.
    ~SystemClock() override
    {
        for (const QPointer<QTimer> &timer : std::as_const(m_timers))
            delete timer.data();
    }

    QDateTime now() const override { return QDateTime::currentDateTime(); }

    TimerId after(qint64 milliseconds, QObject *context, std::function<void()> callback) override
    {
        const TimerId id = ++m_lastId;
        auto *timer = new QTimer(context);
        timer->setSingleShot(true);
        timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(timer, &QTimer::timeout, timer, [this, id, timer, callback] {
            // The entry goes before the callback runs, so cancelling this id from inside it finds
            // nothing.
            m_timers.remove(id);
            timer->deleteLater();
            callback();
        });
        m_timers.insert(id, timer);
        // A negative delay becomes 0 and still fires from the event loop, not inside this call.
        timer->start(static_cast<int>(qBound<qint64>(0, milliseconds, qint64(INT_MAX))));
        return id;
    }

    void cancel(TimerId id) override
    {
        const QPointer<QTimer> timer = m_timers.take(id);
        if (timer) {
            timer->stop();
            timer->deleteLater();
        }
    }

private:
    TimerId m_lastId = 0;
    // A timer is its context's child and may die with it; its entry then reads as null, which
    // cancel() and the destructor accept.
    QHash<TimerId, QPointer<QTimer>> m_timers;
};

} // namespace

Clock *Clock::system()
{
    if (Clock *installed = ContextSlot<Clock>::installed())
        return installed;
    static Clock *own = new SystemClock;
    return own;
}

std::unique_ptr<Clock> Clock::makeSystem()
{
    return std::make_unique<SystemClock>();
}

} // namespace torvane

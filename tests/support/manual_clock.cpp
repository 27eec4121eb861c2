/*
 * Holds a time that moves only in advance(), which runs the callbacks that fall due, earliest
 * first, on the caller's thread.
 */
#include "support/manual_clock.h"

#include <QThreadPool>

namespace torvane::test {

ManualClock::ManualClock(QDateTime start)
    : m_now(std::move(start))
{ }

ManualClock::~ManualClock()
{
    // A screen's background work may still read the time: gtest destroys a fixture's members
    // before the case's own clean-up waits for the pool.
    QThreadPool::globalInstance()->waitForDone();
}

Clock::TimerId ManualClock::after(
    qint64 milliseconds, QObject *context, std::function<void()> callback)
{
    const TimerId id = ++m_lastId;
    m_entries[id] = Entry {m_now.addMSecs(qMax<qint64>(0, milliseconds)), context,
        context != nullptr, std::move(callback)};
    return id;
}

void ManualClock::cancel(TimerId id)
{
    m_entries.erase(id);
}

void ManualClock::advance(qint64 milliseconds)
{
    const QDateTime target = m_now.addMSecs(milliseconds);
    // The search starts afresh after each callback, which may set or cancel timers. In
    // advance(500), a callback due at 200 that asks for 100 more has that one run at 300.
    for (;;) {
        auto next = m_entries.end();
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
            if (it->second.due <= target
                && (next == m_entries.end() || it->second.due < next->second.due))
                next = it;
        }
        if (next == m_entries.end())
            break;
        // Taken out before it is called, so the callback can change m_entries freely.
        Entry entry = std::move(next->second);
        m_entries.erase(next);
        if (entry.due > m_now)
            m_now = entry.due;
        // A timer given a context is dropped once that context is gone; one given none still runs.
        if (entry.hasContext && !entry.context)
            continue;
        entry.callback();
    }
    m_now = target;
}

int ManualClock::pending() const
{
    int count = 0;
    for (const auto &[id, entry] : m_entries)
        count += (!entry.hasContext || entry.context) ? 1 : 0;
    return count;
}

} // namespace torvane::test

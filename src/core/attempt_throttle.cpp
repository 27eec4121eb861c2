/*
 * Keeps a failure count and the earliest next attempt for each key. Callers ask mayAttempt() or
 * secondsToWait() first and then report the outcome; a success erases the key, so its count starts
 * over.
 */
#include "attempt_throttle.h"

#include <algorithm>

namespace torvane {

AttemptThrottle::AttemptThrottle(Clock clock)
    : m_clock(std::move(clock))
{ }

void AttemptThrottle::setClock(Clock clock)
{
    QMutexLocker lock(&m_mutex);
    m_clock = std::move(clock);
}

// Takes no lock: the callers already hold m_mutex, which is not recursive and also guards m_clock.
std::chrono::steady_clock::time_point AttemptThrottle::now() const
{
    return m_clock ? m_clock() : std::chrono::steady_clock::now();
}

qint64 AttemptThrottle::secondsToWait(const QString &key) const
{
    QMutexLocker lock(&m_mutex);
    const auto found = m_entries.constFind(key);
    if (found == m_entries.constEnd())
        return 0;
    const auto left = found->nextAllowed - now();
    if (left <= std::chrono::steady_clock::duration::zero())
        return 0;
    // Rounded up, so 0.2 seconds left counts as 1 and mayAttempt() stays false until the wait is
    // over.
    return std::chrono::ceil<std::chrono::seconds>(left).count();
}

bool AttemptThrottle::mayAttempt(const QString &key) const
{
    return secondsToWait(key) == 0;
}

void AttemptThrottle::recordFailure(const QString &key)
{
    QMutexLocker lock(&m_mutex);
    Entry &entry = m_entries[key];
    ++entry.failures;
    if (entry.failures < kFreeFailures)
        return;
    // The fifth failure waits 1 << 2 = 4 seconds; the twelfth would wait 512 and is cut to 300.
    // The limit of 16 keeps the shift in range.
    const int doublings = std::min(entry.failures - kFreeFailures, 16);
    const auto wait
        = std::min<std::chrono::seconds>(std::chrono::seconds(1LL << doublings), kMaxWait);
    entry.nextAllowed = now() + wait;
}

void AttemptThrottle::recordSuccess(const QString &key)
{
    QMutexLocker lock(&m_mutex);
    m_entries.remove(key);
}

} // namespace torvane

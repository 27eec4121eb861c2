#pragma once

#include <QHash>
#include <QMutex>
#include <QString>

#include <chrono>
#include <functional>

namespace torvane {

// A growing wait after failed password attempts, per key (an organization, a folder): the first
// kFreeFailures failures cost nothing, then each further one doubles the wait, up to kMaxWait.
// While a key waits, attempts are refused without being checked. Thread-safe.
class AttemptThrottle
{
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    static constexpr int kFreeFailures = 3;
    static constexpr std::chrono::seconds kMaxWait {300};

    explicit AttemptThrottle(Clock clock = {});

    void setClock(Clock clock);
    bool mayAttempt(const QString &key) const;
    // Seconds until the next attempt is allowed, 0 when it is allowed now.
    qint64 secondsToWait(const QString &key) const;
    void recordFailure(const QString &key);
    void recordSuccess(const QString &key);

private:
    struct Entry
    {
        int failures = 0;
        std::chrono::steady_clock::time_point nextAllowed {};
    };
    std::chrono::steady_clock::time_point now() const;

    mutable QMutex m_mutex;
    Clock m_clock;
    QHash<QString, Entry> m_entries;
};

} // namespace torvane

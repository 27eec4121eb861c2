#pragma once

#include "core/clock.h"

#include <QPointer>

#include <map>

namespace torvane::test {

// A clock that only moves when a test says so. advance() runs every callback that falls due,
// in time order, including callbacks armed by callbacks on the way.
class ManualClock final : public Clock
{
public:
    explicit ManualClock(QDateTime start = QDateTime(QDate(2026, 1, 5), QTime(10, 0)));
    ~ManualClock() override;

    QDateTime now() const override { return m_now; }
    TimerId after(qint64 milliseconds, QObject *context, std::function<void()> callback) override;
    void cancel(TimerId id) override;

    void advance(qint64 milliseconds);
    void setNow(const QDateTime &now) { m_now = now; }
    // Armed callbacks whose context is still alive.
    int pending() const;

private:
    struct Entry
    {
        QDateTime due;
        QPointer<QObject> context;
        bool hasContext = false;
        std::function<void()> callback;
    };

    QDateTime m_now;
    TimerId m_lastId = 0;
    std::map<TimerId, Entry> m_entries;
};

} // namespace torvane::test

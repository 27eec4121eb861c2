#pragma once

#include <QDateTime>
#include <QObject>

#include <functional>
#include <memory>

namespace torvane {

// The source of "now" and of one-shot timers for every time-based behaviour (idle time, fades,
// message durations, reminders, clocks). Widgets and services take a Clock * so tests can hand
// in a manual clock and move time by hand instead of sleeping.
//
//   Clock *clock = Clock::system();
//   auto id = clock->after(900, this, [this] { hideLabel(); });  // runs on this thread
//   clock->cancel(id);                                            // harmless when already run
//
// A callback never runs once its context object is destroyed. Repeating work re-arms itself
// from inside its callback.
class Clock
{
public:
    using TimerId = quint64;

    virtual ~Clock() = default;

    virtual QDateTime now() const = 0;
    virtual TimerId after(qint64 milliseconds, QObject *context, std::function<void()> callback)
        = 0;
    virtual void cancel(TimerId id) = 0;

    // The wall clock with QTimer-based timers: the application context's, else one that lives
    // for the whole process.
    static Clock *system();
    // A new wall clock; the application context owns one.
    static std::unique_ptr<Clock> makeSystem();
    // `clock` when given, else the system clock.
    static Clock *orSystem(Clock *clock) { return clock ? clock : system(); }
};

} // namespace torvane

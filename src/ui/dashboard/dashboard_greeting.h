#pragma once

#include <QString>
#include <QTime>

namespace torvane {

// The banner's greeting: one of five sentences for the part of the day, naming the owner.
class DashboardGreeting
{
public:
    // "Good Morning" before 12, "Good Afternoon" before 17, "Good Evening" before 21, else
    // "Good Night".
    static QString partOfDay(int hour);
    // Sentence `index` (0..4) for the time; "Boss" stands in for an empty name.
    static QString sentence(int index, const QString &name, const QTime &time);
    // The sentence chosen by the millisecond of `time`.
    static QString forTime(const QString &name, const QTime &time);
};

} // namespace torvane

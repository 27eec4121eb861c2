/*
 * Builds the banner's one-line greeting from a name and a time. forTime picks a sentence number
 * from the milliseconds, and sentence then takes its wording from partOfDay and its emoji from
 * emojiOf. No state is kept, so the same name and time give the same text.
 */
#include "ui/dashboard/dashboard_greeting.h"

namespace torvane {

namespace {

// Has to split the day at the same hours as partOfDay, 12, 17 and 21, or the emoji would
// contradict the wording.
QString emojiOf(int hour)
{
    if (hour < 12)
        return QStringLiteral("🌅");
    if (hour < 17)
        return QStringLiteral("☀️");
    if (hour < 21)
        return QStringLiteral("🌆");
    return QStringLiteral("🌙");
}

} // namespace

QString DashboardGreeting::partOfDay(int hour)
{
    if (hour < 12)
        return QStringLiteral("Good Morning");
    if (hour < 17)
        return QStringLiteral("Good Afternoon");
    if (hour < 21)
        return QStringLiteral("Good Evening");
    return QStringLiteral("Good Night");
}

QString DashboardGreeting::sentence(int index, const QString &name, const QTime &time)
{
    // The trim only decides whether the name is blank; a name with outer spaces is shown as given.
    const QString who = name.trimmed().isEmpty() ? QStringLiteral("Boss") : name;
    const QString greeting = partOfDay(time.hour());
    const QString emoji = emojiOf(time.hour());
    // Leaves the bare part of the day for sentence 1: "Good Evening" becomes "evening".
    const QString period = greeting.toLower().remove(QStringLiteral("good "));
    switch (index) {
    case 1:
        // The arguments go in together, so a "%2" inside a name isn't replaced in turn.
        return QStringLiteral("Hi %1! %2 Hope you're having a great %3!").arg(who, emoji, period);
    case 2:
        return QStringLiteral("Hello %1! %2 Let's make today productive together!").arg(who, emoji);
    case 3:
        return QStringLiteral("Hey %1! %2 Your business dashboard is ready to go!").arg(who, emoji);
    case 4:
        return QStringLiteral("Welcome back %1! %2 Time to check your business insights!")
            .arg(who, emoji);
    default:
        break;
    }
    return QStringLiteral("%1 %2! %3 Ready to manage your business today?")
        .arg(greeting, who, emoji);
}

QString DashboardGreeting::forTime(const QString &name, const QTime &time)
{
    // Milliseconds run from 0 to 999, so the remainder is 0 to 4: 743 picks sentence 3.
    return sentence(time.msec() % 5, name, time);
}

} // namespace torvane

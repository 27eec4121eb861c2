/*
 * Holds the chat's fixed channel table and the pure functions that order, count and label its
 * messages. Timestamps pass through timeOf, which tries ISO text with milliseconds and then
 * without, and returns an invalid time if neither fits. Callers pass in `now`, so results don't
 * depend on a hidden clock.
 */
#include "community_chat_rules.h"

#include "core/date_format.h"

#include <algorithm>
#include <cmath>

namespace torvane {

namespace {

QDateTime timeOf(const QVariant &timestamp)
{
    QDateTime time = QDateTime::fromString(timestamp.toString(), Qt::ISODateWithMs);
    if (!time.isValid())
        time = QDateTime::fromString(timestamp.toString(), Qt::ISODate);
    return time;
}

} // namespace

const QList<CommunityChatRules::Channel> &CommunityChatRules::channels()
{
    // The team channel has to stay last, because channel() falls back to the last entry for an
    // unknown key.
    static const QList<Channel> all {
        {"personal_chat", "Personal Chat", "Personal", "👤", {}, {}},
        {"zamko_redodivu", "Zamko Duroriro Chat", "Duroriro", "🏢", "Welcome to Zamko Duroriro Chat",
            "Connect with business partners and discuss opportunities"},
        {"zamko_support", "Zamko Support", "Support", "🎧", "Zamko Support Center",
            "Get help from our support team 24/7"},
        {"zamko_team", "Zamko Team", "Team", "👥", "Zamko Team Collaboration",
            "Collaborate with your team members"},
    };
    return all;
}

const CommunityChatRules::Channel &CommunityChatRules::channel(const QString &key)
{
    for (const Channel &one : channels())
        if (one.key == key)
            return one;
    return channels().last();
}

QString CommunityChatRules::formatTime(const QString &timestamp, const QDateTime &now)
{
    const QDateTime time = timeOf(timestamp);
    if (!time.isValid())
        return {};
    return DateFormat::relative(time, now);
}

RowList CommunityChatRules::sortedByTime(RowList messages, const QDateTime &now)
{
    const auto key = [&](const Row &message) {
        const QDateTime time = timeOf(message.value("timestamp"));
        return (time.isValid() ? time : now).toMSecsSinceEpoch();
    };
    // Stable, so messages with equal times keep their incoming order, as do unreadable ones, which
    // all share the key `now`.
    std::stable_sort(messages.begin(), messages.end(),
        [&](const Row &a, const Row &b) { return key(a) < key(b); });
    return messages;
}

int CommunityChatRules::countOn(const RowList &messages, const QDateTime &now)
{
    // Both sides are turned into local time, so a UTC timestamp near midnight counts on the
    // reader's day.
    const QDate today = now.toLocalTime().date();
    return int(std::count_if(messages.begin(), messages.end(), [&](const Row &message) {
        const QDateTime time = timeOf(message.value("timestamp"));
        return time.isValid() && time.toLocalTime().date() == today;
    }));
}

QString CommunityChatRules::compactCount(qint64 count)
{
    if (count < 1000)
        return QString::number(count);
    const struct
    {
        double unit;
        const char *suffix;
    } units[] {{1e9, "B"}, {1e6, "M"}, {1e3, "K"}};
    // Largest unit first, so the first one that fits is used.
    for (const auto &[unit, suffix] : units) {
        if (count < unit)
            continue;
        const double value = count / unit;
        // One decimal below ten, none from there on: 1234 gives 1.234 and "1.2K", 12345 gives
        // 12.345 and "12K".
        const double shown = value < 10 ? std::round(value * 10) / 10 : std::round(value);
        return QString::number(shown, 'g', 4) + QLatin1String(suffix);
    }
    return QString::number(count);
}

QString CommunityChatRules::initial(const QString &name, const QString &fallback)
{
    return name.isEmpty() ? fallback : name.left(1).toUpper();
}

} // namespace torvane

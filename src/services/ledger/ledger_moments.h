#pragma once

#include <QDate>
#include <QHash>
#include <QVariant>

#include <optional>

namespace torvane {

// Stored voucher dates as milliseconds since the epoch, ordered as LedgerStatement::parseDate's
// date-times are. Asking the local zone about every row is the cost of reading many; within a
// day whose offset is the same at both ends, a plain ISO text "yyyy-MM-dd[THH:mm:ss[.zzz]]" is
// read by hand, each day's offset asked once; the days between the zone's changes either side of
// the first day asked keep its offset without asking.
class LedgerMoments
{
public:
    // None for a value that is no date.
    std::optional<qint64> of(const QVariant &value);

private:
    // The day's local midnight as a moment; none when the day's offset changes within it or it
    // has no midnight.
    std::optional<qint64> dayStart(const QDate &day);
    std::optional<int> offsetOfDay(const QDate &day);
    int startOffset(const QDate &day);
    void findSteadyDays(const QDate &day, int offset);

    QHash<qint64, std::optional<int>> m_dayOffsets;
    // Each day's start is asked once, though it is also the end of the day before.
    QHash<qint64, int> m_startOffsets;
    struct Day
    {
        qint64 julian;
        std::optional<qint64> start;
    };
    std::optional<Day> m_lastDay;
    // Julian days, both included, that keep one offset through: the zone changes none near them.
    struct SteadyDays
    {
        qint64 first;
        qint64 last;
        int offset;
    };
    std::optional<SteadyDays> m_steady;
    bool m_steadyFound = false;
};

} // namespace torvane

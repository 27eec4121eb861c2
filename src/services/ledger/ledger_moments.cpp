#include "ledger_moments.h"

#include "core/date_format.h"
#include "ledger_statement.h"

#include <QTimeZone>

#include <limits>

namespace torvane {

std::optional<qint64> LedgerMoments::of(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString) {
        const auto &text = *static_cast<const QString *>(value.constData());
        // The stored moments name no zone and write the "T".
        const auto plain
            = text.size() > 10 && text.at(10) != u'T' ? std::nullopt : DateFormat::plainIso(text);
        // A year of four digits from 1000 on, told by its first digit without asking the date.
        if (plain && text.at(0) != u'0') {
            const auto &[day, time] = *plain;
            if (const std::optional<qint64> start = dayStart(day))
                return *start + time.msecsSinceStartOfDay();
        }
    }
    const auto date = LedgerStatement::parseDate(value);
    return date ? std::optional(date->toMSecsSinceEpoch()) : std::nullopt;
}

std::optional<qint64> LedgerMoments::dayStart(const QDate &day)
{
    // Lines come in runs of one day: the day just read is the one most often asked again.
    const qint64 julian = day.toJulianDay();
    if (m_lastDay && m_lastDay->julian == julian)
        return m_lastDay->start;
    const std::optional<int> offset = offsetOfDay(day);
    const std::optional<qint64> start = offset
        ? std::optional(
            (julian - QDate(1970, 1, 1).toJulianDay()) * 86400000LL - qint64(*offset) * 1000)
        : std::nullopt;
    m_lastDay = Day {julian, start};
    return start;
}

std::optional<int> LedgerMoments::offsetOfDay(const QDate &day)
{
    const qint64 julian = day.toJulianDay();
    if (m_steady && julian >= m_steady->first && julian <= m_steady->last)
        return m_steady->offset;
    auto known = m_dayOffsets.constFind(julian);
    if (known == m_dayOffsets.constEnd()) {
        const int start = startOffset(day);
        const int next = startOffset(day.addDays(1));
        // A change at midnight itself (Santiago's skipped hour) leaves the day no local midnight
        // to count from, though both ends keep one offset.
        const bool steady = start == next && day.startOfDay().time() == QTime(0, 0);
        known = m_dayOffsets.insert(julian, steady ? std::optional(start) : std::nullopt);
        if (!m_steadyFound)
            findSteadyDays(day, start);
    }
    return known.value();
}

// Asking the local zone about each day costs more than the rest of reading a line: the zone's
// changes either side of the first day asked bound the days that keep its offset.
void LedgerMoments::findSteadyDays(const QDate &day, int offset)
{
    m_steadyFound = true;
    const QTimeZone zone = QTimeZone::systemTimeZone();
    if (!zone.isValid())
        return;
    qint64 first = std::numeric_limits<qint64>::min();
    qint64 last = std::numeric_limits<qint64>::max();
    if (zone.hasTransitions()) {
        // A change at the day's very start counts as before it.
        const QDateTime start = day.startOfDay();
        const auto before = zone.previousTransition(start.addMSecs(1));
        const auto after = zone.nextTransition(start);
        // A local day lies within a day of its UTC date: two days clear of each change, a
        // day's start and the next day's start are both past it or both before it.
        if (before.atUtc.isValid())
            first = before.atUtc.date().toJulianDay() + 2;
        if (after.atUtc.isValid())
            last = after.atUtc.date().toJulianDay() - 2;
    } else if (zone.hasDaylightTime()) {
        return;
    }
    if (first <= last && day.toJulianDay() >= first && day.toJulianDay() <= last)
        m_steady = SteadyDays {first, last, offset};
}

int LedgerMoments::startOffset(const QDate &day)
{
    auto known = m_startOffsets.constFind(day.toJulianDay());
    if (known == m_startOffsets.constEnd())
        known = m_startOffsets.insert(day.toJulianDay(), day.startOfDay().offsetFromUtc());
    return known.value();
}

} // namespace torvane

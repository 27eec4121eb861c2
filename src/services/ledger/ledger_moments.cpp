#include "ledger_moments.h"

#include "core/date_format.h"
#include "ledger_statement.h"

namespace torvane {

std::optional<qint64> LedgerMoments::of(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString) {
        const auto &text = *static_cast<const QString *>(value.constData());
        // The stored moments name no zone and write the "T".
        const auto plain
            = text.size() > 10 && text.at(10) != u'T' ? std::nullopt : DateFormat::plainIso(text);
        if (plain && plain->first.year() >= 1000) {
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
    auto known = m_dayOffsets.constFind(day.toJulianDay());
    if (known == m_dayOffsets.constEnd()) {
        const int start = startOffset(day);
        const int next = startOffset(day.addDays(1));
        known = m_dayOffsets.insert(
            day.toJulianDay(), start == next ? std::optional(start) : std::nullopt);
    }
    return known.value();
}

int LedgerMoments::startOffset(const QDate &day)
{
    auto known = m_startOffsets.constFind(day.toJulianDay());
    if (known == m_startOffsets.constEnd())
        known = m_startOffsets.insert(day.toJulianDay(), day.startOfDay().offsetFromUtc());
    return known.value();
}

} // namespace torvane

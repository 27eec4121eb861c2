#include "ledger_moments.h"

#include "core/date_format.h"
#include "ledger_statement.h"

namespace torvane {

std::optional<qint64> LedgerMoments::of(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString();
        // The stored moments name no zone and write the "T".
        const auto plain
            = text.size() > 10 && text.at(10) != u'T' ? std::nullopt : DateFormat::plainIso(text);
        if (plain && plain->first.year() >= 1000) {
            const auto &[day, time] = *plain;
            if (const std::optional<int> offset = offsetOfDay(day))
                return (day.toJulianDay() - QDate(1970, 1, 1).toJulianDay()) * 86400000LL
                    + time.msecsSinceStartOfDay() - qint64(*offset) * 1000;
        }
    }
    const auto date = LedgerStatement::parseDate(value);
    return date ? std::optional(date->toMSecsSinceEpoch()) : std::nullopt;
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

/*
 * Tries a fixed set of written forms one after another and builds a QDate from the first that
 * matches. The captured parts go through one helper that checks the calendar, so a matching but
 * impossible date ends the search with nothing.
 */
#include "busy_date.h"

#include "core/date_format.h"

#include <QRegularExpression>

namespace torvane {

namespace {

std::optional<QDate> dayOf(int year, int month, int day, bool shortYear)
{
    // Applies to two-digit years only: 24 becomes 2024.
    if (shortYear)
        year += 2000;
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

} // namespace

std::optional<QDate> BusyDate::read(const QString &text)
{
    const QString t = text.trimmed();
    // The back-reference demands the same separator twice, so 3-4-24 is read as 3 April 2024 while
    // 3-4/24 is refused.
    static const QRegularExpression dayFirst(
        QStringLiteral("^(\\d{1,2})([-/])(\\d{1,2})\\2(\\d{2}|\\d{4})$"));
    static const QRegularExpression yearFirst(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    static const QRegularExpression compact(QStringLiteral("^(\\d{4})(\\d{2})(\\d{2})$"));
    if (const auto m = dayFirst.match(t); m.hasMatch())
        return dayOf(m.captured(4).toInt(), m.captured(3).toInt(), m.captured(1).toInt(),
            m.captured(4).size() == 2);
    if (const auto m = yearFirst.match(t); m.hasMatch())
        return dayOf(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), false);
    if (const auto m = compact.match(t); m.hasMatch())
        return dayOf(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), false);
    // A date with its time: the day as written, whatever zone the time names.
    if (t.size() > 10 && DateFormat::parseIso(t).isValid()) {
        // Month and day need two digits here, because exactly ten characters are cut off.
        if (const auto m = yearFirst.match(t.left(10)); m.hasMatch())
            return dayOf(
                m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), false);
    }
    return std::nullopt;
}

} // namespace torvane

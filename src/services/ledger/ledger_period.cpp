/*
 * Turns an organization's year-start text into a day and derives from it the first day and first
 * month of the default period. Both derivations go through parseYearStart, which tries day-first
 * order where the text calls for it and falls back to ISO; the year and day-bound helpers work
 * from a date alone.
 */
#include "ledger_period.h"

#include <QStringList>
#include <QTime>

namespace torvane {

namespace {

std::optional<QDate> dayMonthYear(const QStringList &parts)
{
    if (parts.size() != 3)
        return std::nullopt;
    bool okDay = false, okMonth = false, okYear = false;
    const QDate date(parts.at(2).trimmed().toInt(&okYear), parts.at(1).trimmed().toInt(&okMonth),
        parts.at(0).trimmed().toInt(&okDay));
    if (!okDay || !okMonth || !okYear || !date.isValid())
        return std::nullopt;
    return date;
}

std::optional<QDate> isoDay(const QString &text)
{
    // Ten characters hold the whole date, so "2025-04-01T00:00:00" is cut to its day.
    QDate date = QDate::fromString(text.left(10), Qt::ISODate);
    if (!date.isValid())
        date = QDateTime::fromString(text, Qt::ISODate).date();
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

} // namespace

std::optional<QDate> LedgerPeriod::parseYearStart(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    const QString value = text->trimmed();
    if (value.isEmpty() || value == QLatin1String("Not Set"))
        return std::nullopt;
    std::optional<QDate> date;
    if (value.contains(u'-')) {
        const QStringList parts = value.split(u'-');
        // A first part of four characters is taken as a year and left to isoDay; "01-04-2025" is
        // read here as 1 April 2025.
        if (parts.size() == 3 && parts.first().size() != 4)
            date = dayMonthYear(parts);
    } else if (value.contains(u'/')) {
        date = dayMonthYear(value.split(u'/'));
    }
    return date ? date : isoDay(value);
}

QDate LedgerPeriod::defaultStart(const std::optional<QString> &text, const QDate &today)
{
    if (const auto start = parseYearStart(text))
        return *start;
    return QDate(yearHolding(today, 4), 4, 1);
}

int LedgerPeriod::startMonth(const std::optional<QString> &text)
{
    const auto start = parseYearStart(text);
    return start ? start->month() : 4;
}

int LedgerPeriod::yearHolding(const QDate &today, int startMonth)
{
    // With a start month of 4, 15 February 2025 gives 2024 and 1 April 2025 gives 2025.
    return today.month() >= startMonth ? today.year() : today.year() - 1;
}

QDateTime LedgerPeriod::startOf(const QDate &day)
{
    return QDateTime(day, QTime(0, 0));
}

QDateTime LedgerPeriod::endOf(const QDate &day)
{
    return QDateTime(day, QTime(23, 59, 59, 999));
}

} // namespace torvane

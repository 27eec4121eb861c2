/*
 * Works out when a rental ends and how far along it is. One path runs from rent and total to a
 * count of periods, from there to an end date and on to UTC text for storage. The other reads
 * stored texts back as local times and derives progress, status and wording from the start, the
 * end and one clock reading. No state is kept between calls, so they may come in any order.
 */
#include "rental_calculator_service.h"

#include <algorithm>
#include <cmath>

namespace torvane {

namespace {

constexpr qint64 kHourMs = 3'600'000;
constexpr qint64 kDayMs = 24 * kHourMs;

// A calendar date that carries days past the month's end into the next month.
QDateTime carriedMidnight(int year, int month, int day)
{
    // `month` may run past 12 but must not fall below 1: month 14 of 2024 becomes February 2025.
    year += (month - 1) / 12;
    month = (month - 1) % 12 + 1;
    const QDate first(year, month, 1);
    // Counting on from the first accepts a day the month does not have: 31 February 2025 lands on
    // 3 March.
    return QDateTime(first.addDays(day - 1), QTime(0, 0));
}

} // namespace

int RentalCalculatorService::calculateMultiplier(double rent, double total)
{
    // Written as a negation so that a NaN rent also counts as one period.
    if (!(rent > 0))
        return 1;
    const double n = std::round(total / rent);
    // Clamped while still a double, so a huge quotient cannot overflow the int. 2500 / 1000 = 2.5
    // gives 3.
    return static_cast<int>(std::clamp(n, 1.0, 1000.0));
}

QDateTime RentalCalculatorService::calculateEndDate(
    const QDateTime &start, const QString &period, int periods)
{
    if (periods < 1)
        return start;
    if (period == u"Per Hour")
        return start.addMSecs(periods * kHourMs);
    if (period == u"Per Day")
        return start.addMSecs(periods * kDayMs);
    if (period == u"Per Week")
        return start.addMSecs(periods * 7 * kDayMs);
    // Months and years follow the calendar and end at midnight; hours, days and weeks are added as
    // exact milliseconds.
    const QDate d = start.date();
    if (period == u"Per Month")
        return carriedMidnight(d.year(), d.month() + periods, d.day());
    if (period == u"Per Year")
        return carriedMidnight(d.year() + periods, d.month(), d.day());
    // Any other period text gets 30 days, whatever `periods` says.
    return start.addMSecs(30 * kDayMs);
}

QString RentalCalculatorService::calculateExpectedReturnTime(
    const QString &period, double rent, double total)
{
    return formatForDatabase(
        calculateEndDate(QDateTime::currentDateTime(), period, calculateMultiplier(rent, total)));
}

QString RentalCalculatorService::formatForDatabase(const QDateTime &time)
{
    // Qt writes a local time without an offset, so the conversion has to come before the text is
    // made.
    return time.toUTC().toString(Qt::ISODateWithMs);
}

QDateTime RentalCalculatorService::parseToLocal(const QString &text)
{
    if (text.isEmpty())
        return QDateTime::currentDateTime();
    const QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
    return parsed.isValid() ? parsed.toLocalTime() : QDateTime::currentDateTime();
}

QString RentalCalculatorService::getStatus(qint64 remainingMs)
{
    if (remainingMs < 0)
        return QStringLiteral("Overdue");
    // Compares whole hours: 23 h 59 min is still "Due Soon", 24 h is "Active".
    return remainingMs / kHourMs > 23 ? QStringLiteral("Active") : QStringLiteral("Due Soon");
}

QString RentalCalculatorService::getStatusText(qint64 remainingMs)
{
    if (remainingMs < 0) {
        const qint64 m = -remainingMs;
        return m < kDayMs ? QStringLiteral("Overdue by %1 hours").arg(m / kHourMs)
                          : QStringLiteral("Overdue by %1 days").arg(m / kDayMs);
    }
    if (remainingMs >= kDayMs)
        return QStringLiteral("%1 days left").arg(remainingMs / kDayMs);
    if (remainingMs < kHourMs)
        return QStringLiteral("%1 minutes left").arg(remainingMs / 60'000);
    return QStringLiteral("%1 hours left").arg(remainingMs / kHourMs);
}

double RentalCalculatorService::progressOf(
    const QDateTime &start, const QDateTime &end, const QDateTime &now)
{
    const qint64 total = start.msecsTo(end);
    // The length check also covers an end before the start, which would otherwise turn the share's
    // sign around.
    return total < 1 ? 0.0 : std::clamp(static_cast<double>(start.msecsTo(now)) / total, 0.0, 1.0);
}

Row RentalCalculatorService::calculateProgress(
    const QDateTime &start, const QDateTime &end, const QDateTime &now)
{
    const qint64 total = start.msecsTo(end);
    // Not clamped, unlike `progress`: negative before the start and above the total once overdue.
    const qint64 elapsed = start.msecsTo(now);
    const qint64 remaining = now.msecsTo(end);
    return {
        {QStringLiteral("progress"), progressOf(start, end, now)},
        {QStringLiteral("totalDuration"), total},
        {QStringLiteral("elapsedDuration"), elapsed},
        {QStringLiteral("remainingDuration"), remaining},
        {QStringLiteral("isOverdue"), remaining < 0},
        {QStringLiteral("status"), getStatus(remaining)},
        {QStringLiteral("statusText"), getStatusText(remaining)},
    };
}

Row RentalCalculatorService::parseRentalData(const Row &rental)
{
    const QDateTime start
        = parseToLocal(rental.value(QStringLiteral("rental_start_time")).toString());
    const QDateTime end = parseToLocal(rental.value(QStringLiteral("rental_end_time")).toString());
    const QDateTime now = QDateTime::currentDateTime();
    Row out {
        {QStringLiteral("startDate"), start},
        {QStringLiteral("endDate"), end},
        {QStringLiteral("currentDate"), now},
    };
    out.insert(calculateProgress(start, end, now));
    return out;
}

} // namespace torvane

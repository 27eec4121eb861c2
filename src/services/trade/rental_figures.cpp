/*
 * Turns rental rows, amounts and time spans into the numbers and short texts shown for a rental.
 * Voucher numbers are parsed and built here, deposits are read from the row, and time left or
 * overdue is worked out from millisecond spans. The overdue texts all rest on one unit count, so
 * the wording and the charge agree. The clock is passed in by the caller, which makes equal input
 * give equal output.
 */
#include "rental_figures.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <optional>

namespace torvane {

namespace {

constexpr qint64 kRentalHourMs = 3'600'000;
constexpr qint64 kRentalDayMs = 24 * kRentalHourMs;

// Rounds half away from zero and writes no decimals: 99.5 becomes "100".
QString whole(double amount)
{
    return QString::number(static_cast<qint64>(std::round(amount)));
}

// Accepts a time with or without milliseconds; nothing comes back for text that fits neither form,
// so callers must handle that case.
std::optional<QDateTime> readTime(const QString &text)
{
    QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!time.isValid())
        time = QDateTime::fromString(text, Qt::ISODate);
    if (!time.isValid())
        return std::nullopt;
    return time;
}

// Rounds up for a `value` of 0 or more: 8 by 7 is 14 / 7 = 2, and 0 stays 0.
qint64 ceilDiv(qint64 value, qint64 by)
{
    return (value + by - 1) / by;
}

QString unitWord(const QString &period)
{
    if (period == u"Per Hour")
        return QStringLiteral("Hour");
    if (period == u"Per Week")
        return QStringLiteral("Week");
    if (period == u"Per Month")
        return QStringLiteral("Month");
    if (period == u"Per Year")
        return QStringLiteral("Year");
    // "Per Day" and any unknown period end here, matching the fall-through to days in
    // overdueUnits.
    return QStringLiteral("Day");
}

} // namespace

qint64 RentalFigures::greatestNumber(const QStringList &voucherNos)
{
    // Anchored at both ends, so "RNTL-12A" is passed over. Static, so the pattern is built once.
    static const QRegularExpression pattern(QStringLiteral("^RNTL-(\\d+)$"));
    qint64 greatest = 0;
    for (const QString &no : voucherNos) {
        const auto match = pattern.match(no);
        bool ok = false;
        // `ok` stays false when the digits do not fit 64 bits, and such a number is then skipped.
        const qint64 n = match.hasMatch() ? match.captured(1).toLongLong(&ok) : 0;
        if (ok)
            greatest = std::max(greatest, n);
    }
    return greatest;
}

QString RentalFigures::voucherNumber(qint64 number)
{
    // Pads with zeros but never cuts: 7 gives "RNTL-07", 123 gives "RNTL-123".
    return QStringLiteral("RNTL-%1").arg(number, 2, 10, QLatin1Char('0'));
}

int RentalFigures::periodsOf(double rent, double quantity, double finalAmount)
{
    // A quantity of 0 or less counts as 1. With rent 100, quantity 2 and a final amount of 600,
    // this is 200 and the result is 3 periods.
    const double per = rent * (quantity > 0 ? quantity : 1);
    if (!(per > 0))
        return 1;
    return static_cast<int>(std::clamp(std::round(finalAmount / per), 1.0, 1000.0));
}

double RentalFigures::finalAmount(double rent, int periods, double quantity)
{
    return std::round(rent * periods * quantity);
}

QString RentalFigures::rupees(double amount)
{
    return QStringLiteral("₹") + whole(amount);
}

QString RentalFigures::storedNumber(const QVariant &value)
{
    // Only doubles need help, since their text would lose the decimal mark: the double 1200
    // becomes "1200.0", an integer 1200 stays "1200". Exponent forms such as "1e+20" are left
    // alone.
    if (value.typeId() == QMetaType::Double) {
        const double d = value.toDouble();
        QString text = QString::number(d, 'g', 15);
        if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
            text += QStringLiteral(".0");
        return text;
    }
    return value.toString();
}

bool RentalFigures::hasSecurityDeposit(const Row &rental)
{
    return rental.value(QStringLiteral("deposit_expanded")).toBool()
        && rental.value(QStringLiteral("credit_amount")).toString().toDouble() > 0;
}

double RentalFigures::deposit(const Row &rental)
{
    if (!hasSecurityDeposit(rental))
        return 0;
    // The amount from the deposit voucher, under the key RentalService::getDepositDetails fills,
    // goes before the one entered on the rental.
    const QVariant posted = rental.value(QStringLiteral("deposit_credit_amount"));
    return (posted.isValid() ? posted : rental.value(QStringLiteral("credit_amount")))
        .toString()
        .toDouble();
}

QString RentalFigures::timeStatus(const Row &rental, const QDateTime &now)
{
    const QString status = rental.value(QStringLiteral("status")).toString();
    // Checked before the end time, so a completed rental is not shown as overdue.
    if (status.toLower() == u"completed")
        return QStringLiteral("Completed");
    const auto end = readTime(rental.value(QStringLiteral("rental_end_time")).toString());
    if (!end)
        return status.isEmpty() ? QStringLiteral("Active") : status;
    const qint64 r = now.msecsTo(*end);
    // Under a day the text counts whole hours, from then on whole days: 23 h 59 min reads "23h
    // remaining", 25 h reads "1d remaining".
    if (r >= 0)
        return r < kRentalDayMs ? QStringLiteral("%1h remaining").arg(r / kRentalHourMs)
                                : QStringLiteral("%1d remaining").arg(r / kRentalDayMs);
    const qint64 o = -r;
    return o < kRentalDayMs ? QStringLiteral("Overdue by %1h").arg(o / kRentalHourMs)
                            : QStringLiteral("Overdue by %1d").arg(o / kRentalDayMs);
}

quint32 RentalFigures::timeStatusColor(const Row &rental, const QDateTime &now)
{
    if (rental.value(QStringLiteral("status")).toString().toLower() == u"completed")
        return 0xFF2196F3;
    const auto end = readTime(rental.value(QStringLiteral("rental_end_time")).toString());
    if (!end)
        return 0xFF4CAF50;
    const qint64 r = now.msecsTo(*end);
    if (r < 0)
        return 0xFFF44336;
    // Same one-day limit as in timeStatus, so the colour changes together with the switch from
    // days to hours.
    return r / kRentalHourMs < 24 ? 0xFFFF9800 : 0xFF4CAF50;
}

QString RentalFigures::displayDate(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QStringLiteral("Unknown");
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().toString(QStringLiteral("dd/MM/yyyy"));
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    const QString text = value.toString();
    if (text.isEmpty())
        return QStringLiteral("Invalid Date");
    // The date as written: no change of time zone.
    const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
    // Anything beyond the ten date characters must read as a full time, or the text is returned
    // unchanged. "2024-05-03T23:30:00Z" gives "03/05/2024" in every time zone.
    if (!date.isValid() || (text.size() > 10 && !readTime(text)))
        return text;
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

qint64 RentalFigures::overdueUnits(const QString &period, qint64 overdueMs)
{
    if (overdueMs <= 0)
        return 0;
    // Hours and days are cut down, longer units are rounded up from whole days: 8 days make 2
    // weeks and 31 days make 2 months.
    const qint64 days = overdueMs / kRentalDayMs;
    if (period == u"Per Hour")
        return overdueMs / kRentalHourMs;
    if (period == u"Per Week")
        return ceilDiv(days, 7);
    if (period == u"Per Month")
        return ceilDiv(days, 30);
    if (period == u"Per Year")
        return ceilDiv(days, 365);
    return days;
}

QString RentalFigures::overdueTimeText(const QString &period, qint64 overdueMs)
{
    return QStringLiteral("%1 %2s").arg(overdueUnits(period, overdueMs)).arg(unitWord(period));
}

QString RentalFigures::overdueChargeCalculation(
    const QString &period, qint64 overdueMs, double rent, double total)
{
    // Three days over at "Per Day", rent 100 and total 500 read "Overdue Day 3 x RNT AMT 100 = 300
    // | Vch Amount 500 = 800/-".
    const qint64 n = overdueUnits(period, overdueMs);
    return QStringLiteral("Overdue %1 %2 x RNT AMT %3 = %4 | Vch Amount %5 = %6/-")
        .arg(unitWord(period))
        .arg(n)
        .arg(whole(rent), whole(n * rent), whole(total), whole(n * rent + total));
}

QString RentalFigures::rentalPeriodCalculation(const QString &period, double rent, double total)
{
    if (!(rent > 0))
        return QStringLiteral("%1 - %2").arg(period, rupees(total));
    return QStringLiteral("%1 %2 x %3 = %4")
        .arg(period, whole(total / rent), rupees(rent), rupees(total));
}

double RentalFigures::returnAmount(double total, double deposit, double overdue, double damage)
{
    // 1000 - 300 + 200 + 50 = 950 to pay; a negative result means the deposit exceeds what is
    // owed.
    return total - deposit + overdue + damage;
}

QString RentalFigures::countdownText(qint64 remainingMs)
{
    if (remainingMs < 0)
        return QStringLiteral("OVERDUE");
    // Part seconds are dropped: 3,725,000 ms are 3725 s, shown as "01:02:05".
    const qint64 s = remainingMs / 1000;
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

} // namespace torvane

#include "date_format.h"

#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

namespace torvane {

QString DateFormat::display(const QDate &date)
{
    return date.toString(QStringLiteral("dd MMM yyyy"));
}

QString DateFormat::slashed(const QDate &date)
{
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

QString DateFormat::dashed(const QDate &date)
{
    return date.toString(QStringLiteral("dd-MM-yyyy"));
}

QString DateFormat::dashedMonth(const QDate &date)
{
    return date.toString(QStringLiteral("dd-MMM-yyyy"));
}

QDateTime DateFormat::parseIso(const QString &text)
{
    QString iso = text.trimmed();
    if (iso.size() > 10 && iso.at(10) == QLatin1Char(' '))
        iso[10] = QLatin1Char('T');
    QDateTime time = QDateTime::fromString(iso, Qt::ISODateWithMs);
    if (!time.isValid())
        time = QDateTime::fromString(iso, Qt::ISODate);
    if (!time.isValid()) {
        const QDate date = QDate::fromString(iso, Qt::ISODate);
        if (date.isValid())
            time = QDateTime(date, QTime(0, 0));
    }
    return time;
}

QDate DateFormat::parseIsoDate(const QString &text)
{
    if (text.size() == 10)
        return parseIsoDay(text);
    // A stored stamp read digit by digit has the day the general parser gives it.
    if (const auto plain = plainIso(text))
        return plain->first;
    return parseIso(text).date();
}

QDate DateFormat::parseIsoDay(const QString &text)
{
    // The stored form read digit by digit gives the day the general parser gives, at a tenth of
    // its cost; anything else it leaves to that parser.
    if (text.size() == 10)
        if (const auto plain = plainIso(text))
            return plain->first;
    return QDate::fromString(text, Qt::ISODate);
}

namespace {

// The number written in `count` digits from `from`; -1 when any of them is no digit.
int digitsAt(const QString &text, qsizetype from, qsizetype count)
{
    int out = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            return -1;
        out = out * 10 + (c - u'0');
    }
    return out;
}

} // namespace

std::optional<std::pair<QDate, QTime>> DateFormat::plainIso(const QString &text)
{
    const qsizetype size = text.size();
    if ((size != 10 && size != 19 && size != 23) || text.at(4) != u'-' || text.at(7) != u'-')
        return std::nullopt;
    const int year = digitsAt(text, 0, 4);
    const QDate day(year, digitsAt(text, 5, 2), digitsAt(text, 8, 2));
    if (year < 0 || !day.isValid())
        return std::nullopt;
    if (size == 10)
        return std::pair(day, QTime(0, 0));
    if ((text.at(10) != u'T' && text.at(10) != u' ') || text.at(13) != u':' || text.at(16) != u':'
        || (size == 23 && text.at(19) != u'.'))
        return std::nullopt;
    const QTime time(digitsAt(text, 11, 2), digitsAt(text, 14, 2), digitsAt(text, 17, 2),
        size == 23 ? digitsAt(text, 20, 3) : 0);
    if (!time.isValid())
        return std::nullopt;
    return std::pair(day, time);
}

std::optional<QDateTime> DateFormat::plainIsoTime(const QString &text)
{
    const auto plain = plainIso(text);
    if (!plain)
        return std::nullopt;
    return text.size() == 10 ? plain->first.startOfDay() : QDateTime(plain->first, plain->second);
}

QString DateFormat::relative(const QDateTime &then, const QDateTime &now)
{
    const qint64 seconds = then.secsTo(now);
    if (seconds < 60)
        return QStringLiteral("Just now");
    if (seconds < 3600)
        return QStringLiteral("%1m ago").arg(seconds / 60);
    if (seconds < 86400)
        return QStringLiteral("%1h ago").arg(seconds / 3600);
    return QStringLiteral("%1d ago").arg(seconds / 86400);
}

QString DateFormat::relative(const QDateTime &then)
{
    return relative(then, QDateTime::currentDateTime());
}

namespace {

// `clock` as its own date and time show it, to the millisecond.
QString wallClockText(const QDateTime &clock)
{
    int year = 0;
    int month = 0;
    int day = 0;
    clock.date().getDate(&year, &month, &day); // one calendar conversion for the three
    if (!clock.isValid() || year < 1 || year > 9999)
        return clock.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    // Every posting stamps its rows with this; Qt's general formatter costs more than the row.
    const QTime time = clock.time();
    char16_t text[23];
    const auto put = [&text](int at, int value, int digits) {
        for (int i = digits - 1; i >= 0; --i, value /= 10)
            text[at + i] = char16_t(u'0' + value % 10);
    };
    put(0, year, 4);
    text[4] = u'-';
    put(5, month, 2);
    text[7] = u'-';
    put(8, day, 2);
    text[10] = u'T';
    put(11, time.hour(), 2);
    text[13] = u':';
    put(14, time.minute(), 2);
    text[16] = u':';
    put(17, time.second(), 2);
    text[19] = u'.';
    put(20, time.msec(), 3);
    return QString(reinterpret_cast<const QChar *>(text), 23);
}

// The local offset from UTC at `utcMs`. Finding it makes the C library look at the zone file
// on disk each time, and an import stamps thousands of rows a second; zones change offset only
// on a whole second, so within one second of the same TZ setting the offset found holds.
int localOffsetAt(qint64 utcMs)
{
    thread_local qint64 second = std::numeric_limits<qint64>::min();
    thread_local std::optional<std::string> zone; // TZ as last seen; nothing while unset
    thread_local int offset = 0;
    const char *tz = std::getenv("TZ");
    const bool sameZone = tz ? zone && *zone == tz : !zone;
    if (utcMs / 1000 != second || !sameZone) {
        offset = QDateTime::fromMSecsSinceEpoch(utcMs, Qt::UTC).toLocalTime().offsetFromUtc();
        second = utcMs / 1000;
        zone = tz ? std::optional<std::string>(tz) : std::nullopt;
    }
    return offset;
}

} // namespace

QString DateFormat::isoLocal(const QDateTime &time)
{
    return wallClockText(time.toLocalTime());
}

QString DateFormat::isoLocalNow()
{
    const qint64 ms = QDateTime::currentMSecsSinceEpoch();
    return wallClockText(
        QDateTime::fromMSecsSinceEpoch(ms + qint64(localOffsetAt(ms)) * 1000, Qt::UTC));
}

} // namespace torvane

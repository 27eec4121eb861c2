#include "date_format.h"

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
        return QDate::fromString(text, Qt::ISODate);
    return parseIso(text).date();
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

QString DateFormat::isoLocal(const QDateTime &time)
{
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

QString DateFormat::isoLocalNow()
{
    return isoLocal(QDateTime::currentDateTime());
}

} // namespace torvane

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

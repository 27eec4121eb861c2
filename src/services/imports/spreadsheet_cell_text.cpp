/*
 * Turns raw cell values into import text. Dates and times are built in UTC from start to end, so
 * the computer's time zone and its clock changes cannot shift the result that isoText marks with
 * "Z".
 */
#include "services/imports/spreadsheet_cell_text.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>

#include <cmath>

namespace torvane {

namespace {

bool isTrimmed(QChar c)
{
    return c.isSpace() || c == QChar(0xFEFF);
}

QString isoText(const QDateTime &moment)
{
    return moment.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QLatin1Char('Z');
}

// "1e-07" -> "1e-7", as the shortest form is usually written.
QString plainExponent(QString text)
{
    static const QRegularExpression zeros(QStringLiteral("e([+-])0+(\\d)"));
    return text.replace(zeros, QStringLiteral("e\\1\\2"));
}

} // namespace

QString SpreadsheetCellText::trimmed(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isTrimmed(text[begin]))
        ++begin;
    while (end > begin && isTrimmed(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

QString SpreadsheetCellText::number(double value)
{
    const double size = std::fabs(value);
    if (size >= 1e21 || (size < 1e-6 && size != 0))
        return plainExponent(QString::number(value, 'g', QLocale::FloatingPointShortest));
    // Negative zero equals 0 too, so it comes out without its sign.
    if (value == 0)
        return QStringLiteral("0");
    if (value == std::trunc(value))
        return QString::number(value, 'f', 0);
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

QString SpreadsheetCellText::serial(double value, Serial kind, bool date1904)
{
    if (kind == Serial::Number)
        return number(value);
    const qint64 milliseconds = std::llround(value * 86400000.0);
    if (kind == Serial::Time) {
        // Rounds to the nearest second, then drops whole days: 1.75 gives 18:00:00, and 0.999999
        // rounds up to 86400 seconds and wraps to 00:00:00, which keeps addSecs within one day.
        const qint64 seconds = (milliseconds + 500) / 1000 % 86400;
        return QTime(0, 0).addSecs(int(seconds)).toString(QStringLiteral("HH:mm:ss"));
    }
    const QDate base = date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
    // From the 1899 base, 45383.5 gives 2024-04-01T12:00:00.000Z.
    return isoText(QDateTime(base, QTime(0, 0), QTimeZone::utc()).addMSecs(milliseconds));
}

QString SpreadsheetCellText::isoDateTime(const QString &dateTime)
{
    // The first ten characters are the date; the one after them is skipped unchecked, so a space
    // and a "T" both work. Text that does not parse is returned unchanged.
    const QDate date = QDate::fromString(dateTime.left(10), Qt::ISODate);
    const QTime time = dateTime.size() > 10
        ? QTime::fromString(dateTime.mid(11), QStringLiteral("HH:mm:ss"))
        : QTime(0, 0);
    if (!date.isValid() || !time.isValid())
        return dateTime;
    return isoText(QDateTime(date, time, QTimeZone::utc()));
}

} // namespace torvane

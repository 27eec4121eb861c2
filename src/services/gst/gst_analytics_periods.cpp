/*
 * Writes the month and financial-year labels offered for GST analytics and turns a chosen label
 * back into its first and last day. Writing and reading must agree: month compares against the
 * same monthName that months uses, and the pattern in financialYear mirrors yearLabel.
 */
#include "gst_analytics_periods.h"

#include <QLocale>
#include <QRegularExpression>

namespace torvane {

namespace {

QString monthName(int month)
{
    // English whatever the system's language, so a label reads back the same on any desktop.
    return QLocale(QLocale::English).standaloneMonthName(month, QLocale::LongFormat);
}

QString yearLabel(int startYear)
{
    // The closing year keeps two digits with a leading zero: 2008 gives "FY 2008-09".
    return QStringLiteral("FY %1-%2").arg(startYear).arg((startYear + 1) % 100, 2, 10, QChar(u'0'));
}

} // namespace

QStringList GstAnalyticsPeriods::months(const QDate &today)
{
    QStringList labels;
    const QDate current(today.year(), today.month(), 1);
    for (int back = 0; back < 12; ++back) {
        const QDate month = current.addMonths(-back);
        labels.append(monthName(month.month()) + u' ' + QString::number(month.year()));
    }
    return labels;
}

QStringList GstAnalyticsPeriods::financialYears(const QDate &today)
{
    // The year turns on 1 April: 31 March 2026 belongs to FY 2025-26, the next day to FY 2026-27.
    const int start = today.month() >= 4 ? today.year() : today.year() - 1;
    QStringList labels;
    for (int back = 0; back < 6; ++back)
        labels.append(yearLabel(start - back));
    return labels;
}

std::optional<GstAnalyticsPeriods::Days> GstAnalyticsPeriods::month(const QString &label)
{
    const QStringList parts = label.split(u' ');
    if (parts.size() != 2)
        return std::nullopt;
    bool ok = false;
    const int year = parts[1].toInt(&ok);
    // A year that is no number leaves ok false, so the loop never starts.
    for (int month = 1; ok && month <= 12; ++month)
        if (parts[0] == monthName(month)) {
            const QDate first(year, month, 1);
            return Days {first, first.addMonths(1).addDays(-1)};
        }
    return std::nullopt;
}

std::optional<GstAnalyticsPeriods::Days> GstAnalyticsPeriods::financialYear(const QString &label)
{
    static const QRegularExpression pattern(QStringLiteral("FY (\\d{4})-(\\d{2})"));
    const auto match = pattern.match(label);
    if (!match.hasMatch())
        return std::nullopt;
    const int start = match.captured(1).toInt();
    const int end = (QStringLiteral("20") + match.captured(2)).toInt();
    return Days {QDate(start, 4, 1), QDate(end, 3, 31)};
}

GstAnalyticsPeriods::Days GstAnalyticsPeriods::monthBefore(const Days &month)
{
    const QDate first = month.first.addMonths(-1);
    // The day before the 1st, whatever the length: March 2025 gives 1 to 28 February.
    return {first, month.first.addDays(-1)};
}

GstAnalyticsPeriods::Days GstAnalyticsPeriods::yearBefore(const Days &year)
{
    return {year.first.addYears(-1), year.second.addYears(-1)};
}

} // namespace torvane

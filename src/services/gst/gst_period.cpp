/*
 * Turns a return period label into a half-open month range by matching one of two label shapes and
 * building the month's first day from the captured numbers.
 */
#include "gst_period.h"

#include <QRegularExpression>

#include <stdexcept>

namespace torvane {

GstPeriod GstPeriod::parse(const QString &label)
{
    static const QRegularExpression dayMonthYear(
        QStringLiteral("^(\\d{2})[-.](\\d{2})[-.](\\d{4})$"));
    static const QRegularExpression yearMonth(QStringLiteral("^(\\d{4})-(\\d{2})$"));
    const QString text = label.trimmed();
    QDate first;
    if (const auto m = dayMonthYear.match(text); m.hasMatch())
        first = QDate(m.captured(3).toInt(), m.captured(2).toInt(), 1);
    else if (const auto m = yearMonth.match(text); m.hasMatch())
        first = QDate(m.captured(1).toInt(), m.captured(2).toInt(), 1);
    // A label of neither shape leaves the date unset, and a month such as 13 makes it invalid, so
    // both throw here. The day is matched but not used: "15-04-2024" also gives April 2024.
    if (!first.isValid())
        throw std::invalid_argument(
            QStringLiteral("Unknown GST return period: \"%1\"").arg(label).toStdString());
    return GstPeriod {first, first.addMonths(1)};
}

} // namespace torvane

/*
 * Turns the day book's figures into text; change() adds the plus sign and leaves the rounding to
 * percent().
 */
#include "ui/reports/day_book_text.h"

#include "core/indian_number_format.h"
#include "core/money.h"

#include <cmath>

namespace torvane {

QString DayBookText::money(double amount)
{
    return IndianNumberFormat::formatWithCurrency(amount);
}

QString DayBookText::average(double amount)
{
    return QStringLiteral("Avg ₹") + IndianNumberFormat::format(amount);
}

QString DayBookText::percent(double value)
{
    return QString::number(value, 'f', 1) + QLatin1Char('%');
}

std::optional<QString> DayBookText::change(double now, double before)
{
    if (Money::fromDouble(before).isZero())
        return std::nullopt;
    // The magnitude of `before` is the divisor, so a rise from a negative base stays positive:
    // -200 to -100 gives "+50.0%".
    const double share = (now - before) / std::fabs(before) * 100.0;
    return (share >= 0 ? QStringLiteral("+") : QString()) + percent(share);
}

} // namespace torvane

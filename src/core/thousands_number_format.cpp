/*
 * Rounds the magnitude to the decimals asked for, writes it in fixed notation, then adds the
 * commas and the sign.
 */
#include "thousands_number_format.h"

#include <charconv>
#include <cmath>

namespace torvane {

QString ThousandsNumberFormat::format(double value, int decimals)
{
    if (std::isnan(value))
        return QStringLiteral("0");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-∞") : QStringLiteral("∞");
    const double scale = std::pow(10.0, decimals);
    // Rounded on the scaled value, so 2.25 with one decimal is 2.3 as the pattern shows it.
    const double scaled = std::round(std::fabs(value) * scale);
    // A finite double has at most 309 digits before the point, which leaves 91 characters for the
    // point and the decimals.
    char buffer[400];
    const auto end = std::to_chars(
        buffer, buffer + sizeof buffer, scaled / scale, std::chars_format::fixed, decimals);
    const QString text = QString::fromLatin1(buffer, end.ptr - buffer);
    const qsizetype point = text.indexOf(u'.');
    QString whole = point < 0 ? text : text.left(point);
    // Going from the right, a new comma never shifts the places still to come: "1234567" becomes
    // "1234,567", then "1,234,567".
    for (qsizetype at = whole.size() - 3; at > 0; at -= 3)
        whole.insert(at, u',');
    const bool negative = value < 0 && scaled > 0;
    return (negative ? QStringLiteral("-") : QString()) + whole
        + (point < 0 ? QString() : text.mid(point));
}

QString ThousandsNumberFormat::rupees(double value, int decimals)
{
    return QStringLiteral("₹") + format(value, decimals);
}

} // namespace torvane

/*
 * Shortens an amount by dividing it by the largest unit it reaches and adding that unit's suffix.
 * format() and rupees() share the lakh and crore scale, while axisRupees() picks thousands,
 * millions or billions by absolute size. NaN and infinity come out as zero in each.
 */
#include "core/compact_amount_format.h"

#include <cmath>
#include <utility>

namespace torvane {

QString CompactAmountFormat::format(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    if (value >= 1e7)
        return QString::number(value / 1e7, 'f', 1) + QStringLiteral("Cr");
    if (value >= 1e5)
        return QString::number(value / 1e5, 'f', 1) + QLatin1Char('L');
    if (value >= 1e3)
        return QString::number(value / 1e3, 'f', 1) + QLatin1Char('K');
    const double whole = std::round(value);
    // Rounding -0.4 gives negative zero, which would print as "-0".
    return QString::number(whole == 0 ? 0.0 : whole, 'f', 0);
}

QString CompactAmountFormat::rupees(double value)
{
    return QStringLiteral("₹") + format(value);
}

QString CompactAmountFormat::axisRupees(double value)
{
    if (!std::isfinite(value))
        value = 0;
    const double size = std::abs(value);
    const auto [unit, suffix] = size >= 1e9 ? std::pair {1e9, u'B'}
        : size >= 1e6                       ? std::pair {1e6, u'M'}
        : size >= 1e3                       ? std::pair {1e3, u'K'}
                                            : std::pair {1.0, QChar()};
    const double scaled = value / unit;
    // 1500 scales to 1.5 and keeps its decimal, 15000 prints as "15", and 3e9 gives "3.0", cut to
    // "3" below.
    QString number = QString::number(scaled, 'f', std::abs(scaled) < 10 && unit > 1 ? 1 : 0);
    if (number.endsWith(QLatin1String(".0")))
        number.chop(2);
    if (number == QLatin1String("-0"))
        number = QStringLiteral("0");
    return QStringLiteral("₹") + number + (suffix.isNull() ? QString() : QString(suffix));
}

} // namespace torvane

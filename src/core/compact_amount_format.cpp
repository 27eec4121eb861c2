#include "core/compact_amount_format.h"

#include <cmath>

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
    return QString::number(whole == 0 ? 0.0 : whole, 'f', 0);
}

QString CompactAmountFormat::rupees(double value)
{
    return QStringLiteral("₹") + format(value);
}

} // namespace torvane

#include "indian_number_format.h"

#include <charconv>
#include <cmath>

namespace torvane {

QString IndianNumberFormat::format(double value)
{
    if (value == 0.0 || std::isnan(value))
        return QStringLiteral("0");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-∞") : QStringLiteral("∞");
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::round(std::fabs(value)),
                                      std::chars_format::fixed, 0);
    const QString digits = QString::fromLatin1(buffer, result.ptr - buffer);
    return (value < 0 ? QStringLiteral("-") : QString()) + groupDigits(digits);
}

QString IndianNumberFormat::formatWithCurrency(double value)
{
    return QStringLiteral("₹") + format(value);
}

QString IndianNumberFormat::groupDigits(const QString &digits)
{
    if (digits.size() <= 3)
        return digits;
    QString head = digits.left(digits.size() - 3);
    QString out = digits.right(3);
    while (!head.isEmpty()) {
        const qsizetype take = head.size() >= 2 ? 2 : 1;
        out.prepend(head.right(take) + QLatin1Char(','));
        head.chop(take);
    }
    return out;
}

} // namespace torvane

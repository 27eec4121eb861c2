#include "core/plain_rupee_format.h"

#include "core/money.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace torvane {

namespace {

const QString kRupee = QStringLiteral("₹");

// Figures too large for paise are written as the double stands.
QString formatted(double value, int decimals)
{
    if (!std::isfinite(value))
        return QString::number(0.0, 'f', decimals);
    try {
        const std::int64_t paise = Money::fromDouble(value).paise();
        if (decimals == 2)
            return Money::fromPaise(paise).toString();
        const std::int64_t rupees = (std::llabs(paise) + 50) / 100;
        return QString::number(paise < 0 && rupees != 0 ? -rupees : rupees);
    } catch (const std::invalid_argument &) {
        return QString::number(value, 'f', decimals);
    }
}

} // namespace

QString PlainRupeeFormat::twoDecimals(double value)
{
    return kRupee + formatted(value, 2);
}

QString PlainRupeeFormat::whole(double value)
{
    return kRupee + formatted(value, 0);
}

} // namespace torvane

#include "core/plain_rupee_format.h"

#include "core/money.h"

#include <charconv>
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
        return QString::number(paise < 0 ? -rupees : rupees);
    } catch (const std::invalid_argument &) {
        return QString::number(value, 'f', decimals);
    }
}

// "₹" before the ASCII digits, in one allocation.
QString withRupee(const char *digits, const char *end)
{
    QString out(qsizetype(end - digits) + 1, Qt::Uninitialized);
    QChar *to = out.data();
    *to++ = kRupee.front();
    for (const char *from = digits; from != end; ++from)
        *to++ = QLatin1Char(*from);
    return out;
}

} // namespace

QString PlainRupeeFormat::twoDecimals(double value)
{
    if (!std::isfinite(value))
        return kRupee + formatted(value, 2);
    std::int64_t paise = 0;
    try {
        paise = Money::fromDouble(value).paise();
    } catch (const std::invalid_argument &) {
        return kRupee + formatted(value, 2);
    }
    // As Money writes it, in one allocation: review tables write this for every line.
    const std::uint64_t magnitude = paise < 0 ? 0 - std::uint64_t(paise) : std::uint64_t(paise);
    char digits[32];
    char *end = digits;
    if (paise < 0)
        *end++ = '-';
    end = std::to_chars(end, digits + sizeof digits - 3, magnitude / 100).ptr;
    *end++ = '.';
    *end++ = char('0' + magnitude % 100 / 10);
    *end++ = char('0' + magnitude % 10);
    return withRupee(digits, end);
}

QString PlainRupeeFormat::minusFirst(double value)
{
    const QString number = formatted(value, 2);
    return number.startsWith(QLatin1Char('-')) ? QLatin1Char('-') + kRupee + number.mid(1)
                                               : kRupee + number;
}

QString PlainRupeeFormat::whole(double value)
{
    // Below 2^52 a double that reads as a half is exactly that half, so rounding the double
    // itself rounds the decimal value.
    if (std::isfinite(value) && std::fabs(value) < 4'503'599'627'370'496.0) {
        // One allocation: previews write this for every cell of tens of thousands of rows.
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, std::llround(value)).ptr;
        return withRupee(digits, end);
    }
    return kRupee + formatted(value, 0);
}

} // namespace torvane

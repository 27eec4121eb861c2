#include "money.h"

#include <QVarLengthArray>

#include <charconv>
#include <cmath>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <string_view>

namespace torvane {

namespace {

constexpr std::int64_t kMaxRupees = std::numeric_limits<std::int64_t>::max() / 100 - 1;

// Parses [sign] digits [. digits] exactly and rounds to paise, halves away from zero; at most
// `maxPaise` in magnitude.
std::optional<std::int64_t> paiseOfDecimal(std::string_view text, std::int64_t maxPaise)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const auto dot = text.find('.');
    const std::string_view whole = text.substr(0, dot);
    const std::string_view fraction
        = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
    if (whole.empty() && fraction.empty())
        return std::nullopt;
    auto allDigits = [](std::string_view part) {
        for (char c : part) {
            if (c < '0' || c > '9')
                return false;
        }
        return true;
    };
    if (!allDigits(whole) || !allDigits(fraction))
        return std::nullopt;

    std::int64_t rupees = 0;
    for (char c : whole) {
        if (rupees > (maxPaise / 100 - (c - '0')) / 10)
            return std::nullopt;
        rupees = rupees * 10 + (c - '0');
    }
    std::int64_t paise = 0;
    for (std::size_t i = 0; i < 2; ++i)
        paise = paise * 10 + (i < fraction.size() ? fraction[i] - '0' : 0);
    if (fraction.size() > 2 && fraction[2] >= '5')
        ++paise;
    // rupees * 100 <= maxPaise here, so neither step can overflow.
    const std::int64_t total = rupees * 100 + paise;
    if (total > maxPaise)
        return std::nullopt;
    return negative ? -total : total;
}

} // namespace

Money Money::fromDouble(double value)
{
    if (!std::isfinite(value) || std::fabs(value) > static_cast<double>(kMaxRupees))
        throw std::invalid_argument("amount out of range");
    // Whole rupees below 10^15 are exact integers: their text is their digits.
    if (std::trunc(value) == value && std::fabs(value) < 1e15)
        return Money(static_cast<std::int64_t>(value) * 100);
    // Below 10^13 rupees a value whose hundredfold is whole lies within a quarter paisa of it,
    // so its decimal rounds there: most prices need no text.
    const double hundredfold = value * 100;
    if (std::fabs(value) < 1e13 && std::trunc(hundredfold) == hundredfold)
        return Money(static_cast<std::int64_t>(hundredfold));
    // The shortest text that reads back as `value` is the decimal the user or the cloud meant.
    char buffer[400];
    const auto result
        = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    const auto paise
        = paiseOfDecimal(std::string_view(buffer, result.ptr - buffer), kMaxRupees * 100);
    if (!paise)
        throw std::invalid_argument("amount out of range");
    return Money(*paise);
}

std::optional<Money> Money::parse(QStringView text)
{
    const QStringView trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // Read without a copy on the heap: chips add up the amount cells of long lists.
    QVarLengthArray<char, 64> ascii(trimmed.size());
    for (qsizetype at = 0; at < trimmed.size(); ++at) {
        if (trimmed[at].unicode() > 0x7f)
            return std::nullopt;
        ascii[at] = char(trimmed[at].unicode());
    }
    const auto paise
        = paiseOfDecimal(std::string_view(ascii.constData(), ascii.size()), kColumnLimitPaise);
    if (!paise)
        return std::nullopt;
    return Money(*paise);
}

QString Money::toString() const
{
    // Written for every amount cell of long lists, so one allocation.
    const std::uint64_t magnitude
        = m_paise < 0 ? 0 - std::uint64_t(m_paise) : std::uint64_t(m_paise);
    // Written from the last digit back: 20 digits, the point and the sign fit.
    char text[32];
    char *const last = text + sizeof text;
    char *start = last;
    std::uint64_t rest = magnitude;
    for (int decimals = 0; decimals < 2; ++decimals, rest /= 10)
        *--start = char('0' + rest % 10);
    *--start = '.';
    do {
        *--start = char('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    if (m_paise < 0)
        *--start = '-';
    return QString::fromLatin1(start, last - start);
}

std::ostream &operator<<(std::ostream &out, Money amount)
{
    return out << amount.toString().toStdString();
}

} // namespace torvane

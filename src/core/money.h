#pragma once

#include <QString>
#include <QStringView>

#include <compare>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <stdexcept>

namespace torvane {

// An amount in whole paise. Every sum or comparison of money goes through this type so that
// 0.1 + 0.2 is exactly 0.3 and rounding happens once, on the decimal value.
class Money
{
public:
    constexpr Money() = default;

    static constexpr Money fromPaise(std::int64_t paise) { return Money(paise); }

    // The largest amount a money column (numeric(15,2)) holds: thirteen digits of rupees.
    static constexpr std::int64_t kColumnLimitPaise = 999'999'999'999'999;
    constexpr bool fitsColumn() const
    {
        return m_paise <= kColumnLimitPaise && m_paise >= -kColumnLimitPaise;
    }

    // Rounds the decimal value of `value` to paise, halves away from zero (2.675 -> 2.68).
    // Throws std::invalid_argument for a value that is not finite or does not fit.
    static Money fromDouble(double value);

    // A plain decimal number ("1500.5", "-0.125", " 42 "); grouping commas, currency signs,
    // other text and amounts a money column cannot hold are refused.
    static std::optional<Money> parse(QStringView text);

    constexpr std::int64_t paise() const { return m_paise; }
    double toDouble() const { return static_cast<double>(m_paise) / 100.0; }
    // Two decimals and a plain minus sign: "1500.50", "-0.13".
    QString toString() const;

    constexpr bool isZero() const { return m_paise == 0; }
    constexpr bool isNegative() const { return m_paise < 0; }
    constexpr Money abs() const { return m_paise < 0 ? -*this : *this; }

    // Sums and differences are checked: one past the range throws std::overflow_error.
    constexpr Money operator-() const { return Money(0) - *this; }
    constexpr Money operator+(Money other) const
    {
        std::int64_t out = 0;
        if (__builtin_add_overflow(m_paise, other.m_paise, &out))
            throw std::overflow_error("amount out of range");
        return Money(out);
    }
    constexpr Money operator-(Money other) const
    {
        std::int64_t out = 0;
        if (__builtin_sub_overflow(m_paise, other.m_paise, &out))
            throw std::overflow_error("amount out of range");
        return Money(out);
    }
    constexpr Money &operator+=(Money other) { return *this = *this + other; }
    constexpr Money &operator-=(Money other) { return *this = *this - other; }
    constexpr auto operator<=>(const Money &) const = default;

private:
    constexpr explicit Money(std::int64_t paise)
        : m_paise(paise)
    { }

    std::int64_t m_paise = 0;
};

// Its decimal text, so a failed comparison in a test reads "1500.50" rather than raw bytes.
std::ostream &operator<<(std::ostream &out, Money amount);

} // namespace torvane

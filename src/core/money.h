#pragma once

#include <QString>

#include <compare>
#include <cstdint>
#include <optional>

namespace torvane {

// An amount in whole paise. Every sum or comparison of money goes through this type so that
// 0.1 + 0.2 is exactly 0.3 and rounding happens once, on the decimal value.
class Money
{
public:
    constexpr Money() = default;

    static constexpr Money fromPaise(std::int64_t paise) { return Money(paise); }

    // Rounds the decimal value of `value` to paise, halves away from zero (2.675 -> 2.68).
    // Throws std::invalid_argument for a value that is not finite or does not fit.
    static Money fromDouble(double value);

    // A plain decimal number ("1500.5", "-0.125", " 42 "); grouping commas, currency signs
    // and other text are refused.
    static std::optional<Money> parse(const QString &text);

    constexpr std::int64_t paise() const { return m_paise; }
    double toDouble() const { return static_cast<double>(m_paise) / 100.0; }
    // Two decimals and a plain minus sign: "1500.50", "-0.13".
    QString toString() const;

    constexpr bool isZero() const { return m_paise == 0; }
    constexpr bool isNegative() const { return m_paise < 0; }
    constexpr Money abs() const { return Money(m_paise < 0 ? -m_paise : m_paise); }

    constexpr Money operator-() const { return Money(-m_paise); }
    constexpr Money operator+(Money other) const { return Money(m_paise + other.m_paise); }
    constexpr Money operator-(Money other) const { return Money(m_paise - other.m_paise); }
    constexpr Money &operator+=(Money other)
    {
        m_paise += other.m_paise;
        return *this;
    }
    constexpr Money &operator-=(Money other)
    {
        m_paise -= other.m_paise;
        return *this;
    }
    constexpr auto operator<=>(const Money &) const = default;

private:
    constexpr explicit Money(std::int64_t paise)
        : m_paise(paise)
    {}

    std::int64_t m_paise = 0;
};

} // namespace torvane

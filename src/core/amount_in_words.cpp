/*
 * Words a number from its largest scale down: wholeNumber() splits off crore, lakh, thousand or
 * hundred, and joined() calls it back for the remainder. rupees() words the whole rupees and the
 * paise separately, then adds "Only" and the sign.
 */
#include "core/amount_in_words.h"

#include "core/money.h"

#include <QStringList>

#include <stdexcept>

namespace torvane {

namespace {

const char *const kUnits[] = {"", "One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight",
    "Nine", "Ten", "Eleven", "Twelve", "Thirteen", "Fourteen", "Fifteen", "Sixteen", "Seventeen",
    "Eighteen", "Nineteen"};
const char *const kTens[]
    = {"", "", "Twenty", "Thirty", "Forty", "Fifty", "Sixty", "Seventy", "Eighty", "Ninety"};

// A remainder of 0 adds no words and trimmed() drops the blank left behind: 500 gives "Five
// Hundred".
QString joined(const QString &head, const char *scale, std::int64_t rest)
{
    return (head + QLatin1Char(' ') + QLatin1String(scale) + QLatin1Char(' ')
        + AmountInWords::wholeNumber(rest))
        .trimmed();
}

} // namespace

QString AmountInWords::wholeNumber(std::int64_t n)
{
    if (n <= 0)
        return {};
    if (n < 20)
        return QLatin1String(kUnits[n]);
    if (n < 100)
        return (QLatin1String(kTens[n / 10]) + QLatin1Char(' ') + QLatin1String(kUnits[n % 10]))
            .trimmed();
    if (n < 1000)
        return joined(QLatin1String(kUnits[n / 100]), "Hundred", n % 100);
    if (n < 100000)
        return joined(wholeNumber(n / 1000), "Thousand", n % 1000);
    if (n < 10000000)
        return joined(wholeNumber(n / 100000), "Lakh", n % 100000);
    // The crore count has no upper bound of 99, so it is worded by recursion: 1500000000000 is
    // 150000 crore, "One Lakh Fifty Thousand Crore".
    return joined(wholeNumber(n / 10000000), "Crore", n % 10000000);
}

QString AmountInWords::rupees(double amount)
{
    Money money;
    try {
        money = Money::fromDouble(amount);
    } catch (const std::invalid_argument &) {
        return QStringLiteral("Zero Rupees Only");
    }
    if (money.isZero())
        return QStringLiteral("Zero Rupees Only");
    // The sign is dropped here and put back at the end, since wholeNumber() gives nothing below 1.
    const std::int64_t paise = money.abs().paise();
    QStringList parts;
    if (paise >= 100)
        parts << wholeNumber(paise / 100) + QStringLiteral(" Rupees");
    if (paise % 100)
        parts << wholeNumber(paise % 100) + QStringLiteral(" Paise");
    const QString words = parts.join(QStringLiteral(" and ")) + QStringLiteral(" Only");
    return money.isNegative() ? QStringLiteral("Minus ") + words : words;
}

} // namespace torvane

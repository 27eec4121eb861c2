/*
 * Splits an amount into whole rupees and paise and spells each part by table look-up. The rupees
 * are peeled off scale by scale, crore first, and each count below a thousand goes to
 * convertHundreds. Blanks are part of the result: each scale word brings its own trailing blank,
 * which the caller keeps or trims.
 */
#include "core/note_amount_in_words.h"

#include <cmath>
#include <cstdint>

namespace torvane {

namespace {

const char *const kUnits[]
    = {"", "One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine"};
const char *const kTeens[] = {"Ten", "Eleven", "Twelve", "Thirteen", "Fourteen", "Fifteen",
    "Sixteen", "Seventeen", "Eighteen", "Nineteen"};
const char *const kTens[]
    = {"", "", "Twenty", "Thirty", "Forty", "Fifty", "Sixty", "Seventy", "Eighty", "Ninety"};

// Past this, whole rupees no longer fit the counter.
constexpr double kLargest = 9.0e18;

QString scaledWords(std::int64_t rupees);

// Calls scaledWords back for counts above 999, which ends because each round divides by a crore.
// The trim drops the blank after an inner scale word: 1000 gives "One Thousand", ready for " Crore
// ".
QString countWords(std::int64_t count)
{
    return count <= 999 ? NoteAmountInWords::convertHundreds(int(count))
                        : scaledWords(count).trimmed();
}

QString scaledWords(std::int64_t rupees)
{
    QString words;
    // 12345678 leaves 1 crore and 2345678, then 23 lakh and 45678, then 45 thousand and 678. After
    // this step the lakh and thousand counts are at most 99, so they fit convertHundreds.
    if (rupees >= 10'000'000) {
        words += countWords(rupees / 10'000'000) + QStringLiteral(" Crore ");
        rupees %= 10'000'000;
    }
    if (rupees >= 100'000) {
        words
            += NoteAmountInWords::convertHundreds(int(rupees / 100'000)) + QStringLiteral(" Lakh ");
        rupees %= 100'000;
    }
    if (rupees >= 1'000) {
        words += NoteAmountInWords::convertHundreds(int(rupees / 1'000))
            + QStringLiteral(" Thousand ");
        rupees %= 1'000;
    }
    if (rupees > 0)
        words += NoteAmountInWords::convertHundreds(int(rupees));
    return words;
}

} // namespace

QString NoteAmountInWords::convertHundreds(int number)
{
    if (number < 0 || number > 999)
        return {};
    QString text;
    int n = number;
    if (n >= 100) {
        text = QString::fromLatin1(kUnits[n / 100]) + QStringLiteral(" Hundred ");
        n %= 100;
    }
    int last = n;
    if (n < 20) {
        // Ten to nineteen have words of their own, so no unit may follow and the method returns
        // here.
        if (n >= 10)
            return (text + QString::fromLatin1(kTeens[n - 10]) + QLatin1Char(' ')).trimmed();
    } else {
        text += QString::fromLatin1(kTens[n / 10]) + QLatin1Char(' ');
        last = n % 10;
    }
    if (last > 0)
        text += QString::fromLatin1(kUnits[last]);
    return text.trimmed();
}

QString NoteAmountInWords::convertNumberToWords(double amount)
{
    // Must come before the cast to a 64-bit integer below, which is undefined for values out of
    // its range.
    if (!std::isfinite(amount) || std::fabs(amount) >= kLargest)
        return {};
    if (amount == 0.0)
        return QStringLiteral("Zero Rupees Only");
    // Recurses once at most, as the negated amount is positive; floor below therefore cuts towards
    // zero.
    if (amount < 0)
        return QStringLiteral("Minus ") + convertNumberToWords(-amount);
    const double whole = std::floor(amount);
    const auto rupees = static_cast<std::int64_t>(whole);
    const auto paise = static_cast<int>(std::round((amount - whole) * 100));
    QString text = scaledWords(rupees) + QStringLiteral(" Rupees");
    if (paise > 0)
        text += QStringLiteral(" and ") + convertHundreds(paise) + QStringLiteral(" Paise");
    return (text + QStringLiteral(" Only")).trimmed();
}

} // namespace torvane

/*
 * Converts typed text to doubles and doubles to display text. Reading goes through parse, which
 * tries a cheap exact route before the general ones. Many writers first turn the value into a
 * paise count through Money, so that count settles the rounding, and catch its exception for
 * amounts it refuses. The forms with "₹" put the sign before a plain text or build both in one
 * buffer. Only SharedRupees objects carry amount texts from one call to the next.
 */
#include "core/number_text.h"

#include "core/money.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <utility>

namespace torvane {

namespace {

// Room for a minus sign, 15 digits and ".0", 18 characters in all.
constexpr size_t kWholeForm = 24;

// Whole numbers, most quantities, need no search for the shortest digits: "12.0" into `text`,
// answering its end; null for any other number.
const char *wholeForm(double value, char (&text)[kWholeForm])
{
    // An integer has no negative zero, so the cast below would lose the sign; such a value is left
    // to the caller's general route.
    const bool negativeZero = value == 0.0 && std::signbit(value);
    // Infinity equals its own truncation, so the size test is what turns it away. Both tests must
    // precede the cast, which is undefined for values outside the integer's range.
    if (std::trunc(value) != value || !(std::fabs(value) < 1e15) || negativeZero)
        return nullptr;
    // The last two places are held back for the ".0" appended next.
    char *end = std::to_chars(text, text + kWholeForm - 2, qint64(value)).ptr;
    *end++ = '.';
    *end++ = '0';
    return end;
}

// [+-] digits [. digits] [e|E [+-] digits], with a digit before or after the point.
bool isDecimal(QStringView text)
{
    // The position is shared by both lambdas, each of which moves it past what it accepts and
    // leaves it alone otherwise.
    qsizetype at = 0;
    const auto sign = [&] {
        if (at < text.size() && (text[at] == u'+' || text[at] == u'-'))
            ++at;
    };
    const auto digits = [&] {
        const qsizetype from = at;
        while (at < text.size() && text[at] >= u'0' && text[at] <= u'9')
            ++at;
        return at - from;
    };
    sign();
    qsizetype mantissa = digits();
    if (at < text.size() && text[at] == u'.') {
        ++at;
        mantissa += digits();
    }
    // "5." and ".5" pass, while "." and "+" alone stop here.
    if (mantissa == 0)
        return false;
    if (at < text.size() && (text[at] == u'e' || text[at] == u'E')) {
        ++at;
        sign();
        if (digits() == 0)
            return false;
    }
    // Anything left over, as in "12abc", makes the whole text no number.
    return at == text.size();
}

// A plain decimal of at most 15 digits is exact as its digits over a power of ten, and one
// division rounds that as from_chars does; most amounts and quantities read this way.
std::optional<double> plainDecimal(QStringView text)
{
    // Digits below 10^15 and these powers are all held exactly by a double, so the division is the
    // only step that rounds.
    static constexpr double kPowers[]
        = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    qsizetype at = 0;
    const bool negative = !text.isEmpty() && text[0] == u'-';
    if (!text.isEmpty() && (text[0] == u'-' || text[0] == u'+'))
        ++at;
    std::uint64_t digits = 0;
    int count = 0;
    int decimals = 0;
    bool point = false;
    for (; at < text.size(); ++at) {
        const char16_t c = text[at].unicode();
        if (c == u'.' && !point) {
            point = true;
            continue;
        }
        // A second point also fails this test, being below '0'. Leading zeros count towards the
        // 15. A null answer does not mean the text is wrong, as "1e3" also ends here; parse then
        // tries its slower routes.
        if (c < u'0' || c > u'9' || ++count > 15)
            return std::nullopt;
        digits = digits * 10 + (c - u'0');
        decimals += point ? 1 : 0;
    }
    if (count == 0)
        return std::nullopt;
    // "12.50" arrives as digits 1250 with 2 decimals and gives 1250 / 100 = 12.5.
    const double value = double(digits) / kPowers[decimals];
    return negative ? -value : value;
}

// Read without a regular expression or a copy: amounts of long lists come through here.
bool parse(const QString &text, double *value)
{
    const QStringView whole(text);
    const bool padded = !whole.isEmpty() && (whole.front().isSpace() || whole.back().isSpace());
    const QStringView trimmed = padded ? whole.trimmed() : whole;
    // The target is written only on success, here and below; on failure it keeps what the caller
    // put in it.
    if (const auto plain = plainDecimal(trimmed)) {
        *value = *plain;
        return true;
    }
    if (!isDecimal(trimmed))
        return false;
    char ascii[64];
    // isDecimal has let through only ASCII characters, so narrowing each to char loses nothing.
    // Texts of 64 characters or more skip the buffer and go to the Qt conversion.
    if (trimmed.size() < qsizetype(sizeof ascii)) {
        // from_chars accepts a leading minus but no plus, so the plus is left out.
        const qsizetype skip = trimmed.startsWith(u'+') ? 1 : 0;
        qsizetype length = 0;
        for (qsizetype at = skip; at < trimmed.size(); ++at)
            ascii[length++] = char(trimmed[at].unicode());
        double parsed = 0.0;
        const auto [end, error] = std::from_chars(ascii, ascii + length, parsed);
        if (error == std::errc() && end == ascii + length && std::isfinite(parsed)) {
            *value = parsed;
            return true;
        }
    }
    bool ok = false;
    // Reached by long texts and by those from_chars reports as out of range. A number too large
    // for a double, such as "1e999", fails here.
    const double parsed = trimmed.toDouble(&ok);
    if (!ok || !std::isfinite(parsed))
        return false;
    *value = parsed;
    return true;
}

const QString kNumberTextRupee = QStringLiteral("₹");

// Indian digit grouping: "12,34,567".
const QLocale &numberTextIndia()
{
    static const QLocale india(QLocale::English, QLocale::India);
    return india;
}

// Figures too large for paise are written as the double stands.
QString numberTextPlain(double value, int decimals)
{
    if (!std::isfinite(value))
        return QString::number(0.0, 'f', decimals);
    try {
        const std::int64_t paise = Money::fromDouble(value).paise();
        if (decimals == 2)
            return Money::fromPaise(paise).toString();
        // Rounds the magnitude, so halves go away from zero: 1250.5 is 125050 paise, plus 50 is
        // 125100, which gives 1251. The sign is put back afterwards.
        const std::int64_t rupees = (std::llabs(paise) + 50) / 100;
        return QString::number(paise < 0 ? -rupees : rupees);
    } catch (const std::invalid_argument &) {
        return QString::number(value, 'f', decimals);
    }
}

// "₹" before the ASCII digits, in one allocation.
QString numberTextWithRupee(const char *digits, const char *end)
{
    // The characters start out undefined; the size is exactly the rupee sign plus the digits, so
    // the writes below must fill every place.
    QString out(qsizetype(end - digits) + 1, Qt::Uninitialized);
    QChar *to = out.data();
    *to++ = kNumberTextRupee.front();
    for (const char *from = digits; from != end; ++from)
        *to++ = QLatin1Char(*from);
    return out;
}

// Below 2^52 a double that reads as a half is exactly that half, so rounding the double itself
// rounds the decimal value.
constexpr double kNumberTextExactHalves = 4'503'599'627'370'496.0;

} // namespace

double NumberText::read(const QString &text)
{
    double value = 0.0;
    return parse(text, &value) ? value : 0.0;
}

bool NumberText::isNumber(const QString &text)
{
    double value = 0.0;
    return parse(text, &value);
}

QString NumberText::shortForm(double value)
{
    char whole[kWholeForm];
    if (const char *end = wholeForm(value, whole))
        return QString::fromLatin1(whole, end - whole);
    // Also takes fractions, whole numbers from 1e15 up and values that are not finite; only finite
    // ones may get the ".0" below.
    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    if (std::isfinite(value) && !text.contains(QLatin1Char('.')))
        text += QStringLiteral(".0");
    return text;
}

void NumberText::appendShortForm(std::u16string &out, double value)
{
    char whole[kWholeForm];
    if (const char *end = wholeForm(value, whole)) {
        // The cast gives both arguments the same pointer type, which selects the append that takes
        // a range and widens each ASCII character.
        out.append(static_cast<const char *>(whole), end);
        return;
    }
    const QString text = shortForm(value);
    out.append(reinterpret_cast<const char16_t *>(text.utf16()), size_t(text.size()));
}

QString NumberText::twoDecimals(double value)
{
    try {
        return Money::fromDouble(value).toString();
    } catch (const std::exception &) {
        return QString::number(value, 'f', 2); // beyond what a money column holds
    }
}

QString NumberText::fixed(double value, int decimals)
{
    if (!std::isfinite(value))
        return QString::number(value);
    const double scale = std::pow(10.0, decimals);
    // Through the shortest decimal text first, so 2.675 is rounded as 2.675, not as 2.67499….
    const double scaled = QString::number(value * scale, 'g', 15).toDouble();
    // With no decimals, 1234.4999999999998 becomes 1234.5 at 15 digits and then rounds to 1235.
    // Rounding the double directly would give 1234.
    const double rounded = std::round(scaled) / scale;
    // A small negative value rounds to negative zero; the replacement makes fixed(-0.001, 2) read
    // "0.00".
    return QString::number(rounded == 0 ? 0.0 : rounded, 'f', decimals);
}

QString NumberText::heldDecimals(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

double NumberText::calculateExpression(const QString &text)
{
    QString expression = text;
    expression.remove(QLatin1Char(' '));
    double whole = 0.0;
    // Must come before the splitting, or the signs in "-5" and "1e-3" would be taken for
    // subtraction.
    if (parse(expression, &whole))
        return whole;
    // The order of this list decides which operator wins: "-5+3" is split at the plus first, so
    // the minus stays a sign and the result is -2.
    for (const QChar op : {u'+', u'-', u'*', u'/'}) {
        const QStringList pieces = expression.split(op);
        // Two pieces mean the operator occurs exactly once; with none or several, the next
        // operator is tried.
        if (pieces.size() != 2)
            continue;
        const double left = read(pieces.at(0));
        const double right = read(pieces.at(1));
        double result = 0.0;
        switch (op.unicode()) {
        case u'+':
            result = left + right;
            break;
        case u'-':
            result = left - right;
            break;
        case u'*':
            result = left * right;
            break;
        default:
            result = right == 0.0 ? 0.0 : left / right;
            break;
        }
        // An overflowing product or quotient is answered as 0, so callers get a finite number.
        return std::isfinite(result) ? result : 0.0;
    }
    return 0.0;
}

double NumberText::numberOf(const QVariant &value)
{
    bool ok = false;
    double number = 0;
    // Types are listed rather than tested for convertibility, because a boolean would convert to 1
    // or 0. Types not listed leave the flag false and end as 0.
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
        number = value.toDouble(&ok);
        break;
    case QMetaType::QString:
    case QMetaType::QByteArray:
        number = QLocale::c().toDouble(value.toString().trimmed(), &ok);
        break;
    default:
        break;
    }
    return ok && std::isfinite(number) ? number : 0.0;
}

QString NumberText::rupees(double value)
{
    if (!std::isfinite(value))
        return kNumberTextRupee + numberTextPlain(value, 2);
    std::int64_t paise = 0;
    try {
        paise = Money::fromDouble(value).paise();
    } catch (const std::invalid_argument &) {
        return kNumberTextRupee + numberTextPlain(value, 2);
    }
    // As Money writes it, in one allocation: review tables write this for every line.
    const std::uint64_t magnitude = paise < 0 ? 0 - std::uint64_t(paise) : std::uint64_t(paise);
    char digits[32];
    char *end = digits;
    // The sign is written apart from the magnitude, which is negated as unsigned so that even the
    // smallest paise count cannot overflow. -250.05 is -25005 paise: "-", then 25005 / 100 =
    // "250", then ".", "0" and "5".
    if (paise < 0)
        *end++ = '-';
    // Three places are held back for the point and the two paise digits.
    end = std::to_chars(end, digits + sizeof digits - 3, magnitude / 100).ptr;
    *end++ = '.';
    *end++ = char('0' + magnitude % 100 / 10);
    *end++ = char('0' + magnitude % 10);
    return numberTextWithRupee(digits, end);
}

QString NumberText::rupeesMinusFirst(double value)
{
    const QString number = numberTextPlain(value, 2);
    return number.startsWith(QLatin1Char('-')) ? QLatin1Char('-') + kNumberTextRupee + number.mid(1)
                                               : kNumberTextRupee + number;
}

QString NumberText::wholeRupees(double value)
{
    // The bound also keeps llround within its integer range and the text within the buffer. As the
    // integer carries the sign, -0.4 gives "₹0".
    if (std::isfinite(value) && std::fabs(value) < kNumberTextExactHalves) {
        // One allocation: previews write this for every cell of tens of thousands of rows.
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, std::llround(value)).ptr;
        return numberTextWithRupee(digits, end);
    }
    return kNumberTextRupee + numberTextPlain(value, 0);
}

QString NumberText::fixedRupees(double value, int decimals)
{
    return kNumberTextRupee + fixed(value, decimals);
}

QString NumberText::indian(double value)
{
    // Catches negative zero too, since it compares equal to 0.0, so zero itself has no sign.
    if (value == 0.0 || std::isnan(value))
        return QStringLiteral("0");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-∞") : QStringLiteral("∞");
    // Grouping is done on the magnitude; the sign then comes from the unrounded value.
    const QString digits = numberTextIndia().toString(std::round(std::fabs(value)), 'f', 0);
    return value < 0 ? u'-' + digits : digits;
}

QString NumberText::indianRupees(double value)
{
    return kNumberTextRupee + indian(value);
}

QString NumberText::indianTwoDecimals(double value)
{
    Money amount;
    try {
        amount = Money::fromDouble(value);
    } catch (const std::invalid_argument &) {
        return QStringLiteral("0.00");
    }
    const std::int64_t paise = amount.paise();
    const std::int64_t magnitude = paise < 0 ? -paise : paise;
    // The sign is taken from the paise count because the rupee part may be zero: -0.05 is -5
    // paise, giving "-", "0" and "05". The padding keeps 5 paise from reading as .5.
    return QStringLiteral("%1%2.%3")
        .arg(paise < 0 ? QStringLiteral("-") : QString(),
            numberTextIndia().toString(qint64(magnitude / 100)))
        .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

QString NumberText::indianTwoDecimalsOf(const QVariant &value)
{
    return indianTwoDecimals(numberOf(value));
}

QString NumberText::indianRupeesTwoDecimals(double value)
{
    return kNumberTextRupee + indianTwoDecimals(value);
}

QString NumberText::indianUpToTwoDecimals(double value)
{
    if (!std::isfinite(value))
        return indian(value);
    const std::int64_t paise = Money::fromDouble(value).paise();
    const std::int64_t whole = paise < 0 ? -paise : paise;
    QString text = numberTextIndia().toString(qint64(whole / 100));
    // 123456.5 leaves 50 paise, which is padded to "50" and cut to "5". 5 paise stays "05". As the
    // count is not zero here, at most one trailing zero can occur.
    if (const std::int64_t cents = whole % 100) {
        QString decimals = QStringLiteral("%1").arg(cents, 2, 10, QLatin1Char('0'));
        if (decimals.endsWith(u'0'))
            decimals.chop(1);
        text += u'.' + decimals;
    }
    return paise < 0 ? u'-' + text : text;
}

QString NumberText::thousands(double value, int decimals)
{
    if (std::isnan(value))
        return QStringLiteral("0");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-∞") : QStringLiteral("∞");
    const double scale = std::pow(10.0, decimals);
    // Rounded on the scaled value, so 2.25 with one decimal is 2.3 as the pattern shows it.
    const double scaled = std::round(std::fabs(value) * scale);
    // The locale writes the digits of large figures otherwise than their exact value.
    char buffer[400];
    const auto end = std::to_chars(
        buffer, buffer + sizeof buffer, scaled / scale, std::chars_format::fixed, decimals);
    QString text = QString::fromLatin1(buffer, end.ptr - buffer);
    const qsizetype point = text.indexOf(u'.');
    // Commas go in from right to left, so an insertion does not shift the places still to come:
    // "1234567" gets one at 4, then one at 1. Stopping at 0 keeps "123" from getting a leading
    // comma.
    for (qsizetype at = (point < 0 ? text.size() : point) - 3; at > 0; at -= 3)
        text.insert(at, u',');
    // The sign depends on the rounded figure, so -0.4 without decimals gives "0".
    return value < 0 && scaled > 0 ? u'-' + text : text;
}

QString NumberText::thousandsRupees(double value, int decimals)
{
    return kNumberTextRupee + thousands(value, decimals);
}

QString NumberText::compact(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    // The thresholds are tested on the signed value, which is why negative amounts pass them all
    // and reach the whole number below.
    if (value >= 1e7)
        return QString::number(value / 1e7, 'f', 1) + QStringLiteral("Cr");
    if (value >= 1e5)
        return QString::number(value / 1e5, 'f', 1) + QLatin1Char('L');
    if (value >= 1e3)
        return QString::number(value / 1e3, 'f', 1) + QLatin1Char('K');
    const double whole = std::round(value);
    // Replaces the negative zero that rounding -0.4 yields, so no "-0" is shown.
    return QString::number(whole == 0 ? 0.0 : whole, 'f', 0);
}

QString NumberText::compactRupees(double value)
{
    return kNumberTextRupee + compact(value);
}

QString NumberText::axisRupees(double value)
{
    if (!std::isfinite(value))
        value = 0;
    const double size = std::abs(value);
    // The unit is chosen by magnitude, so negative amounts are shortened as well. Amounts below a
    // thousand get the divisor 1 and a null suffix, which the last line leaves out.
    const auto [unit, suffix] = size >= 1e9 ? std::pair {1e9, u'B'}
        : size >= 1e6                       ? std::pair {1e6, u'M'}
        : size >= 1e3                       ? std::pair {1e3, u'K'}
                                            : std::pair {1.0, QChar()};
    const double scaled = value / unit;
    // 1500 scales to 1.5 and keeps one decimal, 15000 scales to 15 and keeps none. For 3e9 the
    // text "3.0" is cut to "3" next.
    QString number = QString::number(scaled, 'f', std::abs(scaled) < 10 && unit > 1 ? 1 : 0);
    if (number.endsWith(QLatin1String(".0")))
        number.chop(2);
    if (number == QLatin1String("-0"))
        number = QStringLiteral("0");
    return kNumberTextRupee + number + (suffix.isNull() ? QString() : QString(suffix));
}

QString NumberText::SharedRupees::rupees(double value)
{
    std::int64_t paise = 0;
    try {
        paise = Money::fromDouble(value).paise();
    } catch (const std::invalid_argument &) {
        // Without a paise count there is no key, so such amounts are written afresh and leave the
        // slots untouched.
        return NumberText::rupees(value);
    }
    Slot &slot = slotOf(m_paise, paise);
    // A fresh slot has key 0, which is also the key of a zero amount; the null text is what shows
    // it is unfilled. A slot taken by another key is simply overwritten.
    if (slot.text.isNull() || slot.key != paise)
        slot = {paise, NumberText::rupees(value)};
    return slot.text;
}

QString NumberText::SharedRupees::wholeRupees(double value)
{
    // In this range the whole text is that of the rounded value alone.
    if (!std::isfinite(value) || std::fabs(value) >= kNumberTextExactHalves)
        return NumberText::wholeRupees(value);
    // Comes after the range test, since llround gives no usable result for NaN or values too large
    // for its integer.
    const std::int64_t rupees = std::llround(value);
    // Whole rupees need their own slots: key 100 means one rupee among the paise and a hundred
    // here.
    Slot &slot = slotOf(m_rupees, rupees);
    if (slot.text.isNull() || slot.key != rupees)
        slot = {rupees, NumberText::wholeRupees(value)};
    return slot.text;
}

NumberText::SharedRupees::Slot &NumberText::SharedRupees::slotOf(Slots &kept, std::int64_t key)
{
    // The cast keeps the index from going negative: key -1 lands in slot 63. Keys 64 apart, such
    // as 5 and 69, share a slot and displace each other.
    return kept[std::uint64_t(key) % kept.size()];
}

} // namespace torvane

/*
 * Turns amounts into text, mostly in Indian digit grouping. The rupee formats round the double
 * itself, while the two-decimal formats go through Money and split whole paise with integer
 * arithmetic, so no binary fraction reaches the text. Both routes group an unsigned run of digits
 * and add the sign afterwards. Values held in a QVariant are first reduced to a finite double.
 */
#include "indian_number_format.h"

#include "core/money.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace torvane {

QString IndianNumberFormat::format(double value)
{
    // Negative zero equals 0.0 too, so it gets no minus sign.
    if (value == 0.0 || std::isnan(value))
        return QStringLiteral("0");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-∞") : QStringLiteral("∞");
    // The largest finite double has 309 digits before the point, so the buffer holds any value
    // that gets here.
    char buffer[400];
    const auto result = std::to_chars(
        buffer, buffer + sizeof buffer, std::round(std::fabs(value)), std::chars_format::fixed, 0);
    const QString digits = QString::fromLatin1(buffer, result.ptr - buffer);
    return (value < 0 ? QStringLiteral("-") : QString()) + groupDigits(digits);
}

QString IndianNumberFormat::upToTwoDecimals(double value)
{
    if (!std::isfinite(value))
        return format(value);
    const std::int64_t paise = Money::fromDouble(value).paise();
    const std::int64_t whole = paise < 0 ? -paise : paise;
    QString text = groupDigits(QString::number(whole / 100));
    if (const std::int64_t cents = whole % 100) {
        // Padding keeps 5 paise as "05", while 50 paise becomes "50" and then loses its last zero
        // to read ".5".
        QString decimals = QStringLiteral("%1").arg(cents, 2, 10, QLatin1Char('0'));
        if (decimals.endsWith(u'0'))
            decimals.chop(1);
        text += u'.' + decimals;
    }
    // The sign comes from the rounded paise, so an amount that rounds to nothing shows no minus.
    return paise < 0 ? u'-' + text : text;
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
    // For "1234567", out starts as "567" and head as "1234"; the passes give "34,567" and then
    // "12,34,567". An odd digit left over forms a group of its own.
    while (!head.isEmpty()) {
        const qsizetype take = head.size() >= 2 ? 2 : 1;
        out.prepend(head.right(take) + QLatin1Char(','));
        head.chop(take);
    }
    return out;
}

QString IndianNumberFormat::twoDecimals(double value)
{
    Money amount;
    // An amount Money rejects with invalid_argument is shown as zero instead of passing the
    // exception to the caller.
    try {
        amount = Money::fromDouble(value);
    } catch (const std::invalid_argument &) {
        return QStringLiteral("0.00");
    }
    const std::int64_t paise = amount.paise();
    const std::int64_t magnitude = paise < 0 ? -paise : paise;
    return QStringLiteral("%1%2.%3")
        .arg(paise < 0 ? QStringLiteral("-") : QString(),
            groupDigits(QString::number(magnitude / 100)))
        .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

QString IndianNumberFormat::twoDecimalsOf(const QVariant &value)
{
    return twoDecimals(numberOf(value));
}

double IndianNumberFormat::numberOf(const QVariant &value)
{
    bool ok = false;
    double number = 0;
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
        // The C locale keeps the decimal point a "." whatever the user's regional settings.
        number = QLocale::c().toDouble(value.toString().trimmed(), &ok);
        break;
    // Other types, booleans included, leave ok false and so read as 0.
    default:
        break;
    }
    return ok && std::isfinite(number) ? number : 0.0;
}

QString IndianNumberFormat::groupedInThousands(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    QLocale english(QLocale::English, QLocale::UnitedStates);
    const double rounded = std::round(value);
    // Rounding -0.4 gives negative zero, which is replaced so that "-0" is not printed.
    return english.toString(rounded == 0 ? 0.0 : rounded, 'f', 0);
}

} // namespace torvane

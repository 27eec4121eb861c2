/*
 * Turns the figures of a reply into numbers, or into nothing when a text does not read: `leading`
 * cuts the number off the front of a text and hands it to `decimal`, which judges the whole of
 * what it gets.
 */
#include "tally_number.h"

#include <QRegularExpression>

#include <charconv>
#include <cmath>

namespace torvane {

// Figures are read by the hundred thousand: from plain ASCII, without a locale's detour.
std::optional<double> TallyNumber::decimal(const QString &text)
{
    QByteArray ascii = text.trimmed().toLatin1();
    // std::from_chars takes no leading plus, so one is dropped first; "+-5" keeps its plus and so
    // gives nothing instead of -5.
    if (ascii.startsWith('+') && !ascii.startsWith("+-"))
        ascii.remove(0, 1);
    const char *end = ascii.constData() + ascii.size();
    double value = 0;
    const auto [stop, error] = std::from_chars(ascii.constData(), end, value);
    // `stop` short of `end` means trailing text, as in "12 Nos". std::from_chars also accepts
    // "inf" and "nan", which the last test refuses.
    if (ascii.isEmpty() || error != std::errc() || stop != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

double TallyNumber::decimalOr(const QString &text, double fallback)
{
    return decimal(text).value_or(fallback);
}

std::optional<double> TallyNumber::leading(const QString &text)
{
    static const QRegularExpression number(
        QStringLiteral(R"(^\s*([+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?))"));
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return decimal(match.captured(1));
}

std::optional<int> TallyNumber::whole(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace torvane

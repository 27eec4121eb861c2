#include "tally_number.h"

#include <QRegularExpression>

#include <cmath>

namespace torvane {

std::optional<double> TallyNumber::decimal(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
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

#include "core/number_text.h"

#include "core/money.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

namespace torvane {

namespace {

constexpr size_t kWholeForm = 24;

// Whole numbers, most quantities, need no search for the shortest digits: "12.0" into `text`,
// answering its end; null for any other number.
const char *wholeForm(double value, char (&text)[kWholeForm])
{
    const bool negativeZero = value == 0.0 && std::signbit(value);
    if (std::trunc(value) != value || !(std::fabs(value) < 1e15) || negativeZero)
        return nullptr;
    char *end = std::to_chars(text, text + kWholeForm - 2, qint64(value)).ptr;
    *end++ = '.';
    *end++ = '0';
    return end;
}

// [+-] digits [. digits] [e|E [+-] digits], with a digit before or after the point.
bool isDecimal(QStringView text)
{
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
    if (mantissa == 0)
        return false;
    if (at < text.size() && (text[at] == u'e' || text[at] == u'E')) {
        ++at;
        sign();
        if (digits() == 0)
            return false;
    }
    return at == text.size();
}

// A plain decimal of at most 15 digits is exact as its digits over a power of ten, and one
// division rounds that as from_chars does; most amounts and quantities read this way.
std::optional<double> plainDecimal(QStringView text)
{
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
        if (c < u'0' || c > u'9' || ++count > 15)
            return std::nullopt;
        digits = digits * 10 + (c - u'0');
        decimals += point ? 1 : 0;
    }
    if (count == 0)
        return std::nullopt;
    const double value = double(digits) / kPowers[decimals];
    return negative ? -value : value;
}

// Read without a regular expression or a copy: amounts of long lists come through here.
bool parse(const QString &text, double *value)
{
    const QStringView whole(text);
    const bool padded = !whole.isEmpty() && (whole.front().isSpace() || whole.back().isSpace());
    const QStringView trimmed = padded ? whole.trimmed() : whole;
    if (const auto plain = plainDecimal(trimmed)) {
        *value = *plain;
        return true;
    }
    if (!isDecimal(trimmed))
        return false;
    char ascii[64];
    if (trimmed.size() < qsizetype(sizeof ascii)) {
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
    const double parsed = trimmed.toDouble(&ok);
    if (!ok || !std::isfinite(parsed))
        return false;
    *value = parsed;
    return true;
}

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
    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    if (std::isfinite(value) && !text.contains(QLatin1Char('.')))
        text += QStringLiteral(".0");
    return text;
}

void NumberText::appendShortForm(std::u16string &out, double value)
{
    char whole[kWholeForm];
    if (const char *end = wholeForm(value, whole)) {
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
    const double rounded = std::round(scaled) / scale;
    return QString::number(rounded == 0 ? 0.0 : rounded, 'f', decimals);
}

QString NumberText::rupees(double value)
{
    return QStringLiteral("₹") + twoDecimals(value);
}

double NumberText::calculateExpression(const QString &text)
{
    QString expression = text;
    expression.remove(QLatin1Char(' '));
    double whole = 0.0;
    if (parse(expression, &whole))
        return whole;
    for (const QChar op : {u'+', u'-', u'*', u'/'}) {
        const QStringList pieces = expression.split(op);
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
        return std::isfinite(result) ? result : 0.0;
    }
    return 0.0;
}

} // namespace torvane

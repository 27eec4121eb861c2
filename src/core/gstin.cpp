/*
 * Checks the form of a GSTIN from the outside in: length, state digits, PAN, last three
 * characters, and finally the check character computed from the other 14. The first failed test
 * supplies the message, so later tests can rely on earlier ones.
 */
#include "gstin.h"

#include <QRegularExpression>

namespace torvane {

namespace {

constexpr int kBase = 36;

int codePoint(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'A' && c <= u'Z')
        return c.unicode() - u'A' + 10;
    return -1;
}

QChar fromCodePoint(int value)
{
    return value < 10 ? QChar(u'0' + value) : QChar(u'A' + value - 10);
}

} // namespace

std::optional<QChar> Gstin::checkCharacter(const QString &first14)
{
    if (first14.size() != kLength - 1)
        return std::nullopt;
    int sum = 0;
    for (int i = 0; i < first14.size(); ++i) {
        const int value = codePoint(first14[i]);
        if (value < 0)
            return std::nullopt;
        // Every second character counts double, and the two base-36 digits of the product are
        // added: Z (35) in second place gives 70, which adds 1 + 34 = 35.
        const int product = value * (i % 2 == 0 ? 1 : 2);
        sum += product / kBase + product % kBase;
    }
    // The outer remainder turns 36 into 0 when the sum is already a multiple of 36.
    return fromCodePoint((kBase - sum % kBase) % kBase);
}

std::optional<QString> Gstin::problem(const QString &gstin)
{
    // The length comes first because the slices and back() below need all 15 characters.
    if (gstin.size() != kLength)
        return QStringLiteral("GSTIN must be 15 characters long (it has %1).").arg(gstin.size());
    static const QRegularExpression state(QStringLiteral("^\\d{2}"));
    if (!state.match(gstin).hasMatch())
        return QStringLiteral("GSTIN must begin with the two digits of its state code.");
    static const QRegularExpression panShape(QStringLiteral("^[A-Z]{5}\\d{4}[A-Z]$"));
    if (!panShape.match(pan(gstin)).hasMatch())
        return QStringLiteral("Characters 3 to 12 of the GSTIN must be a PAN (like AAPFU0939F).");
    static const QRegularExpression tail(QStringLiteral("^[1-9A-Z][A-Z0-9][A-Z0-9]$"));
    if (!tail.match(gstin.right(3)).hasMatch())
        return QStringLiteral("The last three characters of the GSTIN are not valid.");
    // An empty optional also differs from any character, so a failed computation is reported as a
    // mismatch.
    if (checkCharacter(gstin.left(kLength - 1)) != gstin.back())
        return QStringLiteral("GSTIN check character does not match: please check the number.");
    return std::nullopt;
}

} // namespace torvane

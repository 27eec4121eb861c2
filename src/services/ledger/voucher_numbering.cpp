/*
 * Turns voucher numbers into integers and back, so that the next number follows from comparing
 * integers: the type picks a prefix, the rest is read as digits, and the greatest reading plus one
 * goes behind the prefix again.
 */
#include "voucher_numbering.h"

namespace torvane {

QString VoucherNumbering::prefixFor(const QString &voucherType)
{
    static const struct
    {
        const char *type;
        const char *prefix;
    } prefixes[] = {
        {"JOURNAL", "JV_"},
        {"PAYMENT", "PV_"},
        {"RECEIPT", "RV_"},
        {"CONTRA", "CV_"},
        {"BANKING", "BT_"},
        {"CHEQUE", "CHQ_"},
        {"OPENING", "OB_"},
    };
    for (const auto &p : prefixes) {
        if (voucherType == QLatin1String(p.type))
            return QString::fromLatin1(p.prefix);
    }
    return QStringLiteral("TXN_");
}

std::optional<qint64> VoucherNumbering::sequenceOf(
    const QString &voucherType, const QString &voucherNo)
{
    const QString prefix = prefixFor(voucherType);
    if (!voucherNo.startsWith(prefix))
        return std::nullopt;
    const QString rest = voucherNo.mid(prefix.size());
    // At most 15 digits keep the sum below within a qint64; a longer or empty rest, such as in
    // "RV_", reads as 1000, so the number after it is 1001.
    if (rest.isEmpty() || rest.size() > 15)
        return kUnreadable;
    qint64 value = 0;
    for (const QChar c : rest) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return kUnreadable;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

qint64 VoucherNumbering::nextAfter(std::optional<qint64> greatest)
{
    return greatest ? *greatest + 1 : kFirst;
}

QString VoucherNumbering::format(const QString &voucherType, qint64 sequence)
{
    return prefixFor(voucherType) + QString::number(sequence);
}

} // namespace torvane

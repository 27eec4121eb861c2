/*
 * Looks up texts in record maps under alternative key names, and builds the number and date
 * entries that such maps share.
 */
#include "busy_record.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace torvane {

QString BusyRecord::text(
    const Row &map, std::initializer_list<const char *> keys, const QString &fallback)
{
    // The key is widened on the stack: a lookup per cell of long lists allocates nothing.
    char16_t wide[64];
    for (const char *key : keys) {
        const qsizetype length = qsizetype(std::strlen(key));
        // A key of up to 64 characters fits the buffer; a longer one takes the ordinary lookup,
        // which builds a string.
        if (length > qsizetype(std::size(wide))) {
            if (const auto it = map.constFind(QLatin1String(key)); it != map.constEnd())
                return it->toString();
            continue;
        }
        std::copy(key, key + length, wide);
        // The string borrows the buffer without copying it, so it must not outlive this pass of
        // the loop: the next key overwrites the same characters.
        const QString name = QString::fromRawData(reinterpret_cast<const QChar *>(wide), length);
        if (const auto it = map.constFind(name); it != map.constEnd())
            return it->toString();
    }
    return fallback;
}

Row BusyRecord::voucherKeys(const QString &number, const QString &date)
{
    return {
        {QStringLiteral("VchNo"), number},
        {QStringLiteral("voucher_no"), number},
        {QStringLiteral("voucher_number"), number},
        {QStringLiteral("Date"), date},
        {QStringLiteral("voucher_date"), date},
        {QStringLiteral("transaction_date"), date},
    };
}

} // namespace torvane

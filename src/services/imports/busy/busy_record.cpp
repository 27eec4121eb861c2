#include "busy_record.h"

namespace torvane {

QString BusyRecord::text(
    const Row &map, std::initializer_list<const char *> keys, const QString &fallback)
{
    for (const char *key : keys) {
        const auto it = map.constFind(QLatin1String(key));
        if (it != map.constEnd())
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

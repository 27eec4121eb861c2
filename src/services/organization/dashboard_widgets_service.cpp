#include "dashboard_widgets_service.h"

#include "cloud/supabase_service.h"
#include "core/date_format.h"

#include <QMutex>

#include <exception>
#include <optional>
#include <stdexcept>

namespace torvane {

namespace {

struct Cache
{
    std::optional<Row> figures;
    QDateTime storedAt;
    QString userId;
};

struct Kind
{
    const char *table;
    const char *partyColumn;
    const char *unknownParty;
    const char *listKey;
};

constexpr Kind kSales {"sales", "account", "Unknown Party", "lastThreeSales"};
constexpr Kind kPurchases {"purchases", "party", "Unknown Supplier", "lastThreePurchases"};

QMutex cacheMutex;
Cache salesCache;
Cache purchaseCache;
DashboardWidgetsService::Clock clock;

QDateTime now()
{
    return clock ? clock() : QDateTime::currentDateTime();
}

Row load(const Kind &kind, Cache &cache)
{
    const QString userId = SupabaseService::getCurrentUserId().value_or(QString());
    {
        QMutexLocker lock(&cacheMutex);
        if (!userId.isEmpty() && cache.figures && cache.userId == userId
            && cache.storedAt.secsTo(now()) < DashboardWidgetsService::kCacheSeconds)
            return *cache.figures;
    }
    try {
        if (userId.isEmpty())
            throw std::runtime_error("User not authenticated");
        const RowList rows = db().from(kind.table)
                                 .select(QString("%1, total_amount, voucher_date, voucher_number")
                                             .arg(kind.partyColumn))
                                 .eq("user_id", userId)
                                 .order("created_at", cloud::Order::Desc)
                                 .limit(3)
                                 .execute();
        QVariantList entries;
        for (const Row &row : rows) {
            const auto textOr = [&row](const char *column, const char *fallback) {
                const QVariant value = row.value(column);
                return value.isNull() ? QString(fallback) : value.toString();
            };
            const QVariant amount = row.value("total_amount");
            entries.append(Row {{"partyName", textOr(kind.partyColumn, kind.unknownParty)},
                {"amount", amount.isNull() ? 0.0 : amount.toDouble()},
                {"voucherNumber", textOr("voucher_number", "N/A")},
                {"date", textOr("voucher_date", "")}});
        }
        const Row figures {{kind.listKey, entries}, {"lastUpdated", DateFormat::isoLocalNow()}};
        QMutexLocker lock(&cacheMutex);
        cache = Cache {figures, now(), userId};
        return figures;
    } catch (const std::exception &error) {
        QMutexLocker lock(&cacheMutex);
        // Another account's figures are never shown, whatever their age.
        if (!userId.isEmpty() && cache.figures && cache.userId == userId)
            return *cache.figures;
        return Row {{kind.listKey, QVariantList {}}, {"lastUpdated", DateFormat::isoLocalNow()},
            {"error", QString::fromUtf8(error.what())}};
    }
}

} // namespace

Row DashboardWidgetsService::getSalesPerformance()
{
    return load(kSales, salesCache);
}

Row DashboardWidgetsService::getPurchasePerformance()
{
    return load(kPurchases, purchaseCache);
}

void DashboardWidgetsService::setClock(Clock source)
{
    QMutexLocker lock(&cacheMutex);
    clock = std::move(source);
}

void DashboardWidgetsService::clearCache()
{
    QMutexLocker lock(&cacheMutex);
    salesCache = {};
    purchaseCache = {};
}

} // namespace torvane

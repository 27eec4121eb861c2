#pragma once

#include <QDateTime>
#include <QJsonValue>
#include <QString>

#include <optional>

namespace torvane {

// A dashboard card's last figures in the preference store: a value entry and a "<key>_time"
// entry holding the local time its load started. The entries of each signed-in account and
// organization are kept apart, so a card never shows another organization's figures.
//
//   return DashboardCache::readOrLoad<StockSummary>(
//       DashboardCache::kStock, orgId, now, 10, [] { return StockSummary::load(); });
class DashboardCache
{
public:
    static inline const QString kStock = QStringLiteral("dashboard_stock_cache");
    static inline const QString kAccounts = QStringLiteral("dashboard_accounts_cache");

    // Fresh while the whole minutes since `storedAt` stay below the limit; a time in the future
    // counts as fresh.
    static bool isFresh(const QDateTime &storedAt, const QDateTime &now, int limitMinutes);

    // The stored value for the signed-in account and this organization while fresh; nothing
    // when signed out, absent, stale or unreadable.
    static std::optional<QJsonValue> readFresh(
        const QString &key, const QString &organizationId, const QDateTime &now, int limitMinutes);
    // Writes the value, then its time. Nothing is kept while nobody is signed in.
    static void write(const QString &key, const QString &organizationId, const QJsonValue &value,
        const QDateTime &startedAt);

    // The fresh cached `T` (read back with T::fromJson), else a fresh `load()`, cached under `now`
    // with T::toJson.
    template <typename T, typename Load>
    static T readOrLoad(const QString &key, const QString &organizationId, const QDateTime &now,
        int limitMinutes, Load load)
    {
        if (const auto cached = readFresh(key, organizationId, now, limitMinutes))
            return T::fromJson(cached->toObject());
        const T fresh = load();
        write(key, organizationId, fresh.toJson(), now);
        return fresh;
    }

private:
    static QString entryName(
        const QString &key, const QString &userId, const QString &organizationId);
};

} // namespace torvane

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
//   if (auto cached = DashboardCache::readFresh(DashboardCache::kStock, orgId, now, 10))
//       return StockSummary::fromJson(cached->toObject());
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

private:
    static QString entryName(
        const QString &key, const QString &userId, const QString &organizationId);
};

} // namespace torvane

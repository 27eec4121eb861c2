#pragma once

#include "core/row.h"

#include <QDateTime>
#include <QString>

#include <functional>

namespace torvane {

// The signed-in account's three latest sales and purchases for the dashboard cards, each kept in
// memory for five minutes per user. Never raises: a failed load gives the cached figures of the
// same user, or the figures map with an empty list and `error`.
class DashboardWidgetsService
{
public:
    static constexpr qint64 kCacheSeconds = 300;
    using Clock = std::function<QDateTime()>;

    // {lastThreeSales, lastUpdated[, error]}
    static Row getSalesPerformance();
    // {lastThreePurchases, lastUpdated[, error]}
    static Row getPurchasePerformance();

    // The time source of the cache (the wall clock when empty), and forgetting both caches.
    static void setClock(Clock clock);
    static void clearCache();
};

} // namespace torvane

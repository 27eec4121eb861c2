#pragma once

#include "core/row.h"

#include <QDateTime>
#include <QString>

#include <functional>

namespace torvane {

// The figures of the dashboard's voucher cards for the signed-in account. The three latest sales
// and purchases are each kept in memory for five minutes per account and organization, and never
// raise: a failed load gives the cached figures of the same account and organization, or the
// figures map with an empty list and `error`.
class DashboardWidgetsService
{
public:
    static constexpr qint64 kCacheSeconds = 300;
    using Clock = std::function<QDateTime()>;

    // {lastThreeSales, lastUpdated[, error]}
    static Row getSalesPerformance(const QString &organizationId = {});
    // {lastThreePurchases, lastUpdated[, error]}
    static Row getPurchasePerformance(const QString &organizationId = {});

    // The newest vouchers by date, each {party_name, total_amount, date, transaction_type,
    // voucher_number}; the party is the account of the voucher's first line, else its type,
    // else "Transaction". Empty when signed out; raises on a failed read.
    static RowList getRecentTransactions(int count = 3);
    // How many accounts of "Sundry Debtors" and its sub-groups have entries. Raises on a failed
    // read.
    static int countActiveCustomers();

    // The time source of the cache (the wall clock when empty), and forgetting both caches.
    static void setClock(Clock clock);
    static void clearCache();
};

} // namespace torvane

#pragma once

#include "core/row.h"

#include <QString>

namespace torvane {

// The activity trail in `recent_activities`: one row per recorded save, delete, login or password
// change, owned by the signed-in account. Writing to the trail never makes the caller's own work
// fail; every failure is only printed.
class SupabaseRecentActivitiesService
{
public:
    static constexpr int kFetchLimit = 50;

    // Screen names come from ActivityScreens.
    static void addRecentActivity(const QString &activityType, const QString &changeType,
        const QString &accountName, const QString &organizationName, const QString &ownerName,
        const QString &screenName);

    // The signed-in account's newest rows (by `created_at`), at most kFetchLimit; empty when
    // nobody is signed in or the read fails.
    static RowList fetchRecentActivities();
};

} // namespace torvane

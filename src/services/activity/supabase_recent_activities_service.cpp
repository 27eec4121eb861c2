/*
 * Inserts and reads rows of `recent_activities` on behalf of the signed-in account. Both methods
 * keep their whole work inside a try block and print any std::exception, so a caller of the write
 * learns nothing of a failure, and a caller of the read gets an empty list.
 */
#include "supabase_recent_activities_service.h"

#include "cloud/client/supabase_service.h"
#include "core/console.h"
#include "core/date_format.h"
#include "services/base/organization_service.h"
#include "services/base/signed_in_owner.h"

#include <exception>
#include <stdexcept>

namespace torvane {

void SupabaseRecentActivitiesService::addRecentActivity(const QString &activityType,
    const QString &changeType, const QString &accountName, const QString &organizationName,
    const QString &ownerName, const QString &screenName)
{
    try {
        // Asked for inside the try, so a std::exception raised here is printed as well and no row
        // is inserted.
        const QString userId = SignedInOwner::requireUserId();
        // The row sets login_time from the local clock but not created_at, which is the column
        // fetchRecentActivities sorts by.
        db().from("recent_activities")
            .insert(Row {
                {"user_id", userId},
                {"screen_name", screenName},
                {"organization_name", organizationName},
                {"owner_name", ownerName},
                {"change_type", changeType},
                {"activity_type", activityType},
                {"account_name", accountName},
                {"login_time", DateFormat::isoLocalNow()},
            })
            .execute();
    } catch (const std::exception &error) {
        Console::print(QString("Error adding recent activity: %1").arg(error.what()));
    }
}

RowList SupabaseRecentActivitiesService::fetchRecentActivities()
{
    try {
        const auto user = OrganizationService::getCurrentUser();
        // Nobody signed in is an ordinary empty result: no query is sent and nothing is printed.
        if (!user)
            return {};
        return SignedInOwner::from("recent_activities", user->id)
            .select("*")
            .order("created_at", cloud::Order::Desc)
            .order("id", cloud::Order::Desc) // rows of one millisecond keep their insertion order
            .limit(kFetchLimit)
            .execute();
    } catch (const std::exception &error) {
        Console::print(QString("Error fetching recent activities: %1").arg(error.what()));
        return {};
    }
}

} // namespace torvane

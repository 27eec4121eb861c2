/*
 * Builds the trail row for a cash voucher and hands it to SupabaseRecentActivitiesService.
 * current() copies both names out of the shared application state, and record() then uses those
 * copies alone, so it can run later or on another thread without reading that state.
 */
#include "voucher_activity_trail.h"

#include "services/activity/supabase_recent_activities_service.h"
#include "services/state/app_state.h"
#include "services/state/organization_state.h"

namespace torvane {

VoucherActivityTrail VoucherActivityTrail::current()
{
    const OrganizationState *organization = AppState::organization();
    return VoucherActivityTrail {
        organization->organizationName().value_or(QStringLiteral("Unknown Company")),
        organization->ownerName().value_or(QStringLiteral("System User"))};
}

void VoucherActivityTrail::record(
    const CashVoucherTraits &traits, const QString &changeType, const QString &number) const
{
    if (traits.activityType.isEmpty())
        return;
    const bool created = changeType == QLatin1String("CREATE");
    // The creation wording applies only to "CREATE" and only when the traits supply one; every
    // other case falls back to activityType.
    const QString type = created && !traits.activityTypeOnCreate.isEmpty()
        ? traits.activityTypeOnCreate
        : traits.activityType;
    QString name = number.isEmpty() ? QStringLiteral("Unknown") : number;
    if (traits.activityNamesWord)
        name = QStringLiteral("%1 voucher %2").arg(traits.word, number);
    SupabaseRecentActivitiesService::addRecentActivity(
        type, changeType, name, organizationName, ownerName, traits.activityScreen);
}

} // namespace torvane

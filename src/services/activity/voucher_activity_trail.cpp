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
    const CashVoucherSpec &spec, const QString &changeType, const QString &number) const
{
    if (spec.activityType.isEmpty())
        return;
    const bool created = changeType == QLatin1String("CREATE");
    const QString type = created && !spec.activityTypeOnCreate.isEmpty() ? spec.activityTypeOnCreate
                                                                         : spec.activityType;
    QString name = number.isEmpty() ? QStringLiteral("Unknown") : number;
    if (spec.activityNamesWord)
        name = QStringLiteral("%1 voucher %2").arg(spec.word, number);
    SupabaseRecentActivitiesService::addRecentActivity(
        type, changeType, name, organizationName, ownerName, spec.activityScreen);
}

} // namespace torvane

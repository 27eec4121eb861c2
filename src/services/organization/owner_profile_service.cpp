/*
 * Finds one owner's record by the signed-in account, the organization and the owner id together.
 */
#include "owner_profile_service.h"

#include "cloud/client/supabase_service.h"
#include "services/base/signed_in_owner.h"

namespace torvane {

std::optional<Row> OwnerProfileService::find(const QString &organizationId, const QString &ownerId)
{
    const auto userId = SupabaseService::getCurrentUserId();
    // Tested before the read, so a signed-out user or an empty id never reaches the store.
    if (!userId || organizationId.isEmpty() || ownerId.isEmpty())
        return std::nullopt;
    return SignedInOwner::from(QStringLiteral("owner_profiles"), *userId)
        .select(QStringLiteral("kbz_id, owner_id, owner_name, owner_phone"))
        .eq(QStringLiteral("kbz_id"), organizationId)
        .eq(QStringLiteral("owner_id"), ownerId)
        .maybeSingle();
}

} // namespace torvane

#include "owner_profile_service.h"

#include "cloud/client/supabase_service.h"

namespace torvane {

std::optional<Row> OwnerProfileService::find(const QString &organizationId, const QString &ownerId)
{
    const auto userId = SupabaseService::getCurrentUserId();
    if (!userId || organizationId.isEmpty() || ownerId.isEmpty())
        return std::nullopt;
    return db()
        .from(QStringLiteral("owner_profiles"))
        .select(QStringLiteral("kbz_id, owner_id, owner_name, owner_phone"))
        .eq(QStringLiteral("user_id"), *userId)
        .eq(QStringLiteral("kbz_id"), organizationId)
        .eq(QStringLiteral("owner_id"), ownerId)
        .maybeSingle();
}

} // namespace torvane

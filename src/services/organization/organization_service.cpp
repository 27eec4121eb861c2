/*
 * Treats a session whose user id is empty as signed out, so callers get a usable id or nothing.
 */
#include "organization_service.h"

#include "cloud/supabase_service.h"

namespace torvane {

std::optional<cloud::AuthUser> OrganizationService::getCurrentUser()
{
    const auto session = SupabaseService::getCurrentSession();
    if (!session || session->user.id.isEmpty())
        return std::nullopt;
    return session->user;
}

} // namespace torvane

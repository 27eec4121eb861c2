#include "role_service.h"

#include "cloud/supabase_service.h"

#include <exception>

namespace torvane {

namespace {

RowList readOwn(const char *table, const char *orderColumn)
{
    if (!SupabaseService::isAuthenticated())
        return {};
    try {
        return db()
            .from(table)
            .select("*")
            .eq("user_id", SupabaseService::getCurrentUserId().value_or(QString()))
            .order(orderColumn, cloud::Order::Desc)
            .execute();
    } catch (const std::exception &) {
        return {};
    }
}

} // namespace

RowList RoleService::getRoles()
{
    return readOwn("roles", "name");
}

RowList RoleService::getAccessKeys()
{
    return readOwn("access_keys", "created_at");
}

} // namespace torvane

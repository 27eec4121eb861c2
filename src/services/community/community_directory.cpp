/*
 * Joins two sources into one list: the signed-in user's own rows, sorted by company name, then the
 * rows a database function returns for other members. Both are shaped by one helper, whose flag
 * decides whether contact details are copied.
 */
#include "community_directory.h"

#include "cloud/client/supabase_service.h"
#include "services/base/signed_in_owner.h"

namespace torvane {

namespace {

// Without a company, `name` and `user_name` get the placeholder while `organization_name` stays
// "", so a caller can still tell the two cases apart.
Row communityUser(const Row &row, bool own)
{
    const QString company = row.value("company_name").toString();
    const QString name = company.isEmpty() ? QStringLiteral("Unknown Organization") : company;
    return Row {{"user_id", row.value("user_id").toString()}, {"name", name}, {"user_name", name},
        {"organization_name", company}, {"email", own ? row.value("email").toString() : QString()},
        {"phone", own ? row.value("phone").toString() : QString()}};
}

} // namespace

RowList CommunityDirectory::communityUsers()
{
    const auto userId = SupabaseService::getCurrentUserId();
    if (!userId)
        return {};
    RowList users;
    for (const Row &row : SignedInOwner::from("organizations_metadata", *userId)
                              .select("user_id, company_name, email, phone")
                              .order("company_name", cloud::Order::Asc)
                              .execute())
        users << communityUser(row, true);
    const QVariantMap params {{"current_user_id", *userId}};
    // Passing false blanks email and phone even if the function's rows carry them. These rows keep
    // the order they arrive in.
    for (const QVariant &row : db().rpc("get_community_members", params).toList())
        users << communityUser(row.toMap(), false);
    return users;
}

} // namespace torvane

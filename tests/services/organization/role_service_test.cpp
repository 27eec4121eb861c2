#include "services/organization/role_service.h"

#include "cloud/supabase_service.h"
#include "support/test_cloud.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

TEST(RoleService, ReadsOwnRolesZToAAndAccessKeysNewestFirst)
{
    test::TestCloud cloud;
    cloud.signUp("other@example.in");
    db().from("roles").insert(Row {{"name", "Zzz Other"}}).execute();

    cloud.signUp("asha@example.in");
    for (const char *name : {"Owner", "Sales Manager", "Report Analyst"})
        db().from("roles").insert(Row {{"name", name}, {"account_type", "System"}}).execute();
    for (const char *at :
        {"2026-01-02T10:00:00.000", "2026-03-02T10:00:00.000", "2026-02-02T10:00:00.000"})
        db().from("access_keys").insert(Row {{"created_at", at}}).execute();

    QStringList names;
    for (const Row &role : RoleService::getRoles())
        names.append(role.value("name").toString());
    EXPECT_EQ(names, QStringList({"Sales Manager", "Report Analyst", "Owner"}));
    QStringList times;
    for (const Row &key : RoleService::getAccessKeys())
        times.append(key.value("created_at").toString().left(7));
    EXPECT_EQ(times, QStringList({"2026-03", "2026-02", "2026-01"}));

    SupabaseService::signOut();
    EXPECT_TRUE(RoleService::getRoles().isEmpty());
    EXPECT_TRUE(RoleService::getAccessKeys().isEmpty());
}

} // namespace
} // namespace torvane

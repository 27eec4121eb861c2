/*
 * Signs up three accounts with different search settings and checks which organizations the
 * directory lists to the last one signed in, and with which contact details.
 */
#include "cloud/client/supabase_service.h"
#include "services/base/organization_service.h"
#include "services/community/community_directory.h"

#include "support/test_cloud.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

// Writes for whichever account is signed in, so call it right after signUp. It returns void
// because ASSERT_TRUE needs that.
void communityOrganization(const QString &kbz, const QString &name, bool searchable)
{
    db().from("organizations_metadata")
        .insert(Row {{"kbz_id", kbz}, {"company_name", name}, {"phone", "98450 00000"},
            {"email", "private@example.in"}})
        .execute();
    ASSERT_TRUE(OrganizationService::updateGlobalSearchSetting(searchable));
}

TEST(CommunityDirectory, ListsTheOwnOrganizationsAndThoseThatOptedInWithoutTheirContacts)
{
    test::TestCloud cloud;
    EXPECT_TRUE(CommunityDirectory::communityUsers().isEmpty()) << "no one signed in";
    const QString ravi = cloud.signUp("ravi@example.in");
    communityOrganization("KBZ-R", "Ravi Stores", true);
    cloud.signUp("hidden@example.in");
    communityOrganization("KBZ-H", "Hidden Works", false);
    const QString asha = cloud.signUp("asha@example.in");
    // Asha stays signed in and has not opted in, so her entry shows that the own organization is
    // listed regardless. Its empty name becomes "Unknown Organization" in the display fields,
    // while organization_name stays empty.
    communityOrganization("KBZ-A", "", false);

    const RowList users = CommunityDirectory::communityUsers();
    ASSERT_EQ(users.size(), 2);
    EXPECT_EQ(users.at(0),
        Row({{"user_id", asha}, {"name", "Unknown Organization"},
            {"user_name", "Unknown Organization"}, {"organization_name", ""},
            {"email", "private@example.in"}, {"phone", "98450 00000"}}));
    EXPECT_EQ(users.at(1),
        Row({{"user_id", ravi}, {"name", "Ravi Stores"}, {"user_name", "Ravi Stores"},
            {"organization_name", "Ravi Stores"}, {"email", ""}, {"phone", ""}}));
}

} // namespace
} // namespace torvane

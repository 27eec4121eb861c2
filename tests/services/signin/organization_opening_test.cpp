/*
 * Checks what happens when a user opens an organization: a login entry is written to
 * recent_activities, the account's row in global_settings is stamped, and the map handed to the
 * dashboard gets a data path. The first two need a signed-in account.
 */
#include "services/signin/organization_opening.h"

#include "cloud/client/supabase_service.h"
#include "support/test_cloud.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

TEST(OrganizationOpening, WritesTheLoginRowAndStampsTheAccount)
{
    test::TestCloud cloud;
    const QString userId = cloud.signUp("asha@example.in");
    const Row map {{"organizationId", "K"}, {"organizationName", "Asha Traders"}};

    ASSERT_TRUE(OrganizationOpening::saveLoginActivity(map, QString("Ravi")));
    const Row login = db().from("recent_activities").select("*").single();
    EXPECT_EQ(login.value("user_id").toString(), userId);
    EXPECT_EQ(login.value("screen_name").toString(), "Organization Login");
    EXPECT_EQ(login.value("change_type").toString(), "LOGIN");
    EXPECT_EQ(login.value("activity_type").toString(), "ORGANIZATION_LOGIN");
    EXPECT_EQ(login.value("organization_name").toString(), "Asha Traders");
    EXPECT_EQ(login.value("owner_name").toString(), "Ravi");
    EXPECT_FALSE(login.value("login_time").isNull());
    // The login row leaves the account name null; the user is identified by user_id.
    EXPECT_TRUE(login.value("account_name").isNull());

    EXPECT_FALSE(OrganizationOpening::prepare(map).has_value());
    // prepare is what stamps this row, so it has to run before the read. The version is compared
    // as a literal and must change together with the one the program writes.
    const Row settings = db().from("global_settings").select("*").eq("user_id", userId).single();
    EXPECT_EQ(settings.value("software_version").toString(), "1.1.4");
    EXPECT_EQ(settings.value("device_type").toString(), "LINUX");
}

TEST(OrganizationOpening, WritesNothingWithoutASignedInAccount)
{
    test::TestCloud cloud;
    // The cloud exists but nobody has signed up, so saveLoginActivity reports false.
    EXPECT_FALSE(OrganizationOpening::saveLoginActivity({{"organizationName", "A"}}, std::nullopt));
}

TEST(OrganizationOpening, FillsTheDataPathOnlyWhenEmpty)
{
    struct Case
    {
        QVariant dataPath;
        QString expected;
    };
    const Case cases[] = {{QVariant(), "K"}, {"", "K"}, {"/books/k", "/books/k"}};
    for (const Case &c : cases) {
        Row map {{"organizationId", "K"}};
        // An invalid QVariant stands for a map without the key at all, a separate case from a key
        // holding an empty string. Both take the organization id as their path.
        if (c.dataPath.isValid())
            map.insert("dataPath", c.dataPath);
        EXPECT_EQ(OrganizationOpening::dashboardMap(map).value("dataPath").toString(), c.expected);
    }
}

} // namespace
} // namespace torvane

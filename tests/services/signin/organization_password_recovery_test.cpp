/*
 * Checks the recovery of a forgotten organization password. The user first confirms the signed-in
 * account with confirmAccount, which returns that account's organizations, and then gives one of
 * them new digits through setNewPassword. The fixture stores two accounts with one organization
 * each, so that every test can also show that the other account's data stays out of reach.
 */
#include "services/signin/organization_password_recovery.h"

#include "cloud/client/supabase_service.h"
#include "services/base/organization_service.h"
#include "support/test_cloud.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

using Recovery = OrganizationPasswordRecovery;

class OrganizationPasswordRecoveryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Sign-up order matters: each organization belongs to the account signed in when it is
        // inserted, and Asha has to come last to be the current user in the tests.
        otherId = cloud.signUp("other@example.in", "other-pass");
        db().from("organizations_metadata")
            .insert(Row {{"kbz_id", "THEIRS"}, {"company_name", "Other Co"}})
            .execute();
        userId = cloud.signUp("asha@example.in");
        db().from("organizations_metadata")
            .insert(Row {{"kbz_id", "K"}, {"company_name", "Asha Traders"}})
            .execute();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without
        // the old password in place.
        ASSERT_TRUE(OrganizationService::setOrganizationPassword("K", "12345678"));
    }

    // The throttle is reached through OrganizationService and is not part of the fixture.
    // Recording a success for K keeps a wrong password tried in one test from counting in another.
    void TearDown() override { OrganizationService::passwordThrottle().recordSuccess("K"); }

    test::TestCloud cloud;
    QString userId;
    QString otherId;
};

TEST_F(OrganizationPasswordRecoveryTest, ConfirmsOnlyTheSignedInAccount)
{
    struct Case
    {
        const char *email;
        const char *password;
        const char *error;
    };
    // Spaces alone count as missing input. The last case has a correct email and password, but for
    // another account, and gets the same message as a wrong password.
    const Case refused[] = {
        {"  ", "secret-123", "Please enter both email and password"},
        {"asha@example.in", "   ", "Please enter both email and password"},
        {"asha@example.in", "wrong", "Invalid credentials"},
        {"other@example.in", "other-pass", "Invalid credentials"},
    };
    for (const Case &c : refused) {
        try {
            Recovery::confirmAccount(c.email, c.password);
            ADD_FAILURE() << c.email << " was confirmed";
        } catch (const std::exception &error) {
            EXPECT_STREQ(error.what(), c.error) << c.email;
        }
        // A refused attempt must not sign the user out or switch to the account that was typed.
        EXPECT_EQ(SupabaseService::getCurrentUserId().value_or(""), userId) << c.email;
    }
    // Spaces around both values are dropped and the email's letter case is ignored.
    const RowList organizations = Recovery::confirmAccount(" Asha@example.in ", " secret-123 ");
    ASSERT_EQ(organizations.size(), 1);
    EXPECT_EQ(organizations[0].value("kbz_id").toString(), "K");
    EXPECT_EQ(SupabaseService::getCurrentUserId().value_or(""), userId);
}

TEST_F(OrganizationPasswordRecoveryTest, NewDigitsReplaceTheOldOnesOnTheOwnRowOnly)
{
    // The password must be exactly eight digits: seven, nine, or seven and a letter are refused.
    for (const char *digits : {"1234567", "1234567a", "123456789"})
        EXPECT_THROW(Recovery::setNewPassword({{"kbz_id", "K"}}, digits), std::exception) << digits;
    // The digits are valid here, so the refusal comes from the row belonging to the other account.
    EXPECT_THROW(Recovery::setNewPassword({{"kbz_id", "THEIRS"}}, "87654321"), std::exception);

    Recovery::setNewPassword({{"kbz_id", "K"}, {"company_name", "Asha Traders"}}, "87654321");
    EXPECT_TRUE(OrganizationService::verifyOrganizationPassword("K", "87654321"));
    // The old digits must stop working, not just be joined by the new ones.
    EXPECT_FALSE(OrganizationService::verifyOrganizationPassword("K", "12345678"));
    const Row activity = db().from("recent_activities").select("*").single();
    EXPECT_EQ(activity.value("activity_type").toString(), "PASSWORD_CHANGED");
    EXPECT_EQ(activity.value("screen_name").toString(), "Login Screen");
    EXPECT_EQ(activity.value("organization_name").toString(), "Asha Traders");
}

} // namespace
} // namespace torvane

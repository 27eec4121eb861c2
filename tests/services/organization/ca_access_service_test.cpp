/*
 * Follows an accountant's access from grant or invitation to revocation, and the custom access
 * levels an organization defines. Each test signs up an account on its own test cloud and works
 * through the service, with one direct query for a column the service keeps back. Two tests
 * restart the cloud and sign in again, so that what they read comes from storage and not from
 * memory.
 */
#include "services/organization/ca_access_service.h"

#include "cloud/client/supabase_service.h"
#include "core/access_key.h"
#include "support/test_cloud.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

// Every grant from here belongs to the same organization and carries the same key; tests change
// single fields afterwards.
CaAccessService::Grant caGrant(const QString &name, const QString &email)
{
    CaAccessService::Grant grant;
    grant.kbzId = "KBZ-CA";
    grant.name = name;
    grant.email = email;
    grant.accessLevel = "Tax Consultant";
    grant.permissions = "Tax Data, GST Returns, TDS Reports, Tax Filing";
    grant.zcaKey = "ZCA-SECRET-1";
    return grant;
}

TEST(CaAccessService, KeepsGrantsAcrossARestartAndRevokesThem)
{
    test::TestCloud cloud;
    cloud.signUp("ca@example.in");
    const Row granted = CaAccessService::grantAccess(caGrant("Rao & Co", "rao@example.in"));
    // The returned row must leave out even the digest of the key, so a caller can't pass it on.
    EXPECT_FALSE(granted.contains("zca_key_hash"));
    CaAccessService::Grant elsewhere = caGrant("Other", "other@example.in");
    // The same account grants this one for a second organization, so a list that ignored the
    // organization would show two entries, and a revocation reaching too far would be noticed
    // below.
    elsewhere.kbzId = "KBZ-ELSEWHERE";
    CaAccessService::grantAccess(elsewhere);

    cloud.restart();
    cloud.signIn("ca@example.in");
    const RowList accountants = CaAccessService::getAccountants("KBZ-CA");
    ASSERT_EQ(accountants.size(), 1);
    EXPECT_EQ(accountants.first().value("name").toString(), "Rao & Co");
    EXPECT_EQ(accountants.first().value("status").toString(), "Active");
    EXPECT_EQ(accountants.first().value("permissions").toString(),
        "Tax Data, GST Returns, TDS Reports, Tax Filing");
    // Storage holds the digest of the key and not the key itself. The column is asked for by name,
    // since the service does not hand it out.
    const Row stored
        = db().from("ca_access").select("zca_key_hash").eq("email", "rao@example.in").single();
    EXPECT_EQ(stored.value("zca_key_hash").toString(), AccessKey::digest("ZCA-SECRET-1"));

    EXPECT_TRUE(CaAccessService::revokeAccess(accountants.first().value("id").toLongLong()));
    EXPECT_TRUE(CaAccessService::getAccountants("KBZ-CA").isEmpty());
    EXPECT_EQ(CaAccessService::getAccountants("KBZ-ELSEWHERE").size(), 1);
}

TEST(CaAccessService, StoresInvitationsAsPendingAndRefusesEmptyFields)
{
    test::TestCloud cloud;
    cloud.signUp("invite@example.in");
    CaAccessService::Grant invitation = caGrant("", "new-ca@example.in");
    invitation.message = "Please accept";
    // An invitation starts as Pending, where a direct grant is Active at once. It needs no name,
    // unlike a grant, but both appear in the same list.
    EXPECT_EQ(CaAccessService::inviteAccountant(invitation).value("status").toString(), "Pending");

    struct Case
    {
        const char *label;
        const char *name;
        const char *email;
    };
    const Case cases[] = {{"no name", "", "x@example.in"}, {"no email", "Name", ""}};
    for (const Case &c : cases)
        EXPECT_THROW(CaAccessService::grantAccess(caGrant(c.name, c.email)), std::runtime_error)
            << c.label;
    // A name of one blank is a name, as typed.
    EXPECT_NO_THROW(CaAccessService::grantAccess(caGrant(" ", "blank@example.in")));
    // The invitation and the grant named with a blank make two; the refused grants left no row.
    EXPECT_EQ(CaAccessService::getAccountants("KBZ-CA").size(), 2);
}

TEST(CaAccessService, KeepsCustomLevelsInTickOrder)
{
    test::TestCloud cloud;
    cloud.signUp("levels@example.in");
    // A level that permits nothing is refused.
    EXPECT_THROW(CaAccessService::addCustomLevel("KBZ-CA", "Empty", "", {}), std::runtime_error);
    CaAccessService::addCustomLevel(
        "KBZ-CA", "Tax Specialist", "GST only", {"Tax Filing", "GST Returns"});
    cloud.restart();
    cloud.signIn("levels@example.in");
    const RowList levels = CaAccessService::getCustomLevels("KBZ-CA");
    ASSERT_EQ(levels.size(), 1);
    EXPECT_EQ(levels.first().value("name").toString(), "Tax Specialist");
    // Sorting by name would put "GST Returns" first, so this order shows that the list is kept as
    // it was ticked.
    EXPECT_EQ(levels.first().value("permissions").toStringList(),
        QStringList({"Tax Filing", "GST Returns"}));
    EXPECT_EQ(CaAccessService::predefinedLevels().size(), 4);
}

} // namespace
} // namespace torvane

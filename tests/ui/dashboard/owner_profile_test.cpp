#include "ui/dashboard/owner_profile.h"

#include "cloud/client/supabase_service.h"
#include "support/test_cloud.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace torvane {
namespace {

QString profileText(const OwnerProfile &page, const QString &name)
{
    auto *label = page.findChild<QLabel *>(name);
    return label ? label->text() : QStringLiteral("<none>");
}

TEST(OwnerProfile, ShowsTheOwnersRecordOfTheOrganizationAndTheIdsItWasGiven)
{
    test::TestCloud cloud;
    cloud.signUp("asha@example.in");
    db().from("owner_profiles")
        .insert(Row {{"kbz_id", "ORG1"}, {"owner_id", "OW1"}, {"owner_name", "ravi"},
            {"owner_phone", "98450 12345"}})
        .execute();
    db().from("owner_profiles").insert(Row {{"kbz_id", "ORG2"}, {"owner_id", "OW2"}}).execute();

    OwnerProfile found("ORG1", "OW1");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !found.isLoading(); }));
    EXPECT_EQ(profileText(found, "ownerProfileInitial"), "R");
    EXPECT_EQ(profileText(found, "ownerProfileName"), "ravi");
    EXPECT_EQ(profileText(found, "ownerContactCardPhone"), "98450 12345");
    EXPECT_EQ(profileText(found, "ownerSystemCardOrganizationID"), "ORG1");

    OwnerProfile bare("ORG2", "OW2");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !bare.isLoading(); }));
    EXPECT_EQ(profileText(bare, "ownerProfileInitial"), "U");
    EXPECT_EQ(profileText(bare, "ownerProfileName"), "Unknown Owner");
    EXPECT_EQ(profileText(bare, "ownerContactCardPhone"), "Not provided");

    // The owner of one organization is not found under another.
    OwnerProfile elsewhere("ORG2", "OW1");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !elsewhere.isLoading(); }));
    EXPECT_EQ(profileText(elsewhere, "ownerProfileNotFound"), "Owner not found");

    OwnerProfile empty("", "");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !empty.isLoading(); }));
    EXPECT_EQ(profileText(empty, "ownerProfileNotFound"), "Owner not found");

    SupabaseService::signOut();
    OwnerProfile signedOut("ORG1", "OW1");
    QTest::qWait(50);
    EXPECT_TRUE(signedOut.isLoading());
}

} // namespace
} // namespace torvane

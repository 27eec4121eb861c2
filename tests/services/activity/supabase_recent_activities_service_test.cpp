/*
 * Writes activities through the service against a test cloud and reads them back, so storing and
 * fetching are checked as a pair. Both act for whichever account is signed in at the moment of the
 * call, so each test builds the cloud and signs up first, and the order of sign-ins decides who
 * owns a row. Without a session or a client, a write is dropped without an exception and a read
 * gives an empty list.
 */
#include "services/activity/supabase_recent_activities_service.h"
#include "services/base/activity_screens.h"

#include "cloud/client/supabase_service.h"
#include "support/test_cloud.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace torvane {
namespace {

using Trail = SupabaseRecentActivitiesService;

TEST(SupabaseRecentActivitiesService, WritesTheRowOwnedByTheSignedInAccount)
{
    test::TestCloud cloud;
    const QString owner = cloud.signUp("asha@example.in");
    Trail::addRecentActivity("Payment Transaction", "CREATE", "Payment voucher PV-7",
        "Asha Traders", "Asha", ActivityScreens::kPayment);

    const RowList rows = Trail::fetchRecentActivities();
    ASSERT_EQ(rows.size(), 1);
    const Row &row = rows.first();
    EXPECT_EQ(row.value("user_id").toString(), owner);
    // The leading space is part of the stored screen name, so a comparison has to keep it.
    EXPECT_EQ(row.value("screen_name").toString(), " Dud - Payment Management");
    EXPECT_EQ(row.value("activity_type").toString(), "Payment Transaction");
    EXPECT_EQ(row.value("change_type").toString(), "CREATE");
    EXPECT_EQ(row.value("account_name").toString(), "Payment voucher PV-7");
    EXPECT_EQ(row.value("organization_name").toString(), "Asha Traders");
    EXPECT_EQ(row.value("owner_name").toString(), "Asha");
    EXPECT_FALSE(row.value("created_at").toString().isEmpty());
    EXPECT_FALSE(row.value("login_time").toString().isEmpty());
}

TEST(SupabaseRecentActivitiesService, NeverRaisesAndStoresNothingWithoutAUserOrClient)
{
    test::TestCloud cloud;
    cloud.signUp("asha@example.in");
    SupabaseService::signOut();
    EXPECT_NO_THROW(Trail::addRecentActivity(
        "Journal", "CREATE", "JV-1", "Org", "Owner", ActivityScreens::kJournal));
    EXPECT_TRUE(Trail::fetchRecentActivities().isEmpty());

    // An empty read while signed out does not prove that nothing was written, so the account signs
    // in again to look.
    cloud.signIn("asha@example.in");
    EXPECT_TRUE(Trail::fetchRecentActivities().isEmpty());

    SupabaseService::installClient(nullptr);
    EXPECT_NO_THROW(Trail::addRecentActivity(
        "Journal", "CREATE", "JV-1", "Org", "Owner", ActivityScreens::kJournal));
    EXPECT_TRUE(Trail::fetchRecentActivities().isEmpty());
}

TEST(SupabaseRecentActivitiesService, ReadsTheNewestFiftyOfOwnRowsOnly)
{
    test::TestCloud cloud;
    cloud.signUp("other@example.in");
    for (int i = 0; i < 5; ++i)
        Trail::addRecentActivity(
            "Journal", "DELETE", "theirs", "Other", "B", ActivityScreens::kJournal);

    cloud.signUp("asha@example.in");
    // Stored out of order, so the read must sort by created_at rather than by insertion.
    QList<int> minutes;
    // 37 and 60 share no factor, so the steps 0, 37, 14, 51 and on visit each minute from 0 to 59
    // exactly once.
    for (int i = 0; i < 60; ++i)
        minutes.append((i * 37) % 60);
    for (int minute : minutes) {
        // Inserted directly because addRecentActivity takes no time. The minute is padded to two
        // digits, so 5 becomes 05 and the text sorts as the time does.
        db().from("recent_activities")
            .insert(Row {{"screen_name", ActivityScreens::kAccount},
                {"account_name", QString::number(minute)},
                {"created_at", QString("2026-03-01T10:%1:00.000").arg(minute, 2, 10, QChar('0'))}})
            .execute();
    }

    const RowList rows = Trail::fetchRecentActivities();
    ASSERT_EQ(rows.size(), 50);
    // Minutes 59 down to 10 come back in that order; the ten oldest fall outside the limit.
    for (int i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].value("account_name").toString(), QString::number(59 - i));
    EXPECT_TRUE(std::none_of(rows.begin(), rows.end(),
        [](const Row &row) { return row.value("account_name").toString() == "theirs"; }));
}

} // namespace
} // namespace torvane

/*
 * Checks that getBillSundries returns just the signed-in user's BillSundry accounts, sorted by
 * name from Z to A, and nothing after sign-out.
 */
#include "services/masters/billsundry_service.h"

#include "cloud/client/supabase_service.h"
#include "support/test_cloud.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

TEST(BillsundryService, ListsOwnSundriesZToAWithTypeAndSign)
{
    test::TestCloud cloud;
    cloud.signUp("other@example.in");
    db().from("accounts")
        .insert(Row {{"account_name", "Other Freight"}, {"account_type", "BillSundry"}})
        .execute();

    // The second sign-up switches the session, so "Other Freight" now belongs to another user and
    // must not be listed.
    cloud.signUp("asha@example.in");
    // Freight has no sundry_type and must come back as a positive "addition". Cash is the user's
    // own, but its account type keeps it out.
    db().from("accounts")
        .insert(RowList {
            {{"account_name", "Discount"}, {"account_type", "BillSundry"},
                {"sundry_type", "deduction"}},
            {{"account_name", "Freight"}, {"account_type", "BillSundry"}, {"gst_type", "GST"}},
            {{"account_name", "Cash"}, {"account_type", "System"}},
        })
        .execute();

    const RowList sundries = BillsundryService::getBillSundries();
    ASSERT_EQ(sundries.size(), 2);
    EXPECT_EQ(sundries.at(0).value("name").toString(), "Freight");
    EXPECT_EQ(sundries.at(0).value("type").toString(), "addition");
    EXPECT_TRUE(sundries.at(0).value("isPositive").toBool());
    EXPECT_EQ(sundries.at(0).value("gst_type").toString(), "GST");
    EXPECT_TRUE(sundries.at(0).contains("balance"));
    EXPECT_EQ(sundries.at(1).value("name").toString(), "Discount");
    EXPECT_EQ(sundries.at(1).value("type").toString(), "deduction");
    EXPECT_FALSE(sundries.at(1).value("isPositive").toBool());

    SupabaseService::signOut();
    EXPECT_TRUE(BillsundryService::getBillSundries().isEmpty());
}

} // namespace
} // namespace torvane

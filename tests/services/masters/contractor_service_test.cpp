/*
 * Checks the contractor rows themselves: what a name-only contractor is filled with, which owner
 * it gets and what a signed-out user can do. Two users add contractors to one cloud, so the list
 * read at the end also shows that each sees their own.
 */
#include "services/masters/contractor_service.h"

#include "cloud/client/supabase_service.h"
#include "support/test_cloud.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace torvane {
namespace {

TEST(ContractorService, NameOnlyContractorGetsDefaultsAndTheSignedInOwner)
{
    test::TestCloud cloud;
    cloud.signUp("other@example.in");
    ContractorService::addContractor(Row {{"name", "Other Works"}});

    const QString asha = cloud.signUp("asha@example.in");
    // The user_id in the input must not win: the stored owner is the signed-in user, whatever the
    // caller passes.
    ContractorService::addContractor(Row {{"name", "Bala Builders"}, {"user_id", "someone-else"}});
    ContractorService::addContractor(Row {{"name", "Kiran Electricals"}, {"rate", 750.5},
        {"rateType", "Rate Per Hour"}, {"bankIfsc", "HDFC0001234"}, {"group", "Sundry Creditors"}});

    const RowList rows = ContractorService::getContractors();
    ASSERT_EQ(rows.size(), 2);
    // The contractor added last comes first, so Kiran is at 0 and Bala at 1.
    EXPECT_EQ(rows.at(0).value("name").toString(), "Kiran Electricals");
    EXPECT_DOUBLE_EQ(rows.at(0).value("rate").toDouble(), 750.5);
    EXPECT_EQ(rows.at(0).value("rate_type").toString(), "Rate Per Hour");
    EXPECT_EQ(rows.at(0).value("bank_ifsc").toString(), "HDFC0001234");
    EXPECT_EQ(rows.at(0).value("group_name").toString(), "Sundry Creditors");

    const Row &bala = rows.at(1);
    EXPECT_EQ(bala.value("name").toString(), "Bala Builders");
    EXPECT_EQ(bala.value("user_id").toString(), asha);
    EXPECT_DOUBLE_EQ(bala.value("rate").toDouble(), 0.0);
    EXPECT_EQ(bala.value("rate_type").toString(), "Rate Per Day");
    EXPECT_EQ(bala.value("reflection").toString(), "Both");
    EXPECT_DOUBLE_EQ(bala.value("payment_amount").toDouble(), 0.0);
    EXPECT_FALSE(bala.value("created_at").toString().isEmpty());
    // Fields without a default are stored as null, not as empty strings.
    for (const char *column : {"company", "email", "product", "contract_value", "upi_id"})
        EXPECT_TRUE(bala.value(column).isNull()) << column;

    SupabaseService::signOut();
    // Signed out, reading gives an empty list while adding throws, so a caller has to handle the
    // two differently.
    EXPECT_TRUE(ContractorService::getContractors().isEmpty());
    try {
        ContractorService::addContractor(Row {{"name", "X"}});
        FAIL() << "signed-out add succeeded";
    } catch (const std::exception &error) {
        EXPECT_STREQ(error.what(), "User not authenticated");
    }
}

} // namespace
} // namespace torvane

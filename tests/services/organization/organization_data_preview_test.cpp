/*
 * Checks which organization the preview loads for a given id, what it leaves out and how it
 * reports progress. The fixture stores two organizations, one owner and three accounts under one
 * login, and the tests read them back through OrganizationDataPreview::load. The outcome depends
 * on the signed-in account as well as on the id.
 */
#include "services/organization/organization_data_preview.h"

#include "cloud/client/supabase_service.h"
#include "support/test_cloud.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

using Preview = OrganizationDataPreview;

class OrganizationDataPreviewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cloud.signUp("acme@example.in");
        // The creation times differ by a month so that "newest" has one clear answer.
        for (const auto &[kbz, name, at] :
            {std::tuple {"KBZ100001", "Older", "2026-01-01T10:00:00.000"},
                {"KBZ100002", "Newer", "2026-02-01T10:00:00.000"}})
            db().from("organizations_metadata")
                .insert(Row {{"kbz_id", kbz}, {"company_name", name}, {"created_at", at},
                    {"gst_enabled", 1}, {"password_hash", "x"}})
                .execute();
        db().from("owner_profiles")
            .insert(Row {{"kbz_id", "KBZ100001"}, {"owner_id", "o-1"}, {"owner_name", "Asha"},
                {"owner_password", "$argon2id$v=19$secret"}})
            .execute();
        db().from("accounts")
            .insert(RowList {Row {{"account_name", "SBI"}, {"group_account", "Bank Accounts"}},
                Row {{"account_name", "CGST"}, {"group_account", "Duties & Taxes"}},
                Row {{"account_name", "Odd"}, {"group_account", "bank accounts"}}})
            .execute();
    }

    test::TestCloud cloud;
};

TEST_F(OrganizationDataPreviewTest, ShowsTheChosenOrNewestOrganizationAndItsOwnersWithoutPasswords)
{
    struct Case
    {
        const char *id, *shown;
        int owners;
    };
    // An empty id and an unknown one both fall back to the newest organization. The only owner
    // belongs to the older one, so the fallback shows none.
    const Case cases[] = {{"KBZ100001", "Older", 1}, {"", "Newer", 0}, {"KBZ999999", "Newer", 0}};
    for (const Case &c : cases) {
        QStringList steps;
        const auto data = Preview::load(c.id, [&steps](const QString &s) { steps << s; });
        EXPECT_EQ(data.company.value("organizationName"), c.shown) << c.id;
        // The column stores the number 1, while the preview must offer it as true.
        EXPECT_EQ(data.company.value("enableGST"), true);
        ASSERT_EQ(data.owners.size(), c.owners) << c.id;
        if (c.owners) {
            // The field must be absent altogether, not just blanked.
            EXPECT_FALSE(data.owners[0].contains("owner_password"));
        }
        EXPECT_EQ(steps.first(), "Loading company details...");
        EXPECT_EQ(steps.last(), "Loading tax accounts...");
        EXPECT_EQ(steps.size(), 12);
        ASSERT_EQ(data.bankAccounts.size(), 1); // the group is matched exactly
        EXPECT_EQ(data.bankAccounts[0].value("account_name"), "SBI");
        EXPECT_EQ(data.taxAccounts.size(), 1);
    }
}

TEST_F(OrganizationDataPreviewTest, NamesTheIdWhenThereIsNoRecord)
{
    SupabaseService::signOut();
    // The id exists under the first login but this one has no organizations at all, so there is no
    // newest to fall back to.
    cloud.signUp("empty@example.in");
    try {
        // An empty progress callback is allowed.
        Preview::load("KBZ100001", {});
        FAIL() << "expected a failure";
    } catch (const std::exception &error) {
        EXPECT_STREQ(
            error.what(), "Exception: Failed to load company data from Supabase for ID: KBZ100001");
    }
}

} // namespace
} // namespace torvane

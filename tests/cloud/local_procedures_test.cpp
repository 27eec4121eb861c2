/*
 * Checks what the public profile procedure gives to a signed-in account that does not own the
 * organization, and that a caller with no session is refused. The order of the sign-ins matters,
 * because the inserts run under whichever account is signed in at that moment.
 */
#include "cloud/client/cloud_error.h"
#include "cloud/client/supabase_service.h"
#include "cloud/local/local_backend.h"
#include "support/test_cloud.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

TEST(LocalProcedures, PublicProfileGivesOnlyPublicColumnsToSignedInAccounts)
{
    test::TestCloud cloud;
    cloud.signUp("asha@example.in");
    db().from("organizations_metadata")
        .insert(Row {{"kbz_id", "KBZ-A"}, {"company_name", "Asha"}, {"phone", "1"},
            {"password_hash", "$argon2id$x"}, {"is_searchable", true}})
        .execute();
    cloud.signUp("ravi@example.in");
    // The organization's own flag opens nothing: the owning account's search setting does.
    EXPECT_TRUE(
        db().rpc("get_organization_public_profile", {{"p_kbz_id", "KBZ-A"}}).toList().isEmpty());
    // The setting is inserted while the owning account is signed in, and the session then goes
    // back to the reader.
    cloud.signIn("asha@example.in");
    db().from("global_settings").insert(Row {{"is_searchable", true}}).execute();
    cloud.signIn("ravi@example.in");

    const QVariantList rows
        = db().rpc("get_organization_public_profile", {{"p_kbz_id", "KBZ-A"}}).toList();
    ASSERT_EQ(rows.size(), 1);
    QStringList columns = rows.first().toMap().keys();
    columns.sort();
    EXPECT_EQ(columns,
        QStringList(
            {"city", "company_name", "gst_number", "industry_type", "kbz_id", "state", "user_id"}));
    // As a LIKE pattern this id would match KBZ-A, so the empty answer shows that it is compared
    // as plain text.
    EXPECT_TRUE(
        db().rpc("get_organization_public_profile", {{"p_kbz_id", "KBZ-%"}}).toList().isEmpty());

    SupabaseService::signOut();
    try {
        db().rpc("get_organization_public_profile", {{"p_kbz_id", "KBZ-A"}});
        FAIL() << "a signed-out caller read a profile";
    } catch (const cloud::CloudError &error) {
        EXPECT_EQ(error.code(), "42501");
    }

    // A draft that deletes must be thrown back by the definer's read path.
    cloud::QueryDraft write;
    write.table = "organizations_metadata";
    write.action = cloud::QueryDraft::Action::Delete;
    EXPECT_THROW(cloud.backend().readAsDefiner(write), cloud::CloudError);
}

} // namespace
} // namespace torvane

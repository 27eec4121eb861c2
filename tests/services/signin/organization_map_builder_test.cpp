/*
 * Checks how an organization's database row becomes the map that the rest of the program reads.
 * OrganizationMapBuilder::build works only from what it is handed: the row, a user id, an optional
 * email and owner rows. convert takes just the row and finds the signed-in user and the owners in
 * the cloud. The tests cover the fallbacks for id, name and state, the several keys one value is
 * stored under, and the removal of other accounts' owners and of password fields.
 */
#include "services/signin/organization_map_builder.h"

#include "cloud/client/supabase_service.h"
#include "core/organization_map.h"
#include "core/password_hash.h"
#include "support/test_cloud.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

// kbz_id is preferred and id is used only when it is null. A missing name and an empty name
// differ: null gives the placeholder text, while an empty string is kept as it is.
TEST(OrganizationMapBuilder, BuildsTheMapFromOneRow)
{
    struct Case
    {
        const char *label;
        Row row;
        // A QVariant, so that the numeric id 17 is compared as a number and a null id can be
        // expected as well.
        QVariant id;
        QString name;
    };
    const Case cases[] = {
        {"kbz id wins", {{"kbz_id", "KBZ-1"}, {"id", 4}, {"company_name", "Asha"}}, "KBZ-1",
            "Asha"},
        {"null kbz id falls back to id",
            {{"kbz_id", QVariant()}, {"id", 17}, {"company_name", "B"}}, 17, "B"},
        {"both null", {{"kbz_id", QVariant()}, {"id", QVariant()}, {"company_name", "C"}},
            QVariant(), "C"},
        {"null name", {{"kbz_id", "K"}, {"company_name", QVariant()}}, "K", "Unknown Organization"},
        {"empty name stays empty", {{"kbz_id", "K"}, {"company_name", ""}}, "K", ""},
    };
    for (const Case &c : cases) {
        const Row map = OrganizationMapBuilder::build(c.row, "u1", QString("a@b.in"), {});
        EXPECT_EQ(map.value("organizationId"), c.id) << c.label;
        EXPECT_EQ(map.value("organizationName").toString(), c.name) << c.label;
        EXPECT_EQ(map.value("dataSource").toString(), "cloud") << c.label;
        EXPECT_EQ(map.value("ownerEmail").toString(), "a@b.in") << c.label;
    }
}

TEST(OrganizationMapBuilder, StateIsTheRowsElseTheOneItsGstinWasIssuedIn)
{
    struct Case
    {
        const char *label;
        QVariant state;
        QVariant gstin;
        QString expected;
    };
    // The first two digits of a GSTIN are the state code: 27 is Maharashtra, 07 Delhi and 06
    // Haryana. The code is used only when the stored state is null, empty or just spaces, so
    // Gujarat stands although its GSTIN begins with 27. A code with no state, or text that is no
    // GSTIN, leaves the state empty.
    const Case cases[] = {
        {"stored state wins", "Gujarat", "27AAPFU0939F1ZV", "Gujarat"},
        {"empty state", "", "27AAPFU0939F1ZV", "Maharashtra"},
        {"blank state", "  ", "07AAACR5055K1Z5", "Delhi"},
        {"null state", QVariant(), "06BZAHM6385P6Z2", "Haryana"},
        {"unknown code", "", "99AAAAA0000A1Z5", ""},
        {"not a GSTIN", "", "AB12", ""},
        {"neither", QVariant(), QVariant(), ""},
    };
    for (const Case &c : cases) {
        const Row row {{"kbz_id", "K"}, {"state", c.state}, {"gst_number", c.gstin}};
        const Row map = OrganizationMapBuilder::build(row, "u1", std::nullopt, {});
        EXPECT_EQ(map.value("state").toString(), c.expected) << c.label;
        // The typed accessor must agree with the plain key, since the state can be read either
        // way.
        EXPECT_EQ(OrganizationMap::text(map, OrganizationMap::kState), c.expected) << c.label;
    }
}

// One column often appears under several keys: the company name under three, the phone, email and
// GSTIN under two each. Dropping one of them would break whatever reads that key, so each is
// checked by itself.
TEST(OrganizationMapBuilder, CarriesTheParticularsTheScreensAndDocumentsRead)
{
    // The state is left empty here, so the Maharashtra expected below comes from the GSTIN.
    const Row row {{"kbz_id", "KBZ-7"}, {"company_name", "Asha Stores"}, {"address", "MG Road"},
        {"city", "Pune"}, {"pincode", "411001"}, {"phone", "9820012345"},
        {"email", "accounts@asha.in"}, {"gst_number", "27AAPFU0939F1ZV"}, {"state", ""}};
    const Row map = OrganizationMapBuilder::build(row, "u1", QString("accounts@asha.in"), {});
    const struct
    {
        const char *key;
        const char *value;
    } expected[] = {
        {"organizationId", "KBZ-7"},
        {"dataPath", "KBZ-7"},
        {"accessType", "online"},
        {"organizationName", "Asha Stores"},
        {"name", "Asha Stores"},
        {"company_name", "Asha Stores"},
        {"address", "MG Road"},
        {"city", "Pune"},
        {"pincode", "411001"},
        {"telNo", "9820012345"},
        {"phone", "9820012345"},
        {"redodivuEmail", "accounts@asha.in"},
        {"supabaseEmail", "accounts@asha.in"},
        {"gstinNumber", "27AAPFU0939F1ZV"},
        {"gst_number", "27AAPFU0939F1ZV"},
        {"state", "Maharashtra"},
    };
    for (const auto &e : expected)
        EXPECT_EQ(map.value(e.key).toString(), e.value) << e.key;
    EXPECT_EQ(OrganizationMapBuilder::build({{"company_name", "No id"}}, "u1", std::nullopt, {})
                  .value("dataPath"),
        "");
}

TEST(OrganizationMapBuilder, KeepsOnlyTheAccountsOwnersAndNoPassword)
{
    const Row row {{"kbz_id", "K"}, {"company_name", "Asha"}, {"password", "12345678"},
        {"password_hash", "$argon2id$x"}, {"phone", "98"}, {"gst_number", "27AAA"}};
    // Both owners come in together and differ in user_id; build must keep only the one that
    // belongs to the user id it is given, u1.
    const RowList owners {
        {{"user_id", "u1"}, {"owner_id", "O1"}, {"owner_name", "Ravi"}, {"owner_password", "h"}},
        {{"user_id", "u2"}, {"owner_id", "O2"}, {"owner_name", "Other"}, {"owner_password", "h"}},
    };
    const Row map = OrganizationMapBuilder::build(row, "u1", std::nullopt, owners);
    const QVariantList entries = map.value("owners").toList();
    // Fatal, since the next lines read the first entry.
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].toMap().value("ownerId").toString(), "O1");
    EXPECT_EQ(entries[0].toMap().value("owner_name").toString(), "Ravi");
    EXPECT_EQ(map.value("telNo").toString(), "98");
    EXPECT_EQ(map.value("gstinNumber").toString(), "27AAA");
    // No email was passed, and the map holds a null for it instead of taking one from elsewhere.
    EXPECT_TRUE(map.value("ownerEmail").isNull());
    // Looks for the word in any letter case within the key names, so a password column copied
    // under a differently spelled key is caught too, both in the map and in each owner entry.
    for (const QString &key : map.keys())
        EXPECT_FALSE(key.contains("password", Qt::CaseInsensitive)) << qPrintable(key);
    for (const QVariant &entry : entries) {
        for (const QString &key : entry.toMap().keys())
            EXPECT_FALSE(key.contains("password", Qt::CaseInsensitive)) << qPrintable(key);
    }
}

TEST(OrganizationMapBuilder, ReadsTheSignedInAccountsOwnersFromTheCloud)
{
    test::TestCloud cloud;
    cloud.signUp("other@example.in");
    // The row names no user, so it belongs to the account signed in at this moment. It has to be
    // inserted before the second sign-up, which switches to Asha's account.
    db().from("owner_profiles")
        .insert(Row {{"kbz_id", "K"}, {"owner_id", "X"}, {"owner_name", "Stranger"}})
        .execute();
    const QString userId = cloud.signUp("asha@example.in");
    // Two rows for Asha's account, of which only one is for organization K.
    db().from("owner_profiles")
        .insert(RowList {{{"kbz_id", "K"}, {"owner_id", "O1"}, {"owner_name", "Ravi"},
                             {"owner_password", PasswordHash::hash("11112222")}},
            {{"kbz_id", "OTHER"}, {"owner_id", "O9"}, {"owner_name", "Elsewhere"}}})
        .execute();

    const Row map = OrganizationMapBuilder::convert({{"kbz_id", "K"}, {"company_name", "Asha"}});
    const QVariantList owners = map.value("owners").toList();
    // Of the three stored rows, Stranger fails on the account and Elsewhere on the organization,
    // which leaves Ravi.
    ASSERT_EQ(owners.size(), 1);
    EXPECT_EQ(owners[0].toMap().value("owner_name").toString(), "Ravi");
    EXPECT_EQ(map.value("user_id").toString(), userId);

    // With no id there is nothing to match owners by, so the list is empty even though the account
    // has owners stored.
    const Row noId = OrganizationMapBuilder::convert({{"company_name", "Nameless"}});
    EXPECT_TRUE(noId.value("organizationId").isNull());
    EXPECT_TRUE(noId.value("owners").toList().isEmpty());
}

} // namespace
} // namespace torvane

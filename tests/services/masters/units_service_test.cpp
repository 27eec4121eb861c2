/*
 * Covers the mapping from stored unit columns to the keys shown on screen, and the creating and
 * listing of units for the signed-in account. The mapping is tested on plain rows without a store.
 * The other tests sign up accounts on a test cloud, create units through the service and read them
 * back twice, once as display rows and once as stored rows.
 */
#include "services/masters/units_service.h"

#include "cloud/client/supabase_service.h"
#include "support/test_cloud.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

// A column that is present but null must get the same default as one that is missing. The name is
// expected under two keys, "name" and "unitName", with the same value.
TEST(UnitsService, DisplayMapFillsDefaultsForMissingColumns)
{
    struct Case
    {
        const char *label;
        Row row;
        QString unitType;
        QString accountType;
        bool createdAtGiven;
    };
    const Case cases[] = {
        {"all set",
            {{"id", 4}, {"unit_name", "Box"}, {"unit_symbol", "bx"}, {"unit_type", "Standard"},
                {"account_type", "User"}, {"created_at", "2026-01-02T10:00:00.000"}},
            "Standard", "User", true},
        {"all missing", {{"id", 5}, {"unit_name", "Box"}, {"unit_symbol", "bx"}}, "count", "System",
            false},
        {"nulls",
            {{"id", 6}, {"unit_name", "Box"}, {"unit_type", QVariant()},
                {"account_type", QVariant()}},
            "count", "System", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const Row map = UnitsService::displayMap(c.row);
        EXPECT_EQ(map.value("name").toString(), "Box");
        EXPECT_EQ(map.value("unitName").toString(), "Box");
        EXPECT_EQ(map.value("unitType").toString(), c.unitType);
        EXPECT_EQ(map.value("accountType").toString(), c.accountType);
        const QString createdAt = map.value("createdAt").toString();
        if (c.createdAtGiven) {
            EXPECT_EQ(createdAt, "2026-01-02T10:00:00.000");
        } else {
            // A missing creation time falls back to the present moment. Its clock part can't be
            // predicted, so the first ten characters, the date, are compared.
            EXPECT_EQ(createdAt.left(10), QDate::currentDate().toString(Qt::ISODate));
        }
    }
}

TEST(UnitsService, ListsOwnUnitsZToAAndCreatesImportedUnitsWithTextAccountType)
{
    test::TestCloud cloud;
    cloud.signUp("other@example.in");
    // This unit belongs to the first account. Without it, the empty list seen after the next
    // sign-up would not prove that accounts are kept apart.
    db().from("units").insert(Row {{"unit_name", "Other"}}).execute();

    cloud.signUp("asha@example.in");
    EXPECT_TRUE(UnitsService::getUnits().isEmpty());
    for (const char *name : {"Kg", "Pcs", "Box"}) {
        const Row result = UnitsService::createUnit("org-7", name, QString(name).toLower());
        EXPECT_TRUE(result.value("success").toBool());
        EXPECT_EQ(result.value("message").toString(), "Unit created successfully");
    }

    QStringList names;
    for (const Row &unit : UnitsService::getUnits())
        names.append(unit.value("name").toString());
    EXPECT_EQ(names, QStringList({"Pcs", "Kg", "Box"}));

    const RowList stored = UnitsService::getAllUnits();
    ASSERT_EQ(stored.size(), 3);
    // The stored rows come Z to A as well, Pcs, Kg, Box, so Box is at index 2. The fields checked
    // below, apart from the organization, are defaults that createUnit sets itself.
    const Row &box = stored.at(2);
    EXPECT_EQ(box.value("company_id").toString(), "org-7");
    EXPECT_EQ(box.value("unit_type").toString(), "Standard");
    EXPECT_EQ(box.value("description").toString(), "Auto-created from import");
    EXPECT_EQ(box.value("owner_id").toString(), "default_owner");
    EXPECT_EQ(box.value("account_type").toString(), "User");
}

TEST(UnitsService, SignedOutCreateReportsFailureAndWritesNothing)
{
    test::TestCloud cloud;
    cloud.signUp("asha@example.in");
    SupabaseService::signOut();

    const Row result = UnitsService::createUnit("org-7", "Kg", "kg");
    EXPECT_FALSE(result.value("success").toBool());
    const QString message = result.value("message").toString();
    // The failure comes back as a result row instead of an exception. The start and end of the
    // message are checked separately, so text between them may vary.
    EXPECT_TRUE(message.startsWith("Error creating unit: ")) << qPrintable(message);
    EXPECT_TRUE(message.endsWith("User not authenticated")) << qPrintable(message);
    EXPECT_TRUE(UnitsService::getUnits().isEmpty());

    // Signing in again is what gives the empty list its meaning, since a signed-out read is empty
    // whether or not something was written.
    cloud.signIn("asha@example.in");
    EXPECT_TRUE(UnitsService::getAllUnits().isEmpty());
}

} // namespace
} // namespace torvane

/*
 * Checks how a loosely keyed row becomes a stored material centre. Missing keys get defaults,
 * camel-case keys are mapped to columns, and flags that are not real booleans are refused. Each
 * test creates its own cloud and signs in first, because adding needs a user, then reads the
 * result back through the list function.
 */
#include "services/masters/material_center_service.h"

#include "cloud/client/supabase_service.h"
#include "core/text_sanitizer.h"
#include "support/test_cloud.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace torvane {
namespace {

TEST(MaterialCenterService, AddFillsEveryMissingKeyWithItsDefault)
{
    test::TestCloud cloud;
    cloud.signUp("asha@example.in");
    MaterialCenterService::addMaterialCenter(Row {{"name", "Godown 2"}});
    // When both keys are present, center_name wins over name. The accountType value ends up in the
    // center_type column.
    MaterialCenterService::addMaterialCenter(Row {{"center_name", "Main"}, {"name", "ignored"},
        {"managerName", "Ravi"}, {"isEnabled", false}, {"accountType", "System"}});

    const RowList rows = MaterialCenterService::getAllMaterialCenters();
    ASSERT_EQ(rows.size(), 2);
    // The list promises no order, so the two rows are told apart by name.
    const Row plain = rows.at(0).value("center_name") == "Godown 2" ? rows.at(0) : rows.at(1);
    const Row full = rows.at(0).value("center_name") == "Main" ? rows.at(0) : rows.at(1);
    EXPECT_EQ(plain.value("description").toString(), "");
    // The expected default is whatever the sanitizer makes of a null string, so it is computed
    // here rather than spelled out. The description skips that and is plainly empty.
    for (const char *column : {"location", "manager_name", "contact_number"})
        EXPECT_EQ(plain.value(column).toString(), TextSanitizer::sanitizeAddress(QString()))
            << column;
    EXPECT_TRUE(plain.value("mat_center_image").isNull());
    EXPECT_TRUE(plain.value("editable").toBool());
    EXPECT_TRUE(plain.value("is_enabled").toBool());
    EXPECT_EQ(plain.value("center_type").toString(), "User");
    EXPECT_EQ(plain.value("created_by").toString(), "user");

    EXPECT_EQ(full.value("manager_name").toString(), "Ravi");
    EXPECT_FALSE(full.value("is_enabled").toBool());
    EXPECT_EQ(full.value("center_type").toString(), "System");
}

TEST(MaterialCenterService, RefusesNonBooleanFlagsAndSignedOutCallsWithoutWriting)
{
    test::TestCloud cloud;
    cloud.signUp("asha@example.in");
    // The integer 1 is not accepted as true, and neither is the text "yes" below.
    EXPECT_THROW(MaterialCenterService::addMaterialCenter(Row {{"name", "X"}, {"editable", 1}}),
        std::exception);
    EXPECT_THROW(
        MaterialCenterService::addMaterialCenter(Row {{"name", "X"}, {"isEnabled", "yes"}}),
        std::exception);
    EXPECT_TRUE(MaterialCenterService::getAllMaterialCenters().isEmpty());

    SupabaseService::signOut();
    try {
        MaterialCenterService::addMaterialCenter(Row {{"name", "X"}});
        FAIL() << "signed-out add succeeded";
    } catch (const std::exception &error) {
        EXPECT_STREQ(error.what(), "User not authenticated");
    }
    // A signed-out list is empty anyway, so signing back in is what proves that the refused add
    // wrote nothing.
    cloud.signIn("asha@example.in");
    EXPECT_TRUE(MaterialCenterService::getAllMaterialCenters().isEmpty());
}

} // namespace
} // namespace torvane

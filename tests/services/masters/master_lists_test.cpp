/*
 * Runs five master list functions through one table of cases against a test cloud. One owner adds
 * a row to each table, then a second owner adds three, and each list must return just the second
 * owner's names. After sign-out the same lists must come back empty.
 */
#include "services/masters/asset_service.h"
#include "services/masters/broker_service.h"
#include "services/masters/category_service.h"
#include "services/masters/material_center_service.h"
#include "services/masters/units_service.h"

#include "cloud/client/supabase_service.h"
#include "support/test_cloud.h"

#include <gtest/gtest.h>

#include <functional>

namespace torvane {
namespace {

TEST(MasterLists, ShowOnlyTheSignedInOwnersRowsInTheirOrder)
{
    struct Case
    {
        const char *table;
        const char *column;
        std::function<RowList()> list;
        QStringList expected; // empty: any order
    };
    // Zaveri, Mehta, Anand is descending by name. It differs from the insertion order below and
    // from its reverse, so an unsorted or newest-first list would fail.
    const Case cases[] = {
        {"brokers", "broker_name", &BrokerService::getBrokers, {"Zaveri", "Mehta", "Anand"}},
        {"assets", "asset_name", &AssetService::getAssets, {"Zaveri", "Mehta", "Anand"}},
        {"categories", "category_name", &CategoryService::getAllCategories, {}},
        {"units", "unit_name", &UnitsService::getAllUnits, {}},
        {"material_centers", "center_name", &MaterialCenterService::getAllMaterialCenters, {}},
    };
    test::TestCloud cloud;
    cloud.signUp("other@example.in");
    for (const Case &c : cases)
        db().from(c.table).insert(Row {{c.column, "Other"}}).execute();
    // Signing up also switches the session, so the following inserts and reads belong to this
    // owner although no user_id is given.
    cloud.signUp("asha@example.in");
    for (const Case &c : cases)
        for (const char *name : {"Mehta", "Anand", "Zaveri"})
            db().from(c.table).insert(Row {{c.column, name}}).execute();

    for (const Case &c : cases) {
        SCOPED_TRACE(c.table);
        QStringList names;
        for (const Row &row : c.list())
            names.append(row.value(c.column).toString());
        if (c.expected.isEmpty()) {
            // No order is promised for these lists, so the names are sorted before comparing.
            names.sort();
            EXPECT_EQ(names, QStringList({"Anand", "Mehta", "Zaveri"}));
        } else {
            EXPECT_EQ(names, c.expected);
        }
    }
    SupabaseService::signOut();
    for (const Case &c : cases)
        EXPECT_TRUE(c.list().isEmpty()) << c.table;
}

} // namespace
} // namespace torvane

/*
 * Tests material centres from the capacity arithmetic up to stored rows. The capacity test is
 * pure; the others share a fixture with a signed-in owner and a test database. They write through
 * the service or straight to the table, then compare the raw row with the record that
 * recordFromRow builds from it. Raw rows use column names such as is_enabled, records use keys
 * such as isEnabled, and updateCenter and setEnabled take such a record.
 */
#include "services/masters/material_center_master_service.h"

#include "cloud/client/supabase_service.h"
#include "services/masters/material_center_capacity.h"
#include "support/ledger_books.h"

namespace torvane {
namespace {

using Capacity = MaterialCenterCapacity;

// The status is chosen from the exact percentage, while the shown text is rounded to one decimal.
// 799.9 of 1000 is 79.99, which prints as 80.0 yet stays Normal because it is below 80.
TEST(MaterialCenterCapacity, StatusFollowsTheUnroundedShareOfTheTotal)
{
    struct Case
    {
        const char *total;
        const char *used;
        const char *shown;
        // Both limits belong to the higher status: exactly 80 is Warning and exactly 95 is
        // Critical. Shares above 100 or below 0 are not clamped. Text that is no plain number,
        // including "1,000" with its comma, counts as 0, and a total of 0 gives 0 percent instead
        // of a division by zero.
        const char *status;
    } cases[] = {
        {"1000", "800", "80.0", "Warning"},
        {"1000", "950", "95.0", "Critical"},
        {"1000", "799.9", "80.0", "Normal"},
        {"1000", "1200", "120.0", "Critical"},
        {"100", "-50", "-50.0", "Normal"},
        {"abc", "10", "0.0", "Normal"},
        {"1,000", "10", "0.0", "Normal"},
        {" 0 ", "10", "0.0", "Normal"},
    };
    for (const Case &c : cases) {
        const double p = Capacity::percent(Capacity::figure(c.total), Capacity::figure(c.used));
        EXPECT_EQ(QString::number(p, 'f', 1), c.shown) << c.total << " " << c.used;
        EXPECT_EQ(Capacity::statusText(Capacity::status(p)), c.status) << c.total << " " << c.used;
    }
}

// The blank description and the padded location are deliberate: they let the tests see trimming,
// and how create and update differ on an empty description. Status and account type are not set
// here.
MaterialCenterForm centreForm(const QString &name)
{
    MaterialCenterForm f;
    f.name = name;
    f.description = "   ";
    f.location = " Plot 4 ";
    f.city = "Surat";
    f.state = "Gujarat";
    f.managerName = "Meena";
    f.contactNumber = "98250";
    f.storageCapacity = 1000;
    f.currentUtilization = 800;
    f.capacityUnit = "pallets";
    return f;
}

class MaterialCenterMasterServiceTest : public test::LedgerBooks
{
protected:
    // Reads the first stored row and converts it, so it suits tests that keep a single centre. It
    // queries again on each call and therefore shows the latest write.
    Row onlyRecord()
    {
        return MaterialCenterMasterService::recordFromRow(rows("material_centers").value(0));
    }
};

TEST_F(MaterialCenterMasterServiceTest, CreateStoresTrimmedTextsAndABlankDescriptionAsNone)
{
    MaterialCenterMasterService::createCenter(centreForm("  Main Warehouse  "));
    const Row stored = rows("material_centers").value(0);
    EXPECT_EQ(stored.value("center_name").toString(), "Main Warehouse");
    EXPECT_EQ(stored.value("location").toString(), "Plot 4");
    // The three spaces trim to nothing, and create stores that as null. Update stores an empty
    // string instead, as the next test checks.
    EXPECT_TRUE(stored.value("description").isNull());
    // The form sets no thresholds, so 80 and 95 are defaults; they match the limits in the
    // capacity test.
    EXPECT_DOUBLE_EQ(stored.value("warning_threshold").toDouble(), 80);
    EXPECT_DOUBLE_EQ(stored.value("critical_threshold").toDouble(), 95);
    EXPECT_EQ(stored.value("account_type").toString(), "User");
    const Row record = onlyRecord();
    EXPECT_TRUE(record.value("isEnabled").toBool());
    EXPECT_EQ(record.value("capacityUnit").toString(), "pallets");
    EXPECT_FALSE(record.value("id").toString().isEmpty());
}

TEST_F(MaterialCenterMasterServiceTest, UpdateKeepsStatusAndAccountTypeAndStoresAnEmptyDescription)
{
    MaterialCenterMasterService::createCenter(centreForm("Main"));
    // Changes both columns behind the service's back to values that differ from what create gives,
    // so an update that reset them to enabled and User would be noticed.
    db().from("material_centers")
        .update({{"is_enabled", false}, {"account_type", "System"}})
        .eq("user_id", userId)
        .execute();
    MaterialCenterMasterService::updateCenter(onlyRecord(), centreForm("Main Store"));
    const Row stored = rows("material_centers").value(0);
    EXPECT_EQ(stored.value("center_name").toString(), "Main Store");
    EXPECT_EQ(stored.value("description").toString(), "");
    EXPECT_FALSE(stored.value("description").isNull());
    EXPECT_EQ(stored.value("account_type").toString(), "System");
    EXPECT_FALSE(onlyRecord().value("isEnabled").toBool());
}

TEST_F(MaterialCenterMasterServiceTest, WritesByKeyStayWithTheOwnerAndReportWhenNothingChanged)
{
    MaterialCenterMasterService::createCenter(centreForm("Main"));
    // Read while the owner is still signed in, so the other account tries its writes with a real
    // key.
    const Row record = onlyRecord();
    signInAsOther();
    try {
        MaterialCenterMasterService::updateCenter(record, centreForm("Taken"));
        ADD_FAILURE() << "update of another account's centre passed";
    } catch (const std::exception &error) {
        // Only the prefix is compared; the cause that follows it is left open.
        EXPECT_TRUE(QString(error.what()).startsWith("Failed to update material center: "));
    }
    EXPECT_ANY_THROW(MaterialCenterMasterService::setEnabled(record, false));
    EXPECT_ANY_THROW(MaterialCenterMasterService::deleteCenter(record.value("id").toString()));
    // With nobody signed in, even the isInUse query throws instead of answering false.
    signOut();
    EXPECT_ANY_THROW(MaterialCenterMasterService::createCenter(centreForm("Second")));
    EXPECT_ANY_THROW(MaterialCenterMasterService::isInUse("Main"));
}

TEST_F(MaterialCenterMasterServiceTest, ToggleWritesTheRecordBackWithTheNewStatus)
{
    // Inserted directly, without an account type and with an explicit null for editable, to see
    // how a record fills such gaps.
    db().from("material_centers")
        .insert({{"user_id", userId}, {"center_name", "Outlet"}, {"is_enabled", true},
            {"editable", QVariant()}})
        .execute();
    Row record = onlyRecord();
    EXPECT_EQ(record.value("accountType").toString(), "User");
    EXPECT_FALSE(record.value("editable").toBool()); // none stored: false
    MaterialCenterMasterService::setEnabled(record, false);
    const Row stored = rows("material_centers").value(0);
    // The toggle leaves the stored account type as the "User" that the record showed.
    EXPECT_EQ(stored.value("account_type").toString(), "User");
    EXPECT_FALSE(onlyRecord().value("isEnabled").toBool());
    EXPECT_FALSE(onlyRecord().value("editable").toBool());
}

TEST_F(MaterialCenterMasterServiceTest, RecordsFilterByNameLocationOrManagerAndAccountType)
{
    // The first row has its name under "name" instead of "center_name", which recordFromRow
    // accepts as well. The second has no account type and so counts as User.
    const RowList records {
        MaterialCenterMasterService::recordFromRow(
            {{"name", "Old Depot"}, {"location", "Pune"}, {"account_type", "System"}}),
        MaterialCenterMasterService::recordFromRow(
            {{"center_name", "Main"}, {"manager_name", "Meena Shah"}, {"city", "Surat"}}),
        MaterialCenterMasterService::recordFromRow(
            {{"center_name", "Tax Store"}, {"account_type", "Tax"}}),
    };
    struct Case
    {
        QString search;
        QString type;
        QStringList names;
    } cases[] = {
        {"depot", "All", {"Old Depot"}},
        {"MEENA", "All", {"Main"}},
        {"surat", "All", {}}, // the city is not searched
        {"", "User", {"Main"}},
        {"", "System", {"Old Depot"}},
        {"", "All", {"Old Depot", "Main", "Tax Store"}},
    };
    for (const Case &c : cases) {
        QStringList names;
        for (const Row &r : MaterialCenterMasterService::filterRecords(records, c.search, c.type))
            names << MaterialCenterMasterService::storedName(r);
        EXPECT_EQ(names, c.names) << c.search.toStdString() << " " << c.type.toStdString();
    }
}

TEST_F(MaterialCenterMasterServiceTest, ACentreHoldingProductsIsInUseAndOthersDelete)
{
    MaterialCenterMasterService::createCenter(centreForm("Main Warehouse"));
    // The product refers to the centre by name, not by id, and in other letter case, so isInUse
    // has to compare without regard to case.
    db().from("products")
        .insert(
            {{"user_id", userId}, {"product_name", "Rice"}, {"material_center", "MAIN WAREHOUSE"}})
        .execute();
    EXPECT_TRUE(MaterialCenterMasterService::isInUse("Main Warehouse"));
    EXPECT_FALSE(MaterialCenterMasterService::isInUse("Outlet"));
    // This succeeds although the product still names the centre: deleteCenter does not consult
    // isInUse, so asking first is up to the caller.
    MaterialCenterMasterService::deleteCenter(onlyRecord().value("id").toString());
    EXPECT_EQ(count("material_centers"), 0);
}

} // namespace
} // namespace torvane

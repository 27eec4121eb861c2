/*
 * Drives the unit master through its whole life against a test store: create, update, toggle,
 * delete, list, filter, and the checks for duplicate names and use by products. Writes go through
 * the service and are read back with the fixture's row helpers, which shows both the stored unit
 * and the activity row beside it. Which account is signed in decides what a call can see or
 * change, so several tests switch accounts halfway. The filter and duplicate checks work on lists
 * passed in and touch no table.
 */
#include "services/masters/unit_master_service.h"

#include "cloud/client/supabase_service.h"
#include "support/ledger_books.h"

namespace torvane {
namespace {

const Row kUnitOrganization {{"organizationName", "Asha Textiles"}, {"ownerName", "Ravi"}};

// The description and base unit carry blanks on purpose, so that a test reading them back also
// proves that the service trims them.
UnitForm unitForm(const QString &name, const QString &symbol, double factor = 1.0)
{
    return {name, symbol, "weight", "  per bag ", factor, " kg "};
}

class UnitMasterServiceTest : public test::LedgerBooks
{
protected:
    // Meant for tests that hold a single unit. With no unit stored it returns an empty string
    // instead of failing, and an empty id is one that updateUnit refuses.
    QString onlyUnitId() { return rows("units").value(0).value("id").toString(); }
};

TEST_F(UnitMasterServiceTest, CreateWritesTheUnitAndItsTrailRow)
{
    // Name and symbol are padded here as well, so all four text fields must come back trimmed. The
    // account type and the enabled flag are not in the form; the service fills them in.
    UnitMasterService::createUnit(unitForm(" Gram ", " g ", 1000), kUnitOrganization);
    const RowList units = rows("units");
    ASSERT_EQ(units.size(), 1);
    EXPECT_EQ(units[0].value("unit_name").toString(), "Gram");
    EXPECT_EQ(units[0].value("unit_symbol").toString(), "g");
    EXPECT_EQ(units[0].value("description").toString(), "per bag");
    EXPECT_EQ(units[0].value("base_unit").toString(), "kg");
    EXPECT_DOUBLE_EQ(units[0].value("conversion_factor").toDouble(), 1000);
    EXPECT_EQ(units[0].value("account_type").toString(), "User");
    EXPECT_EQ(units[0].value("is_enabled").toInt(), 1);

    const RowList trail = rows("recent_activities");
    ASSERT_EQ(trail.size(), 1);
    EXPECT_EQ(trail[0].value("activity_name").toString(), "Created Unit: Gram");
    EXPECT_EQ(trail[0].value("organization_name").toString(), "Asha Textiles");
    EXPECT_EQ(trail[0].value("owner_name").toString(), "Ravi");
}

TEST_F(UnitMasterServiceTest, AFailedTrailRowDoesNotFailTheWrittenUnit)
{
    // From here each insert into the trail table fails. The unit is written all the same and the
    // caller sees no error, because the trail is a side record; deleting must hold to the same
    // rule.
    refuse("recent_activities", "INSERT");
    EXPECT_NO_THROW(UnitMasterService::createUnit(unitForm("Gram", "g", 1000), kUnitOrganization));
    EXPECT_EQ(count("units"), 1);
    EXPECT_NO_THROW(UnitMasterService::deleteUnit(onlyUnitId(), "Gram", kUnitOrganization));
    EXPECT_EQ(count("units"), 0);
}

TEST_F(UnitMasterServiceTest, WritesThatChangeNothingAreReportedAsFailures)
{
    UnitMasterService::createUnit(unitForm("Gram", "g", 1000), kUnitOrganization);
    const QString id = onlyUnitId();
    // An empty id matches no unit and has to throw, or the user would be told that an edit was
    // saved.
    EXPECT_ANY_THROW(UnitMasterService::updateUnit("", unitForm("X", "x"), kUnitOrganization));

    signInAsOther(); // another account's key changes nothing of the first one's
    EXPECT_ANY_THROW(UnitMasterService::updateUnit(id, unitForm("Stolen", "s"), kUnitOrganization));
    EXPECT_ANY_THROW(UnitMasterService::setEnabled(id, false));
    EXPECT_ANY_THROW(UnitMasterService::deleteUnit(id, "Gram", kUnitOrganization));
    // The creation above left a trail row for the first account, so zero means that the count is
    // taken as the other account sees it, and that its three refused calls added no row.
    EXPECT_EQ(count("recent_activities"), 0);

    signOut();
    EXPECT_ANY_THROW(UnitMasterService::createUnit(unitForm("Ton", "ton"), kUnitOrganization));
    EXPECT_ANY_THROW(UnitMasterService::isInUse("Gram"));
    // Listing while signed out gives an empty list, whereas writing and the in-use check throw.
    EXPECT_TRUE(UnitMasterService::loadEntries().isEmpty());
}

TEST_F(UnitMasterServiceTest, UpdateAndToggleChangeTheOwnRow)
{
    UnitMasterService::createUnit(unitForm("Gram", "g", 1000), kUnitOrganization);
    const QString id = onlyUnitId();
    UnitMasterService::updateUnit(id, unitForm("Grams", "gm", 999), kUnitOrganization);
    UnitMasterService::setEnabled(id, false);
    const Row stored = rows("units").value(0);
    EXPECT_EQ(stored.value("unit_name").toString(), "Grams");
    EXPECT_EQ(stored.value("is_enabled").toInt(), 0);
    EXPECT_EQ(stored.value("account_type").toString(), "User");
    // The update's row is expected to be last although setEnabled ran after it: toggling a unit
    // leaves no trail row behind the update's.
    EXPECT_EQ(
        rows("recent_activities").last().value("activity_name").toString(), "Updated Unit: Grams");
}

TEST_F(UnitMasterServiceTest, ListsEntriesFromZToAWithTheirDefaults)
{
    // Inserted directly, because createUnit would fill the columns that this test needs to leave
    // out. Box goes in first, so finding Pair at index 0 shows the sorting.
    db().from("units")
        .insert(RowList {{{"user_id", userId}, {"unit_name", "Box"}},
            {{"user_id", userId}, {"unit_name", "Pair"}, {"unit_type", "Standard"},
                {"account_type", "Tax"}, {"is_enabled", 0}}})
        .execute();
    const RowList entries = UnitMasterService::loadEntries();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].value("name").toString(), "Pair");
    EXPECT_FALSE(entries[0].value("isEnabled").toBool());
    EXPECT_EQ(entries[0].value("accountType").toString(), "System")
        << "the starting units are stored as Tax and are the system's own";
    EXPECT_TRUE(entries[0].value("isSystemUnit").toBool());
    EXPECT_EQ(UnitMasterService::typeDisplay(entries[0].value("unitType").toString()), "Standard");
    // Box was stored without a type or an enabled flag, and reads as "count" and enabled.
    EXPECT_EQ(entries[1].value("unitType").toString(), "count");
    EXPECT_TRUE(entries[1].value("isEnabled").toBool());
    EXPECT_EQ(UnitMasterService::typeDisplay(""), "Not Available");
}

TEST_F(UnitMasterServiceTest, FiltersBySearchTextAndAccountType)
{
    const RowList entries {
        {{"name", "Kilogram"}, {"symbol", "kg"}, {"unitType", "weight"}, {"accountType", "User"}},
        {{"name", "Dozen"}, {"symbol", "dz"}, {"unitType", "count"}, {"accountType", "System"}},
        {{"name", "Square Foot"}, {"symbol", "sqft"}, {"unitType", "area"}, {"accountType", "Tax"}},
    };
    // Search ignores case and looks at name, symbol and stored type, so "KG" finds Kilogram but
    // the display label "Count/Quantity" finds nothing. The text is not trimmed: one blank matches
    // just "Square Foot", the name that contains a blank. A given account type has to match as
    // well as the search, which is why "kg" with System is empty.
    struct Case
    {
        QString search;
        std::optional<QString> type;
        QStringList names;
    } cases[] = {
        {"KG", std::nullopt, {"Kilogram"}},
        {"count", std::nullopt, {"Dozen"}},
        {"Count/Quantity", std::nullopt, {}},
        {" ", std::nullopt, {"Square Foot"}},
        {"", QString("System"), {"Dozen"}},
        {"kg", QString("System"), {}},
    };
    for (const Case &c : cases) {
        QStringList names;
        for (const Row &e : UnitMasterService::filterEntries(entries, c.search, c.type))
            names << e.value("name").toString();
        EXPECT_EQ(names, c.names) << c.search.toStdString();
    }
}

TEST_F(UnitMasterServiceTest, DuplicateNamesIgnoreLetterCaseButTheEditedUnitMayKeepItsName)
{
    const RowList entries {{{"name", "Kilogram"}}, {{"name", "Dozen"}}};
    EXPECT_TRUE(UnitMasterService::isDuplicateName(entries, "kilogram"));
    // The third argument is the name the edited unit has now. It exempts that one name, so the
    // clash with Dozen on the next line is still reported.
    EXPECT_FALSE(UnitMasterService::isDuplicateName(entries, "KILOGRAM", QString("Kilogram")));
    EXPECT_TRUE(UnitMasterService::isDuplicateName(entries, "dozen", QString("Kilogram")));
    EXPECT_FALSE(UnitMasterService::isDuplicateName(entries, "Gram"));
}

TEST_F(UnitMasterServiceTest, AUnitIsInUseWhenAProductNamesItInAnyLetterCase)
{
    db().from("products")
        .insert(RowList {{{"user_id", userId}, {"product_name", "Dal"}, {"unit", "kg"}},
            {{"user_id", userId}, {"product_name", "Salt"}}})
        .execute();
    EXPECT_FALSE(UnitMasterService::isInUse("Kilogram")); // names, not symbols, are compared
    // Salt has no unit, yet an empty name does not count as used by it.
    EXPECT_FALSE(UnitMasterService::isInUse(""));
    db().from("products")
        .insert({{"user_id", userId}, {"product_name", "Rice"}, {"unit", "KILOGRAM"}})
        .execute();
    EXPECT_TRUE(UnitMasterService::isInUse("Kilogram"));
}

} // namespace
} // namespace torvane

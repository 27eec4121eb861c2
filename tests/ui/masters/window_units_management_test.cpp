/*
 * Checks how the units screen validates, saves, edits, deletes and explains units, comparing its
 * messages with the stored rows. Tests that need existing units insert them with addUnit() before
 * open(), so that the screen's load picks them up. After that fill() and save() work the form,
 * while selectRow() picks the unit to edit or delete. The explanation test mostly calls a static
 * function and opens a screen only for its last part.
 */
#include "ui/masters/window_units_management.h"

#include "cloud/client/supabase_service.h"
#include "support/inventory_master_window.h"
#include "ui/masters/master_frame.h"
#include "ui/tables/centralized_data_table.h"

#include <QCheckBox>
#include <QComboBox>

namespace torvane {
namespace {

const Row kUnitsScreenOrganization {
    {"organizationId", "K1"}, {"organizationName", "Asha Stores"}, {"ownerName", "Ravi"}};

class WindowUnitsManagementTest : public test::InventoryMasterWindow
{
protected:
    WindowUnitsManagement *open()
    {
        return openScreen<WindowUnitsManagement>(
            kUnitsScreenOrganization, &WindowUnitsManagement::unitsLoaded);
    }
    // Writes to the table directly and so bypasses the form's checks. Every row gets the type
    // weight and factor 1, even a Dozen, because the tests using it look at names, use and status.
    // For "kg" these values also pass the form's check when the row is edited.
    void addUnit(const QString &name, const QString &symbol)
    {
        db().from("units")
            .insert({{"user_id", userId}, {"unit_name", name}, {"unit_symbol", symbol},
                {"unit_type", "weight"}, {"conversion_factor", 1.0}})
            .execute();
    }
    // The factor is typed last because choosing a type can write the symbol's reference factor
    // into that field: for "g" under weight, 1000.0 would replace a typed 849.9.
    void fill(
        WindowUnitsManagement *s, const QString &name, const QString &symbol, const QString &factor)
    {
        type(s, "unitName", name);
        type(s, "unitSymbol", symbol);
        s->chooseUnitType("weight");
        type(s, "conversionFactor", factor);
    }
    void save(WindowUnitsManagement *s)
    {
        QSignalSpy spy(s, &WindowUnitsManagement::actionFinished);
        child<QPushButton>(s, "saveUnitButton")->click();
        // A form refused by its own checks is not saving after the click, and waiting for a signal
        // would then only run into the timeout.
        if (s->isSaving()) {
            ASSERT_TRUE(spy.wait(5000));
        }
    }
    // Compares names with their letter case. A missing unit is reported as a failure here, so the
    // test does not go on unnoticed with an earlier selection.
    void selectRow(WindowUnitsManagement *s, const QString &name)
    {
        for (const Row &entry : s->filteredUnits())
            if (entry.value("name") == name)
                return s->selectExistingUnit(entry);
        ADD_FAILURE() << "no unit " << name.toStdString();
    }
};

TEST_F(WindowUnitsManagementTest, ACreatedUnitIsListedAndTheFormStartsAfresh)
{
    WindowUnitsManagement *s = open();
    fill(s, " Gram ", "g", "1000");
    save(s);
    // save() waits for the action alone; the list is read again afterwards, and units() shows the
    // new row only after that load.
    waitFor(s, &WindowUnitsManagement::unitsLoaded);
    EXPECT_TRUE(shows("Unit \"Gram\" added successfully!"));
    EXPECT_EQ(s->frame()->currentIndex(), 1);
    ASSERT_EQ(s->units().size(), 1);
    EXPECT_EQ(s->units()[0].value("name").toString(), "Gram");
    EXPECT_EQ(child<CentralizedDataTable>(s, "unitsTable")->text(0, 5), "1000.0");
    EXPECT_EQ(child<CentralizedTextField>(s, "unitName")->text(), "");
    // The form goes back to its starting type, not to the weight just saved.
    EXPECT_EQ(s->unitType(), "count");
    EXPECT_EQ(stored("recent_activities").value(0).value("activity_name").toString(),
        "Created Unit: Gram");
}

TEST_F(WindowUnitsManagementTest, FactorsOutsideTheBandOrNotPositiveAreRefused)
{
    WindowUnitsManagement *s = open();
    struct Case
    {
        QString factor;
        // An empty text means that the field itself must show no error.
        QString fieldError;
        // When false, the message about the symbol and its category must appear; when true, it
        // must be absent.
        bool compatible;
    } cases[] = {
        {"849.9", "", false},
        {"1150.01", "", false},
        {"0", "Enter a valid positive number", true},
        {"-2", "Enter a valid positive number", true},
        {"abc", "Enter a valid positive number", true},
    };
    for (const Case &c : cases) {
        fill(s, "Gram", "g", c.factor);
        save(s);
        EXPECT_EQ(fieldError(s, "conversionFactor"), c.fieldError) << c.factor.toStdString();
        EXPECT_EQ(shows("Unit symbol \"g\" is not compatible with \"weight\" category or "
                        "conversion factor is incorrect."),
            !c.compatible)
            << c.factor.toStdString();
        // Removes the messages at once, so that one shown for this case is not found again by
        // shows() in the next.
        for (QWidget *m : navigator->findChildren<QWidget *>("messageComponent"))
            delete m;
    }
    EXPECT_TRUE(stored("units").isEmpty());

    fill(s, "Sack", "bag", "");
    // fill() has picked weight, so the type is changed after it. With no factor typed, the unit is
    // stored with 1.0.
    s->chooseUnitType("packaging");
    save(s);
    EXPECT_DOUBLE_EQ(stored("units").value(0).value("conversion_factor").toDouble(), 1.0);
}

TEST_F(WindowUnitsManagementTest, ANameDifferingOnlyInLetterCaseIsADuplicate)
{
    addUnit("Kilogram", "kg");
    WindowUnitsManagement *s = open();
    fill(s, "KILOGRAM", "kg", "1");
    save(s);
    EXPECT_TRUE(shows("Unit \"KILOGRAM\" already exists. Please use a different name."));
    // The refused unit has added no row beside the one inserted above.
    EXPECT_EQ(stored("units").size(), 1);
    EXPECT_FALSE(s->isSaving());

    selectRow(s, "Kilogram"); // the edited unit may keep its name in another case
    s->editSelectedUnit();
    type(s, "unitName", "KILOGRAM");
    save(s);
    EXPECT_TRUE(shows("Unit \"KILOGRAM\" updated successfully!"));
    EXPECT_EQ(stored("units").value(0).value("unit_name").toString(), "KILOGRAM");
    EXPECT_FALSE(s->isEditMode());
}

TEST_F(WindowUnitsManagementTest, PickingATypeFillsTheSymbolAndItsReferenceFactor)
{
    WindowUnitsManagement *s = open();
    auto *symbol = child<CentralizedTextField>(s, "unitSymbol");
    auto *factor = child<CentralizedTextField>(s, "conversionFactor");
    s->chooseUnitType("weight");
    // With the symbol still empty, choosing weight fills in "kg" and that symbol's factor.
    EXPECT_EQ(symbol->text(), "kg");
    EXPECT_EQ(factor->text(), "1.0");
    // The capital letter is matched to "g", so choosing weight again brings the factor 1000.0.
    type(s, "unitSymbol", "G");
    s->chooseUnitType("weight");
    EXPECT_EQ(factor->text(), "1000.0");
    type(s, "unitSymbol", "bag");
    s->chooseUnitType("count");
    // "bag" has no reference under count, so the factor already in the field is left alone rather
    // than reset.
    EXPECT_EQ(factor->text(), "1000.0");
}

TEST_F(WindowUnitsManagementTest, TheExplanationConvertsWithinTheType)
{
    // The arguments are name, symbol, factor, base symbol and type. The definition line gives the
    // factor as 12.0, while conversions use two decimals: 12 / 144 gives 0.08 gross, and five
    // dozen give 60.00 pcs.
    const QStringList dozen
        = WindowUnitsManagement::explanationLines("Dozen", "dozen", "12", "pcs", "count");
    EXPECT_TRUE(dozen.contains("1 dozen = 12.0 pcs"));
    EXPECT_TRUE(dozen.contains("1 dozen = 12.00 pcs"));
    EXPECT_TRUE(dozen.contains("1 dozen = 0.08 gross"));
    EXPECT_TRUE(dozen.contains("Equivalent: 60.00 pcs"));
    EXPECT_TRUE(dozen.contains("• Compatible symbols: pcs, dozen, gross, pair"));

    // An empty name is replaced by "Your Unit". Without a base symbol there is neither a
    // definition line nor an equivalent.
    const QStringList kg = WindowUnitsManagement::explanationLines("", "kg", "1", "", "weight");
    EXPECT_TRUE(kg.contains("\"Your Unit\" (kg) is a weight unit"));
    EXPECT_EQ(kg.filter("1 kg = ").size(), 2); // g and lb, not a definition line
    EXPECT_TRUE(kg.contains("1 kg = 2.20 lb"));
    EXPECT_TRUE(kg.filter("Equivalent").isEmpty());

    // A symbol outside the table converts through its own factor and base, never as 1.
    const QStringList carton
        = WindowUnitsManagement::explanationLines("Carton", "ctn", "12", "pcs", "count");
    for (const char *line :
        {"1 ctn = 12.0 pcs", "1 ctn = 12.00 pcs", "1 ctn = 1.00 dozen", "1 ctn = 0.08 gross"})
        EXPECT_TRUE(carton.contains(line)) << line;
    EXPECT_TRUE(carton.filter("1.00 pcs").isEmpty());

    WindowUnitsManagement *s = open();
    type(s, "unitSymbol", "bag");
    const QString shown = child<QLabel>(s, "unitExplanation")->text();
    EXPECT_FALSE(shown.contains("1 bag = ")) << "no base of the table, nothing to convert by";
    EXPECT_FALSE(shown.contains("Conversion Examples"));
}

TEST_F(WindowUnitsManagementTest, AUnitAProductNamesIsNotDeleted)
{
    addUnit("Kilogram", "kg");
    addUnit("Dozen", "dz");
    // The product names the unit in capitals, so the use check has to ignore letter case to find
    // it.
    db().from("products")
        .insert({{"user_id", userId}, {"product_name", "Rice"}, {"unit", "KILOGRAM"}})
        .execute();
    WindowUnitsManagement *s = open();
    selectRow(s, "Kilogram");
    s->deleteSelectedUnit();
    confirmSheet();
    waitFor(s, &WindowUnitsManagement::actionFinished);
    EXPECT_TRUE(
        shows("Cannot delete \"Kilogram\" - it is currently used in products or inventory."));
    // A refused deletion keeps the unit selected.
    EXPECT_TRUE(s->selectedUnit().has_value());

    selectRow(s, "Dozen");
    s->deleteSelectedUnit();
    confirmSheet();
    waitFor(s, &WindowUnitsManagement::actionFinished);
    EXPECT_TRUE(shows("Unit \"Dozen\" deleted successfully"));
    EXPECT_EQ(stored("units").size(), 1);
    EXPECT_EQ(stored("recent_activities").last().value("activity_name").toString(),
        "Deleted Unit: Dozen");
}

TEST_F(WindowUnitsManagementTest, ADeletionIsRefusedWhenTheInUseCheckFails)
{
    addUnit("Dozen", "dz");
    WindowUnitsManagement *s = open();
    // Broken only after open(), so the screen has loaded normally and it is the check for use that
    // fails. An unanswered check counts as a refusal, and the row stays.
    breakTable("products");
    selectRow(s, "Dozen");
    s->deleteSelectedUnit();
    confirmSheet();
    waitFor(s, &WindowUnitsManagement::actionFinished);
    EXPECT_TRUE(shows("Error deleting unit: could not check whether \"Dozen\" is in use"));
    EXPECT_EQ(stored("units").size(), 1);
}

TEST_F(WindowUnitsManagementTest, TheSwitchStoresTheStatusAndTheListFollowsAtOnce)
{
    addUnit("Dozen", "dz");
    WindowUnitsManagement *s = open();
    s->frame()->setCurrentIndex(1);
    auto *table = child<CentralizedDataTable>(s, "unitsTable");
    auto *toggle = table->findChild<QCheckBox *>("unitToggle");
    ASSERT_NE(toggle, nullptr);
    // addUnit() sets no status, and the unit counts as enabled, so the first click disables it.
    toggle->click();
    waitFor(s, &WindowUnitsManagement::actionFinished);
    EXPECT_TRUE(shows("Dozen disabled successfully!"));
    EXPECT_EQ(stored("units").value(0).value("is_enabled").toInt(), 0);
    EXPECT_FALSE(s->units()[0].value("isEnabled").toBool());
}

TEST_F(WindowUnitsManagementTest, SavingWhileSignedOutSaysNothingWasSaved)
{
    WindowUnitsManagement *s = open();
    // Signing out after open() lets the units load normally, leaving the save as the step that
    // meets the missing sign-in.
    SupabaseService::signOut();
    fill(s, "Gram", "g", "1000");
    save(s);
    EXPECT_TRUE(shows("Error: You are signed out, so the unit was not saved."));
    EXPECT_FALSE(shows("added successfully"));
    EXPECT_EQ(s->frame()->currentIndex(), 0);
    // The form stays in front with its entry kept, so the user need not type it again.
    EXPECT_EQ(child<CentralizedTextField>(s, "unitName")->text(), "Gram");
}

} // namespace
} // namespace torvane

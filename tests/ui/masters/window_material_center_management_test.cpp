/*
 * Checks the material centre master screen through the shared inventory window fixture, which
 * supplies the helpers for typing, finding children, reading stored rows and looking up messages.
 * Centres reach the screen either as rows written straight to the table before it opens or through
 * its own form. Saving and deleting end with actionFinished, and the list follows with
 * centersLoaded, so tests that look at the list wait for the second signal too. The refresh test
 * moves a clock by hand instead of letting real seconds pass.
 */
#include "ui/masters/window_material_center_management.h"

#include "cloud/client/supabase_service.h"
#include "support/inventory_master_window.h"
#include "ui/foundation/shortcut_action_manager.h"
#include "ui/masters/master_frame.h"
#include "ui/onboarding/state_selection_bottom_sheet.h"

#include <QProgressBar>

namespace torvane {
namespace {

const Row kCentreScreenOrganization {{"organizationId", "K1"}, {"organizationName", "Asha Stores"}};

class WindowMaterialCenterManagementTest : public test::InventoryMasterWindow
{
protected:
    WindowMaterialCenterManagement *open()
    {
        return openScreen<WindowMaterialCenterManagement>(
            kCentreScreenOrganization, &WindowMaterialCenterManagement::centersLoaded);
    }
    // Writes the row past the form, with only a name and a location. Call it before open() so that
    // the first load brings the centre in.
    void addCenter(const QString &name)
    {
        db().from("material_centers")
            .insert({{"user_id", userId}, {"center_name", name}, {"location", "Ring Road"}})
            .execute();
    }
    // Fills the seven required fields and leaves description and current utilization alone, as
    // both may stay empty.
    void fillRequired(WindowMaterialCenterManagement *s, const QString &name)
    {
        type(s, "centerName", name);
        type(s, "centerLocation", "Plot 4, GIDC");
        type(s, "centerCity", "Surat");
        child<CentralizedTextField>(s, "centerState")->setText("Gujarat");
        type(s, "centerManager", "Meena");
        type(s, "centerContact", "98250 11111");
        type(s, "totalCapacity", "1000");
    }
    void save(WindowMaterialCenterManagement *s)
    {
        QSignalSpy spy(s, &WindowMaterialCenterManagement::actionFinished);
        child<QPushButton>(s, "saveCenterButton")->click();
        // A save refused by the form never starts saving and sends no signal to wait for, so the
        // wait is made only while one is running. The spy exists before the click so that it is
        // ready for the signal.
        if (s->isSaving()) {
            ASSERT_TRUE(spy.wait(5000));
        }
    }
    // The centre must already be in the filtered list, since deletion works on the selected
    // record. Returns once the action has finished, whether the centre was deleted or refused.
    void deleteCenter(WindowMaterialCenterManagement *s, const QString &name)
    {
        for (const Row &record : s->filteredMaterialCenters())
            if (record.value("center_name") == name)
                s->selectMaterialCenter(record);
        s->deleteSelectedMaterialCenter();
        confirmSheet();
        waitFor(s, &WindowMaterialCenterManagement::actionFinished);
    }
};

// Both limits are inclusive: 800 of 1000 is already Warning and 950 is Critical. The status goes
// by the exact share and not by the rounded figure: 799.9 of 1000 is 79.99%, shown as 80.0%, yet
// still Normal. A total that is not a number gives Normal and hides the utilization box.
TEST_F(WindowMaterialCenterManagementTest, CapacityStatusFollowsTheThresholds)
{
    WindowMaterialCenterManagement *s = open();
    struct Case
    {
        QString total;
        QString used;
        QString status;
        QString percent; // empty: no utilization box
        QString figures;
    } cases[] = {
        {"1000", "800", "Warning", "Utilization: 80.0%", "800.0 / 1000.0 cubic_meters"},
        {"1000", "950", "Critical", "Utilization: 95.0%", "950.0 / 1000.0 cubic_meters"},
        {"1000", "799.9", "Normal", "Utilization: 80.0%", "799.9 / 1000.0 cubic_meters"},
        {"abc", "10", "Normal", "", ""},
    };
    for (const Case &c : cases) {
        type(s, "totalCapacity", c.total);
        type(s, "currentUtilization", c.used);
        EXPECT_EQ(child<QLabel>(s, "capacityStatus")->text(), c.status) << c.used.toStdString();
        // isHidden() looks at the box's own flag, so the result does not depend on whether its
        // parents are on screen.
        EXPECT_EQ(!child<QWidget>(s, "utilizationBox")->isHidden(), !c.percent.isEmpty());
        if (!c.percent.isEmpty()) {
            EXPECT_EQ(child<QLabel>(s, "utilizationPercent")->text(), c.percent);
            EXPECT_EQ(child<QLabel>(s, "utilizationFigures")->text(), c.figures);
        }
    }
}

TEST_F(WindowMaterialCenterManagementTest, RequiredFieldsAreCheckedBeforeAnythingIsWritten)
{
    WindowMaterialCenterManagement *s = open();
    // The form is still empty, so this one save must mark all seven required fields at once.
    save(s);
    for (const char *field : {"centerName", "centerLocation", "centerCity", "centerState",
             "centerManager", "centerContact", "totalCapacity"})
        EXPECT_EQ(fieldError(s, field), "This field is required") << field;
    EXPECT_EQ(fieldError(s, "centerDescription"), "");
    EXPECT_EQ(fieldError(s, "currentUtilization"), "");
    EXPECT_FALSE(s->isSaving());
    EXPECT_TRUE(stored("material_centers").isEmpty());
}

TEST_F(WindowMaterialCenterManagementTest, ASavedCentreIsListedWithItsStateFromThePicker)
{
    WindowMaterialCenterManagement *s = open();
    fillRequired(s, "  Main Warehouse ");
    // fillRequired() has set a state already; it is emptied so that Gujarat can come only from the
    // picker.
    child<CentralizedTextField>(s, "centerState")->setText("");
    QTest::mouseClick(child<QWidget>(child<QWidget>(s, "centerState"), "fieldBox"), Qt::LeftButton);
    ASSERT_EQ(navigator->openSheets().size(), 1);
    auto *picker = navigator->openSheets().value(0)->findChild<StateSelectionBottomSheet *>();
    ASSERT_NE(picker, nullptr);
    // Searching first narrows the list so that row 0 is Gujarat.
    picker->searchField()->setText("Gujarat");
    emit picker->rowClicked(0);
    EXPECT_EQ(child<CentralizedTextField>(s, "centerState")->text(), "Gujarat");
    save(s);
    // The list arrives after the save has finished, so the count is checked only after this second
    // wait.
    waitFor(s, &WindowMaterialCenterManagement::centersLoaded);
    EXPECT_TRUE(shows("Material Center \"Main Warehouse\" added successfully!"));
    EXPECT_EQ(s->frame()->currentIndex(), 1);
    EXPECT_EQ(child<QLabel>(s, "centerCount")->text(), "1");
    const Row row = stored("material_centers").value(0);
    EXPECT_EQ(row.value("state").toString(), "Gujarat");
    // An empty description is stored as null, not as an empty string. The name, typed with spaces
    // around it, is stored and announced without them.
    EXPECT_TRUE(row.value("description").isNull());
    EXPECT_EQ(child<CentralizedTextField>(s, "centerName")->text(), "");
}

TEST_F(WindowMaterialCenterManagementTest, ACentreHoldingStockOrWhoseCheckFailsIsNotDeleted)
{
    addCenter("Main Warehouse");
    addCenter("Outlet");
    // The product names its centre in lower case, and the centre still counts as in use: the match
    // ignores case.
    db().from("products")
        .insert(
            {{"user_id", userId}, {"product_name", "Rice"}, {"material_center", "main warehouse"}})
        .execute();
    WindowMaterialCenterManagement *s = open();
    deleteCenter(s, "Main Warehouse");
    EXPECT_TRUE(
        shows("Cannot delete \"Main Warehouse\" - it has active inventory or pending transfers."));

    // Outlet holds no stock, so the failed lookup is the only thing that can stop its deletion. A
    // centre whose stock cannot be checked must be kept.
    breakTable("products");
    deleteCenter(s, "Outlet");
    EXPECT_TRUE(shows("Error deleting material center: could not check whether \"Outlet\""));
    EXPECT_EQ(stored("material_centers").size(), 2);
}

TEST_F(WindowMaterialCenterManagementTest, AFreeCentreIsDeletedAndEscapeClosesThePage)
{
    addCenter("Outlet");
    WindowMaterialCenterManagement *s = open();
    deleteCenter(s, "Outlet");
    EXPECT_TRUE(shows("Material center \"Outlet\" deleted successfully"));
    EXPECT_TRUE(stored("material_centers").isEmpty());

    navigator->push(new QWidget); // the page beneath the master
    navigator->push(new WindowMaterialCenterManagement(kCentreScreenOrganization));
    // The screen from open() and the two pages just pushed make three; Back takes off only the top
    // one.
    EXPECT_EQ(navigator->depth(), 3);
    EXPECT_TRUE(ShortcutActionManager::invoke(ShortcutIntent::Back));
    EXPECT_EQ(navigator->depth(), 2);
}

TEST_F(WindowMaterialCenterManagementTest, EditingKeepsStatusAndUpdatesTheOwnRow)
{
    addCenter("Outlet");
    // The centre is disabled before the screen loads it. The edit form is then filled without
    // touching the status, so a save that wrote a default status would turn the centre back on.
    db().from("material_centers").update({{"is_enabled", false}}).eq("user_id", userId).execute();
    WindowMaterialCenterManagement *s = open();
    s->selectMaterialCenter(s->centers().value(0));
    s->editSelectedMaterialCenter();
    EXPECT_EQ(child<QLabel>(s, "centerEditingTag")->text(), "Editing: Outlet");
    fillRequired(s, "Outlet East");
    save(s);
    EXPECT_TRUE(shows("Material Center \"Outlet East\" updated successfully!"));
    EXPECT_FALSE(s->isEditMode());
    const Row row = stored("material_centers").value(0);
    EXPECT_EQ(row.value("center_name").toString(), "Outlet East");
    EXPECT_FALSE(row.value("is_enabled").toBool());
}

// The three seconds run from the arrival of the list, not from the call to refresh(). Moving the
// clock by 5000 ms while the reply is outstanding therefore leaves the veil up. After the list
// arrives, 2999 ms is still too early and one more millisecond lifts it.
TEST_F(WindowMaterialCenterManagementTest, RefreshHoldsTheVeilForThreeSecondsAfterTheListArrives)
{
    WindowMaterialCenterManagement *s = open();
    s->refresh();
    EXPECT_TRUE(s->frame()->isRefreshing());
    clock.advance(5000);
    EXPECT_TRUE(s->frame()->isRefreshing());
    waitFor(s, &WindowMaterialCenterManagement::centersLoaded);
    clock.advance(2999);
    EXPECT_TRUE(s->frame()->isRefreshing());
    clock.advance(1);
    EXPECT_FALSE(s->frame()->isRefreshing());
}

} // namespace
} // namespace torvane

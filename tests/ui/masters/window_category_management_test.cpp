/*
 * Checks the category page by typing into its form, pressing its buttons and comparing the list
 * with the categories table. The shared fixture base supplies the window, the test clock, the
 * signed-in user's id and the helpers that find widgets and read stored rows. Saves and deletions
 * report through actionFinished, and the list is refreshed by a separate load that ends with
 * categoriesLoaded, so tests that read the list afterwards wait for both in that order.
 */
#include "ui/masters/window_category_management.h"

#include "cloud/client/supabase_service.h"
#include "support/inventory_master_window.h"
#include "ui/masters/master_frame.h"
#include "ui/tables/centralized_data_table.h"

#include <QStackedWidget>

namespace torvane {
namespace {

// The organization name matters beyond the page itself, since the recent activity entry written by
// a save carries it.
const Row kCategoryScreenOrganization {
    {"organizationId", "K1"}, {"organizationName", "Asha Stores"}};

class WindowCategoryManagementTest : public test::InventoryMasterWindow
{
protected:
    WindowCategoryManagement *open()
    {
        return openScreen<WindowCategoryManagement>(
            kCategoryScreenOrganization, &WindowCategoryManagement::categoriesLoaded);
    }
    void addCategory(const QString &name, const QVariant &description = {})
    {
        // Rows are stored under the fixture's user. Leaving out the description passes an empty
        // QVariant, unlike an empty string.
        db().from("categories")
            .insert({{"user_id", userId}, {"category_name", name}, {"description", description}})
            .execute();
    }
    void save(WindowCategoryManagement *s)
    {
        // The signal also arrives when a save is refused as a duplicate, so this helper serves
        // both outcomes. For a blank name the test clicks the button directly instead of waiting.
        QSignalSpy spy(s, &WindowCategoryManagement::actionFinished);
        child<QPushButton>(s, "saveCategoryButton")->click();
        ASSERT_TRUE(spy.wait(5000));
    }
    CentralizedDataTable *table(WindowCategoryManagement *s)
    {
        return child<CentralizedDataTable>(s, "categoriesTable");
    }
};

TEST_F(WindowCategoryManagementTest, ABlankDescriptionIsStoredAsNullAndListedAsNoDescription)
{
    WindowCategoryManagement *s = open();
    type(s, "categoryName", "  Steel ");
    type(s, "categoryDescription", "   ");
    save(s);
    // The save has finished, but the table still needs its reload before the new row can be read
    // from it.
    waitFor(s, &WindowCategoryManagement::categoriesLoaded);
    const Row row = stored("categories").value(0);
    EXPECT_EQ(row.value("category_name").toString(), "Steel");
    EXPECT_TRUE(row.value("description").isNull());
    EXPECT_EQ(s->frame()->currentIndex(), 1);
    EXPECT_EQ(table(s)->text(0, 1), "Steel");
    EXPECT_EQ(table(s)->text(0, 2), "No description");
    EXPECT_EQ(table(s)->text(0, 3), QDate::currentDate().toString(Qt::ISODate));
    EXPECT_EQ(
        stored("recent_activities").value(0).value("organization_name").toString(), "Asha Stores");
}

TEST_F(WindowCategoryManagementTest, ADuplicateIgnoringCaseOpensTheDialogAndSavesNothing)
{
    addCategory("Steel");
    WindowCategoryManagement *s = open();
    // The second name differs from the stored one in both case and outer spaces, so the check must
    // trim as well as ignore case. Finding exactly one sheet on the second pass also proves that
    // the first dialog was closed.
    for (const char *name : {"steel", "  STEEL  "}) {
        type(s, "categoryName", name);
        save(s);
        ASSERT_EQ(navigator->openSheets().size(), 1) << name;
        QWidget *dialog
            = navigator->openSheets()[0]->findChild<QWidget *>("duplicateCategoryDialog");
        ASSERT_NE(dialog, nullptr);
        QStringList texts;
        for (QLabel *l : dialog->findChildren<QLabel *>())
            texts << l->text();
        EXPECT_TRUE(texts.contains("Category Already Exists!"));
        // The dialog quotes the trimmed name, while the field keeps exactly what was typed so the
        // user can correct it.
        EXPECT_TRUE(texts.contains(QStringLiteral("\"%1\"").arg(QString(name).trimmed())));
        dialog->findChild<QPushButton *>("gotItButton")->click();
        EXPECT_EQ(child<CentralizedTextField>(s, "categoryName")->text(), name);
    }
    EXPECT_EQ(stored("categories").size(), 1);
    EXPECT_EQ(fieldError(s, "categoryName"), "");
    type(s, "categoryName", "   ");
    child<QPushButton>(s, "saveCategoryButton")->click();
    EXPECT_EQ(fieldError(s, "categoryName"), "Enter category name");
}

TEST_F(WindowCategoryManagementTest, TheEditedCategoryMayChangeTheCaseOfItsOwnName)
{
    addCategory("Steel", "Sheets");
    WindowCategoryManagement *s = open();
    s->editCategory(s->categories().value(0));
    EXPECT_EQ(child<QLabel>(s, "categoryFormTitle")->text(), "Edit Category");
    EXPECT_EQ(child<CentralizedTextField>(s, "categoryDescription")->text(), "Sheets");
    // "STEEL" equals the stored "Steel" when case is ignored, so the duplicate check has to leave
    // out the category being edited.
    type(s, "categoryName", "STEEL");
    save(s);
    EXPECT_EQ(stored("categories").value(0).value("category_name").toString(), "STEEL");
    EXPECT_FALSE(s->isEditMode());
    EXPECT_EQ(child<QLabel>(s, "categoryFormTitle")->text(), "Create New Category");
}

TEST_F(WindowCategoryManagementTest, SearchNarrowsByNameOrDescriptionWithoutAReload)
{
    addCategory("Hardware");
    addCategory("Tools", "Kitchen Ware");
    addCategory("Paint");
    WindowCategoryManagement *s = open();
    s->frame()->setCurrentIndex(1);
    auto *search = child<QLineEdit>(s, "categorySearch");
    // "Hardware" matches by name and "Tools" by its description "Kitchen Ware", while "Paint"
    // matches in neither, which gives 2 of 3. The results are read at once, with no load in
    // between.
    QTest::keyClicks(search, "ware");
    EXPECT_EQ(child<QLabel>(s, "categoriesShowing")->text(), "Showing 2 of 3 categories");
    EXPECT_EQ(table(s)->config().rows.size(), 2);
    search->setText("zinc");
    EXPECT_EQ(child<QLabel>(s, "noCategoryMatch")->text(), "No categories found for \"zinc\"");
    search->clear();
    EXPECT_EQ(table(s)->config().rows.size(), 3);
}

TEST_F(WindowCategoryManagementTest, DeletingAsksFirstThenRemovesTheRow)
{
    addCategory("Steel");
    WindowCategoryManagement *s = open();
    s->frame()->setCurrentIndex(1);
    s->deleteCategory(s->categories().value(0));
    ASSERT_EQ(navigator->openSheets().size(), 1);
    EXPECT_EQ(navigator->openSheets()[0]->findChild<QLabel *>("confirmationMessage")->text(),
        "Are you sure you want to delete \"Steel\"? This action cannot be undone.");
    confirmSheet();
    // Confirming starts the deletion and the reload follows it, so the waits are in that order.
    // Reading the list state earlier could still show the deleted row's table.
    waitFor(s, &WindowCategoryManagement::actionFinished);
    waitFor(s, &WindowCategoryManagement::categoriesLoaded);
    EXPECT_TRUE(stored("categories").isEmpty());
    EXPECT_EQ(child<QStackedWidget>(s, "categoryListState")->currentIndex(), 1);
    EXPECT_EQ(stored("recent_activities").value(0).value("change_type").toString(), "DELETE");
}

TEST_F(WindowCategoryManagementTest, RefreshHoldsTheOverlayForThreeSeconds)
{
    WindowCategoryManagement *s = open();
    s->refresh();
    waitFor(s, &WindowCategoryManagement::categoriesLoaded);
    // The load is already done here, yet the overlay stays. It ends by the clock alone: still
    // shown at 2999 ms, gone at 3000 ms.
    EXPECT_TRUE(s->frame()->isRefreshing());
    clock.advance(2999);
    EXPECT_TRUE(s->frame()->isRefreshing());
    clock.advance(1);
    EXPECT_FALSE(s->frame()->isRefreshing());
}

} // namespace
} // namespace torvane

/*
 * Tests the product master screen from its entry form to its list: price figures, images, adding,
 * editing, deleting, QR codes and keyboard shortcuts. The fixture signs up first, and open()
 * stores the screen in a member that the other helpers work on, so it must run before any of them.
 * Typing goes through key events, and the screen is then given time until it is no longer busy.
 * Outcomes are read from the messages, the loaded products, the form state and the stock service.
 * The mapping of delete errors needs no screen and is tested by itself.
 */
#include "ui/masters/window_product_management.h"

#include "cloud/client/supabase_service.h"
#include "services/stock/centralized_stock_service.h"
#include "support/sheet_window.h"
#include "support/table_actions.h"
#include "support/test_cloud.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/foundation/shortcut_action_manager.h"
#include "ui/masters/product_entry_form.h"
#include "ui/tables/centralized_existing_tab.h"
#include "ui/tables/centralized_tab_bar_view.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace torvane {
namespace {

class WindowProductManagementTest : public ::testing::Test
{
protected:
    void SetUp() override { cloud.signUp("shop@example.test"); }

    WindowProductManagement *open()
    {
        screen = new WindowProductManagement({{"organizationId", "K1"}});
        w.navigator->push(screen);
        w.clock.advance(400);
        settle();
        return screen;
    }
    // Returns at once if the screen is idle, so it also suits actions that were refused and never
    // started any work. Otherwise it allows up to ten seconds.
    void settle()
    {
        EXPECT_TRUE(QTest::qWaitFor([this] { return !screen->isBusy(); }, 10000));
    }
    CentralizedTextField *field(const char *name)
    {
        return screen->entryForm()->findChild<CentralizedTextField *>(name);
    }
    // Real key events are used because QLineEdit emits textEdited for typing but not for
    // setText(). The old text is selected and erased first, so typing an empty string just clears
    // the field.
    void type(const char *name, const QString &text)
    {
        QLineEdit *line = field(name)->lineEdit();
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Backspace);
        QTest::keyClicks(line, text);
    }
    void press()
    {
        screen->entryForm()->findChild<QPushButton *>("productSubmitButton")->click();
        settle();
    }
    // Gives the row as the screen has it loaded now, or an empty row if the name is not there.
    // Names are compared exactly, case included. Fetch the row again after a change to see its new
    // values.
    Row product(const QString &name)
    {
        for (const Row &p : screen->products())
            if (p.value("name").toString() == name)
                return p;
        return {};
    }
    bool showing(const QString &message) { return w.messages().contains(message); }

    test::TestCloud cloud;
    test::SheetWindow w;
    WindowProductManagement *screen = nullptr;
};

TEST_F(WindowProductManagementTest, FormFiguresFollowThePrices)
{
    open();
    // The profit is 120 - 100 = 20. The margin is taken on the sale price, so 20 / 120 gives
    // 16.7%; on the cost it would be 20%.
    type("salePrice", "120");
    type("costPerItem", "100");
    EXPECT_EQ(field("profitField")->text(), "₹20.00");
    EXPECT_EQ(field("marginField")->text(), "16.7%");
    // Opening stock is valued at the cost per item, at the sale price only without a cost.
    type("openingStockBalance", "10");
    EXPECT_EQ(field("openingStockValue")->text(), "1000.00");
    // Without a cost the ten pieces are valued at the sale price, 10 x 120 = 1200, and then 10 x
    // 60 = 600 after it changes.
    type("costPerItem", "");
    EXPECT_EQ(field("openingStockValue")->text(), "1200.00");
    type("salePrice", "60");
    EXPECT_EQ(field("openingStockValue")->text(), "600.00");
    // The MRP never takes part in the value: at 75 it would give 750, but the figure stays at 600.
    // Once the sale price goes as well, the value is blank in spite of the MRP.
    type("mrpPrice", "75");
    EXPECT_EQ(field("openingStockValue")->text(), "600.00");
    type("salePrice", "");
    EXPECT_EQ(field("openingStockValue")->text(), "");
    EXPECT_EQ(field("profitField")->text(), "--");
    EXPECT_EQ(field("marginField")->text(), "--");
}

TEST_F(WindowProductManagementTest, ImagesAndTheReminderSwitchBehaveAsShown)
{
    open();
    ProductEntryForm *form = screen->entryForm();
    // Four images are offered and three are kept, in the order given; the fourth is dropped.
    form->addPickedImages({"/p/a.png", "/p/b.png", "/p/c.png", "/p/d.png"});
    EXPECT_EQ(form->findChild<QLabel *>("selectedImagesLabel")->text(), "Selected Images (3/3)");
    // The buttons are numbered by position from 0, so this removes b.png. c.png then moves up to
    // position 1, and no button is left for position 2.
    form->findChild<QPushButton *>("removeImage1")->click();
    EXPECT_EQ(screen->formState().images, QStringList({"/p/a.png", "/p/c.png"}));
    EXPECT_FALSE(form->findChild<QPushButton *>("removeImage2"));

    CentralizedTextField *reminder = field("lowStockReminder");
    EXPECT_EQ(reminder->text(), "Disabled");
    EXPECT_TRUE(field("minimumStockLimit")->lineEdit()->isReadOnly());
    QTest::mouseClick(reminder->findChild<QWidget *>("fieldBox"), Qt::LeftButton);
    EXPECT_EQ(reminder->text(), "Enabled");
    type("minimumStockLimit", "5");
    EXPECT_EQ(screen->formState().minimumStock, "5");
    // Switching the reminder off must also clear the limit of 5 and lock the field again, so that
    // no limit is left behind while the reminder is disabled.
    QTest::mouseClick(reminder->findChild<QWidget *>("fieldBox"), Qt::LeftButton);
    EXPECT_EQ(field("minimumStockLimit")->text(), "");
    EXPECT_TRUE(field("minimumStockLimit")->lineEdit()->isReadOnly());
}

TEST_F(WindowProductManagementTest, AddsAProductAndRefusesANameThatDiffersOnlyInCase)
{
    open();
    // The spaces around the name are cut before it is stored, as the list and the stock lookup
    // below both use plain Soap.
    type("productName", "  Soap  ");
    type("salePrice", "60");
    type("openingStockBalance", "10");
    press();
    EXPECT_TRUE(showing("Product added successfully!"));
    EXPECT_EQ(screen->tabs()->currentIndex(), 1);
    ASSERT_EQ(screen->products().size(), 1);
    EXPECT_EQ(screen->products().first().value("name").toString(), "Soap");
    EXPECT_EQ(
        screen->listTab()->findChild<QLabel *>("existingSubtitle")->text(), "1 products found");
    // The opening stock typed in the form must reach the stock service as well as the product row.
    EXPECT_DOUBLE_EQ(CentralizedStockService::getCurrentStockBalance("Soap"), 10);

    screen->tabs()->setCurrentIndex(0);
    EXPECT_EQ(field("productName")->text(), "");
    // SOAP and Soap count as the same name. The refusal opens a dialog, adds nothing and leaves
    // the typed name for correction.
    type("productName", "SOAP");
    press();
    EXPECT_EQ(w.openSheets(), 1);
    EXPECT_TRUE(w.navigator->findChild<QWidget *>("productDuplicateDialog"));
    EXPECT_EQ(screen->products().size(), 1);
    EXPECT_EQ(field("productName")->text(), "SOAP");
}

TEST_F(WindowProductManagementTest, EditingFillsTheFormAndSavesUnderTheSameRow)
{
    open();
    type("productName", "Steel Rod");
    type("mrpPrice", "250");
    type("openingStockBalance", "4");
    press();
    screen->editProduct(product("Steel Rod"));
    EXPECT_EQ(screen->tabs()->currentIndex(), 0);
    // Prices come back as numbers with one decimal, and the sale price that was left empty is
    // filled in as 0.0.
    EXPECT_EQ(field("mrpPrice")->text(), "250.0");
    EXPECT_EQ(field("salePrice")->text(), "0.0");
    EXPECT_EQ(screen->entryForm()->findChild<QPushButton *>("productSubmitButton")->text(),
        "Update Product");
    EXPECT_TRUE(showing("Product loaded for editing: Steel Rod"));

    // The new name differs from the old one only in case, so the duplicate check must not count
    // the product's own row.
    type("productName", "STEEL ROD");
    type("openingStockBalance", "9");
    press();
    EXPECT_TRUE(showing("Product updated successfully! Opening stock adjusted."));
    ASSERT_EQ(screen->products().size(), 1);
    EXPECT_EQ(screen->products().first().value("name").toString(), "STEEL ROD");
    // The new opening stock replaces the old one: the balance is 9, not 4 + 9 = 13.
    EXPECT_DOUBLE_EQ(CentralizedStockService::getCurrentStockBalance("STEEL ROD"), 9);
    EXPECT_FALSE(screen->formState().isEditMode);
}

TEST_F(WindowProductManagementTest, SaveKeyReportsWhatTheSaveDid)
{
    open();
    // The key counts as handled although the save was refused. The message must then give the
    // reason and not claim that changes were saved.
    EXPECT_TRUE(ShortcutActionManager::invoke(ShortcutIntent::Save));
    EXPECT_TRUE(showing("Product name is required!"));
    EXPECT_FALSE(showing("Product changes saved (F2)"));
    type("productName", "Glue");
    // Signing out after the screen has opened lets the save pass the form's check and fail at the
    // cloud. The typed name must survive the failure.
    SupabaseService::signOut();
    ShortcutActionManager::invoke(ShortcutIntent::Save);
    settle();
    EXPECT_TRUE(showing("Error adding product: Not signed in: nothing was saved"));
    EXPECT_EQ(field("productName")->text(), "Glue");
}

TEST_F(WindowProductManagementTest, QrCodeIsWrittenOnlyWhereTheProductStillExists)
{
    open();
    // The name contains the payload's own separators. They are escaped with a backslash, so the
    // name cannot be read as a second PRICE entry; the real price follows as 250.0.
    type("productName", "Tape|PRICE:0");
    type("salePrice", "250");
    press();
    const Row tape = product("Tape|PRICE:0");
    screen->generateQrCode(tape);
    settle();
    EXPECT_TRUE(showing("QR Code generated successfully!"));
    const QString payload = product("Tape|PRICE:0").value("qrCode").toString();
    EXPECT_TRUE(payload.startsWith("PRODUCT:Tape\\|PRICE\\:0|HSN:|PRICE:250.0|ID:"))
        << qPrintable(payload);

    // The row is removed behind the screen's back while tape still holds its id, so the second
    // attempt must notice that there is no product left to update.
    db().from("products").remove().eq("id", tape.value("id")).execute();
    screen->generateQrCode(tape);
    settle();
    EXPECT_TRUE(showing("QR Code not generated: the product no longer exists"));
}

TEST_F(WindowProductManagementTest, DeleteAsksThenRemovesTheRowById)
{
    open();
    for (const char *name : {"Nail", "nail2"}) {
        // A successful add moves to the list tab, so each round returns to the form first.
        screen->tabs()->setCurrentIndex(0);
        type("productName", name);
        press();
    }
    screen->deleteProduct(product("Nail"));
    ASSERT_EQ(w.openSheets(), 1);
    // Cancelling comes first to show that opening the dialog deletes nothing by itself. Only the
    // second round confirms, and nail2 must remain although its name begins with the same letters.
    w.navigator->openSheets().last()->findChild<QPushButton *>("confirmationCancel")->click();
    w.clock.advance(1000);
    settle();
    EXPECT_EQ(screen->products().size(), 2);
    screen->deleteProduct(product("Nail"));
    ASSERT_EQ(w.openSheets(), 1);
    w.navigator->openSheets().last()->findChild<QPushButton *>("confirmationConfirm")->click();
    w.clock.advance(1000);
    settle();
    EXPECT_TRUE(showing("Product deleted successfully"));
    ASSERT_EQ(screen->products().size(), 1);
    EXPECT_EQ(screen->products().first().value("name").toString(), "nail2");
}

// The first three messages word the same refusal in different ways, and each must turn into the
// one text that names the product. Other errors pass through unchanged, and an empty one gets a
// general sentence so that the user is never shown a blank message.
TEST(WindowProductManagement, ARefusalNamingAForeignKeyReadsAsInUse)
{
    const QString inUse = "❌ Product In Use - Cannot delete \"Nail\" as it has stock transactions "
                          "or is referenced in other records.";
    const struct
    {
        QString message, shown;
    } cases[] = {
        {"Error deleting product: violates foreign key constraint \"x\"", inUse},
        {"update on products: stock_transactions_product_id_fkey", inUse},
        {"Key is still referenced from table \"stock_transactions\".", inUse},
        {"Error deleting product: timeout", "Error deleting product: timeout"},
        {"", "Failed to delete product"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WindowProductManagement::deleteErrorText("Nail", c.message), c.shown);
}

TEST_F(WindowProductManagementTest, RowActionsShowAGlyphThatStandsOutFromTheirButton)
{
    open();
    type("productName", "Rope");
    press();
    screen->tabs()->setCurrentIndex(1);
    // Lets the pending layout and paint events run after the tab change, before the strip's pixels
    // are examined.
    QApplication::processEvents();
    auto *strip = screen->findChild<TableActionStrip *>();
    ASSERT_NE(strip, nullptr);
    for (int action : {0, 1}) {
        EXPECT_GT(test::glyphPixels(strip, action), 8) << action << ": a blank square otherwise";
        EXPECT_FALSE(test::actionTip(strip, action).isEmpty()) << action;
    }
}

TEST_F(WindowProductManagementTest, SelectionTogglesAndEditKeyNeedsASelection)
{
    open();
    type("productName", "Rope");
    press();
    // Nothing is selected yet, so the Edit key must leave the form in add mode.
    ShortcutActionManager::invoke(ShortcutIntent::Edit);
    EXPECT_FALSE(screen->formState().isEditMode);
    const Row rope = product("Rope");
    screen->selectProduct(rope);
    EXPECT_TRUE(screen->selectedProduct());
    // Selecting the same product again clears the selection, which is why it takes a third call
    // before Edit has something to work on. Starting the edit uses the selection up.
    screen->selectProduct(rope);
    EXPECT_FALSE(screen->selectedProduct());
    screen->selectProduct(rope);
    ShortcutActionManager::invoke(ShortcutIntent::Edit);
    EXPECT_TRUE(screen->formState().isEditMode);
    EXPECT_EQ(field("productName")->text(), "Rope");
    EXPECT_FALSE(screen->selectedProduct());
}

TEST_F(WindowProductManagementTest, ClosingTheScreenTakesItsKeysWithIt)
{
    open();
    EXPECT_TRUE(ShortcutActionManager::hasHandler(ShortcutIntent::Add));
    EXPECT_TRUE(ShortcutActionManager::invoke(ShortcutIntent::Back));
    w.clock.advance(1000);
    // Objects released with deleteLater() are destroyed only when their DeferredDelete events are
    // delivered, so these are sent by hand here. From this point the screen member must not be
    // used, and the checks ask only the shortcut manager.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (ShortcutIntent intent :
        {ShortcutIntent::Add, ShortcutIntent::Save, ShortcutIntent::Edit, ShortcutIntent::Delete,
            ShortcutIntent::Refresh, ShortcutIntent::Search, ShortcutIntent::Back})
        EXPECT_FALSE(ShortcutActionManager::hasHandler(intent));
}

} // namespace
} // namespace torvane

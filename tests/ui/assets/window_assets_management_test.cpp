/*
 * Drives the asset screen as a user would, against a test cloud, and checks both what it shows and
 * what it writes. A test usually registers assets through the service or the form, opens the
 * screen, acts on it by typing and clicking, then compares labels, messages and table contents.
 * The helpers turn the screen's signals into waits, so a check runs only after the write and the
 * reload it depends on. Assets put in place before the screen opens arrive with its first load;
 * later changes show after the next one.
 */
#include "ui/assets/window_assets_management.h"

#include "app/screen_catalog.h"
#include "cloud/client/supabase_service.h"
#include "services/masters/asset_service.h"
#include "support/sheet_window.h"
#include "support/test_cloud.h"
#include "ui/assets/asset_depreciation_dialog.h"
#include "ui/assets/asset_depreciation_tab.h"
#include "ui/assets/asset_disposal_dialog.h"
#include "ui/assets/asset_disposal_tab.h"
#include "ui/assets/asset_registration_form.h"
#include "ui/assets/asset_revaluation_dialog.h"
#include "ui/assets/asset_transfer_dialog.h"
#include "ui/assets/asset_transfer_tab.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/navigation/destination_registry.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace torvane {
namespace {

// Builds a form whose defaults give round numbers: (100000 - 10000) / 5 years = 18000 a year by
// the straight line. The code comes from the first three letters of the name, so "Truck" becomes
// AST-TRU, and two names with the same beginning would share a code.
AssetForm registerForm(const QString &name, const QString &method = "SLM",
    const QString &value = "100000", const QString &salvage = "10000", const QString &rate = "")
{
    AssetForm f;
    f.valuationType = "Rent";
    f.assetCode = "AST-" + name.left(3).toUpper();
    f.assetName = name;
    f.purchaseDate = QDateTime(QDate(2025, 4, 1), QTime(10, 0));
    f.purchaseValue = value;
    f.salvageValue = salvage;
    f.depreciationMethod = method;
    f.depreciationRate = rate;
    f.usefulLife = "5";
    f.location = "Main Office";
    f.materialCenter = "Main Warehouse";
    return f;
}

class AssetScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cloud.signUp("asha@example.in");
        // Both accounts are later expected in the supplier list although their groups differ. They
        // are inserted in the reverse of alphabetical order, so the sorted list expected below
        // can't be mere insertion order.
        for (const auto &[name, group] : {std::pair {"Kisan Traders", "Sundry Creditors"},
                 std::pair {"Adjustment Account", "Capital Account"}})
            db().from("accounts")
                .insert(Row {{"account_name", name}, {"group_account", group}})
                .execute();
    }

    WindowAssetsManagement *open()
    {
        // The spies are attached before the push, so a signal sent while the page is being shown
        // is still counted.
        auto *screen = new WindowAssetsManagement(Row {{"organizationId", "K1"}});
        QSignalSpy assets(screen, &WindowAssetsManagement::assetsLoaded);
        QSignalSpy suppliers(screen, &WindowAssetsManagement::suppliersLoaded);
        window.navigator->push(screen);
        EXPECT_TRUE(assets.wait(5000));
        // QSignalSpy::wait() answers only to a new emission. The suppliers may already have come
        // during the wait for the assets, so the count is looked at first; otherwise this would
        // sit out the five seconds and fail.
        EXPECT_TRUE(suppliers.count() || suppliers.wait(5000));
        QCoreApplication::processEvents();
        return screen;
    }
    // Replaces the field's text through key presses rather than setText(), because a line edit's
    // validator filters typed keys but not text set by code. The check that "abc" leaves an amount
    // box empty depends on this.
    static void type(QWidget *in, const char *name, const QString &text)
    {
        QLineEdit *line = in->findChild<CentralizedTextField *>(name)->lineEdit();
        line->clear();
        QTest::keyClicks(line, text);
    }
    // Clicks the form's button and returns the flag that saveFinished carries. False means either
    // a refused save or no signal within five seconds, so tests that expect a refusal also check
    // the message.
    static bool save(WindowAssetsManagement *screen)
    {
        QSignalSpy finished(screen, &WindowAssetsManagement::saveFinished);
        QSignalSpy loaded(screen, &WindowAssetsManagement::assetsLoaded);
        screen->findChild<QPushButton *>("registerAssetButton")->click();
        // A refused form may report during the click itself, before wait() begins, hence the look
        // at what the spy already holds.
        if (finished.isEmpty() && !finished.wait(5000))
            return false;
        // A reload is awaited only after a successful save. Waiting for one after a refusal would
        // fail the test.
        if (finished.first().first().toBool()) {
            EXPECT_TRUE(loaded.wait(5000));
        }
        QCoreApplication::processEvents();
        return finished.first().first().toBool();
    }
    // Presses the dialog's own button and waits for the write and the reload it brings.
    bool confirm(WindowAssetsManagement *screen, AssetDialogFrame *dialog)
    {
        QSignalSpy submitted(dialog, &AssetDialogFrame::submitted);
        QSignalSpy loaded(screen, &WindowAssetsManagement::assetsLoaded);
        dialog->actionButton()->click();
        // There is no look at earlier emissions here, unlike in save(), so this helper suits only
        // presses whose result arrives after click() has returned. A press refused on the spot
        // must click the button directly.
        if (!submitted.wait(5000))
            return false;
        const bool saved = submitted.first().first().toBool();
        if (saved) {
            EXPECT_TRUE(loaded.wait(5000));
        }
        // The window's clock is moved on by hand. Timed work after a submission gets its 400 ms
        // here, before callers count the open sheets: 0 after a saved depreciation, 1 after a
        // refused one.
        window.clock.advance(400);
        QCoreApplication::processEvents();
        return saved;
    }
    // The dialog type has to be named by the caller, since no argument reveals it. The result is
    // null when the action opens no sheet or the sheet holds another kind of dialog.
    template <typename Dialog>
    Dialog *openDialog(WindowAssetsManagement *screen, AssetListTab::Action action, int index = 0)
    {
        BottomSheet *sheet = screen->runAction(action, screen->assets().value(index));
        return sheet ? sheet->findChild<Dialog *>() : nullptr;
    }
    // Collects the text of each label with the given object name, which cards in a list share.
    // Comparing the whole list therefore checks the number of cards and their order as well as the
    // text.
    static QStringList labels(QWidget *in, const char *name)
    {
        QStringList out;
        for (QLabel *l : in->findChildren<QLabel *>(name))
            out << l->text();
        return out;
    }

    // Members are destroyed in reverse order, so the window goes before the cloud that its screens
    // read from. Keep the cloud first.
    test::TestCloud cloud;
    test::SheetWindow window;
};

// Turned to its list as it opens, the screen builds its form only when the user shows it, with
// the suppliers read meanwhile to choose from.
TEST_F(AssetScreenTest, AScreenOpenedOnItsListBuildsItsFormWithTheSuppliersReadMeanwhile)
{
    // The steps of open() are written out here because the tab has to change straight after the
    // push, before either load is awaited.
    auto *screen = new WindowAssetsManagement(Row {{"organizationId", "K1"}});
    QSignalSpy assets(screen, &WindowAssetsManagement::assetsLoaded);
    QSignalSpy suppliers(screen, &WindowAssetsManagement::suppliersLoaded);
    window.navigator->push(screen);
    screen->setCurrentTab(1);
    ASSERT_TRUE(suppliers.wait(5000));
    ASSERT_TRUE(assets.count() || assets.wait(5000));
    QCoreApplication::processEvents();
    // With both loads finished and the list in front, the form must still not exist. The click on
    // the first tab below is what builds it, and it must then pick up the suppliers read earlier.
    EXPECT_EQ(screen->findChild<AssetRegistrationForm *>(), nullptr);

    QTabBar *tabs = screen->findChild<QTabBar *>("masterTabBar");
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    auto *choice = screen->findChild<QComboBox *>("supplierChoice");
    ASSERT_NE(choice, nullptr);
    QStringList names;
    for (int i = 0; i < choice->count(); ++i)
        names << choice->itemText(i);
    EXPECT_EQ(names, QStringList({"Adjustment Account", "Kisan Traders"}));
}

TEST_F(AssetScreenTest, RegistrationChecksTheFormAndReportsThePosting)
{
    WindowAssetsManagement *screen = open();
    // Nothing has been typed yet, so the required fields stop the save.
    EXPECT_FALSE(save(screen));
    EXPECT_TRUE(window.messages().contains("Please fill in all required fields"));
    EXPECT_EQ(screen->findChild<CentralizedTextField *>("assetNameField")->errorText(),
        "This field is required");

    type(screen, "assetCodeField", "AST-PLA-1");
    type(screen, "assetNameField", "Lathe");
    type(screen, "purchaseValueField", "abc");
    EXPECT_EQ(screen->findChild<CentralizedTextField *>("purchaseValueField")->text(), "")
        << "an amount box takes only a number";
    // A lone "." passes as typing but is no number, so it gets beyond the required-field check and
    // reaches the separate check of the value. The empty assets table afterwards shows that the
    // refusal came before any write.
    type(screen, "purchaseValueField", ".");
    type(screen, "usefulLifeField", "5");
    type(screen, "locationField", "Main Office");
    type(screen, "materialCenterField", "Main Warehouse");
    EXPECT_FALSE(save(screen));
    EXPECT_TRUE(window.messages().contains("Please enter a valid purchase value"));
    EXPECT_TRUE(db().from("assets").select("id").execute().isEmpty());

    type(screen, "purchaseValueField", "50000");
    screen->form()->chooseSupplier("Kisan Traders");
    ASSERT_TRUE(save(screen));
    // The debit names the asset and the credit the chosen supplier. The valuation type was never
    // picked in this test, so "Complete Purchase" is what the form starts with.
    EXPECT_TRUE(window.messages().contains("✅ Asset registered successfully\n"
                                           "🏷️ Valuation Type: Complete Purchase\n"
                                           "📝 Journal Entry: Debit Lathe | Credit Kisan Traders\n"
                                           "💰 Amount: ₹50000.00"))
        << window.messages().join("|").toStdString();
    // A successful save turns to the list and empties the form. The current value equals the
    // purchase value because no depreciation has been recorded.
    EXPECT_EQ(screen->currentTab(), 1);
    EXPECT_EQ(labels(screen->list(), "currentValueLabel"), QStringList {"₹50000.00"});
    EXPECT_TRUE(screen->findChild<CentralizedTextField *>("assetNameField")->text().isEmpty());
}

TEST_F(AssetScreenTest, EditingFillsTheFormAndANewValueMovesTheCurrentValue)
{
    AssetForm units = registerForm("Press", "UNITS");
    units.totalUnits = "1200";
    units.unitsPerYear = "300";
    AssetService::registerAsset(units);
    WindowAssetsManagement *screen = open();
    // Created after open(), so this spy doesn't see the first reading of the suppliers. It waits
    // for the one that follows the click on the card, after which the form can be read.
    QSignalSpy filled(screen, &WindowAssetsManagement::suppliersLoaded);
    QTest::mouseClick(screen->list()->findChild<QWidget *>("assetCard"), Qt::LeftButton);
    ASSERT_TRUE(filled.wait(5000));
    EXPECT_EQ(screen->currentTab(), 0);
    const auto text = [screen](const char *name) {
        return screen->findChild<CentralizedTextField *>(name)->text();
    };
    // The value was registered as "100000" and comes back with a decimal, while the unit counts
    // return as whole numbers.
    EXPECT_EQ(text("purchaseValueField"), "100000.0");
    EXPECT_EQ(text("totalUnitsField"), "1200");
    EXPECT_EQ(text("unitsPerYearField"), "300");
    EXPECT_EQ(screen->findChild<QPushButton *>("registerAssetButton")->text(), "Update Asset");

    type(screen, "purchaseValueField", "120000");
    ASSERT_TRUE(save(screen));
    EXPECT_TRUE(window.messages().contains("✅ Asset updated successfully\n💰 Amount: ₹120000.00"));
    // Nothing has been depreciated, so the current value follows the purchase value from 100000 to
    // 120000. Saving also ends the editing state.
    EXPECT_EQ(labels(screen->list(), "currentValueLabel"), QStringList {"₹120000.00"});
    EXPECT_FALSE(screen->isEditing());
}

TEST_F(AssetScreenTest, TheDepreciationDialogSavesAYearOnceAndTheTabShowsTheNewValue)
{
    AssetService::registerAsset(registerForm("Truck"));
    WindowAssetsManagement *screen = open();
    auto *dialog = openDialog<AssetDepreciationDialog>(screen, AssetListTab::Action::Depreciate);
    ASSERT_NE(dialog, nullptr);
    // (100000 - 10000) / 5 = 18000, and one fifth of the life per year gives the rate of 20.0%.
    // Once saved, the asset stands at 100000 - 18000 = 82000.
    EXPECT_EQ(
        dialog->findChild<QLabel *>("depreciationAmountChip")->text(), "Depreciation: ₹18000.00");
    EXPECT_EQ(dialog->findChild<QLabel *>("panel_Rate")->text(), "20.0%");
    ASSERT_TRUE(confirm(screen, dialog));
    EXPECT_EQ(window.openSheets(), 0);
    EXPECT_EQ(labels(screen->list(), "currentValueLabel"), QStringList {"₹82000.00"});

    dialog = openDialog<AssetDepreciationDialog>(screen, AssetListTab::Action::Depreciate);
    QSignalSpy history(dialog, &AssetDepreciationDialog::historyLoaded);
    ASSERT_TRUE(history.wait(5000));
    EXPECT_EQ(dialog->history().size(), 1);
    // The yearly amount stays at 18000 because the straight line starts from the purchase value.
    // Working from the reduced value would give (82000 - 10000) / 5 = 14400.
    EXPECT_EQ(
        dialog->findChild<QLabel *>("depreciationAmountChip")->text(), "Depreciation: ₹18000.00");
    // The year already has its record, so the second submission reports failure and the sheet
    // stays open. The expected message takes the year from today's date, which keeps the test
    // valid in later years.
    EXPECT_FALSE(confirm(screen, dialog));
    EXPECT_TRUE(
        window.messages().contains(QString("Error: Depreciation was not saved: %1 already recorded")
                                       .arg(QDate::currentDate().year())));
    EXPECT_EQ(window.openSheets(), 1);
}

TEST_F(AssetScreenTest, DisposalRevaluationAndTransferDialogsCheckThenWrite)
{
    // A salvage value of 0 and no depreciation leave the current values at exactly 40000 and
    // 50000, the bases of the gains and losses below.
    AssetService::registerAsset(registerForm("Crane", "SLM", "40000", "0"));
    AssetService::registerAsset(registerForm("Boiler", "SLM", "50000", "0"));
    WindowAssetsManagement *screen = open(); // Crane, then Boiler (Z to A)

    auto *revalue = openDialog<AssetRevaluationDialog>(screen, AssetListTab::Action::Revalue);
    EXPECT_EQ(revalue->valueField()->text(), "40000.0");
    EXPECT_FALSE(revalue->actionButton()->isEnabled());
    type(revalue, "newValueField", "55000");
    // 55000 - 40000 = 15000 is a gain. The 30000 typed next gives 40000 - 30000 = 10000, shown
    // without a sign under the word Loss. The higher value is typed again before confirming, so
    // 55000 is what gets saved.
    EXPECT_EQ(revalue->gainLossText(), "📈 Revaluation Gain  ₹15000.00");
    type(revalue, "newValueField", "30000");
    EXPECT_EQ(revalue->gainLossText(), "📉 Revaluation Loss  ₹10000.00");
    type(revalue, "newValueField", "55000");
    ASSERT_TRUE(confirm(screen, revalue));

    auto *move = openDialog<AssetTransferDialog>(screen, AssetListTab::Action::Transfer);
    // The button is clicked directly instead of through confirm(), which would wait for a
    // submission.
    move->actionButton()->click(); // refused before anything is written
    EXPECT_EQ(move->problemText(), "Please select location\nPlease select material center");
    EXPECT_EQ(move->findChild<CentralizedTextField *>("receivedByField")->errorText(),
        "Please enter name");
    move->chooseLocation("Warehouse A");
    move->chooseMaterialCenter("Finished Goods Store");
    move->findChild<CentralizedTextField *>("transferReasonField")->setText("Maintenance");
    for (const char *name : {"transferredByField", "receivedByField"})
        type(move, name, "Ravi");
    ASSERT_TRUE(confirm(screen, move));
    EXPECT_EQ(labels(screen->transferTab(), "locationLabel"), QStringList {"Warehouse A"});

    // Index 1 is Boiler, worth 50000, so a disposal at 65000 gains 15000. The negative value is
    // tried first and must be refused with the dialog still usable.
    auto *dispose = openDialog<AssetDisposalDialog>(screen, AssetListTab::Action::Dispose, 1);
    type(dispose, "disposalValueField", "-5");
    dispose->actionButton()->click();
    EXPECT_EQ(dispose->valueField()->errorText(), "The disposal value cannot be negative");
    type(dispose, "disposalValueField", "65000");
    EXPECT_EQ(dispose->gainLossText(), "📈 Gain on Disposal  ₹15000.00");
    ASSERT_TRUE(confirm(screen, dispose));

    // Crane carries its revalued 55000. Boiler remains in the list at 50000 after its disposal,
    // since the sale price appears only on the disposal tab.
    EXPECT_EQ(labels(screen->list(), "currentValueLabel"), QStringList({"₹55000.00", "₹50000.00"}));
    EXPECT_EQ(labels(screen->disposalTab(), "disposalValueLabel"), QStringList {"₹65000.00"});
    EXPECT_EQ(screen->findChild<QLabel *>("disposedCount")->text(), "Total Disposed: 1");
    const QList<QToolButton *> menus
        = screen->list()->findChildren<QToolButton *>("assetActionsButton");
    // The size is asserted because the menus are indexed next. They follow the order of the cards:
    // the disposed Boiler at 1 has its actions disabled, while Crane at 0 can still be acted on.
    ASSERT_EQ(menus.size(), 2);
    for (QAction *action : menus[1]->menu()->actions())
        EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
    EXPECT_TRUE(menus[0]->menu()->actions().first()->isEnabled());
}

TEST_F(AssetScreenTest, CalculateAllNamesWhatItSkipsAndTheDatabaseCheckReadsTheTables)
{
    AssetService::registerAsset(registerForm("Truck"));
    AssetService::registerAsset(registerForm("Meter"));
    // The zero life is written straight to the table after a normal registration, so the run meets
    // an asset whose yearly share can't be computed by division. It must be skipped by name while
    // Truck alone accounts for the 18000.
    db().from("assets").update({{"useful_life", 0}}).eq("asset_name", "Meter").execute();
    WindowAssetsManagement *screen = open();
    QSignalSpy run(screen, &WindowAssetsManagement::runFinished);
    screen->depreciationTab()->findChild<QPushButton *>("calculateAllButton")->click();
    ASSERT_TRUE(run.wait(5000));
    EXPECT_TRUE(window.messages().contains(
        "Depreciation recorded for 1 assets (₹18000.00)\nSkipped: Meter (useful life is 0)"))
        << window.messages().join("|").toStdString();

    screen->list()->findChild<QToolButton *>("verifyDatabaseButton")->click();
    QTest::qWait(100);
    QTRY_VERIFY_WITH_TIMEOUT(
        window.messages().contains("Database tables verified successfully"), 5000);

    // The registry builds screens by name, so the catalog has to be registered first. The
    // unique_ptr owns the widget because it is never given to a navigator, and the cast also fails
    // if nothing was built.
    ScreenCatalog::registerAll();
    std::unique_ptr<QWidget> built(DestinationRegistry::build(
        "WindowAssetsManagement", "Assets Management", DestinationArgs {}));
    EXPECT_NE(qobject_cast<WindowAssetsManagement *>(built.get()), nullptr);
}

} // namespace
} // namespace torvane

/*
 * Drives the whole purchase screen in a test window against a test database, mostly through clicks
 * and keys. The fixture stores accounts, GST rates and a product first, because the screen loads
 * them when it opens. A typical test then opens the screen, fills in a bill, saves it, and
 * compares what is shown, the messages and the stored rows. Two kinds of waiting are involved:
 * settle() waits in real time until the screen has finished its work, and advancing w.clock lets
 * delayed steps and sheet animations take place. An action that depends on both needs the clock
 * moved first and settle() after it.
 */
#include "ui/purchase/window_purchase_management.h"

#include "app/screen_catalog.h"
#include "cloud/client/supabase_service.h"
#include "services/documents/unified_sharing_service.h"
#include "services/stock/centralized_stock_service.h"
#include "support/keyboard_user.h"
#include "support/ledger_books.h"
#include "support/pdf_pages.h"
#include "support/sheet_window.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/foundation/shortcut_action_manager.h"
#include "ui/foundation/shortcut_key_service.h"
#include "ui/navigation/destination_registry.h"
#include "ui/navigation/global_header.h"
#include "ui/navigation/window_global_sidebar.h"
#include "ui/pickers/date_picker_bottom_sheet.h"
#include "ui/pickers/picker_frame.h"
#include "ui/purchase/purchase_entry_form.h"
#include "ui/tables/centralized_data_table.h"
#include "ui/tables/centralized_existing_tab.h"
#include "ui/tables/centralized_tab_bar_view.h"
#include "ui/trade/trade_item_table.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

namespace torvane {
namespace {

// The state decides the tax split: Pune Mills shares it and gets CGST and SGST, Kochi Spices
// doesn't and gets IGST.
const Row kPurchaseOrganization {{"organizationId", "K1"}, {"state", "Maharashtra"}};

class PurchaseScreen : public test::LedgerBooks
{
protected:
    // Everything here is written before open(), since the screen reads its parties, natures and
    // products on opening.
    void SetUp() override
    {
        LedgerBooks::SetUp();
        // None of these accounts may turn up as a party; the opening test expects the two
        // suppliers alone.
        for (const char *name : {"Purchase", "Stock", "StockMaintain"})
            account(QString::fromLatin1(name));
        supplier("Pune Mills", "Maharashtra");
        supplier("Kochi Spices", "Kerala");
        // Sale price and cost differ so that a test can tell which of them reached the bill. No
        // unit is given, which is what later yields "PCS".
        db().from("products")
            .insert(Row {{"product_name", "Cable"}, {"sale_price", 150}, {"cost_per_item", 100}})
            .execute();
        // The sales rate is there to be left out of the natures offered.
        for (const auto &[name, rate] :
            {std::pair {"Purchase 18%", 18}, {"Exempt", 0}, {"Sales 12%", 12}})
            db().from("gst_rates")
                .insert(Row {{"rate_name", name}, {"rate_percentage", rate}})
                .execute();
    }
    void TearDown() override
    {
        // The screen goes before the books it works on are closed. If the navigator has already
        // deleted it, the QPointer is null and this does nothing.
        delete screen;
        LedgerBooks::TearDown();
    }
    void supplier(const QString &name, const QString &state)
    {
        db().from("accounts")
            .insert(Row {
                {"account_name", name}, {"group_account", "Sundry Creditors"}, {"state", state}})
            .execute();
    }
    WindowPurchaseManagement *open()
    {
        screen = new WindowPurchaseManagement(kPurchaseOrganization);
        w.window.resize(1366, 768);
        w.navigator->setGeometry(0, 0, 1366, 768);
        w.navigator->push(screen);
        settle();
        // Work that the screen puts off until after opening waits for this clock, so a second
        // settle() follows to let it finish.
        w.clock.advance(600);
        settle();
        return screen;
    }
    // Needs screen to be set. Events keep running while it waits, for up to ten seconds. A timeout
    // fails the test but leaves just this function, so the caller carries on with its next line.
    void settle()
    {
        ASSERT_TRUE(QTest::qWaitFor([this] { return !screen->isBusy(); }, 10000));
    }
    CentralizedTextField *field(const char *name) { return screen->entryForm()->field(name); }
    void tap(CentralizedTextField *box)
    {
        // The click goes to the inner box, the part of the field that reacts to it, and not to the
        // surrounding widget.
        QTest::mouseClick(box->findChild<QWidget *>("fieldBox"), Qt::LeftButton);
        settle();
    }
    void type(QLineEdit *line, const QString &text)
    {
        // Real key presses are used because QLineEdit emits textEdited for them and not for
        // setText(). The old text is selected and erased first, so the new text replaces it.
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Backspace);
        QTest::keyClicks(line, text);
        settle();
    }
    // Needs an open picker and the exact title of a row. The row is chosen by emitting the list's
    // own signal, which works even for a row scrolled out of view; a title that isn't there fails
    // the test.
    void pick(const QString &text)
    {
        auto *picker = w.sheetContent<PickerFrame>();
        ASSERT_TRUE(picker) << text.toStdString();
        QListWidget *list = picker->list();
        for (int i = 0; i < list->count(); ++i) {
            auto *title = list->itemWidget(list->item(i))->findChild<QLabel *>("pickerRowTitle");
            if (title && title->text() == text) {
                emit list->itemClicked(list->item(i));
                settle();
                return;
            }
        }
        FAIL() << "not offered: " << text.toStdString();
    }
    // Number, party and ten cables at 100.
    void fill(const QString &number, const QString &party)
    {
        type(field("voucherNumberField")->lineEdit(), number);
        tap(field("partyField"));
        pick(party);
        // The party sheet's follow-up runs on the clock, so time passes before the item field is
        // tapped.
        w.clock.advance(200);
        settle();
        TradeItemTable *items = screen->entryForm()->itemTable();
        tap(items->field(0, "itemField"));
        pick("Cable");
        w.clock.advance(400);
        settle();
        // Picking a product brings up a further sheet. Finishing it with an empty result closes
        // it, and the quantity is then typed in the row itself.
        w.navigator->openSheets().last()->finish({});
        settle();
        type(items->field(0, "qtyField")->lineEdit(), "10");
    }
    void save()
    {
        screen->entryForm()->findChild<QPushButton *>("savePurchaseButton")->click();
        settle();
    }
    QString shown(const char *name)
    {
        return screen->entryForm()->findChild<QLabel *>(name)->text();
    }
    QStringList sundryRows()
    {
        // The texts come from the amount boxes, so this compares what the user sees, with its
        // decimals. Unnamed rows are skipped.
        QStringList out;
        for (const auto &row : screen->state().billSundryItems)
            if (!row->label.isEmpty())
                out << row->label + " " + row->amountController.text();
        return out;
    }
    // The one of that name on show: sheets that closed may linger until deleted.
    template <typename T> T *showing(const char *name)
    {
        for (T *widget : w.navigator->findChildren<T *>(name))
            if (widget->isVisible())
                return widget;
        return nullptr;
    }
    // The "account_name" column of an activity holds the voucher number here, giving entries such
    // as "CREATE 7".
    QStringList activities()
    {
        QStringList out;
        for (const Row &row : rows("recent_activities"))
            out << row.value("change_type").toString() + " " + row.value("account_name").toString();
        return out;
    }

    // Owns the window, the navigator and the clock; screen merely watches a widget that the
    // navigator may delete.
    test::SheetWindow w;
    QPointer<WindowPurchaseManagement> screen;
};

TEST_F(PurchaseScreen, OpensWithPurchaseNaturesTheExemptOneChosenAndCreditorsAsParties)
{
    open();
    // "Sales 12%" is stored but not offered. With the exempt nature chosen at the start, the bill
    // has no tax rows until another one is picked.
    EXPECT_EQ(screen->state().gstNatures, QStringList({"Purchase 18% (18%)", "Exempt (0%)"}));
    EXPECT_EQ(field("gstNatureField")->text(), "Exempt (0%)");
    EXPECT_EQ(field("voucherDateField")->text(), QDate::currentDate().toString("dd/MM/yyyy"));
    EXPECT_EQ(screen->state().partyAccounts.size(), 2);
    EXPECT_EQ(sundryRows(), QStringList());
    EXPECT_EQ(shown("grandTotal"), "₹0.00");
}

TEST_F(PurchaseScreen, InputGstFollowsTheNatureAndALaterParty)
{
    open();
    fill("5", "Pune Mills");
    // A picked product comes at its cost, not at the price it sells for.
    EXPECT_EQ(screen->entryForm()->itemTable()->field(0, "priceField")->text(), "100.0");
    EXPECT_EQ(screen->entryForm()->itemTable()->field(0, "amountField")->text(), "1000.00");
    tap(field("gstNatureField"));
    pick("Purchase 18% (18%)");
    w.clock.advance(150);
    settle();
    // Half of 18% on 1000 is 90 for each row.
    EXPECT_EQ(sundryRows(), QStringList({"CGST Input (9%) 90.00", "SGST Input (9%) 90.00"}));
    EXPECT_EQ(shown("billSundryTotal"), "₹180.00");
    EXPECT_EQ(shown("grandTotal"), "₹1180.00");
    // The nature isn't picked again: choosing a party from another state is enough to swap the
    // rows. The total stays at 1180, so the row labels are what prove the change.
    tap(field("partyField"));
    pick("Kochi Spices");
    settle();
    EXPECT_EQ(sundryRows(), QStringList({"IGST Input (18%) 180.00"}));
    EXPECT_EQ(shown("grandTotal"), "₹1180.00");
}

TEST_F(PurchaseScreen, ABillOfThreeLinesIsEnteredFromOpeningToSavedWithTheKeyboardAlone)
{
    // Each sale price is twice the cost, so a bill that used the wrong one would miss the totals
    // checked below.
    for (const auto &[name, cost] : {std::pair {"Towel", 60}, {"Comb", 20}})
        db().from("products")
            .insert(Row {{"product_name", name}, {"sale_price", cost * 2}, {"cost_per_item", cost}})
            .execute();
    // F2 is pressed as a real key in this test, so the service that turns keys into actions has to
    // exist for the window.
    ShortcutKeyService keys(&w.window, w.navigator);
    open();
    const test::KeyboardUser user {w, [this] { settle(); }};
    // Keys go to whatever has the focus. These focus checks stop the test at the first wrong step,
    // before later text lands in another field.
    ASSERT_TRUE(field("voucherNumberField")->lineEdit()->hasFocus()) << "the form, not the sidebar";
    user.type("11");
    user.press(Qt::Key_Return);
    user.press(Qt::Key_Return); // the date sheet's today
    // The date sheet closes after a delay of its own, and the extra 300 ms leaves time for the
    // next picker to open.
    user.wait(DatePickerBottomSheet::kConfirmDelayMs + 300);
    ASSERT_TRUE(w.sheetContent<PickerFrame>()) << "the party picker follows the date";
    user.type("pune");
    user.press(Qt::Key_Return);
    EXPECT_EQ(field("partyField")->text(), "Pune Mills");
    ASSERT_TRUE(field("gstNatureField")->hasFocus()) << "after the party comes its GST nature";
    user.press(Qt::Key_Return);
    // The search text leaves one nature, as "Exempt (0%)" doesn't contain it, so Return takes the
    // right row.
    user.type("purchase");
    user.press(Qt::Key_Return);
    user.wait(100);
    EXPECT_EQ(field("gstNatureField")->text(), "Purchase 18% (18%)");
    ASSERT_TRUE(field("notesField")->lineEdit()->hasFocus());
    user.type("Winter stock");
    user.press(Qt::Key_Tab);
    TradeItemTable *items = screen->entryForm()->itemTable();
    ASSERT_TRUE(items->field(0, "itemField")->hasFocus()) << "not \"+ Add Item\"";
    user.press(Qt::Key_Return);

    const struct Line
    {
        const char *product;
        const char *quantity;
    } lines[] = {{"cable", "10"}, {"towel", "5"}, {"comb", "20"}};
    // Return on an amount starts the next line and opens its picker. It is left out after the
    // third line, so the bill ends with exactly three rows and no blank one.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(w.sheetContent<PickerFrame>()) << "the product picker of line " << i + 1;
        user.keyLine(lines[i].product, lines[i].quantity);
        EXPECT_EQ(w.openSheets(), 0) << "line " << i + 1;
        EXPECT_EQ(items->field(i, "qtyField")->text(), QString(lines[i].quantity) + ".00");
        ASSERT_TRUE(items->field(i, "priceField")->lineEdit()->hasFocus())
            << "back on the bill after the quantity of line " << i + 1;
        user.press(Qt::Key_Return);
        ASSERT_TRUE(items->field(i, "amountField")->lineEdit()->hasFocus());
        if (i < 2)
            user.press(Qt::Key_Return); // on to a new line and its product picker
    }
    EXPECT_EQ(screen->state().purchaseItems.size(), 3);
    // 10 x 100 + 5 x 60 + 20 x 20 = 1700, and 18% of that is 306, which makes 2006.
    EXPECT_EQ(shown("itemsTotal"), "₹1700.00");
    EXPECT_EQ(shown("grandTotal"), "₹2006.00");

    user.press(Qt::Key_F2);
    EXPECT_TRUE(w.messages().contains("Purchase saved successfully"))
        << w.messages().join(" | ").toStdString();
    ASSERT_EQ(count("purchases"), 1);
    EXPECT_EQ(count("purchase_items"), 3);
    EXPECT_EQ(rows("purchases").first().value("notes"), "Winter stock");
}

TEST_F(PurchaseScreen, RefusesInOrderAndASaveWritesOneActivityAndEndsOnTheList)
{
    open();
    // Invoking the action directly needs no shortcut service; the result is true when the screen
    // has taken up the save action.
    ASSERT_TRUE(ShortcutActionManager::invoke(ShortcutIntent::Save)); // F2, as the button
    settle();
    EXPECT_EQ(w.messages(), QStringList({"Please fill all required fields"}));
    // An empty box gets the general message above, while two spaces pass that first check and are
    // refused by the form's own rule.
    type(field("voucherNumberField")->lineEdit(), "  ");
    save();
    EXPECT_TRUE(w.messages().contains("Voucher number is required"));

    fill("7", "Pune Mills");
    EXPECT_EQ(field("voucherNumberField")->property("mark").toString(), "free");
    save();
    EXPECT_EQ(count("purchases"), 1);
    EXPECT_EQ(activities(), QStringList({"CREATE 7"}));
    // A successful save moves to the list, the second tab, and clears the form for the next bill.
    EXPECT_EQ(screen->tabs()->currentIndex(), 1);
    EXPECT_FALSE(screen->state().isEditMode);
    EXPECT_EQ(field("voucherNumberField")->text(), "");
    const Row item = rows("purchase_items").first();
    EXPECT_EQ(item.value("unit").toString(), "PCS");
    EXPECT_EQ(item.value("product_name").toString(), "Cable");

    // The number is taken now, with or without its prefix; a failed save keeps the form.
    screen->tabs()->setCurrentIndex(0);
    fill("PUV_7", "Pune Mills");
    EXPECT_EQ(field("voucherNumberField")->property("mark").toString(), "taken");
    // The refusal comes before anything is written, so neither a purchase nor an activity is added
    // and the party stays filled in.
    save();
    EXPECT_TRUE(w.messages().contains("Please enter a valid voucher number"));
    EXPECT_EQ(count("purchases"), 1);
    EXPECT_EQ(activities().size(), 1);
    EXPECT_EQ(field("partyField")->text(), "Pune Mills");
}

TEST_F(PurchaseScreen, AnEditSavesUnderItsOwnNumberAndADeleteLeavesNoRow)
{
    open();
    fill("9", "Pune Mills");
    save();
    ASSERT_EQ(screen->shownPurchases().size(), 1);
    // Opened and saved untouched, and again with its own number retyped: both times the
    // number is its own, found free.
    for (const bool retype : {false, true}) {
        // A fresh row is taken from the list on each round, since the save before it may have
        // reloaded the list.
        screen->editPurchase(screen->shownPurchases().first());
        settle();
        EXPECT_EQ(field("voucherNumberField")->text(), "PUV_9");
        EXPECT_EQ(
            screen->entryForm()->findChild<QPushButton *>("savePurchaseButton")->text(), "Update");
        if (retype)
            type(field("voucherNumberField")->lineEdit(), "PUV_9");
        EXPECT_EQ(field("voucherNumberField")->property("mark").toString(), "free") << retype;
        save();
        EXPECT_FALSE(w.messages().contains("Please enter a valid voucher number")) << retype;
        EXPECT_EQ(count("purchases"), 1);
        EXPECT_FALSE(screen->state().isEditMode) << retype;
        EXPECT_EQ(screen->tabs()->currentIndex(), 1);
    }
    // The first entry carries the number as typed, the later ones the stored number with its
    // prefix.
    EXPECT_EQ(activities(), QStringList({"CREATE 9", "UPDATE PUV_9", "UPDATE PUV_9"}));

    // Deletes at once, without the question a user would be asked.
    screen->performActualPurchaseDelete(screen->shownPurchases().first());
    settle();
    EXPECT_EQ(count("purchases"), 0);
    EXPECT_TRUE(w.messages().contains("Purchase voucher \"PUV_9\" deleted successfully!"));
    EXPECT_EQ(activities().last(), "DELETE PUV_9");
    // A row without an id is refused straight away, so the message can be checked without waiting.
    screen->performActualPurchaseDelete(Row {{"voucher_number", "PUV_1"}});
    EXPECT_TRUE(w.messages().contains("Invalid purchase ID"));
}

TEST_F(PurchaseScreen, CtrlFHidesSidebarAndHeaderAndCtrlAltFBringsThemBack)
{
    open();
    // True just when both parts are visible, so hiding either one makes it false.
    const auto framed = [this] {
        return screen->findChild<WindowGlobalSidebar *>()->isVisible()
            && screen->findChild<GlobalHeader *>()->isVisible();
    };
    ASSERT_TRUE(framed());
    // Ctrl+Shift+F must not count as Ctrl+F, and Ctrl+Alt+F changes nothing while the frame is
    // showing.
    QTest::keyClick(screen, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(framed());
    QTest::keyClick(screen, Qt::Key_F, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_TRUE(framed());
    QTest::keyClick(screen, Qt::Key_F, Qt::ControlModifier);
    EXPECT_FALSE(screen->findChild<WindowGlobalSidebar *>()->isVisible());
    EXPECT_FALSE(screen->findChild<GlobalHeader *>()->isVisible());
    EXPECT_TRUE(screen->isFullScreen());
    // Ctrl+F isn't a toggle: pressed again it leaves the screen full, and Ctrl+Alt+F is the way
    // back.
    QTest::keyClick(screen, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(screen->isFullScreen());
    QTest::keyClick(screen, Qt::Key_F, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_TRUE(framed());
}

TEST_F(PurchaseScreen, FilterDialogsKeepTicksOnCancelAndClearAllShowsEveryPurchase)
{
    open();
    fill("1", "Pune Mills");
    save();
    screen->tabs()->setCurrentIndex(0);
    fill("2", "Kochi Spices");
    save();
    ASSERT_EQ(screen->shownPurchases().size(), 2);
    // Opens the filter sheet and then one of its tiles. Each sheet needs its 400 ms on the clock
    // before its contents can be clicked.
    const auto tapTile = [this](const char *name) {
        QTest::mouseClick(
            screen->listTab()->findChild<QPushButton *>("existingFilter"), Qt::LeftButton);
        w.clock.advance(400);
        QTest::mouseClick(showing<QPushButton>(name), Qt::LeftButton);
        w.clock.advance(400);
        settle();
    };
    const auto tick = [this](const QString &option) {
        // Boxes of closed sheets may still exist, so hidden ones are passed over; clicking them
        // would change nothing on show.
        for (QCheckBox *box : w.navigator->findChildren<QCheckBox *>())
            if (box->text() == option && box->isVisible())
                box->click();
    };
    tapTile("filterParty");
    tick("Kochi Spices");
    QTest::mouseClick(showing<QPushButton>("filterCancel"), Qt::LeftButton);
    w.clock.advance(400);
    settle();
    // Cancel leaves the list as it was, but the tick is already stored in the filters.
    EXPECT_EQ(screen->shownPurchases().size(), 2);
    EXPECT_EQ(screen->filters().parties, QStringList({"Kochi Spices"}));

    tapTile("filterAmountRange");
    auto *low = showing<QLineEdit>("minimumAmount");
    ASSERT_TRUE(low);
    // Both purchases are worth exactly 1000, so the range lets both through, its ends included.
    // That one remains is due to the party ticked earlier, which takes effect with this Apply.
    low->setText("1000");
    showing<QLineEdit>("maximumAmount")->setText("1000");
    QTest::mouseClick(showing<QPushButton>("filterApply"), Qt::LeftButton);
    w.clock.advance(400);
    settle();
    ASSERT_EQ(screen->shownPurchases().size(), 1);
    EXPECT_EQ(screen->shownPurchases().first().value("party").toString(), "Kochi Spices");
    EXPECT_TRUE(w.messages().contains("Amount filter applied"));

    tapTile("clearAllFilters");
    EXPECT_EQ(screen->shownPurchases().size(), 2);
    EXPECT_FALSE(screen->filters().hasActiveFilters());
    EXPECT_TRUE(w.messages().contains("All filters cleared"));
}

// More purchases than a page: a party of the store's that no purchase of the first page names
// is offered, and choosing it shows its purchases alone.
TEST_F(PurchaseScreen, ALongListsFiltersOfferTheStoresPartiesAndKeepTheirPurchases)
{
    RowList purchases;
    // Only the last of the 120 purchases names Kochi Spices, which puts that party beyond a first
    // page of 100.
    for (int i = 1; i <= 120; ++i)
        purchases.append({{"voucher_number", QString("PUV_%1").arg(i)},
            {"voucher_date", "2026-04-02T10:00:00.000"},
            {"party", i == 120 ? "Kochi Spices" : "Pune Mills"}, {"total_amount", 100}});
    // The new ids are asked for because each item row has to point to its purchase.
    const RowList made = db().from("purchases").insert(purchases).select("id").execute();
    RowList items;
    for (const Row &purchase : made)
        items.append({{"purchase_id", purchase.value("id")}, {"product_name", "Cable"}, {"qty", 1},
            {"unit", "PCS"}, {"amount", 100}});
    db().from("purchase_items").insert(items).execute();
    open();
    screen->tabs()->setCurrentIndex(1);
    settle();
    ASSERT_TRUE(screen->listIsPaged());
    ASSERT_EQ(screen->shownPurchases().size(), 100);
    // The page ends at PUV_100, which confirms that PUV_120 hasn't been loaded when the filter
    // opens.
    EXPECT_EQ(screen->shownPurchases().last().value("voucher_number"), "PUV_100");

    QTest::mouseClick(
        screen->listTab()->findChild<QPushButton *>("existingFilter"), Qt::LeftButton);
    w.clock.advance(400);
    QTest::mouseClick(showing<QPushButton>("filterParty"), Qt::LeftButton);
    w.clock.advance(400);
    settle();
    QStringList offered;
    for (QCheckBox *box : w.navigator->findChildren<QCheckBox *>())
        if (box->isVisible())
            offered << box->text();
    EXPECT_EQ(offered, QStringList({"Pune Mills", "Kochi Spices"}));
    for (QCheckBox *box : w.navigator->findChildren<QCheckBox *>())
        if (box->isVisible() && box->text() == "Kochi Spices")
            box->click();
    QTest::mouseClick(showing<QPushButton>("filterApply"), Qt::LeftButton);
    w.clock.advance(400);
    // Waits for the result itself, because the filtered rows come from the store and the old page
    // may still be showing.
    ASSERT_TRUE(QTest::qWaitFor([this] { return screen->shownPurchases().size() == 1; }, 10000));
    EXPECT_EQ(screen->shownPurchases().first().value("voucher_number"), "PUV_120");
    EXPECT_TRUE(w.messages().contains("Party filter applied"));

    screen->clearAllFilters();
    // Clearing the filters brings back the first page of 100, not all 120.
    ASSERT_TRUE(QTest::qWaitFor([this] { return screen->shownPurchases().size() == 100; }, 10000));
}

TEST_F(PurchaseScreen, TheListDocumentIsReportedOnlyOnceItsFileIsWritten)
{
    QStringList opened;
    // Notes the path instead of starting a viewer, so the test can read the file afterwards.
    UnifiedSharingService::setOpener([&opened](const QUrl &url) {
        opened << url.toLocalFile();
        return true;
    });
    // The opener is shared beyond this test and refers to a local list. The guard resets it even
    // when an ASSERT leaves early, before that list is gone.
    const auto restore = qScopeGuard([] { UnifiedSharingService::setOpener({}); });
    open();
    fill("3", "Pune Mills");
    save();
    QTest::mouseClick(
        screen->listTab()->findChild<QPushButton *>("existingExport"), Qt::LeftButton);
    settle();
    ASSERT_EQ(opened.size(), 1);
    // Reading the text back from the file shows that a complete PDF was on disk by the time it was
    // opened.
    const QString text = test::PdfPages::ofFile(opened.first()).text();
    EXPECT_TRUE(text.contains("PUV_3")) << text.toStdString();
    EXPECT_TRUE(text.contains("Pune Mills"));
    EXPECT_TRUE(w.messages().contains("Purchase list PDF generated successfully!"));

    // An opener that returns false stands for a file that couldn't be opened, which has to be
    // reported as an error.
    UnifiedSharingService::setOpener([](const QUrl &) { return false; });
    screen->generatePurchaseListPdf();
    settle();
    QString failure;
    // The wording after the prefix isn't fixed here; it is enough that such a message was shown.
    for (const QString &message : w.messages())
        if (message.startsWith("Error generating PDF: "))
            failure = message;
    EXPECT_FALSE(failure.isEmpty());
}

TEST_F(PurchaseScreen, IsRegisteredUnderItsName)
{
    // The registry can build a screen by name once the catalog has filled it, so this comes first.
    ScreenCatalog::registerAll();
    DestinationArgs args;
    args.organization = kPurchaseOrganization;
    // The cast gives null for a screen of another type. Storing the result in the fixture lets
    // settle() watch it and TearDown delete it.
    screen = qobject_cast<WindowPurchaseManagement *>(
        DestinationRegistry::build("WindowPurchaseManagement", "Purchase", args));
    ASSERT_TRUE(screen);
    w.navigator->push(screen);
    settle();
}

} // namespace
} // namespace torvane

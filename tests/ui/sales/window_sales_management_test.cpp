/*
 * Runs the sales window from key presses and clicks through to the stored rows, balances, stock
 * and PDFs. The SalesScreen fixture fills the books with parties, tax accounts, charges and one
 * product, pushes the window onto a test navigator and offers helpers to tap boxes, choose from
 * pickers and save. Loading and saving finish later than the call that starts them, and some
 * sheets open after a delay, so tests wait with settle() and move the window's clock on by hand
 * before they look. Results are read both from the screen and from the tables, so that what the
 * user is told can be held against what the books contain.
 */
#include "ui/sales/window_sales_management.h"

#include "cloud/client/supabase_service.h"
#include "services/documents/unified_sharing_service.h"
#include "services/gst/centralized_gst_service.h"
#include "services/gst/gst_return_service.h"
#include "services/stock/centralized_stock_service.h"
#include "services/trade/sales_service.h"
#include "support/keyboard_user.h"
#include "support/ledger_books.h"
#include "support/pdf_pages.h"
#include "support/sheet_window.h"
#include "support/table_actions.h"
#include "ui/documents/unified_sharing_widget.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/foundation/shortcut_key_service.h"
#include "ui/navigation/destination_registry.h"
#include "ui/pickers/date_picker_bottom_sheet.h"
#include "ui/pickers/picker_frame.h"
#include "ui/pickers/quantity_controller_bottom_sheet.h"
#include "ui/sales/sales_entry_form.h"
#include "ui/tables/centralized_data_table.h"
#include "ui/tables/centralized_existing_tab.h"
#include "ui/tables/centralized_tab_bar_view.h"
#include "ui/trade/sales_purchase_invoice_panel.h"
#include "ui/trade/trade_bill_sundry_table.h"
#include "ui/trade/trade_item_pickers.h"
#include "ui/trade/trade_item_table.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace torvane {
namespace {

// The state decides the kind of tax: a party in Maharashtra is charged CGST and SGST, one
// elsewhere IGST. The id K1 is the key that the financial year and the GST return are looked up by
// further down.
const Row kSalesOrganization {{"organizationId", "K1"}, {"state", "Maharashtra"}};

// Holds the books, the test window and the screen for one test. The helpers act on the screen
// member, so open() has to run first, or the test has to set screen itself.
class SalesScreen : public test::LedgerBooks
{
protected:
    void SetUp() override
    {
        // The base class comes first, because the inserts below write to the books it prepares.
        LedgerBooks::SetUp();
        for (const char *name : {"Sales", "Stock", "StockMaintain"})
            account(QString::fromLatin1(name));
        party("Acme Traders", "Gujarat");
        // The lower case and the trailing space are deliberate: compared literally with
        // "Maharashtra", this party would be charged IGST.
        party("Mumbai Retail", "maharashtra ");
        for (const char *nature : {"CGST", "SGST", "IGST"})
            db().from("accounts")
                .insert(Row {{"account_name", QString::fromLatin1(nature) + " Output"},
                    {"group_account", "Duties & Taxes"}, {"account_type", "BillSundry"},
                    {"gst_nature", nature}, {"gst_type", "Output"}, {"sundry_type", "addition"}})
                .execute();
        // The sundry type gives the sign: Freight is added to the bill and Discount taken off,
        // whatever sign the user types.
        for (const auto &[name, type] :
            {std::pair {"Freight", "addition"}, {"Discount", "deduction"}})
            db().from("accounts")
                .insert(Row {
                    {"account_name", name}, {"account_type", "BillSundry"}, {"sundry_type", type}})
                .execute();
        db().from("products").insert(Row {{"product_name", "Soap"}, {"sale_price", 40}}).execute();
        // The stock comes in at 30 while the sale price is 40, so a test can tell which of the two
        // a figure was taken from.
        CentralizedStockService::addOpeningStockTransaction("Soap", 100, "", 30);
    }
    void TearDown() override
    {
        // The screen goes first, so it cannot outlive the books it reads. The pointer is null when
        // a test opened no screen, and deleting null does nothing.
        delete screen;
        LedgerBooks::TearDown();
    }

    void party(const QString &name, const QString &state)
    {
        db().from("accounts")
            .insert(
                Row {{"account_name", name}, {"group_account", "Sundry Debtors"}, {"state", state}})
            .execute();
    }
    // Opens the screen and waits twice: for the first load, then for whatever the 500 ms step of
    // the clock sets off.
    WindowSalesManagement *open(const Row &organization = kSalesOrganization)
    {
        screen = new WindowSalesManagement(organization);
        w.navigator->push(screen);
        settle();
        w.clock.advance(500);
        settle();
        return screen;
    }
    void settle()
    {
        // Runs the event loop for up to ten real seconds until the screen is idle. The assertion
        // returns only from this helper, so after a timeout the test is marked as failed but goes
        // on.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !screen->isBusy(); }, 10000));
    }
    CentralizedTextField *field(const char *name) { return screen->entryForm()->field(name); }
    void tap(CentralizedTextField *box)
    {
        // The click goes to the inner box, not to the field around it, and settle() lets the
        // picker's data arrive.
        QTest::mouseClick(box->findChild<QWidget *>("fieldBox"), Qt::LeftButton);
        settle();
    }
    void type(QLineEdit *line, const QString &text)
    {
        // Sends real key presses after emptying the box, so that validators and edit signals take
        // part; setText would pass by the validator.
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Backspace);
        QTest::keyClicks(line, text);
        settle();
    }
    // Chooses `text` in the picker on top.
    void pick(const QString &text)
    {
        auto *picker = w.sheetContent<PickerFrame>();
        ASSERT_TRUE(picker) << text.toStdString();
        QListWidget *list = picker->list();
        for (int i = 0; i < list->count(); ++i) {
            auto *title = list->itemWidget(list->item(i))->findChild<QLabel *>("pickerRowTitle");
            if (title && title->text() == text) {
                // Emits the list's own signal instead of clicking, so the row need not be scrolled
                // into view.
                emit list->itemClicked(list->item(i));
                settle();
                return;
            }
        }
        FAIL() << "not offered: " << text.toStdString();
    }
    // Fills in the party and the first item row. The product brings its price of 40, so the amount
    // is the quantity times 40. The clock steps let the delayed follow-ups of each choice happen
    // inside this helper and not in the middle of the calling test.
    void choosePartyAndItem(const QString &partyName, const QString &qty)
    {
        tap(field("accountField"));
        pick(partyName);
        w.clock.advance(400);
        settle();
        tap(screen->entryForm()->itemTable()->field(0, "itemField"));
        pick("Soap");
        // The quantity sheet that follows the product is left as it came.
        w.clock.advance(500);
        settle();
        ASSERT_TRUE(w.sheetContent<QuantityControllerBottomSheet>());
        // Closing with an empty result stands for dismissing the sheet, so the row keeps its
        // quantity until the next line types one.
        w.navigator->openSheets().last()->finish({});
        settle();
        type(screen->entryForm()->itemTable()->field(0, "qtyField")->lineEdit(), qty);
    }
    // Presses Save and then confirms the question that follows. It needs a form that passes the
    // checks made before the question; a refusal at that stage leaves no confirm button and fails
    // here. Refusals made only when the bill is written can be tested through it.
    void confirmSave()
    {
        screen->entryForm()->findChild<QPushButton *>("saveSalesButton")->click();
        auto *confirm = w.navigator->findChild<QPushButton *>("confirmationConfirm");
        ASSERT_TRUE(confirm);
        confirm->click();
        settle();
    }
    // Gives one text per charge row: label, percentage and amount as their boxes show them. The
    // label of a blank row is empty, so it reads " 0.0 0.00" with a leading space.
    QStringList sundryRows()
    {
        QStringList out;
        for (const auto &row : screen->state().billSundryItems)
            out << row->label + " " + row->percentController.text() + " "
                    + row->amountController.text();
        return out;
    }
    QString shown(const char *name)
    {
        return screen->entryForm()->findChild<QLabel *>(name)->text();
    }
    // The whole message has to match. For part of a message, tests filter the list instead.
    bool showing(const QString &message) { return w.messages().contains(message); }

    test::SheetWindow w;
    QPointer<WindowSalesManagement> screen;
};

TEST_F(SalesScreen, OpensOnAFreshVoucherWithTheMastersLoaded)
{
    open();
    EXPECT_EQ(field("gstNatureField")->text(), "Exempt");
    EXPECT_EQ(field("billingTypeField")->text(), "As Selected Party");
    // The number is left for the user to type, and the mark stays empty until there is a number to
    // judge.
    EXPECT_EQ(field("voucherNumberField")->text(), "");
    EXPECT_EQ(screen->entryForm()->voucherMark(), "");
    EXPECT_EQ(field("voucherDateField")->text(), QDate::currentDate().toString("dd/MM/yyyy"));
    EXPECT_TRUE(screen->state().accounts.contains("Acme Traders"));
    // The books hold no units, so the four standard ones are offered.
    EXPECT_EQ(screen->state().units, QStringList({"PCS", "KG", "LITER", "METER"}));
    EXPECT_TRUE(screen->state().taxAccounts.contains("CGST Output"));
    // The account has both the Duties & Taxes group and the BillSundry type, and this list holds
    // it twice.
    EXPECT_EQ(screen->state().allBillSundryAccounts.count("CGST Output"), 2);
    // False marks a charge that is taken off the bill.
    EXPECT_FALSE(screen->state().billSundryPositivity.value("Discount"));
    EXPECT_EQ(screen->state().saleItems.size(), 1);
    EXPECT_EQ(screen->state().billSundryItems.size(), 1);
}

TEST_F(SalesScreen, APartyFromAnotherStateGetsIgstAndOneFromTheSameStateCgstAndSgst)
{
    open();
    choosePartyAndItem("Acme Traders", "10");
    EXPECT_EQ(field("accountField")->text(), "Acme Traders");
    EXPECT_EQ(screen->state().partyStateController.text(), "Gujarat");
    EXPECT_EQ(screen->entryForm()->itemTable()->field(0, "amountField")->text(), "400.00");
    // The call builds the rows now. The change of party below passes no nature, yet has to rebuild
    // the rows at the same 18 %, so the nature is put into the state too.
    screen->state().gstNature = "GST SALE (18%)";
    screen->autoAddGstAccounts("GST SALE (18%)");
    settle();
    // Ten pieces at 40 make 400, and 18 % of that is 72 in a single IGST row. The blank charge row
    // stays in front.
    EXPECT_EQ(sundryRows(), QStringList({" 0.0 0.00", "IGST Output 18.0 72.00"}));
    EXPECT_EQ(shown("grandTotal"), "₹472.00");

    tap(field("accountField"));
    pick("Mumbai Retail");
    w.clock.advance(100);
    settle();
    // Within the same state the rate is halved, 9 % and 9 % with 36 each, and the IGST row is gone
    // rather than left beside them.
    EXPECT_EQ(
        sundryRows(), QStringList({" 0.0 0.00", "CGST Output 9.0 36.00", "SGST Output 9.0 36.00"}));

    // An exempt nature leaves no GST row, even with an 18 % answer still on its way.
    screen->autoAddGstAccounts("GST SALE (18%)");
    screen->autoAddGstAccounts("L/GST-Exempt");
    settle();
    EXPECT_EQ(sundryRows(), QStringList({" 0.0 0.00"}));
    // Two rebuilds close together leave one set of rows.
    screen->autoAddGstAccounts("GST SALE (12%)");
    screen->autoAddGstAccounts("GST SALE (5%)");
    settle();
    // Only the later call counts: 5 % of 400 is 20, shared as 10 and 10, with nothing left of the
    // 12 %.
    EXPECT_EQ(
        sundryRows(), QStringList({" 0.0 0.00", "CGST Output 2.5 10.00", "SGST Output 2.5 10.00"}));
}

TEST_F(SalesScreen, TypedChargesFollowTheItemsAndTheTotalsShowPaise)
{
    open();
    choosePartyAndItem("Acme Traders", "25");
    TradeBillSundryTable *sundries = screen->entryForm()->billSundryTable();
    // The label alone makes this row a deduction, because the sign is looked up by name.
    screen->state().billSundryItems.first()->label = "Discount";
    type(sundries->field(0, "sundryAmountField")->lineEdit(), "1500");
    // 1500 is more than the 25 × 40 = 1000 of the items, so it is cut to the full 1000 and written
    // back with the minus of a deduction, which is -100 %.
    EXPECT_EQ(sundries->field(0, "sundryAmountField")->text(), "-1000.00");
    EXPECT_EQ(sundries->field(0, "percentField")->text(), "-100.00");
    EXPECT_TRUE(showing("Amount cannot exceed total item amount of ₹1000.00"));
    type(sundries->field(0, "sundryAmountField")->lineEdit(), "100");
    // The typed 100 needs no minus: the row counts as negative, and the totals below take it off,
    // 1000 - 100 = 900.
    EXPECT_EQ(sundries->field(0, "valueTypeField")->text(), "Negative");
    EXPECT_EQ(shown("itemsTotal"), "₹1000.00");
    EXPECT_EQ(shown("billSundryTotal"), "₹-100.00");
    EXPECT_EQ(shown("grandTotal"), "₹900.00");
}

TEST_F(SalesScreen, TheKeyboardRoadRunsFromTheNumberToTheQuantitySheet)
{
    open();
    QLineEdit *number = field("voucherNumberField")->lineEdit();
    type(number, "S-7");
    QTest::keyClick(number, Qt::Key_Return);
    ASSERT_TRUE(w.sheetContent<DatePickerBottomSheet>());
    w.navigator->findChild<QPushButton *>("confirmSelection")->click();
    // The party picker does not open with the closing of the date sheet but after a delay, so the
    // clock has to move before pick() can find it.
    EXPECT_FALSE(w.sheetContent<PickerFrame>());
    w.clock.advance(300);
    settle();
    pick("Acme Traders");
    w.clock.advance(300);
    EXPECT_TRUE(field("gstNatureField")->hasFocus());
    QLineEdit *notes = field("notesField")->lineEdit();
    // Enter in the notes box opens the product picker of the first item.
    QTest::keyClick(notes, Qt::Key_Return);
    pick("Soap");
    EXPECT_TRUE(showing("Available: 100.0 PCS | Avg Price: ₹30.00"));
    // The stock line is shown at once, while the quantity sheet waits for 500 ms to pass.
    EXPECT_FALSE(w.sheetContent<QuantityControllerBottomSheet>());
    w.clock.advance(500);
    auto *sheet = w.sheetContent<QuantityControllerBottomSheet>();
    ASSERT_TRUE(sheet);
    // 2.5 × 3 gives 7.5, shown as 7.50, and at a price of 40 the amount is 300.
    sheet->findChild<CentralizedTextField *>("quantityValue")->setText("2.5*3");
    sheet->findChild<QPushButton *>("entrySheetSave")->click();
    TradeItemTable *items = screen->entryForm()->itemTable();
    EXPECT_EQ(items->field(0, "qtyField")->text(), "7.50");
    EXPECT_EQ(items->field(0, "amountField")->text(), "300.00");
    // The box carries a mark that its quantity came with details from the sheet.
    EXPECT_TRUE(items->field(0, "qtyField")->property("detailed").toBool());
}

TEST_F(SalesScreen, ABillOfThreeLinesIsEnteredFromOpeningToSavedWithTheKeyboardAlone)
{
    // This rate has to be stored, so that typing "18" in the nature picker finds something to
    // choose.
    db().from("gst_rates")
        .insert(
            Row {{"rate_name", "GST SALE (18%)"}, {"gst_type", "sale"}, {"rate_percentage", 18}})
        .execute();
    for (const auto &[name, price] : {std::pair {"Towel", 100}, {"Comb", 25}})
        db().from("products").insert(Row {{"product_name", name}, {"sale_price", price}}).execute();
    ShortcutKeyService keys(&w.window, w.navigator);
    open();
    EXPECT_EQ(screen->entryForm()->findChild<QLabel *>("keyHints")->text(),
        "Tab moves between boxes · Enter or Space opens a picker box · Enter in Notes picks the "
        "first item · Enter in Amount goes to the next item · Save (F2) · Back (Esc)");
    const test::KeyboardUser user {w, [this] { settle(); }};
    ASSERT_TRUE(field("voucherNumberField")->lineEdit()->hasFocus()) << "the form, not the sidebar";
    user.type("S-21");
    user.press(Qt::Key_Return);
    ASSERT_TRUE(w.sheetContent<DatePickerBottomSheet>());
    user.press(Qt::Key_Return); // today, as the sheet opened on it
    // Two delays follow each other: the date sheet's own after confirming, then the one before the
    // party picker opens.
    user.wait(DatePickerBottomSheet::kConfirmDelayMs + 300);
    ASSERT_TRUE(w.sheetContent<PickerFrame>()) << "the party picker follows the date";
    user.type("acme");
    user.press(Qt::Key_Return); // the top row, no Down needed
    EXPECT_EQ(field("accountField")->text(), "Acme Traders");
    ASSERT_TRUE(field("gstNatureField")->hasFocus()) << "after the party comes its GST nature";
    user.press(Qt::Key_Return);
    ASSERT_TRUE(w.sheetContent<PickerFrame>());
    user.type("18");
    user.press(Qt::Key_Return);
    user.wait(100);
    EXPECT_EQ(field("gstNatureField")->text(), "GST SALE (18%)");
    ASSERT_TRUE(field("notesField")->lineEdit()->hasFocus());
    user.press(Qt::Key_Return);

    TradeItemTable *items = screen->entryForm()->itemTable();
    // Products are typed in lower case, so the picker's search has to ignore case.
    const struct Line
    {
        const char *product;
        const char *quantity;
    } lines[] = {{"soap", "10"}, {"towel", "2"}, {"comb", "4"}};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(w.sheetContent<PickerFrame>()) << "the product picker of line " << i + 1;
        user.keyLine(lines[i].product, lines[i].quantity);
        EXPECT_EQ(w.openSheets(), 0) << "line " << i + 1;
        EXPECT_EQ(items->field(i, "qtyField")->text(), lines[i].quantity);
        ASSERT_TRUE(items->field(i, "priceField")->lineEdit()->hasFocus())
            << "back on the bill after the quantity of line " << i + 1;
        user.press(Qt::Key_Return);
        ASSERT_TRUE(items->field(i, "amountField")->lineEdit()->hasFocus());
        // Enter in an amount starts another line, so it is left out after the third; otherwise a
        // fourth picker would be open when F2 is pressed.
        if (i < 2)
            user.press(Qt::Key_Return); // on to a new line and its product picker
    }
    // 10 × 40 + 2 × 100 + 4 × 25 = 700. Acme is in another state, so 18 % IGST adds 126 and makes
    // 826.
    EXPECT_EQ(shown("itemsTotal"), "₹700.00");
    EXPECT_EQ(shown("grandTotal"), "₹826.00");

    user.press(Qt::Key_F2);
    ASSERT_EQ(w.openSheets(), 1) << "F2 asks to save";
    EXPECT_TRUE(w.sheetTexts().contains("Do you want to save this sales entry?"));
    user.press(Qt::Key_Return);
    EXPECT_TRUE(showing("Sale saved successfully")) << w.messages().join(" | ").toStdString();
    ASSERT_EQ(count("sales"), 1);
    EXPECT_EQ(count("sale_items"), 3);
    const Row sale = rows("sales").first();
    EXPECT_EQ(sale.value("voucher_number"), "S-21");
    EXPECT_EQ(sale.value("account"), "Acme Traders");
    EXPECT_DOUBLE_EQ(sale.value("total_amount").toDouble(), 826.0);
    EXPECT_TRUE(balanceMismatches().isEmpty()) << balanceMismatches().join(" | ").toStdString();
}

TEST_F(SalesScreen, TypedValuesAreCheckedWhereTheyAreTyped)
{
    open();
    choosePartyAndItem("Acme Traders", "2");
    TradeItemTable *items = screen->entryForm()->itemTable();
    TradeBillSundryTable *sundries = screen->entryForm()->billSundryTable();
    struct Case
    {
        const char *box;
        bool sundry;
        const char *typed;
        const char *kept;
    };
    // Refused keys are dropped one at a time and the rest goes in, so "abc1,5x" leaves 15 and not
    // 1.5, and the second point of "12.5.3" is lost. Of the boxes tried with a minus, only the
    // charge amount keeps it.
    const Case cases[] = {
        {"qtyField", false, "abc1,5x", "15"},
        {"qtyField", false, "-5", "5"},
        {"priceField", false, "12.5.3", "12.53"},
        {"amountField", false, "-40", "40"},
        {"percentField", true, "5%", "5"},
        {"sundryAmountField", true, "-4o0", "-40"},
    };
    for (const Case &c : cases) {
        CentralizedTextField *box = c.sundry ? sundries->field(0, c.box) : items->field(0, c.box);
        box->lineEdit()->clear();
        QTest::keyClicks(box->lineEdit(), c.typed);
        EXPECT_EQ(box->text(), c.kept) << c.box << " " << c.typed;
    }

    // A quantity not above 0 is refused at its line, by the box, the save and the sheet.
    CentralizedTextField *quantity = items->field(0, "qtyField");
    type(quantity->lineEdit(), "0");
    EXPECT_EQ(quantity->errorText(), "Quantity must be greater than 0");
    screen->entryForm()->findChild<QPushButton *>("saveSalesButton")->click();
    EXPECT_TRUE(showing("Quantity of item 1 (Soap) must be greater than 0, not 0.0"))
        << w.messages().join(" | ").toStdString();
    EXPECT_EQ(w.openSheets(), 0) << "refused before the save is asked for";
    type(quantity->lineEdit(), "3");
    EXPECT_EQ(quantity->errorText(), "");
    screen->itemPickers()->showQuantityDialog(0);
    auto *sheet = w.sheetContent<QuantityControllerBottomSheet>();
    ASSERT_TRUE(sheet);
    // The expression gives -5. The sheet has to refuse it, because the form's state would take a
    // negative quantity as it is.
    sheet->findChild<CentralizedTextField *>("quantityValue")->setText("5-10");
    sheet->findChild<QPushButton *>("entrySheetSave")->click();
    EXPECT_EQ(w.openSheets(), 1) << "the sheet stays to be corrected";
    EXPECT_EQ(sheet->findChild<CentralizedTextField *>("quantityValue")->errorText(),
        "Quantity must be greater than 0");
    // The row keeps the 3 typed before, so a refused sheet has changed nothing.
    EXPECT_DOUBLE_EQ(screen->state().saleItems.first()->qty, 3);

    // A number already used is said under its box as it is typed.
    BottomSheet::of(sheet)->finish({});
    // The sale is added after the form was opened, so the check has to look in the store and not
    // only at what the screen loaded earlier.
    db().from("sales")
        .insert(Row {{"voucher_number", "S-5"}, {"account", "Acme Traders"}})
        .execute();
    type(field("voucherNumberField")->lineEdit(), "S-5");
    EXPECT_EQ(field("voucherNumberField")->errorText(),
        "Voucher number \"S-5\" already exists! Please use a different number.");
    type(field("voucherNumberField")->lineEdit(), "S-6");
    EXPECT_EQ(field("voucherNumberField")->errorText(), "");
}

TEST_F(SalesScreen, RefusesAnIncompleteFormAndWritesNothing)
{
    open();
    struct Case
    {
        const char *number;
        bool party;
        const char *message;
    };
    // The checks run in a fixed order, number, party, items, and stop at the first failure: the
    // first case lacks all three and is told only about the number.
    const Case cases[]
        = {{"", false, "Please enter Voucher Number"}, {"S-1", false, "Please select Account"},
            {"S-1", true, "Please add at least one item with quantity, price, and amount"}};
    for (const Case &c : cases) {
        screen->state().voucherNumberController.setText(c.number);
        screen->state().partyController.setText(c.party ? "Acme Traders" : "");
        settle();
        screen->entryForm()->findChild<QPushButton *>("saveSalesButton")->click();
        EXPECT_TRUE(showing(c.message)) << c.message;
        // The refusal comes before the question, so no sheet may be open.
        EXPECT_EQ(w.openSheets(), 0);
    }
    EXPECT_EQ(count("sales"), 0);
}

TEST_F(SalesScreen, SavesOnceResetsTheFormAndListsTheSale)
{
    open();
    type(field("voucherNumberField")->lineEdit(), "S-1");
    EXPECT_EQ(screen->entryForm()->voucherMark(), "free");
    choosePartyAndItem("Acme Traders", "2");
    // Adds a second item row that stays without a product, to see what the save does with it.
    screen->entryForm()->findChild<QPushButton *>("addItemButton")->click();
    screen->entryForm()->findChild<QPushButton *>("saveSalesButton")->click();
    // The second click comes while the question is already open and must not open another sheet,
    // or one bill could be confirmed twice.
    screen->entryForm()->findChild<QPushButton *>("saveSalesButton")->click();
    EXPECT_EQ(w.openSheets(), 1);
    confirmSave();
    EXPECT_TRUE(showing("Sale saved successfully"));
    EXPECT_EQ(count("sales"), 1);
    EXPECT_EQ(count("sale_items"), 1); // the unnamed row is not sent
    // Two pieces at 40 make 80; the form's first nature is exempt, so no tax is added.
    EXPECT_EQ(rows("sales").first().value("total_amount").toDouble(), 80.0);
    EXPECT_EQ(field("voucherNumberField")->text(), "");
    // A form reset after a save shows "L/GST-Exempt", while a newly opened one shows "Exempt", so
    // code that compares the nature has to allow for both.
    EXPECT_EQ(field("gstNatureField")->text(), "L/GST-Exempt");
    EXPECT_EQ(screen->state().partyStateController.text(), "-");
    EXPECT_EQ(screen->state().saleItems.size(), 1);
    // The list is brought up to date by the save itself, without a visit to its tab.
    EXPECT_EQ(screen->existingSales().size(), 1);
    EXPECT_TRUE(balanceMismatches().isEmpty()) << balanceMismatches().join(" | ").toStdString();

    // The number is now taken: the live mark and the save both say so.
    type(field("voucherNumberField")->lineEdit(), "S-1");
    EXPECT_EQ(screen->entryForm()->voucherMark(), "taken");
    choosePartyAndItem("Acme Traders", "1");
    confirmSave();
    EXPECT_TRUE(showing("Voucher number \"S-1\" already exists! Please use a different number."));
    EXPECT_EQ(count("sales"), 1);
    // A refused save leaves the entry in place, so that only the number has to be changed.
    EXPECT_EQ(field("accountField")->text(), "Acme Traders");
}

// Freight and a discount change the value the GST is charged on: the form's GST rows, the
// stored bill, its printed invoice, the GST worksheet and the outward return all say so.
TEST_F(SalesScreen, ChargesAndDiscountsGoIntoTheValueTheGstIsChargedOn)
{
    open();
    type(field("voucherNumberField")->lineEdit(), "S-5");
    choosePartyAndItem("Mumbai Retail", "1");
    type(screen->entryForm()->itemTable()->field(0, "priceField")->lineEdit(), "12453.25");
    screen->state().gstNature = "GST SALE (18%)";
    screen->autoAddGstAccounts("GST SALE (18%)");
    settle();
    TradeBillSundryTable *sundries = screen->entryForm()->billSundryTable();
    // Freight takes the blank first row. The two GST rows follow it, which puts the added Discount
    // at index 3, behind the tax rows whose base it still has to change.
    tap(sundries->field(0, "particularsField"));
    pick("Freight");
    type(sundries->field(0, "sundryAmountField")->lineEdit(), "250");
    screen->entryForm()->findChild<QPushButton *>("addChargeButton")->click();
    settle();
    tap(sundries->field(3, "particularsField"));
    pick("Discount");
    type(sundries->field(3, "sundryAmountField")->lineEdit(), "100");
    // The taxable value is 12453.25 + 250 - 100 = 12603.25, and 9 % of it is 1134.2925, rounded to
    // 1134.29. With two such rows the bill comes to 12603.25 + 2268.58 = 14871.83. The charge
    // percentages refer to the items alone: 250 / 12453.25 is 2.01 %.
    EXPECT_EQ(sundryRows(),
        QStringList({"Freight 2.01 250.00", "CGST Output 9.0 1134.29", "SGST Output 9.0 1134.29",
            "Discount -0.80 100"}));
    EXPECT_EQ(shown("grandTotal"), "₹14871.83");
    confirmSave();
    ASSERT_TRUE(showing("Sale saved successfully"));

    // From here on the figures come from the stored sale, not from the form, so they show what was
    // really written.
    const RowList sales = SalesService::loadExistingSales();
    ASSERT_EQ(sales.size(), 1);
    const Row sale = sales.first();
    EXPECT_DOUBLE_EQ(sale.value("final_price").toDouble(), 12603.25);
    EXPECT_DOUBLE_EQ(sale.value("total_amount").toDouble(), 14871.83);

    DocumentRequest request {.shareType = ShareType::salesVoucher};
    request.voucherData = sale;
    RowList items;
    // The stored sale holds its items as a list of variants, while the request takes rows, so each
    // one is converted.
    for (const QVariant &item : sale.value("sale_items").toList())
        items.append(item.toMap());
    request.items = items;
    request.companyInfo = kSalesOrganization;
    // Runs of white space are reduced to single blanks, so a label and its figure can be searched
    // for as one text however far apart they are printed.
    const QString invoice
        = test::PdfPages(UnifiedSharingService::generatePdf(request)).text().simplified();
    for (const char *line :
        {"Subtotal ₹12,453.25", "Freight ₹250.00", "Discount ₹-100.00", "Taxable Value ₹12,603.25",
            "CGST 9 % ₹1,134.29", "SGST 9 % ₹1,134.29", "GRAND TOTAL ₹14,871.83"})
        EXPECT_TRUE(invoice.contains(QString::fromUtf8(line))) << line;

    const GstWorksheet sheet
        = GstReturnService::worksheet(kSalesOrganization, {}, QDate::currentDate());
    ASSERT_EQ(sheet.lines.size(), 1);
    EXPECT_EQ(sheet.lines.first().taxableValue, Money::fromPaise(1260325));
    EXPECT_EQ(sheet.lines.first().cgst, Money::fromPaise(113429));
    EXPECT_EQ(sheet.lines.first().sgst, Money::fromPaise(113429));

    const QString month = QDate::currentDate().toString("yyyy-MM");
    // The entries of the month are generated before the return is read. The month is today's
    // because the bill was left on today's date.
    CentralizedGSTService::generateGSTREntries("K1", month);
    const RowList outward = CentralizedGSTService::getGSTRData("K1", "GSTR1", month);
    ASSERT_EQ(outward.size(), 1);
    EXPECT_DOUBLE_EQ(outward.first().value("taxable_value").toDouble(), 12603.25);
    EXPECT_DOUBLE_EQ(outward.first().value("cgst").toDouble(), 1134.29);
}

// A party deleted in another window after it was picked: the save is refused and says which
// account the books no longer hold.
TEST_F(SalesScreen, ASaleOnAPartyDeletedMeanwhileSaysWhichAccountIsMissing)
{
    open();
    type(field("voucherNumberField")->lineEdit(), "S-9");
    choosePartyAndItem("Acme Traders", "3");
    // Removed directly in the store, so the form still shows a party that it accepted while the
    // account existed.
    db().from("accounts").remove().eq("account_name", "Acme Traders").execute();
    confirmSave();
    EXPECT_TRUE(showing("Account \"Acme Traders\" does not exist in the books"));
    EXPECT_EQ(count("sales"), 0);
    // Neither the bill nor a ledger posting may remain, since a posting without its bill would
    // leave the books uneven.
    EXPECT_EQ(count("transactions"), 0);
}

TEST_F(SalesScreen, AFailedSaveKeepsTheFormAndChangesNothing)
{
    open();
    // Only the item rows are refused, not the sale itself, so a count of 0 sales afterwards shows
    // that the bill is kept as a whole or not at all.
    refuse("sale_items", "INSERT");
    type(field("voucherNumberField")->lineEdit(), "S-9");
    choosePartyAndItem("Acme Traders", "3");
    // Taken just before the save, so the later comparison shows only what the failed save did.
    const QStringList before = balanceMismatches();
    const double partyBalance = storedBalance("Acme Traders");
    confirmSave();
    EXPECT_TRUE(showing("Failed to save sale"));
    EXPECT_EQ(count("sales"), 0);
    EXPECT_EQ(count("transactions"), 0);
    EXPECT_EQ(storedBalance("Acme Traders"), partyBalance);
    EXPECT_EQ(balanceMismatches(), before);
    EXPECT_EQ(field("voucherNumberField")->text(), "S-9");
    EXPECT_EQ(screen->entryForm()->itemTable()->field(0, "qtyField")->text(), "3");
}

TEST_F(SalesScreen, ABillDatedOutsideTheFinancialYearIsRefusedNamingTheYear)
{
    db().from("financial_years")
        .insert(Row {{"kbz_id", "K1"}, {"start_date", "2026-04-01"}, {"end_date", "2027-03-31"},
            {"is_current", true}})
        .execute();
    open();
    type(field("voucherNumberField")->lineEdit(), "S-5");
    choosePartyAndItem("Acme Traders", "1");
    // The date is put straight into the state, past the date picker, so the refusal has to come
    // from the save.
    screen->state().voucherDate = QDateTime(QDate(2027, 5, 15), QTime(9, 0));
    confirmSave();
    EXPECT_TRUE(showing("The date 15/05/2027 is outside the financial year 01/04/2026 to "
                        "31/03/2027. Choose a date within it."))
        << w.messages().join(" | ").toStdString();
    EXPECT_EQ(count("sales"), 0);
    // The form is not reset, so the user can correct the date and save again.
    EXPECT_EQ(field("voucherNumberField")->text(), "S-5");
}

TEST_F(SalesScreen, EditsUnderItsOwnNumberRefusesAnotherAndDeletesToTheOldBalances)
{
    open();
    // A successful save clears the form, which is why the same steps can run again for the second
    // number.
    for (const char *number : {"S-1", "S-2"}) {
        type(field("voucherNumberField")->lineEdit(), number);
        choosePartyAndItem("Acme Traders", "2");
        confirmSave();
    }
    ASSERT_EQ(count("sales"), 2);
    const Row first = screen->existingSales().first();
    screen->editVoucher(first);
    settle();
    EXPECT_TRUE(showing("Voucher loaded for editing: S-1")) << w.messages().join('|').toStdString();
    // A sale being edited does not clash with itself, so its own number counts as free, while the
    // number of the other sale below is taken.
    EXPECT_EQ(screen->entryForm()->voucherMark(), "free");
    EXPECT_EQ(screen->entryForm()->itemTable()->field(0, "itemField")->text(), "Soap");

    type(field("voucherNumberField")->lineEdit(), "S-2");
    EXPECT_EQ(screen->entryForm()->voucherMark(), "taken");
    confirmSave();
    EXPECT_TRUE(showing("Voucher number \"S-2\" already exists! Please use a different number."));

    type(field("voucherNumberField")->lineEdit(), "S-1");
    // Five pieces at 40 give the 200 expected below.
    type(screen->entryForm()->itemTable()->field(0, "qtyField")->lineEdit(), "5");
    confirmSave();
    ASSERT_TRUE(showing("Sale saved successfully"));
    // Still two sales and two postings: the edit replaces what was stored for S-1 and adds nothing
    // beside it.
    EXPECT_EQ(count("sales"), 2);
    EXPECT_EQ(rows("sales").first().value("total_amount").toDouble(), 200.0);
    EXPECT_EQ(count("transactions"), 2);

    for (int i = 0; i < 2; ++i) {
        // Each deletion shortens the list, so first() is S-1 in the first round and S-2 in the
        // second.
        screen->deleteVoucher(screen->existingSales().first());
        w.navigator->findChild<QPushButton *>("confirmationConfirm")->click();
        settle();
    }
    EXPECT_TRUE(showing("Voucher S-2 deleted successfully!"));
    EXPECT_EQ(count("sales"), 0);
    EXPECT_EQ(count("transactions"), 0);
    // Balance and stock are back where SetUp left them, at 0 and 100, although S-1 went from 2
    // pieces to 5 in between.
    EXPECT_DOUBLE_EQ(storedBalance("Acme Traders"), 0);
    EXPECT_DOUBLE_EQ(CentralizedStockService::getCurrentStockBalance("Soap"), 100);
    EXPECT_TRUE(balanceMismatches().isEmpty()) << balanceMismatches().join(" | ").toStdString();
    EXPECT_TRUE(screen->existingSales().isEmpty());
}

TEST_F(SalesScreen, ASaleDeletedWhileEditedIsSavedAsNew)
{
    open();
    type(field("voucherNumberField")->lineEdit(), "S-1");
    choosePartyAndItem("Acme Traders", "2");
    confirmSave();
    screen->editVoucher(screen->existingSales().first());
    settle();
    // The form still refers to a sale that is gone. Changing that row would reach nothing and lose
    // the entry, so the save has to create a sale again.
    db().from("sales").remove().eq("voucher_number", "S-1").execute();
    confirmSave();
    EXPECT_TRUE(showing("Sale saved successfully"));
    EXPECT_EQ(count("sales"), 1);
}

TEST_F(SalesScreen, TheListShowsTotalsSearchesAndReloadsOnItsTab)
{
    open();
    for (const char *number : {"INV-1", "INV-2"}) {
        type(field("voucherNumberField")->lineEdit(), number);
        // The fifth character of the number tells the two apart: INV-1 gets 1 piece and INV-2 gets
        // 3, that is 40 and 120.
        choosePartyAndItem("Acme Traders", number[4] == '1' ? "1" : "3");
        confirmSave();
    }
    // Tab 0 is the entry form and tab 1 the list.
    screen->tabs()->setCurrentIndex(1);
    settle();
    CentralizedDataTable *table = screen->listTab()->table();
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->text(0, 4), "Soap");
    EXPECT_EQ(table->text(1, 5), "3.0 PCS");
    EXPECT_EQ(table->text(1, 9), "₹120.00");

    screen->showSalesFilterOptions();
    QTest::mouseClick(w.navigator->findChild<QWidget *>("showTotalRowCard"), Qt::LeftButton);
    EXPECT_TRUE(screen->showsTotalRow());
    // Choosing the card both switches the totals row on and closes the sheet.
    EXPECT_EQ(w.openSheets(), 0);
    EXPECT_EQ(table->totalText(2), "2 Records");
    EXPECT_EQ(table->totalText(5), "4.00 PCS");
    EXPECT_EQ(table->totalText(9), "₹160.00");

    // Matches the quantity of INV-2 as the list shows it.
    screen->listTab()->searchField()->setText("3.0");
    EXPECT_EQ(screen->filteredSales().size(), 1);
    screen->listTab()->searchField()->setText("nothing like it");
    EXPECT_TRUE(screen->listTab()->findChild<QLabel *>("salesEmptyTitle"));
    // Leaving the list and coming back drops the search text's hold on the rows, so both sales are
    // shown again.
    screen->tabs()->setCurrentIndex(0);
    screen->tabs()->setCurrentIndex(1);
    settle();
    EXPECT_EQ(screen->filteredSales().size(), 2);
}

// A user who goes to the list as the screen opens waits for no form: it is built when its tab
// is first shown, empty, with the keyboard on its first box. The list shows its rows and no
// placeholder of its load is left running behind them.
TEST_F(SalesScreen, TheListReachedAsTheScreenOpensBuildsTheFormOnlyWhenItsTabIsShown)
{
    // Written straight to the store before the screen exists. The id is asked for because the item
    // row has to name its sale.
    const RowList made
        = db().from("sales")
              .insert(RowList {{{"voucher_number", "INV-7"}, {"voucher_date", "2026-04-02"},
                  {"account", "Acme Traders"}, {"total_bs_amount", 0}}})
              .select("id")
              .execute();
    db().from("sale_items")
        .insert(Row {{"sale_id", made[0].value("id")}, {"product_name", "Soap"}, {"qty", 2},
            {"unit", "PCS"}, {"amount", 80}})
        .execute();
    // open() is not used here, since it waits with the form's tab in front; the switch to the list
    // has to come before the first wait.
    screen = new WindowSalesManagement(kSalesOrganization);
    w.navigator->push(screen);
    screen->tabs()->setCurrentIndex(1);
    settle();
    EXPECT_EQ(screen->entryForm(), nullptr);
    EXPECT_FALSE(screen->findChild<QWidget *>("voucherNumberField"));
    CentralizedDataTable *table = screen->listTab()->table();
    ASSERT_EQ(table->rowCount(), 1);
    EXPECT_EQ(table->text(0, 2), "INV-7");
    EXPECT_FALSE(table->showsPlaceholders());

    screen->tabs()->setCurrentIndex(0);
    settle();
    // Stops the test if there is still no form, because field() reaches through it.
    ASSERT_TRUE(screen->entryForm());
    EXPECT_EQ(field("gstNatureField")->text(), "Exempt");
    EXPECT_EQ(field("voucherNumberField")->text(), "");
    EXPECT_EQ(field("voucherDateField")->text(), QDate::currentDate().toString("dd/MM/yyyy"));
}

// More sales than a page: the list shows the first page and reads on as Down passes its last
// row; the store searches, sorts and totals every sale, and the list's document holds them all.
TEST_F(SalesScreen, ALongListShowsItsFirstPageAndTheStoreSearchesSortsAndTotalsEverySale)
{
    RowList sales;
    // The numbers are padded to three digits and the dates rise by a day, so order by number and
    // by date is the same. Quantities run 1, 2, 3 and start over, at 40 a piece.
    for (int i = 0; i < 130; ++i)
        sales.append({{"voucher_number", QString("L-%1").arg(i, 3, 10, QChar('0'))},
            {"voucher_date", QDate(2026, 4, 1).addDays(i).toString(Qt::ISODate)},
            {"account", i % 2 ? "Acme Traders" : "Mumbai Retail"}, {"total_bs_amount", 0}});
    // The returned ids are matched to the items by position, so this relies on the rows coming
    // back in the order they were inserted.
    const RowList made = db().from("sales").insert(sales).select("id").execute();
    RowList items;
    for (int i = 0; i < made.size(); ++i)
        items.append({{"sale_id", made[i].value("id")}, {"product_name", "Soap"},
            {"qty", 1 + i % 3}, {"unit", "PCS"}, {"amount", 40.0 * (1 + i % 3)}});
    db().from("sale_items").insert(items).execute();
    open();
    screen->tabs()->setCurrentIndex(1);
    settle();
    CentralizedDataTable *table = screen->listTab()->table();
    ASSERT_TRUE(screen->listIsPaged());
    ASSERT_EQ(table->rowCount(), 100);
    EXPECT_EQ(table->text(99, 2), "L-099");

    table->view()->setFocus();
    QTest::keyClick(table->view(), Qt::Key_Up); // from no row to the last one read
    EXPECT_EQ(table->focusedPosition(), 99);
    // Going below the last row read fetches the remaining 30, and the focus moves on to the first
    // of them instead of stopping at the edge.
    QTest::keyClick(table->view(), Qt::Key_Down);
    ASSERT_TRUE(QTest::qWaitFor([table] { return table->rowCount() == 130; }, 10000));
    EXPECT_EQ(table->focusedPosition(), 100);
    EXPECT_EQ(table->text(129, 2), "L-129");
    EXPECT_EQ(table->text(129, 9), "₹40.00");

    screen->showSalesFilterOptions();
    QTest::mouseClick(w.navigator->findChild<QWidget *>("showTotalRowCard"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([table] { return table->totalText(2) == "130 Records"; }, 10000));
    // 43 full rounds of 1 + 2 + 3 make 258, and the last sale adds 1: 259 pieces, or ₹10,360.00 at
    // 40 each.
    EXPECT_EQ(table->totalText(5), "259.00 PCS");
    EXPECT_EQ(table->totalText(9), "₹10,360.00");

    screen->listTab()->searchField()->setText("L-12");
    // L-120 to L-129 match; L-012 does not, as its zero stands between the dash and the 12.
    ASSERT_TRUE(QTest::qWaitFor([this] { return screen->filteredSales().size() == 10; }, 10000));
    settle();
    EXPECT_EQ(table->text(0, 2), "L-120");
    // Works out the totals of the ten rows held here, to compare with the totals the table shows
    // for the same search.
    const Row held = TradeListFigures(TradeKind::Sale).totalRow(screen->filteredSales());
    EXPECT_EQ(table->totalText(2), "10 Records");
    EXPECT_EQ(table->totalText(9),
        held.value(TradeListRow::kDerived).toMap().value("total_amount").toString());

    screen->listTab()->searchField()->clear();
    table->clickHeader(7); // Amount: the smallest first
    table->clickHeader(7); // then the largest
    ASSERT_TRUE(QTest::qWaitFor([table] { return table->text(0, 2) == "L-002"; }, 10000));
    settle();
    // A new order starts again from the first page, even though all 130 rows had been read before.
    EXPECT_EQ(table->rowCount(), 100);
    // Every third sale has 3 pieces, 43 of them in all, so rows 0 to 42 show ₹120.00 and row 43 is
    // the first with ₹80.00.
    EXPECT_EQ(table->text(42, 7), "₹120.00");
    EXPECT_EQ(table->text(43, 7), "₹80.00");

    // In this order L-129, with its ₹40.00, comes last of the 130, beyond the 100 rows in the
    // table, so the document cannot be made from the table's rows alone.
    screen->generateSalesListPDF();
    settle();
    const QString folder = UnifiedSharingService::exportFolder();
    const QStringList written = QDir(folder).entryList({"sales_list_*.pdf"}, QDir::Files);
    ASSERT_EQ(written.size(), 1);
    const QString text = test::PdfPages::ofFile(QDir(folder).filePath(written.first())).text();
    EXPECT_TRUE(text.contains("L-129")) << "a sale the table has not read yet";
    EXPECT_TRUE(text.contains("L-002"));
}

// The product names of the items the sharing sheet on top was handed.
QStringList sharedSaleItems(const test::SheetWindow &w)
{
    QStringList names;
    auto *sheet = w.sheetContent<UnifiedSharingWidget>();
    // The request's items are optional and are tested before use. A missing sheet or list gives an
    // empty result, so the caller's comparison fails instead of the test crashing.
    if (sheet && sheet->request().items)
        for (const Row &item : *sheet->request().items)
            names << item.value("product_name").toString();
    return names;
}

TEST_F(SalesScreen, SharesAndPrintsTheSameItemsFromTheListRowAndFromThePanel)
{
    QStringList opened;
    bool opens = true;
    // Takes the place of opening a file on the desktop: it notes the file name and answers with
    // whatever opens holds, so a failure can be played later.
    UnifiedSharingService::setOpener([&](const QUrl &url) {
        opened << QFileInfo(url.toLocalFile()).fileName();
        return opens;
    });
    // The opener refers to local variables of this test and would outlast them, so it is taken out
    // on every way out of the test.
    const auto restore = qScopeGuard([] { UnifiedSharingService::setOpener({}); });
    open();
    type(field("voucherNumberField")->lineEdit(), "INV-9");
    choosePartyAndItem("Acme Traders", "2");
    confirmSave();
    screen->tabs()->setCurrentIndex(1);
    settle();
    CentralizedDataTable *table = screen->listTab()->table();
    QStringList tips;
    for (const TableAction &action : table->config().actions)
        tips << action.toolTip;
    EXPECT_EQ(tips, QStringList({"E-way & E-invoice Details", "Share", "Edit", "Delete"}));

    // Index 1 is Share, in the order of the tips checked above.
    test::pressAction(table->findChild<TableActionStrip *>(), 1);
    auto *fromRow = w.sheetContent<UnifiedSharingWidget>();
    ASSERT_TRUE(fromRow);
    EXPECT_EQ(fromRow->request().shareType, ShareType::salesVoucher);
    EXPECT_EQ(fromRow->request().companyInfo.value_or(Row()), kSalesOrganization);
    EXPECT_EQ(sharedSaleItems(w), QStringList({"Soap"}));
    // Closed before the panel opens its own sharing sheet, so that the next lookup cannot find
    // this one.
    BottomSheet::of(fromRow)->finish({});

    screen->showSalesInvoiceBottomSheet(screen->filteredSales().first());
    auto *panel = w.sheetContent<SalesPurchaseInvoicePanel>();
    ASSERT_TRUE(panel);
    // The panel has a loading state of its own, which settle() does not watch.
    ASSERT_TRUE(QTest::qWaitFor([panel] { return !panel->isLoading(); }, 10000));
    panel->findChild<QToolButton *>("panelShare")->click();
    EXPECT_EQ(sharedSaleItems(w), QStringList({"Soap"}));
    BottomSheet::of(w.sheetContent<UnifiedSharingWidget>())->finish({});

    panel->findChild<QToolButton *>("panelPrint")->click();
    EXPECT_TRUE(showing("Printing voucher: INV-9"));
    settle();
    EXPECT_EQ(opened, QStringList({"sales_voucher_INV-9.pdf"}));
    const QString printed = QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
                                .filePath(opened.first());
    EXPECT_TRUE(test::PdfPages::ofFile(printed).text().contains("Soap"));

    opens = false;
    // Items that are not a list and a missing number must not stop the printing: the message says
    // N/A and the file is named "unknown". With opens now false, the failure is reported under
    // that name.
    screen->printSpecificSale({{"sale_items", "not a list"}});
    EXPECT_TRUE(showing("Printing voucher: N/A"));
    settle();
    EXPECT_TRUE(showing("Print failed: Exception: No application could open "
                        "sales_voucher_unknown.pdf"))
        << w.messages().join(" | ").toStdString();
}

TEST_F(SalesScreen, WritesTheListShownAsAPdfAndSaysSoOnlyOnceItIsWritten)
{
    open();
    for (const char *number : {"INV-1", "INV-2"}) {
        type(field("voucherNumberField")->lineEdit(), number);
        choosePartyAndItem("Acme Traders", "1");
        confirmSave();
    }
    screen->tabs()->setCurrentIndex(1);
    settle();
    // From here the list shows only INV-2, and the document has to follow the search.
    screen->listTab()->searchField()->setText("INV-2");
    ASSERT_EQ(screen->filteredSales().size(), 1);

    // The exports folder cannot be made while a file stands in its way.
    const QString folder = UnifiedSharingService::exportFolder();
    QDir().mkpath(QFileInfo(folder).absolutePath());
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    screen->listTab()->findChild<QPushButton *>("existingExport")->click();
    settle();
    EXPECT_TRUE(showing("Failed to generate sales list PDF: Exception: Could not create " + folder))
        << w.messages().join(" | ").toStdString();
    EXPECT_TRUE(w.messages().filter("Sales list PDF generated successfully!").isEmpty());

    // With the file out of the way the same folder can be made, so the next attempt succeeds
    // without opening the screen again.
    ASSERT_TRUE(QFile::remove(folder));
    screen->listTab()->findChild<QPushButton *>("existingShare")->click();
    settle();
    const QStringList written = QDir(folder).entryList({"sales_list_*.pdf"}, QDir::Files);
    ASSERT_EQ(written.size(), 1);
    // The message gives the path with the platform's own separators, so the expected text is
    // converted in the same way.
    EXPECT_TRUE(showing("Sales list PDF generated successfully! Saved to "
        + QDir::toNativeSeparators(QDir(folder).filePath(written.first()))))
        << w.messages().join(" | ").toStdString();
    const QString text = test::PdfPages::ofFile(QDir(folder).filePath(written.first())).text();
    EXPECT_TRUE(text.contains("SALES LIST REPORT"));
    EXPECT_TRUE(text.contains("INV-2"));
    EXPECT_FALSE(text.contains("INV-1"));
    EXPECT_TRUE(text.contains("Acme Traders"));
    EXPECT_TRUE(text.contains("1 items"));
    EXPECT_TRUE(text.contains("40.00"));
}

TEST_F(SalesScreen, IsRegisteredUnderItsName)
{
    WindowSalesManagement::registerDestination();
    // The registry is shared by the whole process, so the entry is removed again to keep it out of
    // the tests that follow.
    const auto forget
        = qScopeGuard([] { DestinationRegistry::unregisterDestination("WindowSalesManagement"); });
    DestinationArgs args;
    args.organization = kSalesOrganization;
    QWidget *page = DestinationRegistry::build("WindowSalesManagement", "Sales", args);
    // The registry hands out a plain QWidget, so the cast is what shows that the right screen was
    // built.
    EXPECT_TRUE(qobject_cast<WindowSalesManagement *>(page));
    // This page is not the fixture's screen, so TearDown would not delete it.
    delete page;
}

} // namespace
} // namespace torvane

/*
 * Drives the rental screen through its own widgets and compares what the user sees with what the
 * services then hold. The fixture signs a user up in a test cloud, seeds three accounts and twelve
 * tents, and pushes the screen onto a navigator; tests then fill the form, click its buttons and
 * read back messages, tabs, stored rentals and stock balances. Loading, saving and deleting report
 * through signals, so a spy has to be in place before the step that triggers its signal. The
 * detail sheet figures and the list's sort order are checked directly on static functions.
 */
#include "ui/rentals/window_rental_management.h"

#include "cloud/client/supabase_service.h"
#include "services/stock/centralized_stock_service.h"
#include "services/trade/rental_calculator_service.h"
#include "services/trade/rental_service.h"
#include "support/sheet_window.h"
#include "support/test_cloud.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/rentals/rental_agreement_form.h"
#include "ui/rentals/rental_detail_sheets.h"
#include "ui/rentals/rental_list_tab.h"
#include "ui/tables/centralized_existing_tab.h"
#include "ui/tables/centralized_tab_bar_view.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace torvane {
namespace {

// Carries nothing but the name, which has to equal the product row that SetUp inserts, because the
// stock balance is also looked up as "Tent".
ProductModel rentalTent()
{
    ProductModel tent;
    tent.productName = "Tent";
    return tent;
}

// Gives each test a signed-in user with accounts and stock, and the steps to open, fill and save
// the form.
class RentalScreenTest : public ::testing::Test
{
protected:
    // Signing up comes first: the rows below dereference the current user id, which has a value
    // only once somebody is signed in.
    void SetUp() override
    {
        cloud.signUp("ravi@example.in");
        for (const auto &[name, group] : {std::pair {"Tenant", "Sundry Debtors"},
                 std::pair {"Cash", "Cash-in-hand"}, std::pair {"Rental Income", "Income"}})
            db().from("accounts")
                .insert(Row {{"user_id", *SupabaseService::getCurrentUserId()},
                    {"account_name", name}, {"group_account", group}})
                .execute();
        db().from("products")
            .insert(
                Row {{"user_id", *SupabaseService::getCurrentUserId()}, {"product_name", "Tent"}})
            .execute();
        // The twelve tents are the starting point of the balances expected further down, such as
        // 12 - 4 - 5 = 3 before the stock warning and 12 - 3 = 9 after an update.
        CentralizedStockService::addOpeningStockTransaction("Tent", 12, "", 40);
    }

    // Returns the screen once the accounts and products, the proposed voucher number and the
    // rental list have all arrived, so tests can read them without waiting again.
    WindowRentalManagement *open()
    {
        auto *screen = new WindowRentalManagement(Row {{"organizationId", "R1"}});
        QSignalSpy lookups(screen, &WindowRentalManagement::lookupsLoaded);
        QSignalSpy number(screen, &WindowRentalManagement::voucherNumberProposed);
        QSignalSpy rentals(screen, &WindowRentalManagement::rentalsLoaded);
        window.navigator->push(screen);
        // QSignalSpy::wait looks for a new emission, so a signal that already came during the push
        // would run into the timeout. Checking the count first covers both timings.
        EXPECT_TRUE(lookups.count() || lookups.wait(5000));
        EXPECT_TRUE(number.count() || number.wait(5000));
        EXPECT_TRUE(rentals.count() || rentals.wait(5000));
        return screen;
    }

    // A filled form for one tent a month at 1000.
    static void fill(RentalAgreementForm *form, const QString &quantity = "1")
    {
        form->chooseParty("Tenant");
        form->chooseProduct(rentalTent());
        form->applyPricing("Per Month", "1000", "1000", "", "");
        form->applyQuantity(quantity);
    }

    // Clicks save and gives the outcome carried by saveFinished. A timeout also returns false,
    // which is why tests that expect a refusal check the message as well. It does not suit a save
    // that stops at a sheet and waits for an answer.
    bool save(WindowRentalManagement *screen)
    {
        QSignalSpy finished(screen, &WindowRentalManagement::saveFinished);
        screen->form()->saveButton()->click();
        if (finished.isEmpty() && !finished.wait(5000))
            return false;
        return finished.first().first().toBool();
    }

    // Looks in the sheet opened last. Null means either that no sheet is open or that the last one
    // holds no widget of that name.
    QWidget *openSheet(const char *name) const
    {
        const auto sheets = window.navigator->openSheets();
        return sheets.isEmpty() ? nullptr : sheets.last()->findChild<QWidget *>(name);
    }

    // Declared before the window, so it is constructed first and destroyed last: the window and
    // its screens go away while the cloud still exists.
    test::TestCloud cloud;
    test::SheetWindow window;
};

TEST_F(RentalScreenTest, FormFiguresFollowPricingAndQuantity)
{
    WindowRentalManagement *screen = open();
    RentalAgreementForm *form = screen->form();
    EXPECT_EQ(form->values().voucherNo, "RNTL-01");
    form->chooseProduct(rentalTent());
    // The rate is 1000 but the chosen total is 3000, and the total is what the quantity
    // multiplies: 3000 x 2 = 6000, then 3000 x 3 = 9000. The second figure starts again from 3000
    // instead of building on 6000.
    form->applyPricing("Per Month", "1000", "3000", "", "");
    form->applyQuantity("2");
    EXPECT_EQ(form->finalAmountLabel()->text(), "₹6000");
    form->applyQuantity("3");
    EXPECT_EQ(form->finalAmountLabel()->text(), "₹9000");

    // Hourly pricing sets no end date: the term is the periods bought, whatever the quantity.
    form->reset();
    form->chooseProduct(rentalTent());
    // A total of 500 at 100 an hour buys 5 hours. Quantity 2 doubles the amount to 1000 but leaves
    // the term at 5 hours.
    form->applyPricing("Per Hour", "100", "500", "", "");
    form->applyQuantity("2");
    EXPECT_EQ(form->finalAmountLabel()->text(), "₹1000");
    const QDateTime end = QDateTime::fromString(form->expectedReturnTime(), Qt::ISODateWithMs);
    // The end is counted from the moment the pricing was applied, so a few seconds may have passed
    // by now; the check allows 5 either way.
    EXPECT_NEAR(QDateTime::currentDateTime().secsTo(end), 5 * 3600, 5);

    // One month-end rule for the form and the calculator.
    const QDate january31(2026, 1, 31);
    // January 31 plus one month has no matching day in February. Comparing the two results, and
    // not a fixed date, keeps the form from drifting away from the calculator.
    EXPECT_EQ(RentalAgreementForm::pricingEndFor("Per Month", january31, 1),
        RentalCalculatorService::calculateEndDate(QDateTime(january31, QTime(0, 0)), "Per Month", 1)
            .date()
            .toString("dd/MM/yyyy"));

    QTest::mouseClick(form->depositSwitch(), Qt::LeftButton);
    QTest::keyClicks(form->debitField(), "250");
    EXPECT_EQ(form->creditField()->text(), "250");
    // Typed keys are added to the text already there, so without clearing, the field would read
    // "25075". The two amounts mirror each other in both directions, so the debit side must follow
    // to "75".
    form->creditField()->clear();
    QTest::keyClicks(form->creditField(), "75");
    EXPECT_EQ(form->debitField()->text(), "75");
}

// Each case starts from a complete form and spoils one part of it, so the refusal can be put down
// to that part.
TEST_F(RentalScreenTest, SaveRefusesIncompleteFormsInOrder)
{
    struct Case
    {
        std::function<void(RentalAgreementForm *)> change;
        const char *message;
    };
    const Case cases[] = {
        {[](RentalAgreementForm *f) {
             RentalFormValues v = f->values();
             v.product.reset();
             f->setValues(v);
         },
            "Please select a product before saving"},
        {[](RentalAgreementForm *f) {
             RentalFormValues v = f->values();
             // Blanks alone must count as no party, so the check has to trim the name before
             // testing it.
             v.party = "  ";
             f->setValues(v);
         },
            "Please select a party name"},
        {[](RentalAgreementForm *f) {
             RentalFormValues v = f->values();
             v.rent = "abc";
             f->setValues(v);
         },
            "Please enter a valid rent amount greater than 0"},
        {[](RentalAgreementForm *f) {
             RentalFormValues v = f->values();
             v.deposit = true;
             // The debit amount is empty too, yet the message asks for the account: the missing
             // credit account is reported before the amounts are compared.
             v.creditAmount = "500";
             f->setValues(v);
         },
            "Please select a credit account for deposit transaction"},
        {[](RentalAgreementForm *f) {
             RentalFormValues v = f->values();
             v.deposit = true;
             // Both amounts are empty and therefore equal, so this has to be caught by the check
             // for a positive amount and not by the equality check.
             v.creditAccount = "Cash";
             f->setValues(v);
         },
            "Please enter a valid credit amount greater than 0"},
        {[](RentalAgreementForm *f) {
             RentalFormValues v = f->values();
             v.deposit = true;
             v.creditAccount = "Cash";
             v.debitAmount = "500";
             // Half a rupee apart is enough to be refused, and the message writes both amounts
             // with two decimals.
             v.creditAmount = "500.5";
             f->setValues(v);
         },
            "Debit amount (₹500.00) must equal credit amount (₹500.50)"},
    };
    WindowRentalManagement *screen = open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        // Clears what the previous case spoiled. The expected texts all differ, so a message left
        // from an earlier case cannot satisfy a later one.
        screen->form()->reset();
        fill(screen->form());
        c.change(screen->form());
        EXPECT_FALSE(save(screen));
        EXPECT_TRUE(window.messages().contains(c.message))
            << window.messages().join("|").toStdString();
    }
    EXPECT_TRUE(RentalService::getRentals().isEmpty());
}

TEST_F(RentalScreenTest, StockCheckAsksOnlyWhenTheQuantityExceedsStockOnHand)
{
    // Stored before the screen opens, so that the proposed number moves on to RNTL-02 and 12 - 4 =
    // 8 tents are left.
    ASSERT_TRUE(RentalService::createRentalTransaction(
        {{"voucher_no", "RNTL-01"}, {"account_name", "Tenant"}, {"rent_amount", 100.0},
            {"status", "Active"}, {"product_name", "Tent"}, {"product_quantity", 4.0}},
        QStringLiteral("Tenant"), rentalTent(), 4)
                    .value("success")
                    .toBool());
    WindowRentalManagement *screen = open();
    EXPECT_EQ(screen->form()->values().voucherNo, "RNTL-02");
    // Five of the eight tents on hand: enough, so the save goes through without the sheet and
    // switches to the list tab, where the earlier rental and this one make two.
    fill(screen->form(), "5");
    ASSERT_TRUE(save(screen));
    EXPECT_EQ(openSheet("insufficientStockSheet"), nullptr);
    EXPECT_EQ(screen->tabs()->currentIndex(), 1);
    EXPECT_EQ(screen->rentals().size(), 2);
    EXPECT_TRUE(window.messages().contains(
        "Rental agreement created successfully with stock & accounting updates!"));

    // 3 on hand now.
    fill(screen->form(), "9");
    // The save now pauses at the sheet until it is answered, so the click and the wait are done by
    // hand in place of save().
    QSignalSpy finished(screen, &WindowRentalManagement::saveFinished);
    screen->form()->saveButton()->click();
    QWidget *sheet = nullptr;
    // The sheet appears some time after the click. This looks for it up to 50 times at 20 ms,
    // about one second, and qWait keeps events running meanwhile.
    for (int i = 0; i < 50 && !sheet; ++i) {
        QTest::qWait(20);
        sheet = openSheet("insufficientStockSheet");
    }
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->findChild<QLabel *>("stockAvailable")->text(), "Available\n3.0");
    EXPECT_EQ(sheet->findChild<QLabel *>("stockRequired")->text(), "Required\n9.0");
    // Continuing overrides the warning and posts the full quantity, so the balance may go below
    // zero: 3 - 9 = -6.
    sheet->findChild<QPushButton *>("stockContinue")->click();
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_TRUE(finished.first().first().toBool());
    EXPECT_DOUBLE_EQ(CentralizedStockService::getCurrentStockBalance("Tent"), -6);
}

// A completed rental is turned away with a restriction sheet and leaves the form out of edit mode;
// others are loaded into the form on the first tab.
TEST_F(RentalScreenTest, EditHandOverLoadsActiveRentalsAndUpdatePostsAfresh)
{
    WindowRentalManagement *screen = open();
    screen->editRental({{"voucher_no", "RNTL-07"}, {"status", "Completed"}});
    EXPECT_NE(openSheet("rentalRestrictionSheet"), nullptr);
    window.navigator->openSheets().last()->finish({});
    EXPECT_FALSE(screen->form()->values().editMode);

    struct Case
    {
        QVariant rent;
        const char *pricing;
    };
    // The same rent as an integer and as a double. The pricing text follows the stored type,
    // giving "₹1200" for one and "₹1200.0" for the other.
    const Case cases[] = {{1200, "₹1200 Per Week"}, {1200.0, "₹1200.0 Per Week"}};
    for (const Case &c : cases) {
        screen->editRental({{"voucher_no", "RNTL-07"}, {"status", "completed"},
            {"rent_amount", c.rent}, {"rental_period", "Per Week"}, {"product_name", "Tent"}});
        EXPECT_TRUE(screen->form()->values().editMode);
        EXPECT_EQ(screen->form()->findChild<QPushButton *>("rentalPricing")->text(), c.pricing);
        EXPECT_EQ(screen->tabs()->currentIndex(), 0);
    }
}

// An update has to undo the first posting before making the new one. The stock shows it: 12 - 2 =
// 10, then 2 back and 3 out leaves 9, whereas posting on top of the old one would leave 7.
TEST_F(RentalScreenTest, UpdateRewritesPartyAndAmountWithTheirPostings)
{
    db().from("accounts")
        .insert(Row {{"user_id", *SupabaseService::getCurrentUserId()},
            {"account_name", "Other Tenant"}, {"group_account", "Sundry Debtors"}})
        .execute();
    WindowRentalManagement *screen = open();
    fill(screen->form(), "2");
    ASSERT_TRUE(save(screen));
    screen->editRental(screen->rentals().first());
    EXPECT_EQ(screen->form()->saveButton()->text(), "Update Rental");
    RentalAgreementForm *form = screen->form();
    RentalFormValues v = form->values();
    form->setParties({{{"account_name", "Tenant"}}, {{"account_name", "Other Tenant"}}});
    form->chooseParty("Other Tenant");
    form->applyQuantity("3");
    ASSERT_TRUE(save(screen));
    const Row stored = RentalService::getRentals().first();
    EXPECT_EQ(stored.value("account_name").toString(), "Other Tenant");
    // Three tents at 1000 a month, worked out again from the quantity changed during the edit.
    EXPECT_DOUBLE_EQ(stored.value("total_rental_amount").toDouble(), 3000);
    EXPECT_DOUBLE_EQ(CentralizedStockService::getCurrentStockBalance("Tent"), 9);
    EXPECT_TRUE(window.messages().contains("Rental updated successfully!"));
}

TEST_F(RentalScreenTest, DeleteTakesTheRowOutAndPutsStockBack)
{
    WindowRentalManagement *screen = open();
    fill(screen->form(), "2");
    ASSERT_TRUE(save(screen));
    ASSERT_EQ(screen->rentals().size(), 1);
    // No organization or owner name is open: the deletion still goes through.
    QSignalSpy deleted(screen, &WindowRentalManagement::deleteFinished);
    screen->deleteRental(screen->rentals().first());
    // The confirmation sheet is read straight after the call, so deleteRental has to open it
    // before returning. The deletion itself ends later, with deleteFinished.
    BottomSheet *confirm = window.navigator->openSheets().last();
    QPushButton *button = nullptr;
    for (QPushButton *b : confirm->findChildren<QPushButton *>())
        if (b->text() == "Delete")
            button = b;
    ASSERT_NE(button, nullptr);
    button->click();
    ASSERT_TRUE(deleted.wait(5000));
    EXPECT_TRUE(deleted.first().first().toBool());
    EXPECT_TRUE(screen->rentals().isEmpty());
    // Saving took 2 of the 12 tents; removing the rental must bring them back.
    EXPECT_DOUBLE_EQ(CentralizedStockService::getCurrentStockBalance("Tent"), 12);
    EXPECT_TRUE(
        window.messages().contains("Rental deleted successfully with stock & accounting updates!"));
}

TEST_F(RentalScreenTest, DetailSheetsShowTheRowsFigures)
{
    // The row mixes good, unreadable, empty and missing values on purpose, so that each sheet's
    // rounding and fallbacks show up.
    const Row rental {{"rent_amount", 1499.5}, {"total_rental_amount", "abc"},
        {"account_name", "Tenant"}, {"security_deposit", 100.0},
        {"rental_end_time", "2025-03-04T18:30:00.000Z"}, {"debit_account", ""},
        {"debit_amount", 50.0}, {"credit_amount", 50.0}};
    const auto value = [](const RentalDetailSheets::Lines &lines, const QString &label) {
        for (const auto &line : lines)
            if (line.first == label)
                return line.second;
        return QStringLiteral("<none>");
    };
    // The same 1499.5 is rounded to whole rupees in the detail lines and kept to the paisa in the
    // product lines.
    EXPECT_EQ(value(RentalDetailSheets::detailLines(rental), "Rent Amount"), "₹1500");
    EXPECT_EQ(value(RentalDetailSheets::detailLines(rental), "Total Amount"), "₹0");
    EXPECT_EQ(value(RentalDetailSheets::detailLines(rental), "Product"), "<none>");
    EXPECT_EQ(value(RentalDetailSheets::productLines(rental), "Rent Amount"), "₹1499.50");
    EXPECT_EQ(value(RentalDetailSheets::productLines(rental), "Product Name"), "No Product");
    EXPECT_EQ(value(RentalDetailSheets::productLines(rental), "Quantity Rented"), "0");
    // Made of rent and deposit, 1499.50 + 100 = 1599.50; the unreadable stored total plays no part
    // here.
    EXPECT_EQ(value(RentalDetailSheets::pricingLines(rental), "Total Amount"), "₹1599.50");
    // 18:30 UTC is already midnight of the 5th at UTC+5:30, so the 4th is right in such a zone
    // only if the date is taken as written.
    EXPECT_EQ(value(RentalDetailSheets::additionalLines(rental), "Rental End Time"), "04/03/2025");
    EXPECT_EQ(value(RentalDetailSheets::depositLines(rental), "Debit Account"), "<none>");
}

TEST(RentalListTab, SortIsOneTotalOrderOverMixedAndMissingValues)
{
    // Rents here are a text, a double, an integer and one missing value; one row also lacks its
    // voucher number.
    const RowList rows {{{"voucher_no", "RNTL-9"}, {"rent_amount", "high"}},
        {{"voucher_no", "RNTL-10"}, {"rent_amount", 500.0}}, {{"rent_amount", 100}},
        {{"voucher_no", "RNTL-2"}}};
    const auto order = [](const RowList &sorted, const char *key) {
        QStringList out;
        for (const Row &row : sorted)
            out.append(row.value(key, "-").toString());
        return out.join(",");
    };
    // Voucher numbers compare as text, character by character, so RNTL-10 comes before RNTL-2.
    // Descending must be the exact reverse, with the missing value moved to the end.
    EXPECT_EQ(order(RentalListTab::sorted(rows, "voucher_no", true), "voucher_no"),
        "-,RNTL-10,RNTL-2,RNTL-9");
    EXPECT_EQ(order(RentalListTab::sorted(rows, "voucher_no", false), "voucher_no"),
        "RNTL-9,RNTL-2,RNTL-10,-");
    // Numbers before texts; a missing value is the empty text.
    EXPECT_EQ(
        order(RentalListTab::sorted(rows, "rent_amount", true), "rent_amount"), "100,500,-,high");
}

} // namespace
} // namespace torvane

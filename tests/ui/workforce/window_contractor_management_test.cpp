/*
 * Exercises the contractor screen from form to stored rows and back to the list, against a test
 * cloud and a window whose clock is moved by hand. Loading, saving, deleting and previewing each
 * end in a signal, so the tests set a spy on that signal before they trigger the work and then
 * wait for it. Results are read from three sides: the widgets, the messages shown in the window,
 * and the tables queried directly. Every test starts signed in, because saving needs an
 * authenticated user.
 */
#include "ui/workforce/window_contractor_management.h"

#include "cloud/client/supabase_service.h"
#include "services/masters/contractor_service.h"
#include "support/sheet_window.h"
#include "support/test_cloud.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/loans/loan_success_overlay.h"
#include "ui/workforce/contractor_form.h"
#include "ui/workforce/contractor_list.h"

#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace torvane {
namespace {

class ContractorScreenTest : public ::testing::Test
{
protected:
    void SetUp() override { cloud.signUp("asha@example.in"); }

    // Returns once the first list has loaded, so tests can read the cards straight away. The spy
    // is created before push() so that a load finishing during the push is counted too.
    // QSignalSpy::wait() sees only new emissions, hence the count is looked at first.
    WindowContractorManagement *open(const Row &organization = kContractorOrganization)
    {
        auto *screen = new WindowContractorManagement(organization);
        QSignalSpy loaded(screen, &WindowContractorManagement::contractorsLoaded);
        window.navigator->push(screen);
        // Without an open organization the empty list is shown at once.
        EXPECT_TRUE(!screen->hasOrganization() || loaded.count() > 0 || loaded.wait(5000));
        return screen;
    }

    static CentralizedTextField *field(WindowContractorManagement *screen, const char *key)
    {
        return screen->form()->field(key);
    }

    // Gives the flag carried by saveFinished, which may be emitted during the click or later. A
    // timeout also gives false, so tests that expect a refusal check the error text or message as
    // well.
    static bool save(WindowContractorManagement *screen)
    {
        QSignalSpy finished(screen, &WindowContractorManagement::saveFinished);
        screen->findChild<QPushButton *>("saveContractorButton")->click();
        return (finished.count() > 0 || finished.wait(5000)) && finished.first().first().toBool();
    }

    // Runs the success overlay out and waits for the list it reloads.
    void finishOverlay(WindowContractorManagement *screen)
    {
        // The spy has to exist before the clock moves, since the reload may finish while advance()
        // is still running.
        QSignalSpy loaded(screen, &WindowContractorManagement::contractorsLoaded);
        window.clock.advance(3000);
        ASSERT_TRUE(loaded.count() > 0 || loaded.wait(5000));
    }

    // Gathers the value labels of all the cards into one flat list, so a match tells that a text
    // is shown but not on which card.
    static QStringList cardTexts(WindowContractorManagement *screen)
    {
        QStringList texts;
        for (QLabel *label : screen->list()->findChildren<QLabel *>("cellValue"))
            texts << label->text();
        return texts;
    }

    // Ordering by id makes positions predictable: value(0) is the row with the lowest id.
    static RowList stored(const char *table)
    {
        return db().from(table).select("*").order("id", cloud::Order::Asc).execute();
    }

    static inline const Row kContractorOrganization {
        {"dataPath", "/data/asha"}, {"organizationId", "K1"}, {"organizationName", "Asha Traders"}};

    test::TestCloud cloud;
    test::SheetWindow window;
};

TEST_F(ContractorScreenTest, SaveStoresTheContractorWithItsAccountAndShowsItsCard)
{
    WindowContractorManagement *screen = open();
    EXPECT_EQ(screen->currentTab(), 0);
    EXPECT_EQ(
        screen->list()->findChild<QLabel *>("emptyTitle")->text(), "No contractors available");
    // The outer spaces are trimmed before the name is stored and before it goes into the success
    // message.
    field(screen, "name")->setText(" Ravi Builders ");
    // A rate that is not a number does not block the save; it is stored as 0 and shown on the card
    // as ₹0.
    field(screen, "rate")->setText("abc");
    // Cards show whole rupees, so 1499.5 appears as ₹1500 further down.
    field(screen, "paymentAmount")->setText("1499.5");
    screen->form()->chooseRateType("Rate Per Hour");
    screen->form()->choosePaymentTerms("Monthly");
    ASSERT_TRUE(save(screen));

    const Row contractor = stored("contractors").value(0);
    EXPECT_EQ(contractor.value("name"), "Ravi Builders");
    EXPECT_DOUBLE_EQ(contractor.value("rate").toDouble(), 0.0);
    EXPECT_EQ(contractor.value("rate_type"), "Rate Per Hour");
    EXPECT_EQ(contractor.value("payment_terms"), "Monthly");
    // Saving a contractor also creates a ledger account in the "Contractors" group.
    EXPECT_EQ(stored("accounts").value(0).value("group_account"), "Contractors");
    auto *overlay = screen->findChild<LoanSuccessOverlay *>();
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(overlay->message(), "Contractor \"Ravi Builders\" and account added successfully!");
    // A successful save resets the form: the name is emptied, the rate type returns to "Rate Per
    // Day" and the payment terms become unset.
    EXPECT_TRUE(field(screen, "name")->text().isEmpty());
    EXPECT_EQ(screen->form()->rateType(), "Rate Per Day");
    EXPECT_EQ(screen->form()->paymentTerms(), std::nullopt);

    finishOverlay(screen);
    // The screen is on the list tab once the overlay has run out; it started on tab 0.
    EXPECT_EQ(screen->currentTab(), 1);
    const QStringList texts = cardTexts(screen);
    EXPECT_TRUE(texts.contains("₹0")) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains("₹1500")) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains("Monthly"));
}

TEST_F(ContractorScreenTest, TheNameIsCheckedEvenWithItsCardSwitchedOff)
{
    WindowContractorManagement *screen = open();
    // Switching the section off does not skip its check. The refused save switches it on again, so
    // the error beside the name can be seen.
    screen->form()->setSection("contractor", false);
    field(screen, "name")->setText("   ");
    EXPECT_FALSE(save(screen));
    EXPECT_EQ(field(screen, "name")->errorText(), "Enter contractor name");
    EXPECT_TRUE(screen->form()->sectionShown("contractor"));
    // Leaves the event loop time to run, so a write started by mistake would show up in the table.
    QTest::qWait(50);
    EXPECT_TRUE(stored("contractors").isEmpty());
}

TEST_F(ContractorScreenTest, WithoutAnOpenOrganizationNothingIsSavedAndItSaysSo)
{
    // An organizationId alone does not count as an open organization; this row has no dataPath and
    // no organizationName.
    WindowContractorManagement *screen = open(Row {{"organizationId", "K1"}});
    field(screen, "name")->setText("Ravi Builders");
    EXPECT_FALSE(save(screen));
    EXPECT_TRUE(
        window.messages().contains("No organization is open, so the contractor was not saved"));
    EXPECT_TRUE(stored("contractors").isEmpty());
}

TEST_F(ContractorScreenTest, ASignedOutSaveReportsTheErrorAndKeepsTheForm)
{
    WindowContractorManagement *screen = open();
    SupabaseService::signOut();
    field(screen, "name")->setText("Ravi Builders");
    EXPECT_FALSE(save(screen));
    EXPECT_TRUE(window.messages().contains("Error adding contractor: User not authenticated"));
    // A failed save leaves the typed text in place, unlike a successful one, so the user can try
    // again.
    EXPECT_EQ(field(screen, "name")->text(), "Ravi Builders");
}

TEST_F(ContractorScreenTest, DeleteDropsOnlyThatCardAndIsRefusedWithVouchers)
{
    // Two contractors share a name, so a delete that went by name instead of by row would remove
    // both. They are saved before open() so that its first load lists them.
    for (const char *name : {"Ravi Builders", "Ravi Builders", "Kiran Electricals"})
        ContractorService::saveContractor(Row {{"name", name}});
    const QVariant voucher = db().from("transactions")
                                 .insert(Row {{"voucher_no", "P-1"}})
                                 .select("id")
                                 .single()
                                 .value("id");
    // The entry points to the account by its name, and this one posting is enough to block the
    // deletion of Kiran Electricals.
    db().from("transaction_entries")
        .insert(Row {
            {"transaction_id", voucher}, {"account", "Kiran Electricals"}, {"debit_amount", 100.0}})
        .execute();
    WindowContractorManagement *screen = open();
    ASSERT_EQ(screen->list()->contractors().size(), 3);

    // Walks through one deletion as a user would: select the card, press delete, read the
    // question, confirm. It returns the flag from deleteFinished, or false when no signal came.
    const auto remove = [&](int index) {
        // A copy is taken because the list changes once the deletion goes through.
        const Row contractor = screen->list()->contractors().at(index);
        screen->list()->select(contractor);
        screen->list()->findChild<QToolButton *>("deleteContractorButton")->click();
        EXPECT_EQ(window.navigator->findChild<QLabel *>("confirmationMessage")->text(),
            QString("Are you sure you want to delete \"%1\"? This will also delete the "
                    "associated account.")
                .arg(contractor.value("name").toString()));
        // The spy is set before the confirming click, and the wait then relies on the signal
        // arriving after click() has returned.
        QSignalSpy deleted(screen, &WindowContractorManagement::deleteFinished);
        window.navigator->findChild<QPushButton *>("confirmationConfirm")->click();
        EXPECT_TRUE(deleted.wait(5000));
        return deleted.value(0).value(0).toBool();
    };
    // Index 2 is Kiran Electricals, whose voucher makes the deletion fail.
    EXPECT_FALSE(remove(2));
    EXPECT_TRUE(window.messages().contains(
        "Error deleting contractor: Its ledger account has vouchers; nothing was deleted"));
    EXPECT_TRUE(remove(0));
    EXPECT_TRUE(window.messages().contains("Contractor \"Ravi Builders\" deleted successfully"));
    // The refused deletion removed nothing and the second took one row: 3 - 1 = 2 contractors,
    // with two accounts left beside them.
    EXPECT_EQ(screen->list()->contractors().size(), 2);
    EXPECT_EQ(stored("contractors").size(), 2);
    EXPECT_EQ(stored("accounts").size(), 2);
}

TEST_F(ContractorScreenTest, SearchMatchesNameCompanyAndEmailWhateverTheCase)
{
    const RowList rows {{{"name", "Ravi"}, {"company", "steel works"}, {"email", "r@a.in"}},
        {{"name", "Kiran"}, {"company", "Volt"}, {"email", "kiran@steel.in"}},
        {{"name", "Bala"}, {"company", "Bala Co"}, {"email", ""}}};
    // "STEEL" finds Ravi by company and Kiran by email, which makes 2. "bala" matches both name
    // and company of one row, which counts once. The query is not trimmed: " co" is found inside
    // "Bala Co", while " ravi" matches nothing because no space precedes that name.
    const struct
    {
        const char *query;
        int matches;
    } cases[] = {{"", 3}, {"STEEL", 2}, {"bala", 1}, {" co", 1}, {" ravi", 0}};
    for (const auto &c : cases)
        EXPECT_EQ(ContractorList::filter(rows, c.query).size(), c.matches) << c.query;

    WindowContractorManagement *screen = open();
    screen->list()->setContractors(rows);
    screen->list()->searchField()->setText("steel");
    // The counter shows the matches, not the 3 contractors held.
    EXPECT_EQ(screen->list()->findChild<QLabel *>("contractorCount")->text(), "2");
    screen->list()->searchField()->setText("nobody");
    // An empty search result has its own title, different from the "No contractors available"
    // shown when there are none at all.
    EXPECT_EQ(screen->list()->findChild<QLabel *>("emptyTitle")->text(), "No contractors found");
    EXPECT_EQ(screen->list()->findChild<QLabel *>("emptySubtitle")->text(),
        "Try adjusting your search terms");
}

TEST_F(ContractorScreenTest, TheRateCardFollowsTypeProductAndAmount)
{
    db().from("products")
        .insert(Row {{"product_name", "Cement"}, {"category", "Building"}, {"unit", "Bag"}})
        .execute();
    // Does not go through open(), because the spy on productsLoaded has to be in place before the
    // screen is pushed.
    WindowContractorManagement *screen = new WindowContractorManagement(kContractorOrganization);
    QSignalSpy products(screen, &WindowContractorManagement::productsLoaded);
    window.navigator->push(screen);
    ASSERT_TRUE(products.wait(5000));
    ContractorForm *form = screen->form();
    EXPECT_EQ(form->findChild<QLabel *>("rateCaption")->text(), "Rate Per Day");
    // isVisibleTo() asks whether the row would show if the form did, so the answer does not depend
    // on the form itself being on screen.
    EXPECT_FALSE(form->findChild<QWidget *>("paymentAmountRow")->isVisibleTo(form));

    form->chooseRateType("Rate On Product");
    // The rate type alone is not enough: with no product chosen yet, the reflection field is still
    // hidden.
    EXPECT_FALSE(form->field("reflection")->isVisibleTo(form));
    form->chooseProduct("Cement");
    form->field("rate")->setText("12.5");
    // The form passes the typed text on unrounded: 12.5 is printed as ₹13, but the commission is
    // 12.5 × 10 = 125.
    EXPECT_TRUE(form->findChild<QLabel *>("englishExample")
                    ->text()
                    .startsWith("Example: Rate = ₹13/unit of Cement\n"
                                "• 10 units sold = ₹13 × 10 = ₹125 commission"));
    // A product row without category or unit still gets a full label, with fixed words in the
    // gaps.
    EXPECT_EQ(ContractorForm::productLabel(ContractorForm::productEntry(Row {{"name", "Sand"}})),
        "Sand (No Category) - No Unit");

    form->choosePaymentTerms("50% Advance, 50% On Completion");
    // The placeholder repeats the chosen payment terms in lower case, so it has to change along
    // with them.
    EXPECT_EQ(form->field("paymentAmount")->lineEdit()->placeholderText(),
        "Enter amount to be paid in 50% advance, 50% on completion");
    // Another rate type hides the product rows but keeps what they hold.
    form->chooseRateType("Rate Per Day");
    EXPECT_EQ(form->input().value("product"), "Cement");
}

TEST_F(ContractorScreenTest, PreviewShowsTheAgreementInThePrintAndPreviewDialog)
{
    WindowContractorManagement *screen = open();
    // Opens the preview, checks it and closes it again. The lambda returns nothing because the
    // ASSERT and QTRY macros leave it with a bare return when they fail.
    const auto preview = [&](const char *title) {
        QSignalSpy previewed(screen, &WindowContractorManagement::previewFinished);
        screen->findChild<QPushButton *>("previewAgreementButton")->click();
        // Goes through all the matching dialogs and takes the visible one, since a dialog closed
        // by an earlier call may still be a child of the screen.
        const auto shown = [screen]() -> QPrintPreviewDialog * {
            for (auto *dialog : screen->findChildren<QPrintPreviewDialog *>("pdfPrintPreview"))
                if (dialog->isVisible())
                    return dialog;
            return nullptr;
        };
        QTRY_VERIFY(shown());
        QPrintPreviewDialog *dialog = shown();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->windowTitle(), title);
        EXPECT_EQ(dialog->printer()->docName(), title);
        auto *pages = dialog->findChild<QPrintPreviewWidget *>();
        ASSERT_TRUE(pages);
        // Pages are polled for, as the preview may lay them out after the dialog has become
        // visible.
        QTRY_COMPARE(pages->pageCount(), 3);
        // Where no printer is set up, the dialog says what Print can still do.
        auto *note = dialog->findChild<QLabel *>("printPreviewNote");
        // The note is there exactly when the system lists no printer, so the test holds on
        // machines with and without one.
        EXPECT_EQ(note != nullptr, QPrinterInfo::availablePrinters().isEmpty());
        if (note) {
            EXPECT_EQ(note->text(),
                "No printer is set up on this computer: Print can only save the document as a "
                "PDF file.");
        }
        // previewFinished must not be emitted while the dialog is open; it follows the closing.
        EXPECT_TRUE(previewed.isEmpty());
        dialog->reject();
        ASSERT_TRUE(previewed.count() > 0 || previewed.wait(5000));
        // Closing without printing still counts as a successful preview.
        EXPECT_TRUE(previewed.first().first().toBool());
    };
    // With the name empty the document is titled "Draft"; once a name is typed, it takes that
    // place with its space kept.
    preview("Contractor_Agreement_Draft");
    field(screen, "name")->setText("Ravi Builders");
    preview("Contractor_Agreement_Ravi Builders");
}

} // namespace
} // namespace torvane

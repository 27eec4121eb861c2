/*
 * Drives the loan screen through its own widgets and checks the instalment card, saving, refusal,
 * deletion and late building of the form against a test cloud. SetUp signs a user up and stores
 * one account before a screen exists, and open() returns once the screen's first reads have
 * arrived. Tests then type into named fields, click the real buttons and compare labels, messages
 * and stored rows. Outcomes come as signals, so a spy has to be attached before the action that
 * may emit them, and timed steps move only when the test advances the window's clock.
 */
#include "ui/loans/window_loan_managment.h"

#include "app/screen_catalog.h"
#include "cloud/client/supabase_service.h"
#include "services/masters/loan_service.h"
#include "support/sheet_window.h"
#include "support/test_cloud.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/loans/loan_entry_form.h"
#include "ui/loans/loan_list_tab.h"
#include "ui/loans/loan_success_overlay.h"
#include "ui/navigation/destination_registry.h"
#include "ui/pickers/generic_selection_bottom_sheet.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace torvane {
namespace {

class LoanScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cloud.signUp("asha@example.in");
        // The deposit account picker is filled from what the screen reads on opening, so this row
        // has to be there first. It is also the item pickFirst() is expected to choose.
        db().from("accounts")
            .insert(Row {{"account_name", "Cash"}, {"group_account", "Cash-in-hand"}})
            .execute();
    }

    // Opens the screen and waits for its first reads. The spies are attached before the push so
    // that no early signal is lost. An organization without an organizationId gets no wait for
    // loans, which lets the refusal test open such a screen.
    WindowLoanManagment *open(const Row &organization = Row {{"organizationId", "K1"}})
    {
        auto *screen = new WindowLoanManagment(organization);
        QSignalSpy accounts(screen, &WindowLoanManagment::accountsLoaded);
        QSignalSpy number(screen, &WindowLoanManagment::voucherNumberProposed);
        QSignalSpy loans(screen, &WindowLoanManagment::loansLoaded);
        window.navigator->push(screen);
        // QSignalSpy::wait() succeeds just for a signal emitted during the wait, so the accounts
        // have to arrive after the push has returned.
        EXPECT_TRUE(accounts.wait(5000));
        // The number may already have come while the accounts were awaited. Waiting without the
        // count check would then run into the timeout.
        EXPECT_TRUE(number.count() || number.wait(5000));
        if (organization.contains("organizationId")) {
            EXPECT_TRUE(loans.count() || loans.wait(5000));
        }
        // Lets events still queued behind the signals be handled before a test looks at the
        // widgets.
        QCoreApplication::processEvents();
        return screen;
    }

    static CentralizedTextField *field(QWidget *screen, const char *name)
    {
        return screen->findChild<CentralizedTextField *>(name);
    }
    // Sends key presses instead of calling setText(), so validators and textEdited handlers run as
    // they do for a user. The old text is cleared first, since keys would otherwise add to it.
    static void type(QWidget *screen, const char *name, const QString &text)
    {
        QLineEdit *line = field(screen, name)->lineEdit();
        line->clear();
        QTest::keyClicks(line, text);
    }
    static QString labelText(QWidget *screen, const char *name)
    {
        return screen->findChild<QLabel *>(name)->text();
    }
    // Clicks Save and returns the flag carried by saveFinished. A timeout also gives false, so a
    // test that expects a refusal has to check the message as well.
    static bool save(WindowLoanManagment *screen)
    {
        QSignalSpy finished(screen, &WindowLoanManagment::saveFinished);
        screen->findChild<QPushButton *>("saveLoanButton")->click();
        // A refusal can be signalled within the click itself, before any wait begins, hence the
        // look at the spy first.
        if (finished.isEmpty() && !finished.wait(5000))
            return false;
        return finished.first().first().toBool();
    }
    // Clicks the first row of the open picker. The list must not be empty, because item(0) would
    // be null. A failed ASSERT here leaves this helper only, and the calling test carries on.
    void pickFirst()
    {
        auto *picker = window.sheetContent<GenericSelectionBottomSheet>();
        ASSERT_NE(picker, nullptr);
        QListWidget *list = picker->list();
        // visualItemRect() is in viewport coordinates, so the click goes to the viewport and not
        // to the list widget.
        QTest::mouseClick(
            list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    }

    // Members are destroyed in reverse order, so the window goes before the cloud.
    test::TestCloud cloud;
    test::SheetWindow window;
};

TEST_F(LoanScreenTest, TheEmiCardShowsWhileTheFiguresMakeAnInstalment)
{
    struct Case
    {
        const char *amount;
        const char *rate;
        const char *emi; // none: the card is hidden
        const char *total;
    };
    const Case cases[] = {
        {"100000", "12", "₹8884.88", "₹106618.56"},
        {"1,00,000", "12", nullptr, nullptr},
        {"100000", "-1", nullptr, nullptr},
    };
    WindowLoanManagment *screen = open();
    EXPECT_EQ(field(screen, "voucherNoField")->text(), "LV-01");
    for (const Case &c : cases) {
        type(screen, "loanAmountField", c.amount);
        type(screen, "interestRateField", c.rate);
        QWidget *card = screen->findChild<QWidget *>("emiCard");
        // isVisibleTo() looks at the hidden state between the card and the screen, whether or not
        // the window itself is on display.
        EXPECT_EQ(card->isVisibleTo(screen), c.emi != nullptr) << c.amount << " " << c.rate;
        if (c.emi) {
            EXPECT_EQ(labelText(screen, "monthlyEmiLabel"), c.emi);
            EXPECT_EQ(labelText(screen, "totalPayableLabel"), c.total);
        }
    }
}

// Follows one loan from the form to the store and back. The save clears the form and raises the
// overlay; once the overlay's time has passed, the screen turns to its list, which shows the loan
// as read again from the store.
TEST_F(LoanScreenTest, ASavedLoanShowsSuccessThenTheListWithTheStoresFigures)
{
    WindowLoanManagment *screen = open();
    LoanEntryForm *form = screen->form();
    form->chooseSecurityType("Secured");
    form->chooseTenureType("Years");
    form->chooseTenureValue("2");
    type(screen, "lenderNameField", "City Finance");
    type(screen, "loanAmountField", "250000");
    type(screen, "interestRateField", "12");
    form->openDepositAccountSheet();
    pickFirst();
    EXPECT_EQ(field(screen, "depositAccountField")->text(), "Cash");

    QSignalSpy loaded(screen, &WindowLoanManagment::loansLoaded);
    ASSERT_TRUE(save(screen));
    EXPECT_TRUE(screen->successOverlay()->isVisible());
    EXPECT_EQ(screen->successOverlay()->message(), "Loan voucher \"LV-01\" saved successfully!");
    EXPECT_TRUE(field(screen, "loanAmountField")->text().isEmpty());
    // The overlay stays until the clock reaches its display time. Its end is also what moves the
    // screen to the list tab.
    window.clock.advance(LoanSuccessOverlay::kShownMs);
    EXPECT_FALSE(screen->successOverlay()->isVisible());
    EXPECT_EQ(screen->currentTab(), 1);
    ASSERT_TRUE(loaded.wait(5000));
    QCoreApplication::processEvents();

    ASSERT_EQ(screen->list()->loans().size(), 1);
    // Gathers the text of every label in the list, so the checks below do not depend on how the
    // cards are laid out.
    const QList<QLabel *> stats = screen->list()->findChildren<QLabel *>();
    QStringList texts;
    for (QLabel *l : stats)
        texts << l->text();
    EXPECT_TRUE(texts.contains("₹250000"));
    // 250000 at 0.01 a month over 24 months gives 11768.37, and the list shows it without the
    // decimals. The two years chosen in the form come back as 24 months.
    EXPECT_TRUE(texts.contains("₹11768"));
    EXPECT_TRUE(texts.contains("24 months"));
    // The form already proposes the number after the one just used.
    EXPECT_EQ(field(screen, "voucherNoField")->text(), "LV-02");
    // Saving a loan also writes one voucher to the transactions table under the same number.
    const RowList vouchers = db().from("transactions").select("*").execute();
    ASSERT_EQ(vouchers.size(), 1);
    EXPECT_EQ(vouchers[0].value("voucher_no").toString(), "LV-01");
}

TEST_F(LoanScreenTest, ARefusedSaveSaysWhyAndShowsNoSuccess)
{
    struct Case
    {
        Row organization;
        const char *lender;
        QString message;
    };
    // Each case lacks one thing only: the first the lender's name, the second the organizationId.
    // The two messages differ, so one left from the first case cannot satisfy the second.
    const Case cases[] = {
        {Row {{"organizationId", "K1"}}, "", "Please enter the lender's name"},
        {Row {{"organizationName", "Asha Textiles"}}, "City Finance",
            "No organization is open, so the loan was not saved"},
    };
    for (const Case &c : cases) {
        WindowLoanManagment *screen = open(c.organization);
        type(screen, "lenderNameField", c.lender);
        type(screen, "loanAmountField", "5000");
        EXPECT_FALSE(save(screen));
        EXPECT_TRUE(window.messages().contains(c.message))
            << window.messages().join("|").toStdString();
        EXPECT_FALSE(screen->successOverlay()->isVisible());
        window.navigator->pop();
    }
    // Checked after both cases, so neither refusal may have left a loan behind.
    EXPECT_TRUE(db().from("loans").select("id").execute().isEmpty());
}

// Deletes the same loan twice, first signed out and then signed in. The failed attempt has to
// leave the card selected, because the second attempt relies on that selection.
TEST_F(LoanScreenTest, AFailedDeleteIsShownAndKeepsTheSelection)
{
    LoanDraft draft;
    draft.voucherNo = "LV-01";
    draft.startDate = QDate(2026, 1, 10);
    draft.amountText = "5000";
    draft.lenderName = "City Finance";
    // Stored through the service before the screen opens, so the first read of the loans finds it.
    LoanService::saveLoan(draft);
    WindowLoanManagment *screen = open();
    screen->setCurrentTab(1);
    QSignalSpy loaded(screen, &WindowLoanManagment::loansLoaded);
    auto *card = screen->list()->findChild<QWidget *>("loanCard");
    ASSERT_NE(card, nullptr);
    QTest::mouseClick(card, Qt::LeftButton);
    EXPECT_EQ(screen->list()->selectedVoucher(), "LV-01");
    auto *deleteButton = screen->list()->findChild<QToolButton *>("deleteLoanButton");
    EXPECT_TRUE(deleteButton->isVisibleTo(screen->list()));

    // Clicks Delete, confirms in the topmost sheet and returns the flag carried by deleteFinished.
    // A timeout gives false too, which is why the failed attempt is also checked by its message.
    const auto confirmDelete = [&] {
        QSignalSpy finished(screen, &WindowLoanManagment::deleteFinished);
        deleteButton->click();
        window.navigator->openSheets()
            .last()
            ->findChild<QPushButton *>("confirmationConfirm")
            ->click();
        window.clock.advance(400);
        EXPECT_TRUE(finished.count() || finished.wait(5000));
        return !finished.isEmpty() && finished.first().first().toBool();
    };
    // Signing out after the list has loaded leaves the card on screen but makes the store refuse
    // the delete.
    SupabaseService::signOut();
    EXPECT_FALSE(confirmDelete());
    EXPECT_TRUE(window.messages().contains("Loan LV-01 was not deleted: User not authenticated"));
    EXPECT_EQ(screen->list()->selectedVoucher(), "LV-01");

    cloud.signIn("asha@example.in");
    loaded.clear();
    EXPECT_TRUE(confirmDelete());
    // The reload has to end after confirmDelete() has returned, since wait() takes no account of
    // earlier signals.
    ASSERT_TRUE(loaded.wait(5000));
    QCoreApplication::processEvents();
    EXPECT_TRUE(screen->list()->loans().isEmpty());
    EXPECT_FALSE(deleteButton->isVisibleTo(screen->list()));
    EXPECT_NE(screen->list()->findChild<QWidget *>("loanEmptyState"), nullptr);
    // The loan's voucher has to go from the transactions table together with the loan.
    EXPECT_TRUE(db().from("transactions").select("id").execute().isEmpty());
}

// Turned to its list as it opens, the screen builds its form only when the user shows it, and
// the form then holds the number and the accounts read meanwhile.
TEST_F(LoanScreenTest, AScreenOpenedOnItsListBuildsItsFormWithWhatWasReadMeanwhile)
{
    // open() will not do here: it returns after the reads are finished, while this test has to
    // change the tab before they arrive.
    auto *screen = new WindowLoanManagment(Row {{"organizationId", "K1"}});
    QSignalSpy accounts(screen, &WindowLoanManagment::accountsLoaded);
    QSignalSpy number(screen, &WindowLoanManagment::voucherNumberProposed);
    QSignalSpy loans(screen, &WindowLoanManagment::loansLoaded);
    window.navigator->push(screen);
    screen->setCurrentTab(1);
    ASSERT_TRUE(accounts.wait(5000));
    ASSERT_TRUE(number.count() || number.wait(5000));
    ASSERT_TRUE(loans.count() || loans.wait(5000));
    QCoreApplication::processEvents();
    EXPECT_EQ(screen->findChild<LoanEntryForm *>(), nullptr);

    QTabBar *tabs = screen->findChild<QTabBar *>("masterTabBar");
    // Clicking the first tab is what brings the form into being, so the check just above must find
    // none and the one below must find it.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    ASSERT_NE(screen->findChild<LoanEntryForm *>(), nullptr);
    EXPECT_EQ(field(screen, "voucherNoField")->text(), "LV-01");
    screen->form()->openDepositAccountSheet();
    auto *picker = window.sheetContent<GenericSelectionBottomSheet>();
    ASSERT_NE(picker, nullptr);
    // pickFirst() needs a row to click. A row here also shows that the accounts read before the
    // form existed were handed to it.
    ASSERT_GT(picker->list()->count(), 0);
    pickFirst();
    EXPECT_EQ(field(screen, "depositAccountField")->text(), "Cash");
}

TEST_F(LoanScreenTest, OpensUnderTheSidebarsName)
{
    ScreenCatalog::registerAll();
    DestinationArgs args;
    args.organization = Row {{"organizationId", "K1"}};
    // The first argument is the lookup key and has to match the registered name letter for letter.
    // The screen gets no parent here, so the unique_ptr deletes it.
    std::unique_ptr<QWidget> screen(
        DestinationRegistry::build("WindowLoanManagment", "Loan Management", args));
    EXPECT_NE(qobject_cast<WindowLoanManagment *>(screen.get()), nullptr);
}

} // namespace
} // namespace torvane

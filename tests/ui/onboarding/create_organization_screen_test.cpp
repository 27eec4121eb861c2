/*
 * Walks the organization wizard from its field checks to the credentials sheet, the progress view,
 * the preview of saved data and the selection screen. The business step must pass before the
 * owners step is reached, and the owners must pass before the sheet opens. One fixture supplies a
 * wizard on a navigator; a second builds on it with a test cloud and cleared profiles for runs
 * that really create something. Two kinds of time are in play: ui.clock is moved by hand for
 * animations and delays, while qWaitFor waits in real time for loading to end.
 */
#include "ui/onboarding/create_organization_screen.h"

#include "cloud/client/supabase_service.h"
#include "services/organization/default_industries.h"
#include "services/state/app_state.h"
#include "services/state/multi_user_state.h"
#include "support/sheet_window.h"
#include "support/test_cloud.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/onboarding/creation_error_dialog.h"
#include "ui/onboarding/data_saved_screen.h"
#include "ui/onboarding/initialization_progress_view.h"
#include "ui/onboarding/organization_business_page.h"
#include "ui/onboarding/owner_panels_page.h"
#include "ui/signin/select_organization_screen.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace torvane {
namespace {

// The helpers look everything up through wizard, so a test that replaces the screen must assign
// the new one to this member before using them again.
class CreateOrganizationWizard : public ::testing::Test
{
protected:
    void SetUp() override
    {
        wizard = new CreateOrganizationScreen;
        ui.navigator->push(wizard);
        ui.clock.advance(400);
    }

    // Owner panels repeat the same field names, so an owner index, counted from 0, narrows the
    // search to that panel; -1 searches the whole wizard. The panel must already exist.
    QLineEdit *field(const char *name, int owner = -1) const
    {
        QWidget *scope = owner < 0
            ? static_cast<QWidget *>(wizard)
            : wizard->findChild<QWidget *>(QStringLiteral("ownerPanel_%1").arg(owner));
        return scope->findChild<CentralizedTextField *>(name)->lineEdit();
    }
    void type(const char *name, const QString &text, int owner = -1)
    {
        // Empties the field first because keyClicks adds to what is there. Real key events also
        // let the field filter or change the input as it is typed.
        field(name, owner)->clear();
        QTest::keyClicks(field(name, owner), text);
    }
    // Suits names that occur once in the wizard. The remove button exists in several panels and is
    // therefore looked up through its own panel.
    void press(const char *button)
    {
        QTest::mouseClick(wizard->findChild<QPushButton *>(button), Qt::LeftButton);
    }
    // Gives an empty string when no message is showing, since last() must not be called on an
    // empty list.
    QString lastMessage() const
    {
        return ui.messages().isEmpty() ? QString() : ui.messages().last();
    }
    // Fetches the panels by their numbered names, so it relies on those names being renumbered
    // after a removal, just like the titles.
    QStringList panelTitles() const
    {
        QStringList titles;
        for (int i = 0; i < wizard->ownersPage()->ownerCount(); ++i)
            titles << wizard->findChild<QWidget *>(QStringLiteral("ownerPanel_%1").arg(i))
                          ->findChild<QLabel *>("sectionTitle")
                          ->text();
        return titles;
    }

    test::SheetWindow ui;
    CreateOrganizationScreen *wizard = nullptr;
};

TEST_F(CreateOrganizationWizard, ChecksEachStepInOrderAndPointsAtTheField)
{
    struct Case
    {
        const char *name, *phone, *industry, *message, *focused;
    };
    // Each row breaks one rule: a name of spaces counts as empty, and so does such a phone number.
    // The last row passes both and fails only on the licence that its industry calls for.
    const Case cases[] = {
        {"   ", "98", "Manufacturing", "Organization name is required.", "organizationNameField"},
        {"Acme", "  ", "Manufacturing", "Phone number is required.", "phoneField"},
        {"Acme", "98", "Restaurant", "FSSAI License Number is required for Restaurant industry.",
            "fssaiField"},
    };
    for (const Case &c : cases) {
        wizard->businessPage()->chooseIndustry(c.industry);
        type("organizationNameField", c.name);
        type("phoneField", c.phone);
        press("primaryButton");
        EXPECT_EQ(wizard->currentStep(), 0) << c.message;
        EXPECT_EQ(lastMessage(), c.message);
        EXPECT_TRUE(field(c.focused)->hasFocus()) << c.focused;
    }
    // The last row's values are still in the form, so the licence number is all that is lacking.
    type("fssaiField", "FS-1");
    press("primaryButton");
    EXPECT_EQ(wizard->currentStep(), 1);

    // Step 1: the owners, first failing owner and field first.
    type("ownerNameField", "Asha", 0);
    press("primaryButton");
    // Messages count owners from 1, whereas the helpers count from 0.
    EXPECT_EQ(lastMessage(), "Owner 1 phone number is required.");
    type("ownerPhoneField", "98", 0);
    type("ownerPasswordField", "12345678", 0);
    press("addOwnerButton");
    type("ownerNameField", "Ravi", 1);
    type("ownerPhoneField", "97", 1);
    // One digit short. The first owner is complete, so the check moves on and names the second.
    type("ownerPasswordField", "1234567", 1);
    press("primaryButton");
    EXPECT_EQ(lastMessage(), "Owner 2 password must be 8 digits.");
    // A failed check must not open the credentials sheet; the corrected password then opens it
    // from the same button.
    EXPECT_EQ(ui.openSheets(), 0);
    type("ownerPasswordField", "12345678", 1);
    press("primaryButton");
    EXPECT_EQ(ui.openSheets(), 1);
    EXPECT_NE(
        ui.sheetContent<QWidget>()->findChild<QWidget *>("organizationCredentialsSheet"), nullptr);
}

TEST_F(CreateOrganizationWizard, ChecksTheGstinAgainstTheStateAndThenEnablesGst)
{
    type("organizationNameField", "Acme");
    type("phoneField", "98");
    // Typed in lower case to show that the field turns it into capitals. The leading 27 is the
    // state code, which clashes with Delhi, the state in force when none has been chosen.
    type("gstinField", "27aapfu0939f1zv");
    EXPECT_EQ(field("gstinField")->text(), "27AAPFU0939F1ZV");
    press("primaryButton");
    EXPECT_EQ(wizard->currentStep(), 0);
    EXPECT_EQ(lastMessage(),
        "GSTIN state code 27 (Maharashtra) does not match the state Delhi (code 07).");
    EXPECT_TRUE(field("gstinField")->hasFocus());

    // Only the state changes, so the same GSTIN now passes and GST is switched on in the draft.
    wizard->businessPage()->chooseState("Maharashtra");
    press("primaryButton");
    EXPECT_EQ(wizard->currentStep(), 1);
    EXPECT_TRUE(wizard->draft().enableGst) << "a GSTIN under the Regular category";
}

TEST_F(CreateOrganizationWizard, OwnerPanelsNumberThemselvesAndTakeOnlyEightDigits)
{
    OwnerPanelsPage *owners = wizard->ownersPage();
    // Uses isVisibleTo because the wizard is still on its first step: isVisible would be false for
    // any button on the owners page, and would prove nothing about a sole owner.
    EXPECT_FALSE(wizard->findChild<QWidget *>("ownerPanel_0")
                     ->findChild<QPushButton *>("removeOwnerButton")
                     ->isVisibleTo(owners));
    press("addOwnerButton");
    press("addOwnerButton");
    EXPECT_EQ(
        panelTitles(), QStringList({"Owner 1 Details", "Owner 2 Details", "Owner 3 Details"}));
    type("ownerNameField", "Third", 2);
    // The letters are dropped and the remaining digits cut to eight, so 12345678901 ends as
    // 12345678.
    type("ownerPasswordField", "12ab345678901", 2);
    EXPECT_EQ(field("ownerPasswordField", 2)->text(), "12345678");
    // Remembered so that the owner can be recognized after moving to another position.
    const QString thirdId = owners->owners()[2].id;
    EXPECT_NE(owners->owners()[1].id, thirdId);

    QTest::mouseClick(
        wizard->findChild<QWidget *>("ownerPanel_1")->findChild<QPushButton *>("removeOwnerButton"),
        Qt::LeftButton);
    EXPECT_EQ(panelTitles(), QStringList({"Owner 1 Details", "Owner 2 Details"}));
    // The former third owner is now second and has kept its name, password and id; only its number
    // changed.
    EXPECT_EQ(owners->owners()[1].name, "Third");
    EXPECT_EQ(owners->owners()[1].password, "12345678");
    EXPECT_EQ(owners->owners()[1].id, thirdId);
    // Two owners are left. The first call removes one and the second is ignored, because one owner
    // must remain.
    owners->removeOwner(0);
    owners->removeOwner(0);
    EXPECT_EQ(owners->ownerCount(), 1);

    QLineEdit *secret = field("ownerPasswordField", 0);
    EXPECT_EQ(secret->echoMode(), QLineEdit::Password);
    secret->findChild<QAction *>("ownerPasswordEye")->trigger();
    EXPECT_EQ(secret->echoMode(), QLineEdit::Normal);
}

TEST_F(CreateOrganizationWizard, ShowsTheCaSectionWithAKeyThatFollowsTheName)
{
    OrganizationBusinessPage *page = wizard->businessPage();
    type("organizationNameField", "Acme");
    // A name alone makes no key; the industry has to be chartered accountant as well.
    EXPECT_EQ(field("zcaKeyField")->text(), "");
    page->chooseIndustry(DefaultIndustries::kCharteredAccountant);
    EXPECT_TRUE(wizard->findChild<QWidget *>("caSection")->isVisibleTo(wizard));
    EXPECT_EQ(wizard->findChild<QLabel *>("stepLabel_1")->text(), "● CA Details");
    // The end of the key varies, so it is matched by shape: the current year, the name in
    // capitals, a number from 1 to 999 without a leading zero, and two capital letters.
    const QRegularExpression form(QStringLiteral("^ZCA/%1_ZAMKO_ACME_[1-9][0-9]{0,2}[A-Z]{2}$")
                                      .arg(QDate::currentDate().year()));
    EXPECT_TRUE(form.match(field("zcaKeyField")->text()).hasMatch())
        << field("zcaKeyField")->text().toStdString();
    // Leaving the industry both hides the section and empties the key, so no old key stays in a
    // hidden field.
    page->chooseIndustry("Retail");
    EXPECT_EQ(field("zcaKeyField")->text(), "");
    EXPECT_FALSE(wizard->findChild<QWidget *>("caSection")->isVisibleTo(wizard));

    page->chooseGstCategory("Composition");
    EXPECT_TRUE(wizard->draft().isCompositionDealer);
    page->chooseGstCategory("Exempt");
    EXPECT_FALSE(wizard->draft().isCompositionDealer);
    // The year type fixes the day and month. Picking 17 September 2030 therefore supplies only the
    // year, and the start date becomes 01-01-2030.
    page->chooseFinancialYearType("01-01");
    EXPECT_TRUE(wizard->draft().financialYearStartDate.startsWith("01-01-"));
    page->pickStartDate(QDate(2030, 9, 17));
    EXPECT_EQ(wizard->draft().financialYearStartDate, "01-01-2030");
    EXPECT_EQ(field("currencySymbolField")->text(), "₹");
    EXPECT_EQ(field("countryField")->text(), "India");
}

TEST_F(CreateOrganizationWizard, SwitchesToTheMobileLayoutBelowSixHundredPixels)
{
    struct Case
    {
        int width;
        bool mobile;
        const char *subtitle, *step;
    };
    // The two widths lie on either side of the limit, and 600 itself already gets the wide layout.
    // As one wizard is resized for both, the second row also shows that the layout changes back.
    const Case cases[] = {{599, true, "Setup your business", "▬"},
        {600, false, "Set up your business profile", "● Setup"}};
    for (const Case &c : cases) {
        wizard->resize(c.width, 700);
        EXPECT_EQ(wizard->isMobileLayout(), c.mobile) << c.width;
        EXPECT_EQ(wizard->findChild<QLabel *>("wizardSubtitle")->text(), c.subtitle);
        EXPECT_EQ(wizard->findChild<QLabel *>("stepLabel_0")->text(), c.step);
    }
}

TEST_F(CreateOrganizationWizard, PutsBackWhatWasTypedButNoPassword)
{
    type("organizationNameField", "Kept Traders");
    type("phoneField", "9811");
    press("addOwnerButton");
    press("addOwnerButton");
    for (int i = 0; i < 3; ++i) {
        // The names count from 0 here, so the third panel holds "Owner 2" with phone 992.
        // Passwords are typed too, since the test must show that they are left out later.
        type("ownerNameField", QStringLiteral("Owner %1").arg(i), i);
        type("ownerPhoneField", QStringLiteral("99%1").arg(i), i);
        type("ownerPasswordField", "12345678", i);
    }
    const QString firstId = wizard->ownersPage()->owners()[0].id;
    // Closes the wizard and delivers its deferred deletion, so that what the next one shows comes
    // from a stored draft and not from the old widgets.
    ui.navigator->pop();
    ui.clock.advance(1000);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    wizard = new CreateOrganizationScreen;
    ui.navigator->push(wizard);
    // The typed values return, but the wizard starts again at its first step.
    EXPECT_EQ(wizard->currentStep(), 0);
    EXPECT_EQ(field("organizationNameField")->text(), "Kept Traders");
    const auto owners = wizard->ownersPage()->owners();
    ASSERT_EQ(owners.size(), 3);
    EXPECT_EQ(owners[2].name, "Owner 2");
    EXPECT_EQ(owners[2].phone, "992");
    // The id is restored with the draft instead of being made anew.
    EXPECT_EQ(owners[0].id, firstId);
    for (const OwnerDraft &owner : owners)
        EXPECT_EQ(owner.password, "");
}

// Adds what a real creation needs. Profiles belong to the application-wide state and can outlast a
// test, so they are removed before the base class builds the wizard.
class CreateOrganizationFlow : public CreateOrganizationWizard
{
protected:
    void SetUp() override
    {
        for (const UserProfile &profile : AppState::multiUser()->profiles())
            AppState::multiUser()->removeProfile(profile.userId);
        CreateOrganizationWizard::SetUp();
    }

    // Expects a fresh wizard on its first step and ends with the credentials sheet open. The
    // spaces around the name are deliberate: later checks expect "Acme Traders" without them.
    void fillAndOpenSheet()
    {
        type("organizationNameField", "  Acme Traders ");
        type("phoneField", "9810000000");
        type("emailField", "acme@example.in");
        press("primaryButton");
        type("ownerNameField", "Asha Rao", 0);
        type("ownerPhoneField", "9820000000", 0);
        type("ownerPasswordField", "87654321", 0);
        press("primaryButton");
        ASSERT_EQ(ui.openSheets(), 1);
    }
    // Searches the sheet opened last. At least one must be open, as last() needs a list that is
    // not empty.
    QLineEdit *sheetField(const char *name) const
    {
        return ui.navigator->openSheets()
            .last()
            ->findChild<CentralizedTextField *>(name)
            ->lineEdit();
    }
    // Adds to what the fields already hold and clears nothing. On a second try the caller empties
    // a field that must change, and passes an empty string for one that may stay.
    void submit(const QString &password, const QString &digits)
    {
        QTest::keyClicks(sheetField("credentialsPassword"), password);
        QTest::keyClicks(sheetField("credentialsOrganizationPassword"), digits);
        QTest::mouseClick(
            ui.navigator->openSheets().last()->findChild<QPushButton *>("credentialsCreate"),
            Qt::LeftButton);
    }

    // Members are built before SetUp runs, so the cloud is in place when the wizard is created.
    test::TestCloud cloud;
};

TEST_F(CreateOrganizationFlow, CreatesShowsWhatWasSavedAndHandsOverToThePreview)
{
    fillAndOpenSheet();
    EXPECT_EQ(sheetField("credentialsEmail")->text(), "acme@example.in");
    // Seven digits, one too few, so the sheet refuses the input and loading does not start.
    submit("secret-123", "1234567");
    EXPECT_EQ(lastMessage(),
        "Please fill all fields correctly. 8-Digit Organization Password needs 8 digits (it has "
        "7).");
    const auto shown = ui.navigator->findChildren<QWidget *>("messageComponent");
    ASSERT_FALSE(shown.isEmpty());
    QWidget *message = shown.last();
    QWidget *create
        = ui.navigator->openSheets().last()->findChild<QPushButton *>("credentialsCreate");
    // Gives the message time to reach its resting place before its position is measured.
    ui.clock.advance(400);
    // The message and the button have different parents, so both rectangles are mapped to the
    // navigator before they are compared.
    EXPECT_FALSE(QRect(message->mapTo(ui.navigator, QPoint()), message->size())
                     .intersects(QRect(create->mapTo(ui.navigator, QPoint()), create->size())))
        << "the message leaves the button to press next uncovered";
    EXPECT_FALSE(wizard->isLoading());
    // Only the digits are replaced. The password from the first try is still in its field, which
    // is why an empty one is passed here.
    sheetField("credentialsOrganizationPassword")->clear();
    submit("", "12345678");
    EXPECT_TRUE(wizard->isLoading());
    // Creation finishes in real time and not on the test clock, so this waits for up to a minute.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !wizard->isLoading(); }, 60000));
    EXPECT_EQ(ui.openSheets(), 0);
    ASSERT_TRUE(wizard->isInitializing()) << lastMessage().toStdString();
    // The owner's password is wiped from the form once the organization has been created.
    EXPECT_EQ(wizard->ownersPage()->owners()[0].password, "");

    auto *progress = wizard->findChild<InitializationProgressView *>();
    ASSERT_NE(progress, nullptr);
    auto *count = progress->findChild<QLabel *>("initCount");
    EXPECT_TRUE(count->text().startsWith("0/"));
    const int rows = progress->findChild<QTableWidget *>("initTable")->rowCount();
    // One row for each saved item, 38 in all.
    EXPECT_EQ(
        rows, 15 + 7 + 3 + 3 + 1 + 7 + 2); // values, year, tax, owner, capital, tables, profile
    // The rows appear one after another, each taking its shown time plus a gap, so the total grows
    // with the row count; 600 ms are added to let the view finish.
    ui.clock.advance(
        (InitializationProgressView::kRowShownMs + InitializationProgressView::kRowGapMs) * rows
        + 600);
    EXPECT_TRUE(progress->isFinished());
    EXPECT_EQ(progress->findChild<QLabel *>("initTitle")->text(), "Organization Setup Complete! 🎉");
    EXPECT_EQ(progress->findChild<QLabel *>("initLine")->text(),
        "All data has been successfully saved to the database on this computer");
    EXPECT_EQ(progress->findChild<QLabel *>("initPercent")->text(), "100% Complete");

    const auto active = AppState::multiUser()->activeProfile();
    ASSERT_TRUE(active);
    EXPECT_EQ(active->userId, SupabaseService::getCurrentUserId());

    // The wizard moves on to the preview by itself after a pause; no button is pressed.
    ui.clock.advance(2100);
    auto *preview = qobject_cast<DataSavedScreen *>(ui.navigator->currentPage());
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([preview] { return !preview->isLoading(); }, 20000));
    const QStringList expectedTabs {"Company ●", "Owners ●", "Roles ●", "Accounts ●", "Groups ●",
        "Parent Groups ●", "Units ●", "Bill Sundry ●", "Material Centers ●", "GST ●",
        "Tax Accounts ●", "Bank Accounts ●"};
    QStringList tabs;
    for (int i = 0; i < preview->tabs()->count(); ++i)
        tabs << preview->tabs()->tabText(i);
    EXPECT_EQ(tabs, expectedTabs);
    EXPECT_EQ(preview->data().owners.size(), 1);
    // The password column must be absent from the loaded owner data, not merely hidden on the
    // card.
    EXPECT_FALSE(preview->data().owners[0].contains("owner_password"));
    EXPECT_EQ(preview->data().accounts.size(), 77);
    EXPECT_EQ(preview->data().bankAccounts.size(), 17);
    EXPECT_EQ(preview->data().taxAccounts.size(), 16);
    EXPECT_EQ(preview->findChild<QLabel *>("bannerName")->text(),
        "Acme Traders has been created successfully with all configuration data");
    // Index 1 is the Owners tab. The search stays inside that tab, so that lines of the other
    // cards are not collected.
    preview->tabs()->setCurrentIndex(1);
    QStringList ownerLines;
    for (QLabel *line : preview->tabs()->currentWidget()->findChildren<QLabel *>("cardLine"))
        ownerLines << line->text();
    // The card says only that a password is set. The lines are joined for the next two checks
    // because contains on a list compares whole lines, while on a string it finds a part.
    EXPECT_TRUE(ownerLines.contains("Profile Access Password: Set"));
    EXPECT_FALSE(ownerLines.join(' ').contains("87654321"));
    EXPECT_FALSE(ownerLines.join(' ').contains("digits"));

    // Onward to the selection screen, which lists the new organization.
    QTest::mouseClick(preview->findChild<QPushButton *>("goToDashboardButton"), Qt::LeftButton);
    // The dashboard button opens a sheet first; its own button leads on to the selection screen.
    QTest::mouseClick(ui.navigator->openSheets().last()->findChild<QPushButton *>("readyGoButton"),
        Qt::LeftButton);
    auto *selection = qobject_cast<SelectOrganizationScreen *>(ui.navigator->currentPage());
    ASSERT_NE(selection, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([selection] { return !selection->isLoading(); }, 10000));
    ASSERT_EQ(selection->organizations().size(), 1);
    EXPECT_EQ(selection->organizations()[0].value("organizationName"), "Acme Traders");
}

TEST_F(CreateOrganizationFlow, ExplainsARefusedSignInAndOffersToTryAgain)
{
    // The account already exists with a different password, so the one submitted later is refused.
    // Signing out ends the session left by signUp, so the wizard has to sign in itself.
    cloud.signUp("acme@example.in", "another-password");
    SupabaseService::signOut();
    fillAndOpenSheet();
    ui.clock.advance(500);
    submit("secret-123", "12345678");
    ASSERT_TRUE(QTest::qWaitFor([this] { return !wizard->isLoading(); }, 60000));
    // The error dialog is now the only sheet, so the credentials sheet has closed.
    ASSERT_EQ(ui.openSheets(), 1);
    QWidget *dialog
        = ui.navigator->openSheets().last()->findChild<QWidget *>("creationErrorDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<QLabel *>("errorDialogTitle")->text(), "⛔  Authentication Error");
    EXPECT_EQ(dialog->findChild<QLabel *>("errorDetails")->text(), "Invalid login credentials");
    // A refused sign-in must leave no organization behind.
    EXPECT_EQ(db().from("organizations_metadata").select("id").execute().size(), 0);
    QTest::mouseClick(dialog->findChild<QPushButton *>("errorTryAgain"), Qt::LeftButton);
    // Trying again brings the credentials sheet back with the email filled in but the password
    // empty, over the owners step where the user was.
    ASSERT_EQ(ui.openSheets(), 1);
    EXPECT_EQ(sheetField("credentialsEmail")->text(), "acme@example.in");
    EXPECT_EQ(sheetField("credentialsPassword")->text(), "");
    EXPECT_EQ(wizard->currentStep(), 1);
}

TEST(CreationErrorDialog, ExplainsTheErrorByItsKindThenItsText)
{
    using Kind = OrganizationCreationService::FailureKind;
    struct Case
    {
        const char *error;
        Kind kind;
        const char *title;
    };
    // The first two rows share a kind and differ only in text, so the text decides between them.
    // For the kind Other, words about the network or a connection choose the title, and the rest
    // get the general one.
    const Case cases[] = {
        {"email_address_invalid", Kind::Authentication, "Email Validation Issue"},
        {"Invalid login credentials", Kind::Authentication, "Authentication Error"},
        {"network is unreachable", Kind::Other, "Connection Error"},
        {"connection refused", Kind::Other, "Connection Error"},
        {"injected failure", Kind::Other, "Organization Creation Failed"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CreationErrorDialog::textsFor(c.error, c.kind).title, c.title) << c.error;
}

TEST(SelectOrganizationScreenCreation, OpensTheWizardAndReadsTheListAgainWhenItCloses)
{
    test::TestCloud cloud;
    cloud.signUp("asha@example.in");
    test::SheetWindow ui;
    auto *selection = new SelectOrganizationScreen;
    ui.navigator->push(selection);
    ASSERT_TRUE(QTest::qWaitFor([selection] { return !selection->isLoading(); }));
    selection->showCreateOrganizationSheet();
    QTest::mouseClick(
        ui.navigator->openSheets().last()->findChild<QPushButton *>("createInAppButton"),
        Qt::LeftButton);
    ASSERT_NE(qobject_cast<CreateOrganizationScreen *>(ui.navigator->currentPage()), nullptr);
    // Written straight to the database while the wizard covers the list, so the selection screen
    // can show it only by reading again after the wizard closes.
    db().from("organizations_metadata")
        .insert(Row {{"kbz_id", "KBZ100001"}, {"company_name", "Made"}})
        .execute();
    ui.navigator->pop();
    // Waits for both conditions, because not loading is also true in the moment before the new
    // read begins.
    ASSERT_TRUE(QTest::qWaitFor(
        [selection] { return !selection->isLoading() && !selection->organizations().isEmpty(); }));
    EXPECT_EQ(selection->organizations()[0].value("organizationName"), "Made");
}

} // namespace
} // namespace torvane

/*
 * Drives the organization deletion wizard through its own buttons and fields, against a test cloud
 * filled with one set of books. The fixture opens the wizard and waits for its figures; the tests
 * then press Continue page by page, type two passwords and start the deletion. The passwords are
 * judged only by the deletion, so right and wrong ones take the same path to the last step. The
 * outcome is read from the finishing signal, the labels, the rows left in the cloud and the
 * sign-in state.
 */
#include "ui/housekeeping/delete_organization_screen.h"

#include "cloud/client/supabase_service.h"
#include "services/state/app_state.h"
#include "services/state/multi_user_state.h"
#include "services/state/organization_state.h"
#include "support/deletion_books.h"
#include "support/sheet_window.h"
#include "ui/foundation/shortcut_action_manager.h"
#include "ui/signin/select_organization_screen.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace torvane {
namespace {

// Members are destroyed in reverse order, so the window and its pages go before the cloud they
// work with. The wizard pointer does not own its page: once the wizard has closed itself, the
// pointer must not be followed.
struct DeletionWizard
{
    test::TestCloud cloud;
    test::SheetWindow ui;
    QString userId;
    DeleteOrganizationScreen *wizard = nullptr;

    // The books and the current organization are set before the wizard is created, as its overview
    // names the one and counts the other. Without the wait at the end a test could read the
    // figures before they arrive.
    DeletionWizard()
    {
        userId = test::fillDeletionBooks(cloud, "asha@example.in", "ORG1");
        AppState::organization()->setOrganization(
            Row {{"organizationId", "ORG1"}, {"organizationName", "Asha Traders"},
                {"owners", QVariantList {Row {{"ownerId", "OW1"}, {"owner_name", "Asha"}}}}},
            QStringLiteral("OW1"));
        wizard = new DeleteOrganizationScreen;
        ui.navigator->push(wizard);
        ui.clock.advance(400);
        EXPECT_TRUE(QTest::qWaitFor([&] { return wizard->isOverviewLoaded(); }));
    }
    QPushButton *button(const char *name) const
    {
        auto *found = wizard->findChild<QPushButton *>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void press(const char *name) { QTest::mouseClick(button(name), Qt::LeftButton); }
    QString text(const QString &name) const
    {
        auto *label = wizard->findChild<QLabel *>(name);
        return label ? label->text() : QStringLiteral("<none>");
    }
    QLineEdit *field(const char *name) const { return wizard->findChild<QLineEdit *>(name); }
    // Walks to the owner password step with both passwords typed.
    void walkToConfirmation(const QString &organization, const QString &owner)
    {
        // Three presses pass steps 0 to 2 and reach the organization password at step 3; each
        // password takes one more, which ends at step 5. A wrong password gets this far as well.
        press("deletionWarningContinue");
        press("deletionBackupContinue");
        press("deletionOverviewContinue");
        QTest::keyClicks(field("deletionOrganizationPassword"), organization);
        press("deletionOrganizationPasswordPageContinue");
        QTest::keyClicks(field("deletionOwnerPassword"), owner);
        press("deletionOwnerPasswordPageContinue");
    }
    // Starts the deletion from the confirmation step and returns the status carried by the signal.
    // The spy exists before the press, so an early signal is not missed, and the progress title is
    // read while the work is still running.
    OrganizationDeletionService::Status deleteNow()
    {
        QSignalSpy done(wizard, &DeleteOrganizationScreen::finishedDeleting);
        press("deletionConfirmationDelete");
        EXPECT_TRUE(wizard->isDeleting());
        EXPECT_EQ(text("deletionOutcomeTitle"), "Deleting Organization...");
        EXPECT_TRUE(done.wait(10000));
        // If no signal came, the wait has already failed the test; returning Failed then avoids
        // calling first() on an empty list.
        return done.isEmpty() ? OrganizationDeletionService::Status::Failed
                              : done.first().first().value<OrganizationDeletionService::Status>();
    }
};

TEST(DeleteOrganizationScreen, WalksItsStepsWithThePasswordsRequiredAndTheOrganizationsFigures)
{
    DeletionWizard run;
    EXPECT_EQ(run.wizard->step(), 0);
    EXPECT_EQ(
        run.text("deletionOverviewText"), "Review what will be deleted from \"Asha Traders\"");
    EXPECT_EQ(run.text("deletionOverview_sales"), "1");
    EXPECT_EQ(run.text("deletionOverview_products"), "1");
    EXPECT_EQ(run.text("deletionOverview_accounts"), "1");

    run.press("deletionWarningContinue");
    run.press("deletionBackupContinue");
    EXPECT_FALSE(run.wizard->backupChosen());
    run.press("deletionOverviewContinue");
    EXPECT_EQ(run.wizard->step(), 3);
    QPushButton *next = run.button("deletionOrganizationPasswordPageContinue");
    EXPECT_FALSE(next->isEnabled());
    // One character is enough to enable Continue: the page asks for something typed, not for the
    // right password.
    QTest::keyClicks(run.field("deletionOrganizationPassword"), "4");
    EXPECT_TRUE(next->isEnabled());
    EXPECT_EQ(run.field("deletionOrganizationPassword")->echoMode(), QLineEdit::Password);
    run.press("deletionOrganizationPasswordPageContinue");
    EXPECT_FALSE(run.button("deletionOwnerPasswordPageContinue")->isEnabled());
    QTest::keyClicks(run.field("deletionOwnerPassword"), "8");

    // Going back and forth keeps what was typed.
    run.press("deletionOwnerPasswordPageBack");
    run.press("deletionOrganizationPasswordPageContinue");
    EXPECT_EQ(run.field("deletionOrganizationPassword")->text(), "4");
    EXPECT_EQ(run.field("deletionOwnerPassword")->text(), "8");
    EXPECT_TRUE(run.button("deletionOwnerPasswordPageContinue")->isEnabled());

    // Escape closes the wizard from any step.
    QSignalSpy gone(run.wizard, &QObject::destroyed);
    EXPECT_TRUE(ShortcutActionManager::invoke(ShortcutIntent::Back));
    run.ui.clock.advance(1000);
    // An object given to deleteLater goes only when its DeferredDelete event is delivered. Sending
    // those events here lets the spy see the wizard destroyed within the test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(gone.size(), 1);
}

TEST(DeleteOrganizationScreen, AWrongPasswordDeletesNothingAndSaysSo)
{
    DeletionWizard run;
    const qint64 before = test::ownedRowsLeft(run.cloud, run.userId);
    run.walkToConfirmation("0000", test::kDeletionOwnerPassword);
    EXPECT_EQ(run.deleteNow(), OrganizationDeletionService::Status::WrongOrganizationPassword);
    EXPECT_EQ(run.text("deletionOutcomeTitle"), "Nothing Was Deleted");
    EXPECT_EQ(run.text("deletionOutcomeText"),
        "The organization password is not correct. Nothing was deleted.");
    EXPECT_EQ(test::ownedRowsLeft(run.cloud, run.userId), before);
    EXPECT_TRUE(SupabaseService::isAuthenticated());

    // Back leads to the passwords again, which are to be typed anew.
    run.press("deletionOutcomeBack");
    EXPECT_EQ(run.wizard->step(), 3);
    EXPECT_TRUE(run.field("deletionOrganizationPassword")->text().isEmpty());
}

TEST(DeleteOrganizationScreen, TheRightPasswordsDeleteTheBooksSignOutAndLeaveForTheSignIn)
{
    DeletionWizard run;
    UserProfile profile;
    profile.userId = run.userId;
    profile.email = "asha@example.in";
    profile.lastLogin = run.ui.clock.now();
    profile.authData = {{"email", "asha@example.in"}, {"password", UserProfile::kSessionMarker}};
    AppState::multiUser()->addProfile(profile);
    // The list must hold the profile before the deletion, or finding it empty afterwards would
    // prove nothing.
    ASSERT_EQ(AppState::multiUser()->profiles().size(), 1);
    run.walkToConfirmation(test::kDeletionOrgPassword, test::kDeletionOwnerPassword);
    EXPECT_EQ(run.wizard->step(), 5);
    EXPECT_EQ(run.deleteNow(), OrganizationDeletionService::Status::Deleted);
    EXPECT_EQ(run.wizard->step(), 6);
    EXPECT_TRUE(run.wizard->findChild<QWidget *>("deletionProgressBar6")->width() == 40);
    EXPECT_EQ(run.text("deletionOutcomeTitle"), "Successfully Deleted!");
    EXPECT_EQ(test::ownedRowsLeft(run.cloud, run.userId), 0);
    EXPECT_FALSE(SupabaseService::isAuthenticated());
    EXPECT_TRUE(AppState::multiUser()->profiles().isEmpty());

    // The wizard goes by itself 3 s later, to the sign-in's organization list.
    run.ui.clock.advance(DeleteOrganizationScreen::kCloseAfterMs - 100);
    // At 2900 ms the wizard is still on top; 500 ms more brings the clock to 3400 ms, past the
    // limit.
    EXPECT_EQ(run.ui.navigator->pages().last(), run.wizard);
    run.ui.clock.advance(500);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // One page is left and it is the organization list, so the page that lay under the wizard has
    // gone too.
    ASSERT_EQ(run.ui.navigator->pages().size(), 1);
    EXPECT_NE(qobject_cast<SelectOrganizationScreen *>(run.ui.navigator->pages().last()), nullptr);
}

} // namespace
} // namespace torvane

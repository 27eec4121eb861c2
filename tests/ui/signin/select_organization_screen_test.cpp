/*
 * Exercises SelectOrganizationScreen from the outside: loading and listing organizations, signing
 * in and out, adding accounts and starting a web sign-up. Each case prepares the test cloud's
 * session and rows first, then opens the screen, which loads on its own, and clicks widgets found
 * by object name. The navigator runs on a manual clock, so its timed steps move only when a test
 * advances it, while cloud answers are awaited through the Qt event loop. Profiles and the web
 * opener are process-wide and have to be reset around the cases.
 */
#include "ui/signin/select_organization_screen.h"
#include "ui/signin/web_sign_up_poller.h"

#include "cloud/client/supabase_service.h"
#include "services/state/app_state.h"
#include "services/state/multi_user_state.h"
#include "support/manual_clock.h"
#include "support/sheet_window.h"
#include "support/test_cloud.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/navigator.h"
#include "ui/signin/password_bottom_sheet.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace torvane {
namespace {

class SelectOrganizationScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The profiles are process-wide; start each case without any.
        const QList<UserProfile> saved = AppState::multiUser()->profiles();
        // The loop works on the copy taken above, since each removal changes the stored list.
        for (const UserProfile &profile : saved)
            AppState::multiUser()->removeProfile(profile.userId);
        navigator.resize(1000, 700);
        navigator.show();
    }

    // Pushes a new screen and waits until its first load has ended, so callers can read the labels
    // and cards straight away. The session and the rows must be in place before the call, because
    // that load is what reads them.
    SelectOrganizationScreen *openScreen()
    {
        auto *screen = new SelectOrganizationScreen;
        navigator.push(screen);
        EXPECT_TRUE(QTest::qWaitFor([screen] { return !screen->isLoading(); }));
        return screen;
    }

    static void addOrganizations(const QStringList &names)
    {
        int n = 0;
        for (const QString &name : names) {
            // Braced initialisers run left to right, so n is used for the id before it is raised
            // for the date. The first name gets K0 and 2026-01-01, the second K1 and 2026-01-02,
            // which makes later names newer. The date pattern has room for one digit, so a list
            // may hold at most nine names.
            db().from("organizations_metadata")
                .insert(Row {{"kbz_id", QStringLiteral("K%1").arg(n)}, {"company_name", name},
                    {"created_at", QStringLiteral("2026-01-0%1T10:00:00.000").arg(++n)}})
                .execute();
        }
    }

    test::TestCloud cloud;
    test::ManualClock clock;
    // Declared after the clock it points to, so it is destroyed before that clock.
    Navigator navigator {&clock};
};

TEST_F(SelectOrganizationScreenTest, CreateOnWebOpensTheSignUpPageAndSyncs)
{
    cloud.signUp("asha@example.in");
    SelectOrganizationScreen *screen = openScreen();
    qputenv("TORVANE_WEB_SIGNUP_URL", "https://signup.invalid/new");
    // The refused opener goes first, while no poll is running. Reversed, the poll started by the
    // successful round would still be active when the refusal is checked.
    for (const bool opens : {false, true}) {
        QList<QUrl> opened;
        WebSignUpPoller::setOpener([&](const QUrl &url) {
            opened << url;
            return opens;
        });
        screen->findChild<QPushButton *>("createOrganizationButton")->click();
        navigator.findChild<QPushButton *>("createOnWebButton")->click();
        // The list is new in each round, so one entry means this click opened the page exactly
        // once.
        ASSERT_EQ(opened.size(), 1);
        EXPECT_EQ(screen->webSignUpPoller()->isPolling(), opens);
        EXPECT_EQ(screen->findChild<QLabel *>("loadingLabel")->text(),
            opens ? "Syncing with web..." : "Loading organizations...");
    }
    qunsetenv("TORVANE_WEB_SIGNUP_URL");
    // The opener captured variables local to the loop, so it must not stay installed once they are
    // gone.
    WebSignUpPoller::setOpener(nullptr);
    screen->webSignUpPoller()->stop();
    // Stopping the poller also puts the ordinary loading text back.
    EXPECT_EQ(screen->findChild<QLabel *>("loadingLabel")->text(), "Loading organizations...");
}

TEST_F(SelectOrganizationScreenTest, SignedOutShowsLoginRequired)
{
    SelectOrganizationScreen *screen = openScreen();
    EXPECT_EQ(screen->findChild<QLabel *>("emptyTitle")->text(), "Login Required");
    // isVisibleTo asks whether the button would show if the screen did, so the result does not
    // depend on the window's own state.
    EXPECT_TRUE(screen->findChild<QPushButton *>("loginToContinueButton")->isVisibleTo(screen));
}

TEST_F(SelectOrganizationScreenTest, AccountTextsFitWhoIsSignedInAndWhereTheDataLives)
{
    SelectOrganizationScreen *screen = openScreen();
    auto *add = screen->findChild<QPushButton *>("addAccountButton");
    EXPECT_EQ(add->text(), "Add an account") << "no account yet, so none is another";

    cloud.signUp("asha@example.in");
    // The sign-up went straight to the cloud, behind the open screen. The refresh makes it load
    // again and notice the account.
    QTest::mouseClick(screen->findChild<QPushButton *>("refreshButton"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([screen] { return !screen->isLoading(); }));
    EXPECT_EQ(add->text(), "Add another account");

    QTest::mouseClick(screen->findChild<QPushButton *>("logoutButton"), Qt::LeftButton);
    // Moves the navigator's clock past the opening of the confirmation, so that the mouse click
    // lands on a sheet in its final place.
    clock.advance(300);
    auto *confirm = navigator.findChild<QPushButton *>("logoutConfirmButton");
    ASSERT_NE(confirm, nullptr);
    QTest::mouseClick(confirm, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !test::shownMessages(&navigator).isEmpty(); }));
    EXPECT_TRUE(test::shownMessages(&navigator).contains("Successfully logged out"))
        << "the embedded store keeps its accounts on this computer, not in a cloud";
    // Logging out makes the screen load again, and the add button's text is read only once that
    // load has ended.
    ASSERT_TRUE(QTest::qWaitFor([screen] { return !screen->isLoading(); }));
    EXPECT_EQ(add->text(), "Add an account");
}

TEST_F(SelectOrganizationScreenTest, RestoredSessionListsTheOrganizationsNewestFirst)
{
    cloud.signUp("asha@example.in");
    addOrganizations({"Asha Traders", "Bharat Steel"});
    SelectOrganizationScreen *screen = openScreen();
    // The rows were inserted oldest first, so finding Bharat Steel at index 0 below proves the
    // sorting by date.
    ASSERT_EQ(screen->organizations().size(), 2);
    EXPECT_EQ(screen->knownOrganizationCount(), 2);
    EXPECT_TRUE(
        screen->findChild<QPushButton *>("organizationCard_0")->text().startsWith("Bharat Steel"));
    EXPECT_TRUE(
        screen->findChild<QPushButton *>("organizationCard_1")->text().startsWith("Asha Traders"));
    navigator.grab().save("/tmp/signin_cards.png");
    QTest::mouseClick(screen->findChild<QPushButton *>("viewToggleButton"), Qt::LeftButton);
    // Toggling the view keeps the card names and the order: index 1 is still Asha Traders in the
    // list form.
    EXPECT_TRUE(screen->findChild<QPushButton *>("organizationCard_1")->text().startsWith("Asha"));
    navigator.grab().save("/tmp/signin_list.png");

    QTest::mouseClick(screen->findChild<QPushButton *>("organizationCard_1"), Qt::LeftButton);
    auto *sheet = navigator.findChild<PasswordBottomSheet *>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(screen->organizations()[1].value("accessType").toString(), "online");
    // The sheet loads its settings after it opens. Waiting for that, and then advancing the clock,
    // lets the saved picture show the finished state.
    EXPECT_TRUE(QTest::qWaitFor([sheet] { return !sheet->settingsLoading(); }));
    clock.advance(300);
    QCoreApplication::processEvents();
    navigator.grab().save("/tmp/signin_password.png");
}

TEST_F(SelectOrganizationScreenTest, SignInDialogTrimsAndRefusesBlankInput)
{
    cloud.signUp("asha@example.in");
    SupabaseService::signOut();
    SelectOrganizationScreen *screen = openScreen();
    QTest::mouseClick(screen->findChild<QPushButton *>("loginToContinueButton"), Qt::LeftButton);
    auto *email = navigator.findChild<QLineEdit *>("emailField");
    auto *password = navigator.findChild<QLineEdit *>("passwordField");
    ASSERT_TRUE(email && password);
    EXPECT_EQ(navigator.findChild<QLabel *>("signInTitle")->text(), "Login");

    struct Case
    {
        const char *email;
        const char *password;
    };
    // One row has a blank email and the other a blank password. Spaces alone count as blank, and
    // the button must stay enabled so that the user can try again.
    const Case blanks[] = {{"   ", "secret-123"}, {"asha@example.in", "  "}};
    for (const Case &c : blanks) {
        email->setText(c.email);
        password->setText(c.password);
        QTest::mouseClick(navigator.findChild<QPushButton *>("loginButton"), Qt::LeftButton);
        EXPECT_EQ(navigator.findChild<QLabel *>("signInError")->text(),
            "Please enter both email and password");
        EXPECT_TRUE(navigator.findChild<QPushButton *>("loginButton")->isEnabled());
        EXPECT_FALSE(SupabaseService::isAuthenticated());
    }
    clock.advance(300);
    navigator.grab().save("/tmp/signin_dialog.png");

    // The padded email with a wrong password gets the credentials error and not the blank-input
    // one, so the request reached the cloud.
    email->setText("  asha@example.in ");
    password->setText("wrong-pass");
    QTest::mouseClick(navigator.findChild<QPushButton *>("loginButton"), Qt::LeftButton);
    auto *error = navigator.findChild<QLabel *>("signInError");
    EXPECT_TRUE(QTest::qWaitFor([error] { return error->text().startsWith("Invalid email"); }));

    // The stored password has no spaces around it, so this sign-in succeeds only if the dialog
    // trims the password as well as the email.
    password->setText(" secret-123 ");
    QTest::mouseClick(navigator.findChild<QPushButton *>("loginButton"), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([] { return SupabaseService::isAuthenticated(); }));
    // Being signed in is not enough: the screen has to load again for the new account. Waiting for
    // the empty title avoids reading the labels of the earlier, signed-out load.
    EXPECT_TRUE(QTest::qWaitFor([screen] {
        return !screen->isLoading()
            && screen->findChild<QLabel *>("emptyTitle")->text() == "No organizations found";
    }));
    const auto active = AppState::multiUser()->activeProfile();
    ASSERT_TRUE(active.has_value());
    EXPECT_EQ(active->email, "asha@example.in");
    // The typed password is not kept in the profile; the marker stands in its place.
    EXPECT_EQ(active->authData.value("password").toString(), UserProfile::kSessionMarker);
}

} // namespace
} // namespace torvane

namespace torvane {
namespace {

TEST_F(SelectOrganizationScreenTest, AddAccountRefusesAThirdAccount)
{
    // Fills both places through the same saveUserProfile call that takes a sign-in result, so the
    // limit is reached before the screen opens.
    for (const char *email : {"one@example.in", "two@example.in"}) {
        cloud.signUp(email);
        SelectOrganizationScreen::saveUserProfile(
            SupabaseService::signInWithEmail(email, "secret-123"), email);
    }
    const QString third = cloud.signUp("three@example.in");
    cloud.signIn("two@example.in");
    SelectOrganizationScreen *screen = openScreen();
    QTest::mouseClick(screen->findChild<QPushButton *>("addAccountButton"), Qt::LeftButton);
    EXPECT_EQ(navigator.findChild<QLabel *>("signInTitle")->text(), "Add Account");
    navigator.findChild<QLineEdit *>("emailField")->setText("three@example.in");
    navigator.findChild<QLineEdit *>("passwordField")->setText("secret-123");
    QTest::mouseClick(navigator.findChild<QPushButton *>("loginButton"), Qt::LeftButton);
    // The error is read right after the click, so the refusal must come before any wait for the
    // cloud.
    EXPECT_EQ(navigator.findChild<QLabel *>("signInError")->text(),
        "Maximum 2 accounts allowed per device");
    // value_or turns a missing user id into an empty string, so the comparison also works when
    // nobody is signed in.
    EXPECT_NE(SupabaseService::getCurrentUserId().value_or(""), third);
    EXPECT_EQ(AppState::multiUser()->profiles().size(), 2);
}

} // namespace
} // namespace torvane

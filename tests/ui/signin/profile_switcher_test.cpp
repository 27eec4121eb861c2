/*
 * Runs ProfileSwitcher against a test cloud, inside a real navigator, and judges it by its button
 * text, its sheets, its messages, its signals and the profiles left in AppState::multiUser(). The
 * fixture puts the switcher on a page and replaces its online check with a flag. A case then
 * drives the sheets through object names, so renaming a widget in the UI breaks these lookups. The
 * last test needs no window and checks the mapping from error text to message directly.
 */
#include "ui/signin/profile_switcher.h"

#include "cloud/client/supabase_service.h"
#include "services/state/app_state.h"
#include "services/state/multi_user_state.h"
#include "support/test_cloud.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/navigator.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace torvane {
namespace {

class ProfileSwitcherTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Profiles are shared state that outlives a single test. Clearing them both here and in
        // TearDown keeps a leftover account from counting towards the limit of two.
        forgetProfiles();
        navigator.resize(900, 700);
        auto *page = new QWidget;
        switcher = new ProfileSwitcher(page);
        // The lambda captures the fixture and reads the flag on each call, so a test can go
        // offline after setup just by assigning online.
        switcher->setOnlineCheck([this] { return online; });
        navigator.push(page);
        navigator.show();
    }
    void TearDown() override { forgetProfiles(); }

    static void forgetProfiles()
    {
        // Iterates over a copy, because removeProfile changes the list that profiles() reports.
        const QList<UserProfile> saved = AppState::multiUser()->profiles();
        for (const UserProfile &profile : saved)
            AppState::multiUser()->removeProfile(profile.userId);
    }

    static UserProfile profile(const QString &id, const QString &email)
    {
        UserProfile p;
        p.userId = id;
        p.email = email;
        p.lastLogin = QDateTime::currentDateTime();
        // The password entry holds the session marker instead of a password, the same shape the
        // add flow is expected to save.
        p.authData = {{"email", email}, {"password", UserProfile::kSessionMarker}};
        return p;
    }

    QStringList messages() const
    {
        // Collects each message label still in the navigator's tree, so an older message can
        // appear next to a new one. Tests therefore look for a specific text.
        QStringList out;
        for (QLabel *label : navigator.findChildren<QLabel *>("messageText"))
            out << label->text();
        return out;
    }

    bool sheetOpen(const char *name) const
    {
        // A finished sheet may still be in the widget tree until it is deleted, so finding the
        // named widget is not enough. The sheet that holds it must also be unfinished.
        for (BottomSheet *sheet : navigator.findChildren<BottomSheet *>())
            if (!sheet->isFinished() && sheet->findChild<QWidget *>(name))
                return true;
        return false;
    }

    void add(const QString &email, const QString &password)
    {
        // Fills and submits the form but does not wait for the result. Callers wait on a signal or
        // a message when the answer comes from the cloud.
        switcher->showAddAccount();
        navigator.findChild<QLineEdit *>("addAccountEmail")->setText(email);
        navigator.findChild<QLineEdit *>("addAccountPassword")->setText(password);
        navigator.findChild<QPushButton *>("addAccountAdd")->click();
    }

    test::TestCloud cloud;
    Navigator navigator;
    ProfileSwitcher *switcher = nullptr;
    bool online = true;
};

TEST_F(ProfileSwitcherTest, ButtonShowsTheActiveAccount)
{
    EXPECT_EQ(switcher->text(), "U  User \u25BE");
    AppState::multiUser()->addProfile(profile("u1", "ravi.k@example.in"));
    EXPECT_EQ(switcher->text(), "R  ravi.k \u25BE");
}

TEST_F(ProfileSwitcherTest, AddSignsInSavesNoPasswordAndStopsAtTwo)
{
    cloud.signUp("one@example.in");
    cloud.signUp("two@example.in");
    cloud.signUp("three@example.in");
    // Signing up leaves that account signed in, so the session is ended here to make the add flow
    // do its own sign-in.
    SupabaseService::signOut();
    QSignalSpy changed(switcher, &ProfileSwitcher::accountChanged);

    add("", "secret-123"); // blank: nothing happens
    EXPECT_TRUE(sheetOpen("addAccountSheet"));
    // The refused form stays open. It is closed before the next add, which finds its fields by
    // name and could otherwise pick up the old ones.
    navigator.findChild<QPushButton *>("addAccountCancel")->click();

    add("one@example.in", "secret-123");
    ASSERT_TRUE(QTest::qWaitFor([&] { return changed.count() == 1; }));
    EXPECT_FALSE(sheetOpen("addAccountSheet"));
    const UserProfile active = *AppState::multiUser()->activeProfile();
    EXPECT_EQ(active.email, "one@example.in");
    EXPECT_EQ(active.authData.value("password").toString(), UserProfile::kSessionMarker);
    EXPECT_TRUE(messages().contains("Added and switched to: one@example.in"));

    struct Case
    {
        const char *email;
        const char *password;
        bool online;
        const char *message;
    };
    // Both rows use the same wrong password, so only the online flag decides the message. Because
    // the two texts differ, the wait in the loop cannot be satisfied by the message of the
    // previous row.
    const Case failures[] = {
        {"two@example.in", "wrong-pass", true,
            "Invalid email or password. Please check your credentials."},
        {"two@example.in", "wrong-pass", false,
            "Network error. Please check your internet connection."},
    };
    for (const Case &c : failures) {
        online = c.online;
        add(c.email, c.password);
        ASSERT_TRUE(QTest::qWaitFor([&] { return messages().contains(c.message); })) << c.message;
        EXPECT_TRUE(sheetOpen("addAccountSheet")); // stays open with what was typed
        EXPECT_EQ(AppState::multiUser()->profiles().size(), 1);
        navigator.findChild<QPushButton *>("addAccountCancel")->click();
    }
    online = true;

    add("two@example.in", "secret-123");
    ASSERT_TRUE(QTest::qWaitFor([&] { return changed.count() == 2; }));
    add("three@example.in", "secret-123");
    EXPECT_TRUE(messages().contains("Maximum 2 accounts allowed per device"));
    EXPECT_EQ(SupabaseService::getCurrentUserEmail(), "two@example.in");
    EXPECT_EQ(AppState::multiUser()->profiles().size(), 2);

    switcher->showAccountSwitcher();
    // With two profiles saved, the switcher leaves out its add button altogether.
    EXPECT_EQ(navigator.findChild<QPushButton *>("switcherAddAccount"), nullptr);
}

TEST_F(ProfileSwitcherTest, SwitchingToAnotherAccountEndsItsSessionAndAsksForThePassword)
{
    const QString one = cloud.signUp("one@example.in");
    const QString two = cloud.signUp("two@example.in");
    AppState::multiUser()->addProfile(profile(one, "one@example.in"));
    AppState::multiUser()->addProfile(profile(two, "two@example.in"));
    QSignalSpy changed(switcher, &ProfileSwitcher::accountChanged);
    QSignalSpy ask(switcher, &ProfileSwitcher::signInRequired);

    // The live session is two's: choosing it again is a plain switch.
    switcher->showAccountSwitcher();
    navigator.findChild<QPushButton *>("profileCard0")->click();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(AppState::multiUser()->activeProfile()->userId, two);

    switcher->showAccountSwitcher();
    // Card 0 was two's, so card 1 is the account without a live session. Choosing it makes it the
    // active profile, ends two's session and emits signInRequired with its email, so the password
    // can be asked for.
    navigator.findChild<QPushButton *>("profileCard1")->click();
    EXPECT_EQ(AppState::multiUser()->activeProfile()->userId, one);
    EXPECT_FALSE(SupabaseService::isAuthenticated());
    ASSERT_EQ(ask.count(), 1);
    EXPECT_EQ(ask[0][0].toString(), "one@example.in");
    EXPECT_FALSE(sheetOpen("accountSwitcherSheet"));
}

TEST_F(ProfileSwitcherTest, ClearCacheForgetsEveryProfileAndSignsOut)
{
    cloud.signUp("one@example.in");
    AppState::multiUser()->addProfile(profile("u1", "one@example.in"));
    AppState::multiUser()->addProfile(profile("u2", "two@example.in"));
    switcher->showAccountSwitcher();
    navigator.findChild<QPushButton *>("switcherClearCache")->click();
    EXPECT_TRUE(AppState::multiUser()->profiles().isEmpty());
    // Clearing leaves neither a saved nor an active profile, so the button text below returns to
    // its fallback.
    EXPECT_FALSE(AppState::multiUser()->activeProfile());
    EXPECT_FALSE(SupabaseService::isAuthenticated());
    EXPECT_TRUE(messages().contains("Hard reset complete - showing fresh data only"));
    EXPECT_EQ(switcher->text(), "U  User \u25BE");
}

TEST(ProfileSwitcherMessages, AddFailureTable)
{
    struct Case
    {
        const char *error;
        bool online;
        const char *message;
    };
    // Matching ignores case, as "Too Many Requests" shows. The offline flag outranks the error
    // text: "Invalid login credentials" reads as a network error when online is false. An unknown
    // error such as "boom" gets the general message.
    const Case cases[] = {
        {"Invalid login credentials", true,
            "Invalid email or password. Please check your credentials."},
        {"Email not confirmed", true, "Please verify your email address before signing in."},
        {"Too Many Requests", true, "Too many attempts. Please wait a moment and try again."},
        {"connection refused", true, "Network error. Please check your internet connection."},
        {"Invalid login credentials", false,
            "Network error. Please check your internet connection."},
        {"boom", true, "Unable to add account. Please try again."},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ProfileSwitcher::addFailureMessage(c.error, c.online), c.message) << c.error;
}

} // namespace
} // namespace torvane

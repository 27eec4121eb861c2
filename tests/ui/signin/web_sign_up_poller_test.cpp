/*
 * Follows WebSignUpPoller through the ways a poll can end: a handed-over account signs in, its
 * password is refused, a new organization appears, or the ticks run out. Time comes from a manual
 * clock, so a tick happens only when a test advances it, but the work a tick starts finishes in
 * the Qt event loop. Tests therefore alternate between advancing the clock and waiting.
 */
#include "ui/signin/web_sign_up_poller.h"

#include "cloud/client/supabase_service.h"
#include "services/signin/web_sign_up_handover.h"
#include "support/manual_clock.h"
#include "support/test_cloud.h"

#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace torvane {
namespace {

class WebSignUpPollerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A new token for each test ties the poll and the handed-over row together: the poller is
        // started with it and handOver writes it.
        token = WebSignUpHandover::newToken();
        QObject::connect(
            &poller, &WebSignUpPoller::failed, [this](const QString &m) { failures << m; });
    }
    // The opener is static and may capture a test's locals, so it is removed before they can be
    // called again.
    void TearDown() override { WebSignUpPoller::setOpener(nullptr); }

    void handOver(const QString &email, const QString &password)
    {
        cloud::QueryDraft insert;
        insert.table = "auth_callbacks";
        insert.action = cloud::QueryDraft::Action::Insert;
        insert.rows
            = {Row {{"email", email}, {"temp_password", password}, {"handover_token", token}}};
        // Writes the row with the backend's own rights, as the web side would, and not as the
        // signed-in user.
        cloud.backend().writeAsDefiner(insert);
    }

    // A tick still busy with the cloud skips the next one, so a loaded machine may need a few.
    bool tickUntil(const QSignalSpy &spy)
    {
        for (int i = 0; i < 5 && spy.isEmpty(); ++i) {
            clock.advance(WebSignUpPoller::kIntervalMs);
            (void)QTest::qWaitFor([&] { return !spy.isEmpty(); }, 1000);
        }
        // The signal must have arrived exactly once; a second sign-in or a second find would fail
        // the test as well.
        return spy.count() == 1;
    }

    test::TestCloud cloud;
    test::ManualClock clock;
    WebSignUpPoller poller {&clock};
    QString token;
    QStringList failures;
};

TEST_F(WebSignUpPollerTest, AHandOverSignsInTheWebAccountAndStops)
{
    cloud.signUp("web@example.in", "temp-pass-1");
    SupabaseService::signOut();
    QSignalSpy signedIn(&poller, &WebSignUpPoller::signedIn);
    poller.start(token, 0);
    clock.advance(WebSignUpPoller::kIntervalMs);
    QTest::qWait(20);
    // The first tick runs before any row exists, and finding nothing must leave the poll running.
    EXPECT_TRUE(poller.isPolling());
    handOver("web@example.in", "temp-pass-1");
    ASSERT_TRUE(tickUntil(signedIn));
    EXPECT_EQ(signedIn[0][1].toString(), "web@example.in");
    EXPECT_EQ(SupabaseService::getCurrentUserEmail(), "web@example.in");
    EXPECT_FALSE(poller.isPolling());
    EXPECT_TRUE(failures.isEmpty());
}

TEST_F(WebSignUpPollerTest, ARefusedPasswordIsReportedAndTheRowIsNotTakenAgain)
{
    cloud.signUp("web@example.in", "temp-pass-1");
    SupabaseService::signOut();
    // The row is present before the start, so the first tick already finds it and meets the wrong
    // password.
    handOver("web@example.in", "not-the-password");
    poller.start(token, 0);
    clock.advance(WebSignUpPoller::kIntervalMs);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !failures.isEmpty(); }));
    EXPECT_TRUE(failures[0].startsWith("Auto-login failed: "));
    EXPECT_FALSE(poller.isPolling());
    // The failed attempt has used up the row: taking it again with the same token yields nothing,
    // so the same password is not tried twice.
    EXPECT_FALSE(WebSignUpHandover::take(token));
}

TEST_F(WebSignUpPollerTest, ANewOrganizationOfTheSignedInAccountEndsThePoll)
{
    cloud.signUp("asha@example.in");
    QSignalSpy found(&poller, &WebSignUpPoller::newOrganization);
    poller.start(token, 0);
    clock.advance(WebSignUpPoller::kIntervalMs);
    QTest::qWait(20);
    // The account has no organization yet, so this tick must not report one. The insert below is
    // then the only thing that can end the poll.
    EXPECT_EQ(found.count(), 0);
    db().from("organizations_metadata")
        .insert(Row {{"kbz_id", "K"}, {"company_name", "New Co"}})
        .execute();
    ASSERT_TRUE(tickUntil(found));
    EXPECT_FALSE(poller.isPolling());
}

TEST_F(WebSignUpPollerTest, NothingFoundStopsSilentlyAfterTheLastTick)
{
    cloud.signUp("asha@example.in");
    poller.start(token, 0);
    poller.start(token, 0); // a restart counts from 1 again
    // A tick that is still busy would swallow the next, so each round waits until the counter has
    // reached its number. On the first pass i is 0 and the counter must read 1, which also proves
    // that the restart did not carry on counting.
    for (int i = 0; i < WebSignUpPoller::kLastTick; ++i) {
        clock.advance(WebSignUpPoller::kIntervalMs);
        (void)QTest::qWaitFor([this, i] { return poller.tick() == i + 1; }, 100);
        QTest::qWait(1);
    }
    ASSERT_TRUE(QTest::qWaitFor([this] { return !poller.isPolling(); }));
    EXPECT_EQ(poller.tick(), WebSignUpPoller::kLastTick);
    // Ten more intervals must not move the counter, so the timer has really stopped and not just
    // been ignored.
    clock.advance(10 * WebSignUpPoller::kIntervalMs);
    EXPECT_EQ(poller.tick(), WebSignUpPoller::kLastTick);
    EXPECT_TRUE(failures.isEmpty());
}

TEST_F(WebSignUpPollerTest, TheBrowserGetsTheTokenAndARefusalStartsNothing)
{
    QList<QUrl> opened;
    struct Case
    {
        const char *address;
        bool opens;
        bool polls;
    };
    // Polling needs both an address and an opener that reports success. The polling row comes
    // last, because the earlier ones check that nothing is running.
    const Case cases[] = {{"", true, false}, {"https://signup.invalid/new", false, false},
        {"https://signup.invalid/new", true, true}};
    for (const Case &c : cases) {
        qputenv("TORVANE_WEB_SIGNUP_URL", c.address);
        WebSignUpPoller::setOpener([&, c](const QUrl &url) {
            opened << url;
            return c.opens;
        });
        EXPECT_EQ(poller.startFromWeb(0), c.polls) << c.address;
        EXPECT_EQ(poller.isPolling(), c.polls);
    }
    qunsetenv("TORVANE_WEB_SIGNUP_URL");
    // Three cases but two calls: with an empty address the opener is not reached at all.
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(QUrlQuery(opened.last()).queryItemValue("handover").size(), 64);
    // The address is the same in both calls, so the URLs can differ only through the token.
    EXPECT_NE(opened.first(), opened.last()); // a fresh token each time
    poller.stop();
}

} // namespace
} // namespace torvane

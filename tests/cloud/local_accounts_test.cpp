/*
 * Exercises accounts and sessions of the local store: sign-up, sign-in, renewal, restart and
 * sign-out. The first group works through SupabaseService on a TestCloud, as the program would.
 * The second builds LocalBackend objects directly on one database file, so that several of them
 * can stand for restarts or for programs running side by side. Sessions live in two places, as
 * rows in the database and as tokens in the SecretStore file, and several tests change one of the
 * two and look at the outcome.
 */
#include "cloud/client/cloud_error.h"
#include "cloud/client/supabase_service.h"
#include "core/preferences_helper.h"
#include "core/secret_store.h"
#include "core/zamko_logger.h"
#include "services/base/organization_service.h"
#include "support/cloud_error_of.h"
#include "support/manual_clock.h"
#include "support/test_cloud.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <limits>

#include <SQLiteCpp/SQLiteCpp.h>

#include <gtest/gtest.h>

using namespace torvane;
using cloud::CloudError;

namespace {

using test::cloudErrorOf;

// Returns the raw bytes of the file. A file that cannot be opened gives an empty array.
QByteArray fileText(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

class LocalAccountsTest : public ::testing::Test
{
protected:
    test::TestCloud cloud {test::TestCloud::fixtureSchema()};
};

} // namespace

// Shows the signed-out state first, where each getter answers with nullopt, and then the same
// getters after the sign-up.
TEST_F(LocalAccountsTest, SignUpStartsASessionWithRandomTokens)
{
    EXPECT_FALSE(SupabaseService::isAuthenticated());
    EXPECT_EQ(SupabaseService::getCurrentUserId(), std::nullopt);
    EXPECT_EQ(SupabaseService::getCurrentSession(), std::nullopt);
    EXPECT_EQ(OrganizationService::getCurrentUser(), std::nullopt);

    // The blanks around the address and its capitals are there on purpose: the account is stored
    // under the trimmed, lower-case form.
    const auto result = SupabaseService::signUpWithEmail(" Asha@Example.com ", "secret-123");
    ASSERT_TRUE(result.user && result.session);
    EXPECT_EQ(result.user->email, "asha@example.com");
    // 36 characters is the length of a UUID written with its hyphens.
    EXPECT_EQ(result.user->id.size(), 36);
    EXPECT_GE(result.session->accessToken.size(), 40);
    EXPECT_NE(result.session->accessToken, result.session->refreshToken);
    EXPECT_TRUE(SupabaseService::isAuthenticated());
    EXPECT_EQ(SupabaseService::getCurrentUserId(), result.user->id);
    EXPECT_EQ(SupabaseService::getCurrentUserEmail(), QString("asha@example.com"));
    EXPECT_EQ(OrganizationService::getCurrentUser()->id, result.user->id);
    EXPECT_EQ(OrganizationService::getCurrentUser()->email, "asha@example.com");
}

// A taken address is recognised whatever its case, and "12345" is one character short of the
// minimum. A wrong password and an unknown address get the same text, so the answer does not tell
// which of the two was wrong.
TEST_F(LocalAccountsTest, RefusesWithTheHostedTexts)
{
    cloud.signUp("asha@example.com", "secret-123");
    // Kept to show afterwards that none of the refused calls replaced or ended the session.
    const QString token = SupabaseService::getCurrentSession()->accessToken;
    struct Case
    {
        const char *what;
        std::function<void()> call;
        QString message;
    } cases[] = {
        {"taken e-mail", [] { SupabaseService::signUpWithEmail("ASHA@example.com", "another-1"); },
            "User already registered"},
        {"short password", [] { SupabaseService::signUpWithEmail("new@example.com", "12345"); },
            "Password should be at least 6 characters"},
        {"bad e-mail", [] { SupabaseService::signUpWithEmail("not-an-address", "secret-123"); },
            "Unable to validate email address: invalid format"},
        {"wrong password",
            [] { SupabaseService::signInWithEmail("asha@example.com", "secret-124"); },
            "Invalid login credentials"},
        {"unknown e-mail",
            [] { SupabaseService::signInWithEmail("nobody@example.com", "secret-123"); },
            "Invalid login credentials"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(cloudErrorOf(c.call), c.message) << c.what;
    // The earlier session stays after failed attempts.
    EXPECT_EQ(SupabaseService::getCurrentSession()->accessToken, token);
}

TEST_F(LocalAccountsTest, SignInReplacesTheSessionAndSignOutEndsItAtOnce)
{
    const QString asha = cloud.signUp("asha@example.com", "secret-123");
    // A sign-up also signs in, so the second one takes the session over from the first account.
    const QString ravi = cloud.signUp("ravi@example.com", "secret-456");
    EXPECT_EQ(SupabaseService::getCurrentUserId(), ravi);
    const auto result = SupabaseService::signInWithEmail("asha@example.com", "secret-123");
    EXPECT_EQ(result.user->id, asha);
    EXPECT_EQ(SupabaseService::getCurrentUserId(), asha);

    SupabaseService::signOut();
    EXPECT_FALSE(SupabaseService::isAuthenticated());
    EXPECT_EQ(SupabaseService::getCurrentUserEmail(), std::nullopt);
    // The restart shows that the sign-out reached the saved session too and did not merely clear
    // the one in memory.
    cloud.restart();
    EXPECT_FALSE(SupabaseService::isAuthenticated());
}

TEST_F(LocalAccountsTest, ARestartRestoresTheSession)
{
    const QString id = cloud.signUp("asha@example.com", "secret-123");
    const auto before = SupabaseService::getCurrentSession();
    cloud.restart();
    ASSERT_TRUE(SupabaseService::isAuthenticated());
    EXPECT_EQ(SupabaseService::getCurrentUserId(), id);
    // An equal token means that the old session was taken up again, not that a new one was opened.
    EXPECT_EQ(SupabaseService::getCurrentSession()->accessToken, before->accessToken);
    // The insert names no user_id. That the row carries the owner's id shows that writes after the
    // restart run under the restored session.
    db().from("parties").insert(Row {{"name", "After restart"}}).execute();
    EXPECT_EQ(db().from("parties").select("user_id").single().value("user_id"), id);
}

TEST_F(LocalAccountsTest, ATamperedSavedSessionIsNotRestored)
{
    cloud.signUp("asha@example.com", "secret-123");
    {
        // Removes the session rows behind the store's back while the saved tokens stay. The inner
        // scope closes this connection before the restart. Tokens without a matching row must not
        // sign anyone in.
        SQLite::Database raw(cloud.databasePath().toStdString(), SQLite::OPEN_READWRITE);
        raw.exec("DELETE FROM torvane_auth_sessions");
    }
    cloud.restart();
    EXPECT_FALSE(SupabaseService::isAuthenticated());
}

TEST_F(LocalAccountsTest, NoPasswordOrTokenReachesThePreferencesTheLogOrTheDatabase)
{
    ZamkoLogger::init();
    // Writes a preference, so that there is something in the store to search.
    PreferencesHelper::setString("has_launched_before", "true");
    cloud.signUp("asha@example.com", "Very-Secret-77");
    SupabaseService::signInWithEmail("asha@example.com", "Very-Secret-77");
    const auto session = *SupabaseService::getCurrentSession();
    // Log lines may still be buffered; they have to be in the file before it is read.
    ZamkoLogger::flush();

    const QByteArray secrets[]
        = {"Very-Secret-77", session.accessToken.toUtf8(), session.refreshToken.toUtf8()};
    // In WAL mode recent commits may still sit in the "-wal" file beside the database, so that
    // file is searched as well.
    const QString places[] = {PreferencesHelper::storePath(), ZamkoLogger::logFilePath(),
        cloud.databasePath(), cloud.databasePath() + "-wal"};
    for (const QString &place : places)
        for (const QByteArray &secret : secrets)
            EXPECT_FALSE(fileText(place).contains(secret)) << place.toStdString();

    SQLite::Database raw(cloud.databasePath().toStdString(), SQLite::OPEN_READONLY);
    // An encoded Argon2id hash begins with this prefix, so what is stored is a hash and not the
    // password.
    EXPECT_TRUE(QString::fromStdString(
        raw.execAndGet("SELECT password_hash FROM torvane_auth_users").getString())
                    .startsWith("$argon2id$"));
    // The counterpart of the searches above: the token does lie in the secret store, which also
    // shows that the search finds a token where there is one.
    EXPECT_TRUE(fileText(SecretStore::filePath()).contains(session.accessToken.toUtf8()));
}

// Both backends take their time from one manual clock, so an hour passes without waiting. The
// directory is declared first and is therefore removed last, after the backends have closed the
// database in it.
TEST(LocalAccountSessions, ExpireAreRenewedAndEndEverywhereWhenAskedTo)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("torvane_local.db");
    test::ManualClock clock;
    cloud::LocalBackend::Options options {{}, true, &clock};
    cloud::LocalBackend here(path, options);
    here.signUp("owner@example.com", "secret-123");
    const QString first = here.currentSession()->accessToken;
    cloud::LocalBackend there(path, options); // a second program on the same books
    there.signIn("owner@example.com", "secret-123");

    // Half an hour in, the session is still valid and asking for it changes nothing.
    clock.advance(30 * 60 * 1000);
    EXPECT_EQ(here.currentSession()->accessToken, first);
    // Now 61 minutes have passed since the sign-up. The session is past its lifetime, and
    // currentSession() itself renews it with a fresh access token.
    clock.advance(31 * 60 * 1000);
    const auto renewed = here.currentSession();
    ASSERT_TRUE(renewed);
    EXPECT_NE(renewed->accessToken, first);
    EXPECT_NE(renewed->refreshToken, QString());
    {
        SQLite::Database raw(path.toStdString(), SQLite::OPEN_READONLY);
        SQLite::Statement old(raw, "SELECT count(*) FROM torvane_auth_sessions");
        old.executeStep();
        // One row belongs to each backend. Had the renewal added a row without removing the old
        // one, there would be three.
        EXPECT_EQ(old.getColumn(0).getInt(), 2); // the renewed one replaced the first
    }
    EXPECT_TRUE(cloud::LocalBackend(path, options).currentSession()); // a restart keeps it

    // Ends the sessions of the account held by either backend, not only the one this object uses.
    here.signOut(cloud::SignOutScope::AllDevices);
    EXPECT_FALSE(here.currentSession());
    EXPECT_FALSE(there.currentSession()); // due since the clock moved: renewal finds no session
    EXPECT_FALSE(cloud::LocalBackend(path, options).currentSession());
}

TEST(LocalAccountSessions, SigningOutEndsEverySessionThisProgramHeld)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("torvane_local.db");
    cloud::LocalBackend::Options options {{}, true, nullptr};
    // A copy of the saved secrets after each sign-in, as someone could take one: the sign-up
    // of an earlier run, whose session this run takes over, then six sign-ins of this run.
    QList<QByteArray> copies;
    // The temporary backend is destroyed at the end of this statement, so the next one starts like
    // a new run of the program and finds the session saved here.
    cloud::LocalBackend(path, options).signUp("owner@example.com", "secret-123");
    copies.append(fileText(SecretStore::filePath()));
    cloud::LocalBackend here(path, options);
    // Makes sure that the saved session was really taken over; otherwise the first copy would not
    // test a session this backend had held.
    ASSERT_TRUE(here.currentSession());
    for (int i = 0; i < 6; ++i) {
        here.signIn("owner@example.com", "secret-123");
        copies.append(fileText(SecretStore::filePath()));
    }
    // ThisDevice has to cover the session taken over and the six opened here, not just the latest
    // one.
    here.signOut(cloud::SignOutScope::ThisDevice);
    // Puts each of the seven copies back as the secret file and opens a fresh backend on it. A
    // session row left in the database would let one of the older tokens sign in again.
    for (qsizetype i = 0; i < copies.size(); ++i) {
        QFile file(SecretStore::filePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(copies[i]);
        // Closing writes out the buffered bytes before the new backend reads the file.
        file.close();
        EXPECT_FALSE(cloud::LocalBackend(path, options).currentSession()) << "sign-in " << i;
    }
}

TEST(LocalAccountSessions, AFailedSignInTakesAsLongForAnUnknownEmailAsForAWrongPassword)
{
    QTemporaryDir dir;
    cloud::LocalBackend backend(dir.filePath("torvane_local.db")); // the real hashing settings
    backend.signUp("owner@example.com", "secret-123");
    backend.signOut(cloud::SignOutScope::ThisDevice);
    // Returns the time of one refused sign-in in nanoseconds and checks on the way that both kinds
    // of refusal carry the same text.
    const auto refusalTime = [&](const QString &email) {
        QElapsedTimer timer;
        timer.start();
        EXPECT_EQ(cloudErrorOf([&] { backend.signIn(email, "wrong-password"); }),
            "Invalid login credentials");
        return timer.nsecsElapsed();
    };
    // The fastest of a few alternating tries: other work on the machine only ever adds time.
    qint64 known = std::numeric_limits<qint64>::max();
    qint64 unknown = known;
    // The two addresses take turns, so that a slow spell of the machine touches both. The final
    // check allows a factor of three: with 30 ms for the known address, the unknown one must take
    // more than 10 ms.
    for (int i = 0; i < 4; ++i) {
        known = std::min(known, refusalTime("owner@example.com"));
        unknown = std::min(unknown, refusalTime("nobody@example.com"));
    }
    // Both spend a password hash; without one the unknown address answers a thousand times
    // faster, which tells an attacker which addresses have accounts.
    EXPECT_GT(unknown * 3, known) << "known " << known << " ns, unknown " << unknown << " ns";
}

TEST(LocalAccountSessions, ASignInWaitsWhileAnotherProgramPosts)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("torvane_local.db");
    cloud::LocalBackend::Options options {{}, true, nullptr};
    cloud::LocalBackend(path, options).signUp("owner@example.com", "secret-123");
    cloud::LocalBackend second(path, options); // the program opened a second time
    SQLite::Database poster(path.toStdString(), SQLite::OPEN_READWRITE);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, so from here on no other connection can
    // write until the commit.
    poster.exec("BEGIN IMMEDIATE");
    poster.exec("UPDATE torvane_auth_users SET user_metadata = '{\"posting\": 1}'");
    // The commit has to come from another thread, because this one is about to be blocked in
    // signIn(). The lock is held for about 300 ms after that thread starts.
    QThread *commit = QThread::create([&] {
        QThread::msleep(300);
        poster.exec("COMMIT");
    });
    commit->start();
    // The sign-in stores a session and so needs the write lock. It must wait for the lock and then
    // succeed, not report the database as busy.
    EXPECT_EQ(cloudErrorOf([&] { second.signIn("owner@example.com", "secret-123"); }), "no error");
    // The thread uses the poster connection by reference, so it must be finished before that
    // connection goes out of scope.
    commit->wait();
    delete commit;
    EXPECT_TRUE(second.currentSession());
}

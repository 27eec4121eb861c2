/*
 * Checks which client the service ends up with: none, the embedded store when no cloud address is
 * set, or the hosted project when one is. Environment variables drive the choice, so teardown
 * clears them, and setup removes the client and the database file. Errors are compared by their
 * full text, and the log file is read back for what it must and must not contain.
 */
#include "cloud/client/cloud_error.h"
#include "cloud/client/supabase_service.h"
#include "cloud/local/local_backend.h"
#include "core/zamko_logger.h"

#include <QFile>
#include <QFileInfo>

#include "support/cloud_error_of.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace torvane;
using cloud::CloudError;

namespace {

QString logText()
{
    // Flushed first so that lines the logger still holds are in the file when it is read.
    ZamkoLogger::flush();
    QFile file(ZamkoLogger::logFilePath());
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

using test::cloudErrorOf;

class SupabaseServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ZamkoLogger::init();
        SupabaseService::installClient(nullptr);
        // SQLite may leave a write-ahead log and a shared-memory file beside the database. All
        // three go, since one test expects the database to be absent. The client is uninstalled
        // before this so that it does not keep a store in use.
        for (const char *suffix : {"", "-wal", "-shm"})
            QFile::remove(cloud::LocalBackend::defaultPath() + suffix);
    }
    void TearDown() override
    {
        SupabaseService::installClient(nullptr);
        unsetenv("TORVANE_CLOUD_URL");
        unsetenv("TORVANE_CLOUD_ANON_KEY");
    }
};

} // namespace

TEST_F(SupabaseServiceTest, WithoutAClientEveryCallSaysSoAndQueriesAnswerNothing)
{
    EXPECT_EQ(
        cloudErrorOf([] { SupabaseService::client(); }), "Supabase client is not initialized");
    EXPECT_EQ(cloudErrorOf([] { SupabaseService::signInWithEmail("a@example.com", "secret-123"); }),
        "Supabase client is not initialized");
    EXPECT_EQ(
        cloudErrorOf([] { SupabaseService::signOut(); }), "Supabase client is not initialized");
    EXPECT_FALSE(SupabaseService::isAuthenticated());
    EXPECT_EQ(SupabaseService::getCurrentUserId(), std::nullopt);
    EXPECT_EQ(SupabaseService::getCurrentUserEmail(), std::nullopt);
}

TEST_F(SupabaseServiceTest, WithoutACloudAddressTheEmbeddedStoreIsTheClient)
{
    SupabaseService::initialize();
    EXPECT_TRUE(logText().contains("Supabase initialized successfully"));
    EXPECT_TRUE(logText().contains("Main"));
    EXPECT_TRUE(QFileInfo::exists(cloud::LocalBackend::defaultPath()));
    EXPECT_EQ(db().from("accounts").count(), 0); // the application's schema, nobody signed in
    EXPECT_FALSE(SupabaseService::isAuthenticated());
}

TEST_F(SupabaseServiceTest, WithACloudAddressCallsGoToTheProjectAndTheKeyIsNeverLogged)
{
    struct Case
    {
        const char *key;
        QString error;
    };
    const Case cases[] = {
        {"", "The hosted backend needs both a project address and its key (cloud_anon_key)"},
        {"anon-key-do-not-log",
            "The cloud project cannot be reached. Check the internet connection "
            "and the project address."},
    };
    // initialize() does not throw in either case; the error appears at the first call, and it is
    // the same for a query, a sign-up and an rpc. The missing database file shows that a failing
    // project is not replaced by the embedded store.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        // Port 9 on loopback: nothing listens, so the request fails at once.
        setenv("TORVANE_CLOUD_URL", "http://127.0.0.1:9", 1);
        // The last argument makes setenv replace the value left by the previous pass.
        setenv("TORVANE_CLOUD_ANON_KEY", c.key, 1);
        SupabaseService::initialize();
        EXPECT_EQ(cloudErrorOf([] { db().from("accounts").select().execute(); }), c.error);
        EXPECT_EQ(
            cloudErrorOf([] { SupabaseService::signUpWithEmail("a@example.com", "secret-123"); }),
            c.error);
        EXPECT_EQ(cloudErrorOf([] { db().rpc("get_searchable_organizations", {}); }), c.error);
        EXPECT_FALSE(SupabaseService::isAuthenticated());
        EXPECT_FALSE(QFileInfo::exists(cloud::LocalBackend::defaultPath()));
        EXPECT_FALSE(logText().contains("anon-key-do-not-log"));
    }
}

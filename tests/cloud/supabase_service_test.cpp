#include "cloud/cloud_error.h"
#include "cloud/local_backend.h"
#include "cloud/supabase_service.h"
#include "core/zamko_logger.h"

#include <QFile>
#include <QFileInfo>

#include "support/qt_print.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace torvane;
using cloud::CloudError;

namespace {

QString logText()
{
    ZamkoLogger::flush();
    QFile file(ZamkoLogger::logFilePath());
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

QString errorOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const CloudError &e) {
        return e.message();
    }
    return QStringLiteral("no error");
}

class SupabaseServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ZamkoLogger::init();
        SupabaseService::installClient(nullptr);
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
    EXPECT_EQ(errorOf([] { SupabaseService::client(); }), "Supabase client is not initialized");
    EXPECT_EQ(errorOf([] { SupabaseService::signInWithEmail("a@example.com", "secret-123"); }),
        "Supabase client is not initialized");
    EXPECT_EQ(errorOf([] { SupabaseService::signOut(); }), "Supabase client is not initialized");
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

TEST_F(SupabaseServiceTest, WithACloudAddressEveryCallFailsPlainlyAndTheKeyIsNeverLogged)
{
    setenv("TORVANE_CLOUD_URL", "https://project.example.invalid", 1);
    setenv("TORVANE_CLOUD_ANON_KEY", "anon-key-do-not-log", 1);
    SupabaseService::initialize();
    const QString unavailable = "The hosted backend is not available in this build";
    EXPECT_EQ(errorOf([] { db().from("accounts").select().execute(); }), unavailable);
    EXPECT_EQ(errorOf([] { SupabaseService::signUpWithEmail("a@example.com", "secret-123"); }),
        unavailable);
    EXPECT_EQ(errorOf([] { db().rpc("get_searchable_organizations", {}); }), unavailable);
    EXPECT_FALSE(SupabaseService::isAuthenticated());
    EXPECT_FALSE(QFileInfo::exists(cloud::LocalBackend::defaultPath()));
    EXPECT_FALSE(logText().contains("anon-key-do-not-log"));
}

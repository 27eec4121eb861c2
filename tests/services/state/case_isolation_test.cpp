/*
 * Proves that test cases sharing a process do not see each other's data. One probe case leaves
 * behind a signed-up account, a row, preferences, application state and a file, and the next looks
 * for each of them. The only enabled test starts this same executable again with a filter for the
 * two probes and judges the child by its exit code and output.
 */
#include "cloud/client/supabase_service.h"
#include "core/organization_data_preservation.h"
#include "core/preferences_helper.h"
#include "core/sidebar_preferences_helper.h"
#include "services/state/app_state.h"
#include "services/state/organization_state.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace torvane {
namespace {

// Two cases that run one after the other in one process: the first leaves everything it can
// behind, the second must find none of it. Disabled, so only the test below runs them, in
// order and in a process of their own whatever the shards of this run are.
TEST(DISABLED_CaseIsolationProbe, AFirstCaseLeavesRowsPreferencesAndStateBehind)
{
    // Uses the service directly and does not tidy up, since whatever this case leaves is what the
    // next one looks for.
    SupabaseService::initialize();
    ASSERT_TRUE(SupabaseService::signUpWithEmail("probe@example.in", "secret-123").user);
    db().from("units").insert({{"unit_name", "Box"}, {"unit_symbol", "box"}}).execute();
    ASSERT_TRUE(PreferencesHelper::setBool());
    ASSERT_TRUE(PreferencesHelper::setString("theme_mode", "dark"));
    ASSERT_TRUE(SidebarPreferencesHelper::saveSidebarPreference("sidebar", "pinned", true));
    AppState::organization()->setOrganization({{"kbzId", "KBZ-1"}, {"companyName", "Asha"}}, {});
    OrganizationDataPreservation::preserveFormData("wizard", {{"name", "Asha"}});
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    QFile left(QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                   .filePath("left.txt"));
    // Opening for writing creates the file even though nothing is written to it.
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
}

TEST(DISABLED_CaseIsolationProbe, TheNextCaseFindsAFreshHomeStoreAndState)
{
    // This must come before initialize(): it shows that the client of the previous case is gone.
    EXPECT_THROW(SupabaseService::client(), std::exception);
    SupabaseService::initialize();
    EXPECT_FALSE(SupabaseService::isAuthenticated());
    // The same address can sign up again only if the account store is new.
    ASSERT_TRUE(SupabaseService::signUpWithEmail("probe@example.in", "secret-123").user);
    // An empty result here means more than a new session would, since the earlier row was written
    // under the same e-mail.
    EXPECT_TRUE(db().from("units").select("*").execute().isEmpty());
    EXPECT_FALSE(PreferencesHelper::getBool());
    EXPECT_FALSE(PreferencesHelper::getString("theme_mode"));
    EXPECT_FALSE(
        SidebarPreferencesHelper::loadSidebarPreference("sidebar", "pinned", QJsonValue::Bool));
    EXPECT_FALSE(AppState::organization()->organization());
    EXPECT_FALSE(OrganizationDataPreservation::hasPreservedData("wizard"));
    EXPECT_FALSE(
        QFile::exists(QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                          .filePath("left.txt")));
}

TEST(CaseIsolation, NoCaseOfAProcessSeesWhatTheCaseBeforeItLeft)
{
    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The child would inherit the shard settings of this run and might then execute only one
    // probe, or neither, so both variables are removed.
    environment.remove("GTEST_TOTAL_SHARDS");
    environment.remove("GTEST_SHARD_INDEX");
    probe.setProcessEnvironment(environment);
    // Merging the channels puts error output into the text that a failure below prints.
    probe.setProcessChannelMode(QProcess::MergedChannels);
    probe.start(QCoreApplication::applicationFilePath(),
        {"--gtest_also_run_disabled_tests", "--gtest_filter=DISABLED_CaseIsolationProbe.*"});
    // The limit of two minutes keeps a hanging child from blocking the whole run.
    ASSERT_TRUE(probe.waitForFinished(120000));
    const QString output = QString::fromUtf8(probe.readAll());
    EXPECT_EQ(probe.exitCode(), 0) << output.toStdString();
    // The exit code alone is not enough, because a filter that matches no test can also end with
    // 0. The count shows that both probes ran.
    EXPECT_TRUE(output.contains("[  PASSED  ] 2 tests.")) << output.toStdString();
}

} // namespace
} // namespace torvane

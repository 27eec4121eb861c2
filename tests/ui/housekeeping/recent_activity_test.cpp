/*
 * Checks the recent activity page for a signed-in user, for a signed-out one and for a cleanup
 * started by hand. Each test fills one of two sources: trail rows in a cloud table, or lines in
 * the organization's local log file. The page runs on a fixed clock, so ages and dates come out
 * the same on any day. Loading and cleaning may end after the call that starts them, so the tests
 * wait for a condition before they read the result.
 */
#include "ui/housekeeping/recent_activity.h"

#include "cloud/client/supabase_service.h"
#include "services/activity/local_activity_log.h"
#include "support/sheet_window.h"
#include "support/test_cloud.h"
#include "ui/tables/centralized_data_table.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace torvane {
namespace {

class RecentActivityScreen : public ::testing::Test
{
protected:
    void SetUp() override { cloud.signUp("trail@example.in"); }

    // The row is stored under the signed-in user's id, so a user has to be signed in when this is
    // called.
    static void addTrailRow(const Row &columns)
    {
        Row row = columns;
        row.insert("user_id", SupabaseService::getCurrentUserId().value_or(QString()));
        db().from("recent_activities").insert(row).execute();
    }
    RecentActivity *open(const Row &organization = {{"organizationId", "org-trail"}})
    {
        // The page gets the window's clock; on the real one the age badge would change from day to
        // day.
        auto *screen = new RecentActivity(
            organization, false, [](bool) {}, &w.clock);
        w.navigator->push(screen);
        w.clock.advance(400);
        EXPECT_TRUE(QTest::qWaitFor([screen] { return !screen->isLoading(); }, 10000));
        return screen;
    }
    static QString labelText(const QWidget *screen, const QString &name)
    {
        auto *label = screen->findChild<QLabel *>(name);
        return label ? label->text() : QStringLiteral("<no %1>").arg(name);
    }

    // Declared before the window so that it is destroyed after it, when no page is left to use it.
    test::TestCloud cloud;
    test::SheetWindow w; // its clock reads 2026-01-05 10:00
};

TEST_F(RecentActivityScreen, CountsTheTrailAndFiltersItByCategory)
{
    addTrailRow(
        {{"activity_type", "ACCOUNT_CREATED"}, {"account_name", "Cash"}, {"change_type", "CREATE"},
            {"screen_name", "Account Management"}, {"created_at", "2026-01-05T09:00:00"}});
    addTrailRow({{"activity_type", "Journal"}, {"account_name", "J-1"}, {"change_type", "DELETE"},
        {"screen_name", "Dud - Journal Management"}, {"created_at", "2026-01-04T09:00:00"}});
    addTrailRow({{"activity_type", "Note"}, {"screen_name", "Dud - Transport Management"},
        {"created_at", "2026-01-02T09:00:00"}});
    auto *screen = open();
    EXPECT_EQ(labelText(screen, "activityCount:Total Logs"), "3");
    // One row is a CREATE, one a DELETE, and the note has no change type. The note counts towards
    // the total of 3 but towards none of these three counters.
    EXPECT_EQ(labelText(screen, "activityCount:Create"), "1");
    EXPECT_EQ(labelText(screen, "activityCount:Update"), "0");
    EXPECT_EQ(labelText(screen, "activityCount:Delete"), "1");
    EXPECT_EQ(labelText(screen, "activityFilteredCount"), "3 logs");
    // The cell's text is the activity type followed directly by the account name, with no
    // separator between them.
    EXPECT_EQ(screen->table()->text(0, 3), "ACCOUNT_CREATEDCash");
    EXPECT_EQ(screen->table()->text(0, 5), "09:00:00");
    EXPECT_EQ(screen->table()->text(0, 6), "05/01/2026 09:00:00");
    EXPECT_EQ(screen->table()->text(2, 2), "Action");
    // The oldest entry is 3 days and 1 hour old.
    EXPECT_TRUE(screen->findChild<QLabel *>("activityAgeBadge")->property("old").toBool());
    EXPECT_EQ(labelText(screen, "activityAgeBadge"), "⚠ Logs: 3d old");
    EXPECT_EQ(labelText(screen, "activityLastCleanup"), "No cleanup performed yet");

    QTest::mouseClick(screen->findChild<QPushButton *>("activityChip:Account"), Qt::LeftButton);
    EXPECT_EQ(labelText(screen, "activityFilteredCount"), "1 logs");
    EXPECT_EQ(labelText(screen, "activityCount:Total Logs"), "3"); // counters ignore the chip
    QTest::mouseClick(screen->findChild<QPushButton *>("activityChip:Journal"), Qt::LeftButton);
    EXPECT_EQ(screen->table()->text(0, 1), "Dud - Journal Management");
}

TEST_F(RecentActivityScreen, SignedOutItAsksToSignInAndStillCleansTheLocalLog)
{
    const Row organization {{"organizationId", "org-out"}};
    const QString path = LocalActivityLog::pathFor(organization);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile log(path);
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    // This line is 35 days older than the window's clock. It is written before the page opens,
    // because here the opening itself has to start the cleanup.
    log.write("{\"timestamp\":\"2025-12-01T08:00:00\"}\n");
    log.close();
    SupabaseService::signOut();
    auto *screen = open(organization);
    EXPECT_TRUE(screen->entries().isEmpty());
    EXPECT_TRUE(labelText(screen, "activityEmpty").contains("Please sign in to view logs"));
    EXPECT_EQ(labelText(screen, "activityAgeBadge"), "✓ Logs: 0d old");
    // The cleanup may end after the page has loaded, so the file is opened and read afresh on each
    // try until the cleanup's own entry appears in it.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) && f.readAll().contains("zamko_log_cleanup");
        },
        10000));
}

TEST_F(RecentActivityScreen, TheCleanupButtonSaysHowManyLocalLinesWent)
{
    const Row organization {{"organizationId", "org-manual"}};
    // The page is opened before the log is written, so the old line is left for the button and not
    // taken by the cleanup that opening starts.
    auto *screen = open(organization);
    const QString path = LocalActivityLog::pathFor(organization);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile log(path);
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    // One line is 35 days old and the other 2 hours old by the window's clock. Only the first may
    // go, which gives the "Deleted 1" in the message.
    log.write("{\"timestamp\":\"2025-12-01T08:00:00\"}\n{\"timestamp\":\"2026-01-05T08:00:00\"}\n");
    log.close();
    QTest::mouseClick(screen->findChild<QPushButton *>("activityCleanupButton"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.messages().isEmpty(); }, 10000));
    EXPECT_TRUE(
        w.messages().contains("✅ Cleanup completed! Deleted 1 old logs from the local log file"));
    // Waits for any reload after the cleanup to end before the fixture takes the window down.
    ASSERT_TRUE(QTest::qWaitFor([screen] { return !screen->isLoading(); }, 10000));
}

} // namespace
} // namespace torvane

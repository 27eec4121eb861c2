/*
 * Tests the clean-up of activity logs that hold one JSON object per line, in a separate folder for
 * each organization. cleanUp() drops the lines at or before a cut-off and, if any went, adds a
 * record of how many; removing lines and adding the record are also called on their own. The tests
 * that write logs use different organization ids, so their files do not mix.
 */
#include "services/activity/local_activity_log.h"

#include "core/app_paths.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace torvane {
namespace {

// A fixed present keeps the results independent of the clock. The cut-off lies three days earlier,
// at 2026-01-02 10:00.
const QDateTime kLogNow(QDate(2026, 1, 5), QTime(10, 0));

// The timestamp goes in unchecked, so a test can also build a line whose time cannot be parsed.
QByteArray logLine(const char *timestamp)
{
    return QByteArray("{\"timestamp\":\"") + timestamp + "\",\"message\":\"m\"}";
}

// The folder is made first because QFile does not create one. A failed ASSERT leaves only this
// helper and the calling test carries on, so later failures there may start here.
void writeLog(const QString &path, const QList<QByteArray> &lines)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(lines.join('\n') + '\n');
}

// The marker text keeps a missing file apart from an empty one, since both would otherwise read as
// "".
QByteArray readLog(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

TEST(LocalActivityLog, RemovesLinesAtTheCutOffAndKeepsLaterOrUnreadableOnes)
{
    const Row organization {{"organizationId", "org-1"}};
    const QString path = LocalActivityLog::pathFor(organization);
    // The first line is one microsecond past the cut-off and must stay, while the same time ending
    // in .000000 goes. QDateTime holds only milliseconds, so comparing through it alone would make
    // the two equal.
    const QList<QByteArray> kept {logLine("2026-01-02T10:00:00.000001"), "not json at all",
        "{\"message\":\"no time\"}", logLine("yesterday"), logLine("2026-01-05T09:00:00")};
    writeLog(path,
        {logLine("2026-01-02T10:00:00.000000"), kept[0], kept[1], kept[2],
            logLine("2025-12-01T08:00:00.5"), kept[3], kept[4]});

    EXPECT_EQ(LocalActivityLog::cleanUp(organization, kLogNow), 2);

    const QList<QByteArray> lines = readLog(path).split('\n');
    ASSERT_EQ(lines.size(), 7); // five kept, the record and the final empty part
    // The survivors must match byte for byte and in order, even though removed lines stood between
    // them.
    EXPECT_EQ(lines.mid(0, 5), kept);
    const QJsonObject record = QJsonDocument::fromJson(lines[5]).object();
    EXPECT_EQ(record.value("screen").toString(), "zamko_log_cleanup");
    EXPECT_EQ(record.value("owner_name").toString(), "System");
    EXPECT_EQ(record.value("organization_name").toString(), "Unknown Organization");
    EXPECT_EQ(record.value("message").toString(),
        "SYSTEM: Automatic cleanup completed - Deleted 2 logs older than 3 days");
    EXPECT_EQ(record.value("timestamp").toString(), "2026-01-05T10:00:00.000");
    EXPECT_EQ(lines[6], "");
}

TEST(LocalActivityLog, AFileOfOnlyOldLinesEmptiesAndThenHoldsTheRecordAlone)
{
    const Row organization {{"organizationId", "org-2"}, {"organizationName", "Asha Traders"}};
    const QString path = LocalActivityLog::pathFor(organization);
    writeLog(path, {logLine("2025-12-01T08:00:00"), logLine("2025-12-02T08:00:00")});
    const QDateTime cutoff = LocalActivityLog::cutoffFor(kLogNow);

    EXPECT_EQ(LocalActivityLog::removeOlderThan(path, cutoff, false), 2);
    // An empty result, not "<missing>", shows that the file is emptied and not deleted.
    EXPECT_EQ(readLog(path), "");
    LocalActivityLog::appendCleanupRecord(organization, 2, kLogNow);
    const QList<QByteArray> lines = readLog(path).split('\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(QJsonDocument::fromJson(lines[0]).object().value("organization_name").toString(),
        "Asha Traders");
}

TEST(LocalActivityLog, LeavesAFileWithNothingOldUntouchedUnlessAskedToRewrite)
{
    const Row organization {{"organizationId", "org-3"}};
    const QString path = LocalActivityLog::pathFor(organization);
    EXPECT_EQ(LocalActivityLog::cleanUp(organization, kLogNow), 0); // no file: none is made
    EXPECT_FALSE(QFile::exists(path));
    // The blank lines reveal whether a rewrite took place. cleanUp() finds nothing old and leaves
    // every byte alone, whereas the call with true writes the file again without them.
    writeLog(path, {logLine("2026-01-05T09:00:00"), "", "  "});
    EXPECT_EQ(LocalActivityLog::cleanUp(organization, kLogNow), 0);
    EXPECT_EQ(readLog(path), logLine("2026-01-05T09:00:00") + "\n\n  \n");
    EXPECT_EQ(
        LocalActivityLog::removeOlderThan(path, LocalActivityLog::cutoffFor(kLogNow), true), 0);
    EXPECT_EQ(readLog(path), logLine("2026-01-05T09:00:00") + "\n");
}

TEST(LocalActivityLog, KeepsEveryOrganizationsLogInsideItsOwnFolder)
{
    const QString root = QDir(AppPaths::appData()).filePath("activity_logs");
    struct Case
    {
        Row organization;
        const char *expectedFolder; // empty: a hashed name
    };
    // An id that fits as a folder name is used directly, kbzId serves when organizationId is
    // absent, and with neither the folder is "unknown". Ids containing path separators get a
    // hashed name instead.
    const Case cases[] = {
        {Row {{"organizationId", "KBZ-42"}}, "KBZ-42"},
        {Row {{"kbzId", "K7"}}, "K7"},
        {Row {}, "unknown"},
        {Row {{"organizationId", "../x"}}, ""},
        {Row {{"organizationId", "/etc"}}, ""},
    };
    for (const Case &c : cases) {
        const QString folder = LocalActivityLog::folderFor(c.organization);
        SCOPED_TRACE(folder.toStdString());
        // The parent must be exactly the root; joining "../x" to it unchanged would lead out of
        // the folder.
        EXPECT_EQ(QFileInfo(folder).absolutePath(), root);
        if (*c.expectedFolder) {
            EXPECT_EQ(QFileInfo(folder).fileName(), c.expectedFolder);
        } else {
            EXPECT_EQ(QFileInfo(folder).fileName().size(), 64);
        }
    }
    LocalActivityLog::appendCleanupRecord(Row {{"organizationId", "../x"}}, 1, kLogNow);
    // Used as it stands, "../x" would resolve to a folder x beside activity_logs, so no log may
    // turn up there.
    EXPECT_FALSE(QFile::exists(QDir(AppPaths::appData()).filePath("x/zamko_log.txt")));
}

} // namespace
} // namespace torvane

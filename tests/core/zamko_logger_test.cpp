/*
 * Drives the static ZamkoLogger and reads its files back from the log folder. One is the main log,
 * which init() starts afresh; the other is a transfer log that keeps its lines across init(). The
 * logger's state lasts as long as the process, so the test of logging before init() depends on no
 * earlier init() in the same run.
 */
#include "core/zamko_logger.h"

#include "core/app_paths.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using torvane::LogLevel;
using torvane::ZamkoLogger;

namespace {

QString logFolder()
{
    return torvane::AppPaths::logs();
}

// A file that cannot be opened reads as empty text. A check that something is absent would then
// pass by itself, so the tests pair it with a check that other text is present.
QString readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// Flushing first matters because lines may still be waiting to be written when a log call returns.
QString logText()
{
    ZamkoLogger::flush();
    return readFile(ZamkoLogger::logFilePath());
}

const torvane::Row kOrganization {{QStringLiteral("organizationId"), QStringLiteral("KBZ42")}};

} // namespace

TEST(ZamkoLogger, ComposesLinesWithTheErrorOnlyWhenGiven)
{
    // The 250 milliseconds must show as ".250", and the time carries no zone suffix.
    const QDateTime time(QDate(2026, 12, 15), QTime(9, 30, 1, 250));
    EXPECT_EQ(ZamkoLogger::composeLine(time, LogLevel::Info, "Main", "Starting", std::nullopt),
        QStringLiteral("[2026-12-15T09:30:01.250] [INFO] [Main] Starting"));
    EXPECT_EQ(ZamkoLogger::composeLine(time, LogLevel::Error, "Sync", "Failed", "timeout"),
        QStringLiteral("[2026-12-15T09:30:01.250] [ERROR] [Sync] Failed | Error: timeout"));
    // The percent sign has to come through as plain text, not as the start of a format
    // placeholder.
    EXPECT_EQ(ZamkoLogger::composeLine(time, LogLevel::Warning, "T", "50% done", std::nullopt),
        QStringLiteral("[2026-12-15T09:30:01.250] [WARNING] [T] 50% done"));
}

TEST(ZamkoLogger, WritesToTheFileOnlyAfterInitAndRecreatesItOnInit)
{
    ZamkoLogger::info("before init", "Main");
    ZamkoLogger::flush();
    // An empty path is how the logger shows that it has no file yet.
    EXPECT_TRUE(ZamkoLogger::logFilePath().isEmpty());

    ZamkoLogger::init();
    EXPECT_EQ(ZamkoLogger::logFilePath(), QDir(logFolder()).filePath("zamkoerror.log"));
    ZamkoLogger::debug("first run", "Main");
    ZamkoLogger::error("broken", "Main", QStringLiteral("disk full"));
    const QString first = logText();
    EXPECT_FALSE(first.contains("before init"));
    EXPECT_TRUE(first.contains("] [DEBUG] [Main] first run\n"));
    EXPECT_TRUE(first.contains("] [ERROR] [Main] broken | Error: disk full\n"));

    ZamkoLogger::init();
    ZamkoLogger::warning("second run", "Main");
    const QString second = logText();
    EXPECT_FALSE(second.contains("first run"));
    EXPECT_TRUE(second.contains("] [WARNING] [Main] second run\n"));
}

TEST(ZamkoLogger, EmptiesTheFileOnlyWhenItIsPastFiveMebibytes)
{
    ZamkoLogger::init();
    const QString path = ZamkoLogger::logFilePath();
    // The limit is 5 × 1024 × 1024 = 5,242,880 bytes: a file of just that size is kept, and one
    // byte more gets it emptied.
    for (const qint64 size : {qint64(5'242'880), qint64(5'242'881)}) {
        {
            // The inner scope closes the file, which puts all its bytes on disk before the logger
            // looks at the size.
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(file.write(QByteArray(size, 'x')), size);
        }
        ZamkoLogger::info("next", "Size");
        const QString content = logText();
        if (size == 5'242'880) {
            // The filler consists of "x" alone and a log line opens with "[", so the first
            // character tells whether the old content survived.
            EXPECT_TRUE(content.startsWith("xxxx")) << "a file at the limit is kept";
        } else {
            EXPECT_TRUE(content.startsWith("[")) << "a file past the limit is emptied first";
        }
        EXPECT_TRUE(content.endsWith("[INFO] [Size] next\n")) << size;
    }
}

TEST(ZamkoLogger, ActivityHelpersWriteTagOrganizationAndText)
{
    ZamkoLogger::init();
    // This row has a name but no organizationId, and the expected tag is "unknown": the name does
    // not stand in for the id.
    const torvane::Row noId {{QStringLiteral("organizationName"), QStringLiteral("Acme")}};
    ZamkoLogger::logDelete("Receipt Voucher", "RV_1001", "Manual", kOrganization);
    ZamkoLogger::logDataLoad("groups", kOrganization);
    ZamkoLogger::logDataLoad("accounts", kOrganization, 12);
    ZamkoLogger::logUpdate("Sundry Debtors", noId);
    ZamkoLogger::logScreenDispose("dashboard", kOrganization);
    const QString text = logText();
    // The source appears twice, once as the tag of the log line and once more at the start of the
    // message text.
    EXPECT_TRUE(
        text.contains("[INFO] [Manual] [Manual] [KBZ42] Deleted Receipt Voucher: RV_1001\n"));
    EXPECT_TRUE(text.contains(
        "[INFO] [group_account_management] [group_account_management] [KBZ42] Loading groups\n"));
    // The item count is optional: 12 adds "(12 items)", while the load of groups above ends right
    // after its name.
    EXPECT_TRUE(text.contains("[KBZ42] Loading accounts (12 items)\n"));
    EXPECT_TRUE(
        text.contains("[group_account_management] [unknown] Updated group: Sundry Debtors\n"));
    EXPECT_TRUE(text.contains("[dashboard] [dashboard] [KBZ42] Screen disposed\n"));
}

TEST(ZamkoLogger, TransferLogIsCreatedOnFirstUseAndSurvivesInit)
{
    const QString path = QDir(logFolder()).filePath("zamko_transfer.txt");
    // Deleting the whole folder makes the first transfer entry recreate the folder as well as the
    // file.
    QDir(logFolder()).removeRecursively();
    ZamkoLogger::logCreate("Material Center", "Main Godown", "BusyImport", kOrganization);
    ZamkoLogger::logSkip("Receipt Voucher", "RV 7", "Already exists in database", torvane::Row());
    // Neither of these two calls may empty the transfer log, although init() does restart the main
    // one.
    ZamkoLogger::init();
    ZamkoLogger::initTransferLog();
    ZamkoLogger::logCreate("Rental", "RNTL-01", "Manual", kOrganization);

    const QStringList lines = readFile(path).split('\n', Qt::SkipEmptyParts);
    // Two entries from before init() and one after make three; the empty part behind the last line
    // break is skipped.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].endsWith(
        "] [CREATED] [Material Center] Main Godown - Successfully created [Org: KBZ42]"));
    EXPECT_TRUE(lines[1].endsWith(
        "] [SKIPPED] [Receipt Voucher] RV 7 - Already exists in database [Org: unknown]"));
    EXPECT_TRUE(lines[2].contains("[CREATED] [Rental] RNTL-01"));
    // A create entry goes to both logs, so the one made after init() is in the main log too.
    EXPECT_TRUE(logText().contains("[Manual] [Manual] [KBZ42] Created Rental: RNTL-01\n"));
}

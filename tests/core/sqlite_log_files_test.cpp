#include "core/sqlite_log_files.h"
#include "support/sqlite_books.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace torvane {
namespace {

constexpr const char *kMakeBooks
    = "PRAGMA journal_mode = WAL; CREATE TABLE lines (id INTEGER PRIMARY KEY, narration TEXT);";
// Enough rows to spill a small page cache to the log in the middle of the unit.
constexpr const char *kLongUnit
    = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
      "INSERT INTO lines (narration) SELECT printf('line %06d ', i) || hex(zeroblob(40)) FROM n;";

// Another connection sees a unit as soon as it is published, synced or not: its pages must be
// in the log file by then, not still gathered.
TEST(SqliteLogFiles, AUnitIsWholeForAnotherConnectionTheMomentItIsCommitted)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("books.db");
    for (const char *sync : {"PRAGMA synchronous = FULL", "PRAGMA synchronous = NORMAL"}) {
        SCOPED_TRACE(sync);
        QFile::remove(path);
        QFile::remove(path + "-wal");
        QFile::remove(path + "-shm");
        SqliteBooks writer(path, SqliteLogFiles::install());
        ASSERT_EQ(writer.run(kMakeBooks), SQLITE_OK);
        ASSERT_EQ(writer.run(sync), SQLITE_OK);
        SqliteBooks reader(path);
        for (int unit = 1; unit <= 3; ++unit) {
            ASSERT_EQ(writer.run("INSERT INTO lines (narration) VALUES ('cash sale')"), SQLITE_OK);
            EXPECT_EQ(reader.number("SELECT count(*) FROM lines"), unit);
        }
        ASSERT_EQ(writer.run(kLongUnit), SQLITE_OK);
        EXPECT_EQ(reader.number("SELECT count(*) FROM lines"), 20003);
        EXPECT_EQ(reader.text("SELECT narration FROM lines WHERE id = 20003"),
            QStringLiteral("line 020000 ") + QString(80, '0'));
        EXPECT_EQ(reader.text("PRAGMA integrity_check"), "ok");
    }
}

// A unit larger than the page cache writes pages to the log before it ends and reads them back;
// taken back, none of it stays.
TEST(SqliteLogFiles, AUnitThatOutgrowsTheCacheReadsItsOwnPagesAndIsTakenBackWhole)
{
    QTemporaryDir dir;
    SqliteBooks books(dir.filePath("books.db"), SqliteLogFiles::install());
    ASSERT_EQ(books.run(kMakeBooks), SQLITE_OK);
    ASSERT_EQ(books.run("PRAGMA cache_size = 20"), SQLITE_OK);

    ASSERT_EQ(books.run("BEGIN"), SQLITE_OK);
    ASSERT_EQ(books.run(kLongUnit), SQLITE_OK);
    ASSERT_EQ(
        books.run("UPDATE lines SET narration = 'edited ' || id WHERE id % 1000 = 0"), SQLITE_OK);
    EXPECT_EQ(books.number("SELECT count(*) FROM lines WHERE narration LIKE 'edited %'"), 20);
    ASSERT_EQ(books.run("ROLLBACK"), SQLITE_OK);
    EXPECT_EQ(books.number("SELECT count(*) FROM lines"), 0);

    ASSERT_EQ(books.run(kLongUnit), SQLITE_OK);
    EXPECT_EQ(books.number("SELECT count(*) FROM lines"), 20000);
    EXPECT_EQ(books.text("PRAGMA integrity_check"), "ok");
}

// A program that stops dead keeps every unit it committed at full durability, and none of the
// unit it was writing.
TEST(SqliteLogFiles, AProgramStoppedInTheMiddleOfAUnitKeepsEveryCommittedUnit)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("books.db");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SqliteBooks books(path, SqliteLogFiles::install());
        books.run(kMakeBooks);
        books.run("PRAGMA synchronous = FULL");
        for (int unit = 0; unit < 50; ++unit)
            books.run("INSERT INTO lines (narration) VALUES ('receipt')");
        books.run("BEGIN; INSERT INTO lines (narration) VALUES ('unsaved');");
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);

    SqliteBooks books(path);
    EXPECT_EQ(books.number("SELECT count(*) FROM lines"), 50);
    EXPECT_EQ(books.text("PRAGMA integrity_check"), "ok");
}

} // namespace
} // namespace torvane

#include "core/sqlite_journal_files.h"
#include "core/sqlite_process_settings.h"
#include "support/sqlite_books.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace torvane {
namespace {

// A write touching far more pages than a journal holds in memory: the journal goes to its file
// in one write of all it held, which the Unix layer alone refuses as a full disk.
TEST(SqliteJournalFiles, AWriteWhoseJournalOutgrowsMemoryRunsAndIsTakenBackWhole)
{
    QTemporaryDir dir;
    SqliteBooks books(dir.filePath("books.db"));
    ASSERT_EQ(books.run("PRAGMA journal_mode = WAL; CREATE TABLE names (name TEXT UNIQUE);"
                        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                        "WHERE i < 120000) INSERT INTO names SELECT printf('%08d', i) || "
                        "hex(zeroblob(50)) FROM n;"),
        SQLITE_OK);
    ASSERT_GT(books.number("PRAGMA page_count") * books.number("PRAGMA page_size"),
        2 * SqliteProcessSettings::kJournalInMemoryBytes);

    ASSERT_EQ(books.run("BEGIN; SAVEPOINT unit; INSERT INTO names VALUES ('first');"), SQLITE_OK);
    EXPECT_EQ(books.run("SAVEPOINT call; UPDATE names SET name = name || 'x';"), SQLITE_OK);
    EXPECT_EQ(books.run("ROLLBACK TO call; RELEASE call; RELEASE unit; COMMIT;"), SQLITE_OK);

    EXPECT_EQ(books.number("SELECT count(*) FROM names"), 120001);
    EXPECT_EQ(books.number("SELECT count(*) FROM names WHERE name LIKE '%x'"), 0);
    EXPECT_EQ(books.number("SELECT count(*) FROM names WHERE name = 'first'"), 1);
}

} // namespace
} // namespace torvane

#pragma once

struct sqlite3_file;

namespace torvane {

// The process's default SQLite file layer, with statement and savepoint journals written to
// their file in pieces. A journal that outgrows memory goes to its file in one write of
// everything held, and this SQLite's Unix layer refuses any single write of 128 KiB or more as
// a full disk: without the pieces no journal could be held in memory past that size.
class SqliteJournalFiles
{
public:
    static constexpr int kLargestWrite = 64 * 1024;

    // Registers the layer as the default once a process. It starts SQLite, so the settings
    // that only apply before that go first.
    static void install();

    // Writes to a file of SQLite's Unix layer in pieces it takes.
    static int writeInPieces(
        sqlite3_file *file, const char *bytes, long long amount, long long offset);
};

} // namespace torvane

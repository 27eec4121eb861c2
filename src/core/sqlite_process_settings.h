#pragma once

namespace torvane {

// The settings SQLite takes for the whole process, and only before its first connection opens:
// every opener of a database calls apply() first, so whichever opens first sets them.
class SqliteProcessSettings
{
public:
    // How much of a statement's or savepoint's journal is held in memory before it goes to a
    // temporary file. A posting's savepoint journals a few dozen pages; on a file each page is a
    // write call of its own. SQLite allocates the whole of it at a journal's first write, and
    // hands it to the file in one write when it spills; the file layer writes at most 128 KiB at
    // once and reports a longer write as a full disk, so this stays below that.
    static constexpr int kJournalInMemoryBytes = 120 * 1024;

    static void apply();
};

} // namespace torvane

#pragma once

namespace torvane {

// The settings SQLite takes for the whole process, and only before its first connection opens:
// every opener of a database calls apply() first, so whichever opens first sets them.
class SqliteProcessSettings
{
public:
    // How much of a statement's or savepoint's journal is held in memory before it goes to a
    // temporary file. A posting's savepoint journals a few dozen pages; on a file each page is a
    // write call of its own.
    static constexpr int kJournalInMemoryBytes = 8 * 1024 * 1024;

    static void apply();
};

} // namespace torvane

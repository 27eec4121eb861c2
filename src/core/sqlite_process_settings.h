#pragma once

namespace torvane {

// The settings SQLite takes for the whole process, and only before its first connection opens:
// every opener of a database calls apply() first, so whichever opens first sets them.
class SqliteProcessSettings
{
public:
    // How much of a statement's or savepoint's journal is held in memory before it goes to a
    // temporary file: none goes (-1). A journal only holds the pages its open savepoints touched,
    // but once one spilled, every later one of the unit went to the file, a write call a page,
    // which cost a unit of imported vouchers more than a fifth of its time. A threshold of its
    // own size is no way out: SQLite allocates the whole of it at a journal's first write, and
    // the file layer refuses a spill above 128 KiB as a full disk.
    static constexpr int kJournalInMemoryBytes = -1;

    static void apply();
};

} // namespace torvane

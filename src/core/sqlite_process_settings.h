#pragma once

namespace torvane {

// The settings SQLite takes for the whole process, and only before its first connection opens:
// every opener of a database calls apply() first, so whichever opens first sets them.
class SqliteProcessSettings
{
public:
    // How much of a statement's or savepoint's journal is held in memory before it goes to a
    // temporary file. A journal holds the pages its open savepoints touched: a posting's few
    // dozen fit, while one statement over most of the books (an organization deleted) goes to
    // the file instead of holding the books' size in memory. Once a journal spilled, every
    // later one of the same unit went to the file a write call a page, which cost a unit of
    // imported vouchers a fifth of its time at 120 KiB. SQLite allocates the whole size at a
    // journal's first write and hands it to the file in one write: SqliteJournalFiles cuts it.
    static constexpr int kJournalInMemoryBytes = 8 * 1024 * 1024;

    static void apply();
};

} // namespace torvane

#pragma once

namespace torvane {

// The settings SQLite takes for the whole process, and only before its first connection opens:
// every opener of a database calls apply() first, so whichever opens first sets them.
class SqliteProcessSettings
{
public:
    // How much of a statement's or savepoint's journal is held in memory before it goes to a
    // temporary file. A journal holds the pages its open savepoints touched: a posting's fit,
    // while one statement over most of the books (an organization deleted) goes to the file
    // instead of holding the books' size in memory. Once a journal spilled, every later one of
    // the same unit went to the file a write call a page: at 120 KiB that cost a unit of
    // imported vouchers a third of its speed. SQLite allocates the whole size at a journal's
    // first write, an allocation the sanitizers pay for by its size, and hands it to the file
    // in one write, which SqliteJournalFiles cuts into pieces.
    static constexpr int kJournalInMemoryBytes = 256 * 1024;

    static void apply();
};

} // namespace torvane

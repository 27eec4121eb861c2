#pragma once

namespace SQLite {
class Database;
}

namespace torvane::cloud {

// What the store's own kept tables (LocalLedgerDays, LocalVoucherDays, LocalLineBands) share:
// each is kept by triggers on the books' tables named after it, which outlive a dropped table.
class LocalKeptTable
{
public:
    // Drops the kept `table` and every trigger named after it, as books made before it was kept;
    // its next opening fills it again.
    static void drop(SQLite::Database &db, const char *table);
};

} // namespace torvane::cloud

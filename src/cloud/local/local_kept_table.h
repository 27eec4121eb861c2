#pragma once

class QString;

namespace SQLite {
class Database;
}

namespace torvane::cloud {

// What the store's own kept tables (LocalLedgerDays, LocalVoucherDays, LocalLineBands,
// LocalAccountTypeDays) share: each is kept by triggers on the books' tables named after it,
// which outlive a dropped table.
class LocalKeptTable
{
public:
    // Drops the kept `table` and every trigger named after it, as books made before it was kept;
    // its next opening fills it again.
    static void drop(SQLite::Database &db, const char *table);
    // Creates the trigger `<table>_<name>`: `when` (as "AFTER INSERT ON …"), then `body`.
    static void trigger(SQLite::Database &db, const char *table, const QString &name,
        const QString &when, const QString &body);
    // An index of the cells whose `count` fell to 0, so `emptied` finds them without a scan.
    static void indexEmptied(SQLite::Database &db, const char *table, const char *count);
    // The statement that drops those cells.
    static QString emptied(const char *table, const char *count);
};

} // namespace torvane::cloud

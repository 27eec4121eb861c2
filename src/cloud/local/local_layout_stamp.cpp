#include "cloud/local/local_layout_stamp.h"

#include <SQLiteCpp/SQLiteCpp.h>

namespace torvane::cloud {

namespace {

int64_t schemaVersion(SQLite::Database &db)
{
    SQLite::Statement version(db, "PRAGMA schema_version");
    return version.executeStep() ? version.getColumn(0).getInt64() : -1;
}

} // namespace

bool LocalLayoutStamp::matches(SQLite::Database &db, const std::string &layout)
{
    try {
        SQLite::Statement stamp(db, std::string("SELECT layout, schema_version FROM ") + table);
        return stamp.executeStep() && stamp.getColumn(0).getString() == layout
            && stamp.getColumn(1).getInt64() == schemaVersion(db);
    } catch (const SQLite::Exception &) {
        return false; // never stamped, or unreadable: the full opening says what is wrong
    }
}

void LocalLayoutStamp::record(SQLite::Database &db, const std::string &layout)
{
    try {
        SQLite::Transaction unit(db); // one commit: each syncs the log
        db.exec(std::string("CREATE TABLE IF NOT EXISTS ") + table
            + " (layout TEXT NOT NULL, schema_version INTEGER NOT NULL)");
        db.exec(std::string("DELETE FROM ") + table);
        SQLite::Statement add(db, std::string("INSERT INTO ") + table + " VALUES (?, ?)");
        add.bind(1, layout);
        add.bind(2, schemaVersion(db));
        add.exec();
        unit.commit();
    } catch (const SQLite::Exception &) {
        // Read-only or full books open as before; only the next opening is slower.
    }
}

} // namespace torvane::cloud

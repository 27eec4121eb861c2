#pragma once

#include <string>

namespace SQLite {
class Database;
}

namespace torvane::cloud {

// What the last full opening of the books left behind: the layout it built (the store's build
// and the schema it read) and SQLite's schema version right after. While both still hold, nothing
// changed the tables, indexes or triggers since, so an opening need not check them again; any
// schema change by anyone (another build, a tool, a half-done opening) moves the version.
class LocalLayoutStamp
{
public:
    static constexpr const char *table = "torvane_layout_stamp";

    // True when the books were last fully opened with `layout` and their schema is as it left it.
    static bool matches(SQLite::Database &db, const std::string &layout);
    // Stamps the books' schema as it is now with `layout`; books that cannot be written keep the
    // old stamp and are checked in full next time.
    static void record(SQLite::Database &db, const std::string &layout);
};

} // namespace torvane::cloud

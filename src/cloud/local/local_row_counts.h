#pragma once

#include <QString>

namespace SQLite {
class Database;
}

namespace torvane::cloud {

class Schema;

// Row counts kept by the embedded store itself: per owner and table, the rows of every table
// that has an owner column, kept in step with every insert, delete and change of owner by
// triggers inside the writing statement. A count of an owner's whole table reads one cell
// instead of walking every row the owner has.
class LocalRowCounts
{
public:
    static constexpr const char *table = "torvane_row_counts_1";
    static constexpr const char *owner = "user_id";

    // Creates the table, then the triggers of each owned table of `schema` that has none yet,
    // filling its counts from its rows; a table added to the schema later is counted on the
    // first opening that knows it.
    static void install(SQLite::Database &db, const Schema &schema);
    // The statement that answers one count: the owner and the table name bound in that order.
    static QString countSql();
};

} // namespace torvane::cloud

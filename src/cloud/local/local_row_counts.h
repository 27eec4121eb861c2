#pragma once

#include <QString>

namespace SQLite {
class Database;
}

namespace torvane::cloud {

class Schema;

// Row counts kept by the embedded store itself: per owner and table, the rows of each owned
// table that grows with the books (vouchers, their lines, bills and their items, stock
// movements, activity), kept in step with every insert, delete and change of owner by triggers
// inside the writing statement. A count of an owner's whole table reads one cell instead of
// walking every row the owner has; the other owned tables hold a few thousand rows at most and
// are counted through their owner's index, which costs less than every opening parsing their
// triggers.
class LocalRowCounts
{
public:
    static constexpr const char *table = "torvane_row_counts_1";
    static constexpr const char *owner = "user_id";

    // Whether the rows of the owned table `name` are kept here.
    static bool kept(const QString &name);
    // Creates the table, then the triggers of each kept table of `schema` that has none yet,
    // filling its counts from its rows; a table added to the schema later is counted on the
    // first opening that knows it. Books of an older build lose the triggers and counts of the
    // tables no longer kept.
    static void install(SQLite::Database &db, const Schema &schema);
    // The statement that answers one count: the owner and the table name bound in that order.
    static QString countSql();
};

} // namespace torvane::cloud

#pragma once

namespace SQLite {
class Database;
}

namespace torvane::cloud {

class LocalBackend;

// The embedded answer to stock_movement_page of supabase/schema.sql: a page of the signed-in
// user's stock movement ids in the order of the movement list's query. Each movement is read
// once, as the stock service reads it, and only the place of each one kept is held
// (StockMovementList).
//   db().rpcRows("stock_movement_page", {{"p_query", QVariantMap {{"search", "bolt"},
//       {"sort", "amount"}, {"ascending", false}}}, {"p_offset", 0}, {"p_limit", 101}});
class LocalStockMovementPages
{
public:
    static void install(LocalBackend &backend);
    // The index of the movements whose date is not written as a plain local time, or missing,
    // which tells whether the list by date can page by the date index; built once per store.
    static void indexIrregularDates(SQLite::Database &db);
};

} // namespace torvane::cloud

#pragma once

struct sqlite3;

namespace torvane::cloud {

class LocalBackend;

// The embedded backend's answer to gst_analytics_totals of supabase/schema.sql: one SQLite
// statement over the signed-in user's sales and purchases with the rows of the SQL function.
class LocalGstAggregates
{
public:
    static void install(LocalBackend &backend);
    // torvane_gst_nature and torvane_day_text, which that statement calls, on each new connection.
    static void installFunctions(sqlite3 *connection);
};

} // namespace torvane::cloud

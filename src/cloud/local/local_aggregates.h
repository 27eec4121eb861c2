#pragma once

struct sqlite3;

namespace torvane::cloud {

class LocalBackend;

// The embedded backend's answers to the figure procedures of supabase/schema.sql (sums and
// counts over the books), each one SQLite statement over the signed-in user's rows, with the
// result rows of the SQL function of the same name. Reached through rpcRows:
//   db().rpcRows("account_totals", {{"p_to", "2025-03-31"}});
// Amounts are summed in paise, so the figures are those of the hosted numeric columns. Besides
// them, accounts_named: the accounts a posting's lines can name.
class LocalAggregates
{
public:
    static void install(LocalBackend &backend);
    // The SQL functions those statements call, on each new connection.
    static void installFunctions(sqlite3 *connection);
};

} // namespace torvane::cloud

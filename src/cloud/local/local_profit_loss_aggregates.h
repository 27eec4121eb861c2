#pragma once

namespace torvane::cloud {

class LocalBackend;

// The embedded backend's answer to stock_monthly_totals of supabase/schema.sql: the signed-in
// user's dated stock movements of a period per month, product name and stored type, in one
// statement.
//   db().rpcRows("stock_monthly_totals", {{"p_from", "2025-04-01"}, {"p_to", "2026-03-31"}});
class LocalProfitLossAggregates
{
public:
    static void install(LocalBackend &backend);
};

} // namespace torvane::cloud

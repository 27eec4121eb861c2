#pragma once

namespace torvane::cloud {

class LocalBackend;

// The embedded backend's answer to sale_margins of supabase/schema.sql: every sale of the
// signed-in user with the cost of its stock movements at the average cost of what came in up to
// each, in one statement.
//   db().rpcRows("sale_margins", {{"p_category", "Tea"}});
class LocalSalesAggregates
{
public:
    static void install(LocalBackend &backend);
};

} // namespace torvane::cloud

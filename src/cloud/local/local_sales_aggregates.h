#pragma once

namespace torvane::cloud {

class LocalBackend;

// The embedded backend's answer to sale_margins of supabase/schema.sql: every sale of the
// signed-in user (of a period's days when p_from or p_to names one) with the cost of its stock
// movements at the average cost of what came in up to each, folded in one pass over the
// movements as the owner-product-date index holds them.
//   db().rpcRows("sale_margins", {{"p_category", "Tea"}, {"p_from", "2024-04-01"}});
// With them its sums by month and party and the newest sales of a period (sale_margin_totals),
// and the items' amounts of a period's sales by category (sale_category_amounts).
class LocalSalesAggregates
{
public:
    static void install(LocalBackend &backend);
};

} // namespace torvane::cloud

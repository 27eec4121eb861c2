#pragma once

namespace torvane::cloud {

class LocalBackend;

// The embedded answers to the long sales and purchase lists of supabase/schema.sql: a page of a
// list's voucher ids in its order (trade_list_page), its totals (trade_list_totals) and the
// texts its filters offer (trade_list_choices), for the signed-in user. An unsearched, unsorted
// sales list pages by the date index; anything else reads each voucher's header and lines once,
// a voucher at a time, keeping only the place of each voucher kept (LocalTradeListQuery).
//   db().rpcRows("trade_list_page", {{"p_kind", "sales"}, {"p_query", QVariantMap {{"search",
//       "soap"}}}, {"p_offset", 0}, {"p_limit", 101}});
class LocalTradeList
{
public:
    static void install(LocalBackend &backend);
};

} // namespace torvane::cloud

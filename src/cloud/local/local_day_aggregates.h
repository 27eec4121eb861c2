#pragma once

namespace torvane::cloud {

class LocalBackend;

// The embedded answers to the day figures of supabase/schema.sql that the bank and cash screens
// read, each one statement over the store's day totals of the signed-in user's ledger:
//   db().rpcRows("account_day_totals", {{"p_from", "2025-03-02"}, {"p_to", "2025-03-31"}});
class LocalDayAggregates
{
public:
    static void install(LocalBackend &backend);
};

} // namespace torvane::cloud

#pragma once

namespace torvane::cloud {

class LocalBackend;

// The embedded backend's answers to the expense and voucher-flow procedures of
// supabase/schema.sql (expense_entries, expense_totals, voucher_flow_rows,
// voucher_flow_totals): one SQLite statement each over the signed-in user's rows, with the
// result rows of the SQL function of the same name. Amounts are summed in paise.
class LocalAnalyticsAggregates
{
public:
    static void install(LocalBackend &backend);
};

} // namespace torvane::cloud

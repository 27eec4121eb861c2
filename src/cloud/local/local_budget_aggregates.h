#pragma once

namespace torvane::cloud {

class LocalBackend;

// The embedded backend's answer to account_budget_spending of supabase/schema.sql: what each of
// the signed-in user's accounts has spent against its budget, from the sales and voucher lines
// naming it, summed as they are read.
//   db().rpcRows("account_budget_spending", {{"p_account_ids", QVariantList {12, 15}}});
class LocalBudgetAggregates
{
public:
    static void install(LocalBackend &backend);
};

} // namespace torvane::cloud

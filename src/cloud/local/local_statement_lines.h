#pragma once

namespace torvane::cloud {

class LocalBackend;

// The embedded answer to the account statement's lines of supabase/schema.sql: one statement
// over the signed-in user's lines carrying the account's id, each with its voucher's header and
// the account of the voucher's first named line that does not carry the id.
// With a period, only the lines of vouchers dated in it or not dated as ISO text.
//   db().rpcTable("account_statement_lines", {{"p_account_id", 7}, {"p_from", "2025-04-01"}});
class LocalStatementLines
{
public:
    static void install(LocalBackend &backend);
};

} // namespace torvane::cloud

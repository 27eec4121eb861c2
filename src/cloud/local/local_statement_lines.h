#pragma once

namespace torvane::cloud {

class LocalBackend;

// The embedded answer to the account statement's lines of supabase/schema.sql: one statement
// over the signed-in user's lines carrying the account's id, each with its voucher's header and
// the account of the voucher's first named line that does not carry the id.
//   db().rpcTable("account_statement_lines", {{"p_account_id", 7}});
class LocalStatementLines
{
public:
    static void install(LocalBackend &backend);
};

} // namespace torvane::cloud

#pragma once

namespace SQLite {
class Database;
}

namespace torvane::cloud {

class LocalBackend;

// The embedded answers to the paged account statement of supabase/schema.sql: its figures
// (account_statement_summary) and one page of its lines in statement order with the movement
// of the lines before it (account_statement_page), both from the day totals and the few
// vouchers of the days a page covers rather than from every line of the period.
//   db().rpcRows("account_statement_summary", {{"p_account_id", 7}, {"p_from", "2025-04-01"},
//       {"p_through", "2026-03-31T23:59:59.999"}});
//   db().rpcTable("account_statement_page", {..., {"p_offset", 200}, {"p_limit", 200}});
class LocalStatementPages
{
public:
    static void install(LocalBackend &backend);
    // The index of the vouchers whose date is not written as a plain local time, which the
    // summary counts; built once per store.
    static void indexIrregularDates(SQLite::Database &db);
};

} // namespace torvane::cloud

#pragma once

namespace SQLite {
class Database;
}

namespace torvane::cloud {

// Line totals kept by the embedded store itself: per owner, account, voucher month, stored
// voucher type and band of the line's amount (debit less credit), the lines and their paise,
// kept in step with every write to `transactions` and `transaction_entries` by triggers inside
// the writing statement. The expense totals of the whole books read these instead of every
// line. Lines are keyed as the expense figures match them: by account id, else by their name
// trimmed and in lower case; lines of no amount and lines of another owner's voucher are left out.
class LocalLineBands
{
public:
    static constexpr const char *table = "torvane_line_bands_1";

    // The band of a line of `paise` (an SQL expression): 0 below nothing, then up to ₹10,000,
    // ₹50,000, ₹10,00,000 and above, the edges of the expense scores and of their default range.
    static constexpr const char *bandOf = "CASE WHEN %1 < 0 THEN 0 WHEN %1 <= 1000000 THEN 1 WHEN "
                                          "%1 <= 5000000 THEN 2 WHEN %1 <= 100000000 THEN 3 ELSE "
                                          "4 END";

    // Creates the table and its triggers and fills it from the books, once per store; a store
    // without the ledger tables gets nothing.
    static void install(SQLite::Database &db);
};

} // namespace torvane::cloud

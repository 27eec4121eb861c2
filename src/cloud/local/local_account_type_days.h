#pragma once

namespace SQLite {
class Database;
}

namespace torvane::cloud {

// What each account's lines add up to by voucher type and voucher day, kept by the embedded
// store itself: per owner, account id, stored type (none as '') and day (the first ten
// characters of the voucher date, none as ''), the paise debited and credited and the lines,
// kept in step with every write to `transactions` and `transaction_entries` by triggers inside
// the writing statement. An account's breakdown by month and type reads these few rows instead
// of every line it ever had. Only lines carrying an account id, in a voucher of their own
// owner, are kept: the breakdown reads no others.
class LocalAccountTypeDays
{
public:
    static constexpr const char *table = "torvane_account_type_days_1";

    // Creates the table and its triggers and fills it from the books, once per store; a store
    // without the ledger tables gets nothing.
    static void install(SQLite::Database &db);
};

} // namespace torvane::cloud

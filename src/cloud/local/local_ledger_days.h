#pragma once

namespace SQLite {
class Database;
}

namespace torvane::cloud {

// Day totals of the ledger kept by the embedded store itself: per owner, account and voucher
// day, the paise debited and credited and the lines, kept in step with every write to
// `transactions` and `transaction_entries` by triggers inside the writing statement. The figure
// procedures read these few thousand rows instead of joining every line to its voucher.
// Lines are keyed as the procedures answer them: by account id, else by the name they carry.
class LocalLedgerDays
{
public:
    static constexpr const char *table = "torvane_ledger_days_1";
    // The term that lets a query of a short period read its days' cells through the day index;
    // the index holds no other query, so a long period or a whole account keeps the table's own
    // order and is not sorted.
    static constexpr const char *byDay = "day > ''";

    // Creates the table and its triggers and fills it from the books, once per store; a store
    // without the ledger tables gets nothing.
    static void install(SQLite::Database &db);
};

} // namespace torvane::cloud

#pragma once

namespace SQLite {
class Database;
}

namespace torvane::cloud {

// Voucher totals kept by the embedded store itself: per owner, stored voucher type and voucher
// day, the vouchers and the paise of their debit totals, kept in step with every write to
// `transactions` by triggers inside the writing statement. The voucher flow's kinds read these
// few rows instead of every voucher. Vouchers without a type are left out: no kind holds them.
class LocalVoucherDays
{
public:
    static constexpr const char *table = "torvane_voucher_days_1";

    // Creates the table and its triggers and fills it from the books, once per store; a store
    // without the voucher table gets nothing.
    static void install(SQLite::Database &db);
};

} // namespace torvane::cloud

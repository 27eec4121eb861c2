#pragma once

namespace SQLite {
class Database;
}

namespace torvane::cloud {

// Each voucher's sides, kept by the embedded store itself in the voucher's columns: its first
// line by entry order, then id, that names an account (first_line_id, its account id
// first_account_id) and its first line naming an account whose id is not that one
// (second_line_id), over the lines of the voucher's owner, each with the name a statement shows
// for it (first_side, second_side: the line's account when it carries an id). A line's other
// side is the first when it carries another account id than the line, else the second: a
// statement reads it with the voucher instead of searching the voucher's lines. Triggers inside
// the writing statement keep them, so they commit and roll back with the lines.
class LocalVoucherSides
{
public:
    // The trigger whose presence says the sides are kept.
    static constexpr const char *keeper = "torvane_voucher_sides_1";

    // Creates the triggers and fills every voucher's sides, once per store; a store without
    // the ledger tables gets nothing.
    static void install(SQLite::Database &db);
    // The other side a statement shows for a line `e` of voucher `t`, as SQL.
    static const char *otherSideOf();
};

} // namespace torvane::cloud

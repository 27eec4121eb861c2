#pragma once

#include <QString>

#include <functional>

namespace SQLite {
class Database;
}

namespace torvane::cloud {

// What the store's own kept tables (LocalLedgerDays, LocalVoucherDays, LocalLineBands,
// LocalAccountTypeDays) share: each is kept by triggers on the books' tables named after it,
// which outlive a dropped table.
class LocalKeptTable
{
public:
    // Drops the kept `table` and every trigger named after it, as books made before it was kept;
    // its next opening fills it again.
    static void drop(SQLite::Database &db, const char *table);
    // Creates the trigger `<table>_<name>`: `when` (as "AFTER INSERT ON …"), then `body`.
    static void trigger(SQLite::Database &db, const char *table, const QString &name,
        const QString &when, const QString &body);
    // The statement that trigger() runs, as the books' schema keeps it.
    static QString triggerSql(
        const char *table, const QString &name, const QString &when, const QString &body);
    // An index of the cells whose `count` fell to 0, so `emptied` finds them without a scan.
    static void indexEmptied(SQLite::Database &db, const char *table, const char *count);
    // The statement that drops those cells.
    static QString emptied(const char *table, const char *count);

    // A table kept per voucher line: how a line row or a voucher row (`NEW`, `OLD`) changes its
    // cells `sign` times ("1", "-1"), the line columns and the voucher change that move a line,
    // and the trigger the voucher change is named by.
    struct LineCells
    {
        std::function<QString(const QString &row, const QString &sign)> line;
        std::function<QString(const QString &row, const QString &sign)> voucher;
        QString lineColumns; // "user_id, transaction_id, …"
        QString voucherChange; // "OF transaction_date ON transactions WHEN …"
        QString voucherChangeName;
    };
    // Creates the triggers that keep such a table with its lines and their vouchers, its
    // `lines` count going to 0 dropping a cell.
    static void keepLines(SQLite::Database &db, const char *table, const LineCells &cells);
};

} // namespace torvane::cloud

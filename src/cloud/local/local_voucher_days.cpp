/*
 * Builds the SQL that keeps a count and a paise sum for each owner, voucher type and day, and
 * installs it as triggers on the voucher table. One cell expression serves both the first fill and
 * the triggers, so the two cannot drift apart. A voucher enters its cell with sign 1 and leaves it
 * with sign -1.
 */
#include "cloud/local/local_voucher_days.h"

#include "cloud/local/local_kept_table.h"

#include <QString>

#include <SQLiteCpp/SQLiteCpp.h>

namespace torvane::cloud {

namespace {

const QString kVoucherDays = QString::fromLatin1(LocalVoucherDays::table);

// The cell of voucher row `t`, `sign` times, or of every voucher grouped when `t` is the table.
QString voucherCell(const QString &t, const QString &sign, bool grouped)
{
    const QString count = grouped ? QStringLiteral("count(*)") : QStringLiteral("1");
    // Each voucher is rounded to whole paise before summing, so the grouped fill equals what the
    // triggers add one by one. A missing total counts as 0, and a missing date falls under the day
    // ''.
    const QString paise = QStringLiteral("round(coalesce(%1.total_debit, 0) * 100)").arg(t);
    return QStringLiteral("INSERT INTO %1 (user_id, voucher_type, day, vouchers, paise) SELECT "
                          "%2.user_id, %2.voucher_type, coalesce(substr(%2.transaction_date, 1, "
                          "10), ''), %3 * %4, %3 * %5")
        .arg(kVoucherDays, t, sign, count, grouped ? QStringLiteral("sum(%1)").arg(paise) : paise);
}

QString oneVoucher(const QString &row, const QString &sign)
{
    // The sign is already in the inserted figures, so one addition serves both ways: taking a
    // voucher of 1250 paise out of a cell of 3 and 5000 leaves 2 and 3750.
    return voucherCell(row, sign, false)
        + QStringLiteral(" WHERE %1.voucher_type IS NOT NULL AND %1.user_id IS NOT NULL ON "
                         "CONFLICT DO UPDATE SET vouchers = vouchers + excluded.vouchers, paise = "
                         "paise + excluded.paise;")
              .arg(row);
}

const QString kVoucherDaysEmptied = LocalKeptTable::emptied(LocalVoucherDays::table, "vouchers");

} // namespace

void LocalVoucherDays::install(SQLite::Database &db)
{
    // The table's presence is the mark that all of this was done, so table, triggers and fill must
    // commit together.
    if (db.tableExists(table) || !db.tableExists("transactions"))
        return;
    SQLite::Transaction transaction(db);
    db.exec(QStringLiteral("CREATE TABLE %1 (user_id TEXT NOT NULL, voucher_type TEXT NOT NULL, "
                           "day TEXT NOT NULL, vouchers INTEGER NOT NULL, paise INTEGER NOT NULL, "
                           "PRIMARY KEY (user_id, voucher_type, day)) WITHOUT ROWID")
                .arg(kVoucherDays)
                .toStdString());
    // Cells whose last voucher went are found through this, so they can go too.
    LocalKeptTable::indexEmptied(db, table, "vouchers");
    const QString plus = QStringLiteral("1");
    const QString minus = QStringLiteral("-1");
    LocalKeptTable::trigger(db, table, QStringLiteral("added"),
        QStringLiteral("AFTER INSERT ON transactions"), oneVoucher(QStringLiteral("NEW"), plus));
    LocalKeptTable::trigger(db, table, QStringLiteral("removed"),
        QStringLiteral("AFTER DELETE ON transactions"),
        oneVoucher(QStringLiteral("OLD"), minus) + kVoucherDaysEmptied);
    // The old figures go out and the new ones come in even when both belong to one cell. Emptied
    // cells are cleared last, so a cell that is briefly at zero between the two steps is not taken
    // for empty.
    LocalKeptTable::trigger(db, table, QStringLiteral("changed"),
        QStringLiteral("AFTER UPDATE OF user_id, voucher_type, transaction_date, total_debit ON "
                       "transactions"),
        oneVoucher(QStringLiteral("OLD"), minus) + oneVoucher(QStringLiteral("NEW"), plus)
            + kVoucherDaysEmptied);
    // Grouping yields each key once and the table is still empty, so this insert needs no conflict
    // clause.
    db.exec((voucherCell(QStringLiteral("transactions"), plus, true)
        + QStringLiteral(" FROM transactions WHERE voucher_type IS NOT NULL AND user_id IS NOT "
                         "NULL GROUP BY 1, 2, 3"))
                .toStdString());
    transaction.commit();
}

} // namespace torvane::cloud

/*
 * Builds the SQL that keeps the line totals and installs it in a store. bandLine and bandVoucher
 * join the shared fragments into whole statements that count a line, or all lines of a voucher,
 * with sign 1 to add and -1 to take away. install creates the table, hands both builders to
 * LocalKeptTable for the triggers, then fills the table from the lines already there. The fill
 * uses the same fragments, so old and new lines are counted by one rule.
 */
#include "cloud/local/local_line_bands.h"

#include "cloud/local/local_kept_table.h"

#include <QString>

#include <SQLiteCpp/SQLiteCpp.h>

namespace torvane::cloud {

namespace {

const QString kLineBands = QString::fromLatin1(LocalLineBands::table);

// Each side is rounded to whole paise before the subtraction, and a null side counts as 0: a debit
// of 12.34 alone gives 1234, a credit of 5 alone gives -500, which falls in band 0.
QString linePaise(const QString &e)
{
    return QStringLiteral(
        "(round(coalesce(%1.debit_amount, 0) * 100) - round(coalesce(%1.credit_amount, 0) * 100))")
        .arg(e);
}

// The insert of line `e`'s cell under voucher `t`, `sign` times; grouped, of every line read.
QString bandCell(const QString &e, const QString &t, const QString &sign, bool grouped)
{
    const QString paise = linePaise(e);
    // linked and typed tell nulls from real values, as the key columns are NOT NULL: a missing
    // account_id is stored as 0 with linked 0, a missing voucher type as '' with typed 0. Keep the
    // column order: the GROUP BY clauses below go by position.
    return QStringLiteral("INSERT INTO %1 (user_id, linked, account_id, name_key, month, typed, "
                          "voucher_type, band, paise, lines) SELECT %2.user_id, %2.account_id IS "
                          "NOT NULL, coalesce(%2.account_id, 0), CASE WHEN %2.account_id IS NULL "
                          "THEN lower(trim(%2.account)) ELSE '' END, "
                          "coalesce(substr(%3.transaction_date, 1, 7), ''), %3.voucher_type IS NOT "
                          "NULL, coalesce(%3.voucher_type, ''), ")
               .arg(kLineBands, e, t)
        + QString::fromLatin1(LocalLineBands::bandOf).arg(paise)
        + (grouped ? QStringLiteral(", %1 * sum(%2), %1 * count(*)").arg(sign, paise)
                   : QStringLiteral(", %1 * %2, %1").arg(sign, paise));
}

// Lines of some amount and some account in a voucher of their own owner.
QString bandLines(const QString &e, const QString &t)
{
    return QStringLiteral(" WHERE %1.user_id = %2.user_id AND (%2.account_id IS NOT NULL OR "
                          "%2.account IS NOT NULL) AND %3 <> 0")
        .arg(t, e, linePaise(e));
}

// SQLite can take this ON for a join's unless the SELECT before it has a WHERE, which bandLines
// supplies.
const QString kBandMerge = QStringLiteral(" ON CONFLICT DO UPDATE SET paise = paise + "
                                          "excluded.paise, lines = lines + excluded.lines;");

// One line, added (sign 1) or taken away (-1); nothing while its voucher is gone.
QString bandLine(const QString &row, const QString &sign)
{
    return bandCell(row, QStringLiteral("t"), sign, false) + QStringLiteral(" FROM transactions t")
        + bandLines(row, QStringLiteral("t"))
        + QStringLiteral(" AND t.id = %1.transaction_id").arg(row) + kBandMerge;
}

// Every line of voucher `row` under that row's month and type.
QString bandVoucher(const QString &row, const QString &sign)
{
    // Columns 5 to 7 come from the one voucher row, so the grouping can leave them out.
    return bandCell(QStringLiteral("e"), row, sign, true)
        + QStringLiteral(" FROM transaction_entries e") + bandLines(QStringLiteral("e"), row)
        + QStringLiteral(" AND e.transaction_id = %1.id GROUP BY 1, 2, 3, 4, 8").arg(row)
        + kBandMerge;
}

} // namespace

void LocalLineBands::install(SQLite::Database &db)
{
    if (db.tableExists(table) || !db.tableExists("transactions")
        || !db.tableExists("transaction_entries"))
        return;
    // Table, triggers and fill commit together: after a failure the table is gone too, and the
    // check above lets the next install start over.
    SQLite::Transaction transaction(db);
    db.exec(QStringLiteral("CREATE TABLE %1 (user_id TEXT NOT NULL, linked INTEGER NOT NULL, "
                           "account_id INTEGER NOT NULL, name_key TEXT NOT NULL, month TEXT NOT "
                           "NULL, typed INTEGER NOT NULL, voucher_type TEXT NOT NULL, band "
                           "INTEGER NOT NULL, paise INTEGER NOT NULL, lines INTEGER NOT NULL, "
                           "PRIMARY KEY (user_id, linked, account_id, name_key, month, typed, "
                           "voucher_type, band)) WITHOUT ROWID")
                .arg(kLineBands)
                .toStdString());
    // A date moved within its month fails the WHEN, as its lines stay in the same cells; IS NOT
    // also notices a change to or from null.
    LocalKeptTable::keepLines(db, table,
        {bandLine, bandVoucher,
            QStringLiteral("user_id, transaction_id, account, account_id, debit_amount, "
                           "credit_amount"),
            QStringLiteral("OF user_id, transaction_date, voucher_type ON transactions WHEN "
                           "OLD.user_id IS NOT NEW.user_id OR OLD.voucher_type IS NOT "
                           "NEW.voucher_type OR substr(OLD.transaction_date, 1, 7) IS NOT "
                           "substr(NEW.transaction_date, 1, 7)"),
            QStringLiteral("voucher_changed")});
    const QString plus = QStringLiteral("1");
    // No merge is needed: the table is still empty, and grouping by all eight key columns yields
    // each cell once.
    db.exec((bandCell(QStringLiteral("e"), QStringLiteral("t"), plus, true)
        + QStringLiteral(" FROM transaction_entries e JOIN transactions t ON t.id = "
                         "e.transaction_id")
        + bandLines(QStringLiteral("e"), QStringLiteral("t"))
        + QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6, 7, 8"))
                .toStdString());
    transaction.commit();
}

} // namespace torvane::cloud

/*
 * Writes the SQL that keeps debits, credits and line counts per owner, account, voucher type and
 * day. The small builders put together one kind of statement, an insert that adds to an existing
 * row, for a single line or for all lines of a voucher, with a sign that adds or takes away.
 * install creates the table, hands the builders to LocalKeptTable for the upkeep, and fills the
 * table from the lines already stored, all in one transaction.
 */
#include "cloud/local/local_account_type_days.h"

#include "cloud/local/local_kept_table.h"

#include <QString>

#include <SQLiteCpp/SQLiteCpp.h>

namespace torvane::cloud {

namespace {

const QString kTypeDays = QString::fromLatin1(LocalAccountTypeDays::table);

// The insert of line `e`'s cell under voucher `t`, `sign` times; grouped, of every line read.
QString typeDayCell(const QString &e, const QString &t, const QString &sign, bool grouped)
{
    // Amounts are rounded to whole hundredths, so 12.34 is kept as 1234 and repeated adding and
    // taking away leaves no fractional remainder.
    const QString debit = QStringLiteral("round(coalesce(%1.debit_amount, 0) * 100)").arg(e);
    const QString credit = QStringLiteral("round(coalesce(%1.credit_amount, 0) * 100)").arg(e);
    return QStringLiteral("INSERT INTO %1 (user_id, account_id, voucher_type, day, debit, credit, "
                          "lines) SELECT %2.user_id, %2.account_id, coalesce(%3.voucher_type, ''), "
                          "coalesce(substr(%3.transaction_date, 1, 10), ''), ")
               .arg(kTypeDays, e, t)
        + (grouped ? QStringLiteral("%1 * sum(%2), %1 * sum(%3), %1 * count(*)")
                   : QStringLiteral("%1 * %2, %1 * %3, %1"))
              .arg(sign, debit, credit);
}

// Lines carrying an account id in a voucher of their own owner.
QString typeDayLines(const QString &e, const QString &t)
{
    // The table's account_id is NOT NULL, so a line without one would make the insert fail. The
    // WHERE also has a part in the syntax: without it SQLite could read the ON of the following ON
    // CONFLICT as a join condition.
    return QStringLiteral(" WHERE %1.user_id = %2.user_id AND %2.account_id IS NOT NULL").arg(t, e);
}

// Taking away is an addition of negative numbers: a row of 5000 debit and 2 lines merged with
// -1234 and -1 becomes 3766 and 1. The merge only updates, so a row brought down to 0 lines is
// still there after it.
const QString kTypeDayMerge
    = QStringLiteral(" ON CONFLICT DO UPDATE SET debit = debit + excluded.debit, credit = credit + "
                     "excluded.credit, lines = lines + excluded.lines;");

// One line, added (sign 1) or taken away (-1); nothing while its voucher is gone.
QString typeDayLine(const QString &row, const QString &sign)
{
    return typeDayCell(row, QStringLiteral("t"), sign, false)
        + QStringLiteral(" FROM transactions t") + typeDayLines(row, QStringLiteral("t"))
        + QStringLiteral(" AND t.id = %1.transaction_id").arg(row) + kTypeDayMerge;
}

// Every line of voucher `row` under that row's type and day.
QString typeDayVoucher(const QString &row, const QString &sign)
{
    // Grouping by the first two columns, owner and account, is enough because type and day come
    // from the one voucher and are the same for all its lines.
    return typeDayCell(QStringLiteral("e"), row, sign, true)
        + QStringLiteral(" FROM transaction_entries e") + typeDayLines(QStringLiteral("e"), row)
        + QStringLiteral(" AND e.transaction_id = %1.id GROUP BY 1, 2").arg(row) + kTypeDayMerge;
}

} // namespace

void LocalAccountTypeDays::install(SQLite::Database &db)
{
    // An existing table counts as complete and is not filled again.
    if (db.tableExists(table) || !db.tableExists("transactions")
        || !db.tableExists("transaction_entries"))
        return;
    // Without the commit at the end everything here is rolled back. A table left behind half
    // filled would otherwise be taken as complete by the check above.
    SQLite::Transaction transaction(db);
    db.exec(QStringLiteral("CREATE TABLE %1 (user_id TEXT NOT NULL, account_id INTEGER NOT NULL, "
                           "voucher_type TEXT NOT NULL, day TEXT NOT NULL, debit INTEGER NOT "
                           "NULL, credit INTEGER NOT NULL, lines INTEGER NOT NULL, PRIMARY KEY "
                           "(user_id, account_id, voucher_type, day)) WITHOUT ROWID")
                .arg(kTypeDays)
                .toStdString());
    // The WHEN clause passes over updates that leave owner, type and day as they were, such as a
    // change of the time behind the first ten characters of the date. The coalesce calls matter
    // because <> with a null is never true, and a type going from null to a value would be missed.
    LocalKeptTable::keepLines(db, table,
        {typeDayLine, typeDayVoucher,
            QStringLiteral("user_id, transaction_id, account_id, debit_amount, credit_amount"),
            QStringLiteral(
                "OF user_id, transaction_date, voucher_type ON transactions WHEN "
                "OLD.user_id IS NOT NEW.user_id OR coalesce(OLD.voucher_type, '') <> "
                "coalesce(NEW.voucher_type, '') OR coalesce(substr(OLD.transaction_date, "
                "1, 10), '') <> coalesce(substr(NEW.transaction_date, 1, 10), '')"),
            QStringLiteral("voucher_changed")});
    const QString plus = QStringLiteral("1");
    // Merged line by line rather than grouped: a group of the whole books sorts every line.
    db.exec((typeDayCell(QStringLiteral("e"), QStringLiteral("t"), plus, false)
        + QStringLiteral(" FROM transaction_entries e JOIN transactions t ON t.id = "
                         "e.transaction_id")
        + typeDayLines(QStringLiteral("e"), QStringLiteral("t")) + kTypeDayMerge)
                .toStdString());
    transaction.commit();
}

} // namespace torvane::cloud

#include "cloud/local/local_ledger_days.h"

#include "cloud/local/local_kept_table.h"

#include <QString>
#include <QStringList>

#include <SQLiteCpp/SQLiteCpp.h>

namespace torvane::cloud {

namespace {

const QString kTable = QString::fromLatin1(LocalLedgerDays::table);

bool exists(SQLite::Database &db, const char *name)
{
    SQLite::Statement find(db, "SELECT 1 FROM sqlite_master WHERE name = ?");
    find.bind(1, name);
    return find.executeStep();
}

// The key and amounts of line `e` under the day of voucher `t`, `sign` times: the select list
// of an insert into the day table.
QString cellOf(const QString &e, const QString &t, const QString &sign, bool grouped)
{
    const auto sum = [&](const QString &value) {
        return grouped ? sign + QStringLiteral(" * sum(") + value + u')'
                       : sign + QStringLiteral(" * ") + value;
    };
    return QStringLiteral("%1.user_id, %1.account_id IS NOT NULL, coalesce(%1.account_id, 0), "
                          "CASE WHEN %1.account_id IS NULL THEN %1.account ELSE '' END, "
                          "coalesce(substr(%2.transaction_date, 1, 7), ''), "
                          "coalesce(substr(%2.transaction_date, 1, 10), ''), ")
               .arg(e, t)
        + sum(QStringLiteral("round(coalesce(%1.debit_amount, 0) * 100)").arg(e)) + u','
        + sum(QStringLiteral("round(coalesce(%1.credit_amount, 0) * 100)").arg(e)) + u','
        + sum(QStringLiteral(
            "(coalesce(%1.debit_amount, 0) > 0 OR coalesce(%1.credit_amount, 0) > 0)")
                  .arg(e))
        + u',' + (grouped ? sign + QStringLiteral(" * count(*)") : sign);
}

QString counted(const QString &e)
{
    return QStringLiteral("(%1.account_id IS NOT NULL OR coalesce(%1.account, '') <> '')").arg(e);
}

QString insertHead()
{
    return QStringLiteral("INSERT INTO %1 (user_id, linked, account_id, account, month, day, "
                          "debit, credit, entries, lines) SELECT ")
        .arg(kTable);
}

const QString kMerge = QStringLiteral(
    " ON CONFLICT DO UPDATE SET debit = debit + excluded.debit, credit = credit + excluded.credit, "
    "entries = entries + excluded.entries, lines = lines + excluded.lines;");

// One line, added (sign 1) or taken away (-1); nothing while its voucher is gone.
QString line(const QString &row, const QString &sign)
{
    return insertHead() + cellOf(row, QStringLiteral("t"), sign, false)
        + QStringLiteral(" FROM transactions t WHERE t.id = %1.transaction_id AND ").arg(row)
        + counted(row) + kMerge;
}

// Every line of voucher `row` under that row's day.
QString voucher(const QString &row, const QString &sign)
{
    return insertHead() + cellOf(QStringLiteral("e"), row, sign, true)
        + QStringLiteral(" FROM transaction_entries e WHERE e.transaction_id = %1.id AND ").arg(row)
        + counted(QStringLiteral("e")) + QStringLiteral(" GROUP BY 1, 2, 3, 4") + kMerge;
}

// A short period's cells by their day, with what the figures read of them, so a month's totals
// read that month's cells rather than every cell of the books. Partial, on the very term of
// `byDay`: the planner takes it only for the queries that name it.
void indexDays(SQLite::Database &db)
{
    db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS %1_by_day ON %1 (user_id, day, linked, "
                           "account_id, account, debit, credit, entries) WHERE %2")
                .arg(kTable, QString::fromLatin1(LocalLedgerDays::byDay))
                .toStdString());
}

} // namespace

void LocalLedgerDays::install(SQLite::Database &db)
{
    if (exists(db, table)) {
        indexDays(db);
        return;
    }
    if (!exists(db, "transactions") || !exists(db, "transaction_entries"))
        return;
    SQLite::Transaction transaction(db);
    db.exec(QStringLiteral("CREATE TABLE %1 (user_id TEXT NOT NULL, linked INTEGER NOT NULL, "
                           "account_id INTEGER NOT NULL, account TEXT NOT NULL, month TEXT NOT "
                           "NULL, day TEXT NOT NULL, debit INTEGER NOT NULL, credit INTEGER NOT "
                           "NULL, entries INTEGER NOT NULL, lines INTEGER NOT NULL, PRIMARY KEY "
                           "(user_id, linked, account_id, account, month, day)) WITHOUT ROWID")
                .arg(kTable)
                .toStdString());
    LocalKeptTable::keepLines(db, table,
        {line, voucher,
            QStringLiteral("user_id, transaction_id, account, account_id, debit_amount, "
                           "credit_amount"),
            QStringLiteral("OF transaction_date ON transactions WHEN substr(OLD.transaction_date, "
                           "1, 10) IS NOT substr(NEW.transaction_date, 1, 10)"),
            QStringLiteral("voucher_moved")});
    const QString plus = QStringLiteral("1");
    db.exec((insertHead() + cellOf(QStringLiteral("e"), QStringLiteral("t"), plus, true)
        + QStringLiteral(" FROM transaction_entries e JOIN transactions t ON t.id = "
                         "e.transaction_id WHERE ")
        + counted(QStringLiteral("e")) + QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6"))
                .toStdString());
    indexDays(db);
    transaction.commit();
}

} // namespace torvane::cloud

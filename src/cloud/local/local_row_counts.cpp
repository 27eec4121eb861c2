#include "cloud/local/local_row_counts.h"

#include "cloud/local/local_kept_table.h"
#include "cloud/local/local_sql.h"
#include "cloud/local/schema.h"

#include <QHash>
#include <QSet>

#include <SQLiteCpp/SQLiteCpp.h>

#include <array>

namespace torvane::cloud {

namespace {

const QString kCountsTable = QString::fromLatin1(LocalRowCounts::table);
const QString kCountsOwner = QString::fromLatin1(LocalRowCounts::owner);

// The owned tables whose rows grow with the books: a row or more for each voucher, bill, line,
// stock movement, filing, cheque or message. Every other owned table holds the books' masters
// and settings.
const QSet<QString> kKeptTables {QStringLiteral("transactions"),
    QStringLiteral("transaction_entries"), QStringLiteral("journals"), QStringLiteral("sales"),
    QStringLiteral("sale_items"), QStringLiteral("sale_bill_sundry"), QStringLiteral("purchases"),
    QStringLiteral("purchase_items"), QStringLiteral("purchase_bill_sundry"),
    QStringLiteral("stock_transactions"), QStringLiteral("stock_transactions_entries"),
    QStringLiteral("gstr_entries"), QStringLiteral("import_keys"),
    QStringLiteral("recent_activities"), QStringLiteral("chat_messages"), QStringLiteral("cheques"),
    QStringLiteral("rental_receipts")};

QString nameLiteral(const QString &text)
{
    return u'\'' + QString(text).replace(u'\'', QStringLiteral("''")) + u'\'';
}

// Adds `step` (1 or -1) to the count of table `name` under the owner of row `row`.
QString countMoved(const QString &name, const QString &row, int step)
{
    return QStringLiteral("INSERT INTO %1 (user_id, tbl, rows) SELECT %2.%3, %4, %5 WHERE %2.%3 "
                          "IS NOT NULL ON CONFLICT DO UPDATE SET rows = rows + excluded.rows;")
        .arg(kCountsTable, row, LocalSql::quoted(kCountsOwner), nameLiteral(name))
        .arg(step);
}

// A row given to another owner: the old owner's cell is there (the row was counted in it), so a
// plain update takes the row from it; every opening parses this, and it costs a fifth less than
// a second insert.
QString ownerChanged(const QString &name)
{
    return QStringLiteral("UPDATE %1 SET rows = rows - 1 WHERE user_id = OLD.%2 AND tbl = %3;")
               .arg(kCountsTable, LocalSql::quoted(kCountsOwner), nameLiteral(name))
        + countMoved(name, QStringLiteral("NEW"), 1);
}

struct CountTrigger
{
    QString name; // as the books' schema names it
    QString sql;
};

// The triggers that keep table `name` counted, the one that counts its new rows first.
std::array<CountTrigger, 3> countTriggers(const QString &name)
{
    const QString quoted = LocalSql::quoted(name);
    const auto make = [&](const QString &suffix, const QString &when, const QString &body) {
        return CountTrigger {kCountsTable + u'_' + name + suffix,
            LocalKeptTable::triggerSql(LocalRowCounts::table, name + suffix, when, body)};
    };
    return {make(QStringLiteral("_added"), QStringLiteral("AFTER INSERT ON ") + quoted,
                countMoved(name, QStringLiteral("NEW"), 1)),
        make(QStringLiteral("_removed"), QStringLiteral("AFTER DELETE ON ") + quoted,
            countMoved(name, QStringLiteral("OLD"), -1)),
        make(QStringLiteral("_moved"),
            QStringLiteral("AFTER UPDATE OF %1 ON %2 WHEN OLD.%1 IS NOT NEW.%1")
                .arg(LocalSql::quoted(kCountsOwner), quoted),
            ownerChanged(name))};
}

// The books' triggers by name, each with its statement.
QHash<QString, QString> madeTriggers(SQLite::Database &db)
{
    QHash<QString, QString> made;
    SQLite::Statement find(db, "SELECT name, sql FROM sqlite_master WHERE type = 'trigger'");
    while (find.executeStep())
        made.insert(QString::fromStdString(find.getColumn(0).getString()),
            QString::fromStdString(find.getColumn(1).getString()));
    return made;
}

void clearCounts(SQLite::Database &db, const QString &name)
{
    SQLite::Statement clear(db, "DELETE FROM " + kCountsTable.toStdString() + " WHERE tbl = ?");
    clear.bind(1, name.toStdString());
    clear.exec();
}

// Makes the triggers of table `name` that are missing or written otherwise; a table not
// counted before is counted from its rows.
void keepCounted(SQLite::Database &db, const QString &name, const QHash<QString, QString> &made)
{
    const std::array<CountTrigger, 3> wanted = countTriggers(name);
    const bool counted = made.contains(wanted[0].name);
    for (const CountTrigger &trigger : wanted) {
        const auto found = made.find(trigger.name);
        if (found != made.end() && *found == trigger.sql)
            continue;
        if (found != made.end())
            db.exec("DROP TRIGGER " + LocalSql::quoted(trigger.name).toStdString());
        db.exec(trigger.sql.toStdString());
    }
    if (counted)
        return;
    clearCounts(db, name);
    db.exec(QStringLiteral("INSERT INTO %1 (user_id, tbl, rows) SELECT %2, %3, count(*) FROM %4 "
                           "WHERE %2 IS NOT NULL GROUP BY %2")
                .arg(kCountsTable, LocalSql::quoted(kCountsOwner), nameLiteral(name),
                    LocalSql::quoted(name))
                .toStdString());
}

// Drops what an older build kept of table `name`.
void forget(SQLite::Database &db, const QString &name, const QHash<QString, QString> &made)
{
    bool had = false;
    for (const CountTrigger &trigger : countTriggers(name)) {
        if (!made.contains(trigger.name))
            continue;
        db.exec("DROP TRIGGER " + LocalSql::quoted(trigger.name).toStdString());
        had = true;
    }
    if (had)
        clearCounts(db, name);
}

} // namespace

bool LocalRowCounts::kept(const QString &name)
{
    return kKeptTables.contains(name);
}

void LocalRowCounts::install(SQLite::Database &db, const Schema &schema)
{
    SQLite::Transaction transaction(db);
    db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (user_id TEXT NOT NULL, tbl TEXT NOT "
                           "NULL, rows INTEGER NOT NULL, PRIMARY KEY (user_id, tbl)) WITHOUT ROWID")
                .arg(kCountsTable)
                .toStdString());
    const QHash<QString, QString> made = madeTriggers(db);
    for (const QString &name : schema.order()) {
        const Table *t = schema.table(name);
        if (!t || !t->column(kCountsOwner))
            continue;
        if (kept(name))
            keepCounted(db, name, made);
        else
            forget(db, name, made);
    }
    transaction.commit();
}

QString LocalRowCounts::countSql()
{
    return QStringLiteral("SELECT coalesce((SELECT rows FROM %1 WHERE user_id = ? AND tbl = ?), 0)")
        .arg(kCountsTable);
}

} // namespace torvane::cloud

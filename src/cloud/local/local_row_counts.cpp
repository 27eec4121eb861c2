#include "cloud/local/local_row_counts.h"

#include "cloud/local/local_kept_table.h"
#include "cloud/local/local_sql.h"
#include "cloud/local/schema.h"

#include <QSet>
#include <QStringList>

#include <SQLiteCpp/SQLiteCpp.h>

namespace torvane::cloud {

namespace {

const QString kCountsTable = QString::fromLatin1(LocalRowCounts::table);
const QString kCountsOwner = QString::fromLatin1(LocalRowCounts::owner);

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

QSet<QString> triggerNames(SQLite::Database &db)
{
    QSet<QString> names;
    SQLite::Statement find(db, "SELECT name FROM sqlite_master WHERE type = 'trigger'");
    while (find.executeStep())
        names.insert(QString::fromStdString(find.getColumn(0).getString()));
    return names;
}

void keepCounted(SQLite::Database &db, const QString &name)
{
    const std::string table = kCountsTable.toStdString();
    const QString quoted = LocalSql::quoted(name);
    LocalKeptTable::trigger(db, LocalRowCounts::table, name + QStringLiteral("_added"),
        QStringLiteral("AFTER INSERT ON ") + quoted, countMoved(name, QStringLiteral("NEW"), 1));
    LocalKeptTable::trigger(db, LocalRowCounts::table, name + QStringLiteral("_removed"),
        QStringLiteral("AFTER DELETE ON ") + quoted, countMoved(name, QStringLiteral("OLD"), -1));
    LocalKeptTable::trigger(db, LocalRowCounts::table, name + QStringLiteral("_moved"),
        QStringLiteral("AFTER UPDATE OF %1 ON %2 WHEN OLD.%1 IS NOT NEW.%1")
            .arg(LocalSql::quoted(kCountsOwner), quoted),
        countMoved(name, QStringLiteral("OLD"), -1) + countMoved(name, QStringLiteral("NEW"), 1));
    SQLite::Statement clear(db, "DELETE FROM " + table + " WHERE tbl = ?");
    clear.bind(1, name.toStdString());
    clear.exec();
    db.exec(QStringLiteral("INSERT INTO %1 (user_id, tbl, rows) SELECT %2, %3, count(*) FROM %4 "
                           "WHERE %2 IS NOT NULL GROUP BY %2")
                .arg(kCountsTable, LocalSql::quoted(kCountsOwner), nameLiteral(name), quoted)
                .toStdString());
}

} // namespace

void LocalRowCounts::install(SQLite::Database &db, const Schema &schema)
{
    SQLite::Transaction transaction(db);
    db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (user_id TEXT NOT NULL, tbl TEXT NOT "
                           "NULL, rows INTEGER NOT NULL, PRIMARY KEY (user_id, tbl)) WITHOUT ROWID")
                .arg(kCountsTable)
                .toStdString());
    const QSet<QString> made = triggerNames(db);
    for (const QString &name : schema.order()) {
        const Table *t = schema.table(name);
        if (t && t->column(kCountsOwner)
            && !made.contains(kCountsTable + u'_' + name + QStringLiteral("_moved")))
            keepCounted(db, name);
    }
    transaction.commit();
}

QString LocalRowCounts::countSql()
{
    return QStringLiteral("SELECT coalesce((SELECT rows FROM %1 WHERE user_id = ? AND tbl = ?), 0)")
        .arg(kCountsTable);
}

} // namespace torvane::cloud

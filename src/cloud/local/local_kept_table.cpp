/*
 * Writes the triggers that keep a summary table in step with vouchers and their lines, and removes
 * such a table again. keepLines joins the caller's SQL fragments so that a changed row first takes
 * its old share out of the cells and then adds its new one. Triggers carry the table's name as a
 * prefix, which is how drop finds them later.
 */
#include "cloud/local/local_kept_table.h"

#include <QString>

#include <SQLiteCpp/SQLiteCpp.h>

#include <string>
#include <vector>

namespace torvane::cloud {

void LocalKeptTable::drop(SQLite::Database &db, const char *table)
{
    // The names are collected and the query closed first, because SQLite refuses to drop a table
    // while a read is still open on the connection.
    std::vector<std::string> triggers;
    {
        // In LIKE an underscore would match any character. Here, for torvane_ledger_days_1, the
        // first 22 characters must be that name plus an underscore.
        SQLite::Statement find(db,
            "SELECT name FROM sqlite_master WHERE type = 'trigger' AND substr(name, 1, "
            "length(?1) + 1) = ?1 || '_'");
        find.bind(1, table);
        while (find.executeStep())
            triggers.push_back(find.getColumn(0).getString());
    }
    // Triggers on other tables do not go with this one, and would fail the writes that fire them.
    // The caller must have no transaction open.
    SQLite::Transaction transaction(db);
    for (const std::string &trigger : triggers)
        db.exec("DROP TRIGGER \"" + trigger + '"');
    db.exec(std::string("DROP TABLE IF EXISTS ") + table);
    transaction.commit();
}

void LocalKeptTable::trigger(SQLite::Database &db, const char *table, const QString &name,
    const QString &when, const QString &body)
{
    db.exec(triggerSql(table, name, when, body).toStdString());
}

QString LocalKeptTable::triggerSql(
    const char *table, const QString &name, const QString &when, const QString &body)
{
    // END follows the body directly, so its last statement must bring its own semicolon.
    return QStringLiteral("CREATE TRIGGER %1_%2 %3 BEGIN %4 END")
        .arg(QString::fromLatin1(table), name, when, body);
}

void LocalKeptTable::indexEmptied(SQLite::Database &db, const char *table, const char *count)
{
    db.exec(QStringLiteral("CREATE INDEX %1_emptied ON %1 (%2) WHERE %2 = 0")
                .arg(QString::fromLatin1(table), QString::fromLatin1(count))
                .toStdString());
}

QString LocalKeptTable::emptied(const char *table, const char *count)
{
    return QStringLiteral("DELETE FROM %1 WHERE %2 = 0;")
        .arg(QString::fromLatin1(table), QString::fromLatin1(count));
}

void LocalKeptTable::keepLines(SQLite::Database &db, const char *table, const LineCells &cells)
{
    // Cells whose last line went are found through this, so they can go too.
    indexEmptied(db, table, "lines");
    const QString gone = emptied(table, "lines");
    const QString plus = QStringLiteral("1");
    const QString minus = QStringLiteral("-1");
    trigger(db, table, QStringLiteral("line_added"),
        QStringLiteral("AFTER INSERT ON transaction_entries"),
        cells.line(QStringLiteral("NEW"), plus));
    trigger(db, table, QStringLiteral("line_removed"),
        QStringLiteral("AFTER DELETE ON transaction_entries"),
        cells.line(QStringLiteral("OLD"), minus) + gone);
    // Emptied cells go last: a line staying in its cell may take the count from 1 to 0 and back to
    // 1.
    trigger(db, table, QStringLiteral("line_changed"),
        QStringLiteral("AFTER UPDATE OF %1 ON transaction_entries").arg(cells.lineColumns),
        cells.line(QStringLiteral("OLD"), minus) + cells.line(QStringLiteral("NEW"), plus) + gone);
    // A voucher's lines leave with it; those deleted after it find it gone and change nothing.
    trigger(db, table, QStringLiteral("voucher_removed"),
        QStringLiteral("BEFORE DELETE ON transactions"),
        cells.voucher(QStringLiteral("OLD"), minus) + gone);
    trigger(db, table, cells.voucherChangeName,
        QStringLiteral("AFTER UPDATE ") + cells.voucherChange,
        cells.voucher(QStringLiteral("OLD"), minus) + cells.voucher(QStringLiteral("NEW"), plus)
            + gone);
}

} // namespace torvane::cloud

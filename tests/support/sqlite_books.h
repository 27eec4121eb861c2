/*
 * Opens one SQLite connection for a test and runs raw SQL on it, giving back a result code or the
 * first column of the first row. The connection lives exactly as long as the object, which
 * therefore can't be copied.
 */
#pragma once

#include "core/sqlite_process_settings.h"

#include <QString>

#include <sqlite3.h>

namespace torvane {

// A bare SQLite connection for tests of the file layers: through the named layer, or the
// process's default one when `layer` is null.
class SqliteBooks
{
public:
    explicit SqliteBooks(const QString &path, const char *layer = nullptr)
    {
        SqliteProcessSettings::apply();
        sqlite3_open_v2(
            path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, layer);
    }
    ~SqliteBooks() { sqlite3_close(m_db); }
    SqliteBooks(const SqliteBooks &) = delete;
    SqliteBooks &operator=(const SqliteBooks &) = delete;

    int run(const char *sql) { return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr); }

    // A query without a row, or one that fails to prepare, gives -1, the same as a stored -1; a
    // NULL column gives 0.
    qint64 number(const char *sql)
    {
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr);
        const qint64 out
            = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -1;
        sqlite3_finalize(statement);
        return out;
    }

    QString text(const char *sql)
    {
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr);
        // The text is copied into the QString here because SQLite's buffer dies with the
        // statement. A NULL column gives a null string, not "(no row)".
        const QString out = sqlite3_step(statement) == SQLITE_ROW
            ? QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)))
            : QStringLiteral("(no row)");
        sqlite3_finalize(statement);
        return out;
    }

private:
    sqlite3 *m_db = nullptr;
};

} // namespace torvane

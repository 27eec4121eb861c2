/*
 * Runs SQL through prepared statements kept by their text, so a repeated query need not be parsed
 * again. Reads take a raw handle from readStatement, get their values in procedureRead and are
 * drained by step in table, each or rows. Writes go through change and a separate cache of
 * SQLiteCpp statements. Calls with the same text share one statement, so asking for it again while
 * its rows are still being read restarts it.
 */
#include "cloud/local/local_query_runner.h"

#include "cloud/client/cloud_error.h"
#include "cloud/local/bound_texts.h"
#include "cloud/local/local_query_plan.h"
#include "cloud/local/local_sql.h"
#include "cloud/local/shared_texts.h"
#include "core/date_format.h"
#include "core/row_shape.h"
#include "core/table_record.h"

#include <QSet>
#include <QUuid>

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <map>

namespace torvane::cloud {

LocalQueryRunner::StatementCache::StatementCache()
    : statements(kStatements)
    , reads(kStatements)
    , texts(4 * kStatements)
    , shapes(kStatements)
{ }

LocalQueryRunner::StatementCache::~StatementCache() = default;

void LocalQueryRunner::StatementCache::Finalize::operator()(sqlite3_stmt *statement) const
{
    sqlite3_finalize(statement);
}

sqlite3_stmt *LocalQueryRunner::readStatement(const std::string &sql)
{
    auto &slot = m_cache.reads[sql];
    if (!slot) {
        sqlite3_stmt *made = nullptr;
        const int rc = sqlite3_prepare_v3(m_db.getHandle(), sql.c_str(), int(sql.size()),
            SQLITE_PREPARE_PERSISTENT, &made, nullptr);
        // The look-up above already made an empty slot; it is dropped so that SQL that fails to
        // compile takes no place in the cache.
        if (rc != SQLITE_OK) {
            sqlite3_finalize(made);
            m_cache.reads.erase(sql);
            throw SQLite::Exception(m_db.getHandle(), rc);
        }
        slot.reset(made);
    }
    // SQLite refuses to bind on a statement in mid-run, so the reset comes first. Clearing then
    // makes every parameter NULL, so no value of the previous call remains when fewer are bound.
    sqlite3_reset(slot.get());
    sqlite3_clear_bindings(slot.get());
    return slot.get();
}

namespace {

QVariant valueAt(sqlite3_stmt *st, int column)
{
    const SqlValue v = LocalValues::read(st, column);
    if (const auto *number = std::get_if<qint64>(&v))
        return *number;
    if (const auto *real = std::get_if<double>(&v))
        return *real;
    if (const auto *text = std::get_if<QString>(&v))
        return *text;
    return QVariant();
}

} // namespace

sqlite3_stmt *LocalQueryRunner::procedureRead(
    const std::string &sql, const std::vector<SqlValue> &binds)
{
    sqlite3_stmt *st = readStatement(sql);
    // SQLite judges the compiled statement, not its first word, so a WITH that ends in an INSERT
    // is refused too, before it has run.
    if (!sqlite3_stmt_readonly(st))
        throw CloudError(QStringLiteral("42501"), QStringLiteral("permission denied"));
    for (size_t i = 0; i < binds.size(); ++i)
        LocalValues::bind(st, int(i) + 1, binds[i]);
    return st;
}

RowTable LocalQueryRunner::table(const std::string &sql, const std::vector<SqlValue> &binds)
{
    sqlite3_stmt *st = procedureRead(sql, binds);
    const int n = sqlite3_column_count(st);
    QStringList columns;
    for (int i = 0; i < n; ++i)
        columns.append(QString::fromUtf8(sqlite3_column_name(st, i)));
    RowTable out(columns);
    std::vector<SharedTexts> texts(static_cast<size_t>(n));
    while (step(st)) {
        QVariant *row = out.appendRow();
        for (int i = 0; i < n; ++i) {
            // One look-up of the cell, then its type and value read off it: each
            // sqlite3_column_* call looks the cell up again.
            sqlite3_value *cell = sqlite3_column_value(st, i);
            switch (sqlite3_value_type(cell)) {
            case SQLITE_NULL:
                break;
            case SQLITE_INTEGER:
                row[i] = qint64(sqlite3_value_int64(cell));
                break;
            case SQLITE_FLOAT:
                row[i] = sqlite3_value_double(cell);
                break;
            // Text and blobs both end up here.
            default:
                row[i] = texts[size_t(i)].value(cell);
            }
        }
    }
    return out;
}

// The handle passed to row stands on the current row and must not be stepped there. If row throws,
// the statement stays in mid-run until readStatement resets it at its next use.
void LocalQueryRunner::each(const std::string &sql, const std::vector<SqlValue> &binds,
    const std::function<void(sqlite3_stmt *)> &row)
{
    sqlite3_stmt *st = procedureRead(sql, binds);
    while (step(st))
        row(st);
}

RowList LocalQueryRunner::rows(const std::string &sql, const std::vector<SqlValue> &binds)
{
    sqlite3_stmt *st = procedureRead(sql, binds);
    const int n = sqlite3_column_count(st);
    // A procedure's statement keeps its columns, so its rows share one shape.
    auto &shape = m_cache.shapes["rows|" + sql];
    // A changed column count, as from SELECT * after a column is added, makes the kept shape
    // unusable.
    if (!shape || shape->size() != size_t(n)) {
        std::vector<std::pair<QString, int>> names;
        for (int i = 0; i < n; ++i)
            names.emplace_back(QString::fromUtf8(sqlite3_column_name(st, i)), i);
        shape = std::make_shared<const RowShape>(names);
    }
    // This copy keeps the shape alive through the loop even if the cache lets go of its slot.
    const std::shared_ptr<const RowShape> kept = shape;
    RowList out;
    while (step(st))
        out.append(kept->make([&](int i) { return valueAt(st, i); }));
    return out;
}

int LocalQueryRunner::change(const std::string &sql, const std::vector<SqlValue> &binds)
{
    SQLite::Statement &st = statement(sql);
    BoundTexts texts;
    texts.prepare(binds);
    for (size_t i = 0; i < binds.size(); ++i)
        texts.bind(st, int(i) + 1, binds[i]);
    return st.exec();
}

bool LocalQueryRunner::step(sqlite3_stmt *statement)
{
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW)
        return true;
    // Also done after the last row, so a statement waiting in the cache does not hold its read
    // open.
    sqlite3_reset(statement);
    if (rc == SQLITE_DONE)
        return false;
    throw SQLite::Exception(m_db.getHandle(), rc);
}

SQLite::Statement &LocalQueryRunner::statement(const std::string &sql)
{
    auto &slot = m_cache.statements[sql];
    if (!slot)
        slot = std::make_unique<SQLite::Statement>(m_db, sql);
    slot->tryReset(); // a failed last run reports its error again here; it was handled then
    slot->clearBindings();
    return *slot;
}

} // namespace torvane::cloud

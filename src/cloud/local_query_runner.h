#pragma once

#include "backend.h"
#include "local_values.h"
#include "schema.h"

#include <QHash>
#include <QSet>

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

namespace SQLite {
class Database;
class Statement;
} // namespace SQLite

struct sqlite3_stmt;

namespace torvane::cloud {

// Runs one QueryDraft against the embedded SQLite store with the hosted backend's semantics:
// row security for the signed-in user, defaults, keys, foreign keys and the hosted error codes.
// The caller holds the store's lock and wraps writes in a savepoint.
class LocalQueryRunner
{
public:
    // Prepared statements kept by query text for the life of the connection, and the SQL
    // text of each statement shape, so a repeated call neither re-prepares nor re-quotes.
    struct StatementCache
    {
        struct Finalize
        {
            void operator()(sqlite3_stmt *statement) const;
        };
        std::unordered_map<std::string, std::unique_ptr<SQLite::Statement>> statements;
        // Reads step the bare statement: the wrapper's per-value column objects cost more
        // than the values on statements of ten thousand rows.
        std::unordered_map<std::string, std::unique_ptr<sqlite3_stmt, Finalize>> reads;
        std::unordered_map<std::string, std::string> texts;
    };

    LocalQueryRunner(SQLite::Database &db, StatementCache &cache, const Schema &schema,
        std::optional<QString> userId);
    // Reads as the schema's owner, as a security-definer function does: row security is not
    // applied. Only built-in procedures use it.
    void actAsDefiner() { m_definer = true; }

    QueryResult run(const QueryDraft &draft);
    // A read-only statement written by a built-in procedure (its text fixed in the code, values
    // bound): one row map per result row, keyed by the statement's column names.
    RowList rows(const std::string &sql, const std::vector<SqlValue> &binds);

    struct Stored
    {
        qint64 rowid = 0;
        std::vector<SqlValue> values; // in the table's column order
        bool present = true; // false: a joined parent that did not match
        std::vector<Stored> joined; // one per joined embed, in the plan's embed order
    };

private:
    struct Sql
    {
        QString text;
        std::vector<SqlValue> binds;
        void bind(SqlValue value);
    };
    struct Plan;

    const Table &table(const QString &name) const;
    Plan plan(const Table &table, const std::vector<SelectItem> &items,
        const std::vector<FilterNode> &filters, bool allowEmbedded) const;
    void whereSql(const Plan &plan, const QString &alias, const QString &command, Sql &sql);
    void filterSql(
        const Table &table, const FilterNode &node, const QString &alias, Sql &sql) const;
    void policySql(
        const Table &table, const QString &command, const QString &alias, Sql &sql) const;
    bool policyAllows(const Table &table, const QString &command, const std::vector<SqlValue> &row,
        bool check) const;
    // `needed`: the columns to read (null: all); the others come back null.
    std::vector<Stored> fetch(const Table &table, const Sql &where, const QString &alias,
        const QString &tail = {}, const std::vector<bool> *needed = nullptr);
    // The select statement of `fetch`, bound and ready to step.
    sqlite3_stmt *prepared(const Table &table, const Sql &where, const QString &alias,
        const QString &tail, const std::vector<bool> *needed);
    // Output keys of a plan's own columns and their column positions, in key order.
    static std::vector<std::pair<QString, int>> shapeOf(const Plan &plan);
    std::vector<bool> needed(const Plan &plan) const;
    SQLite::Statement &statement(const std::string &sql);
    sqlite3_stmt *readStatement(const std::string &sql);
    // Steps a read; false at its end, which also leaves it reset.
    bool step(sqlite3_stmt *statement);
    std::vector<Stored> byRowids(const Table &table, const std::vector<qint64> &rowids);
    // Embeds read in the same statement; -1 for one that is read by its keys afterwards.
    std::vector<int> joinable(const Plan &plan) const;
    // Where each joined embed's columns start in the statement (-1: not joined), and which.
    struct JoinLayout
    {
        std::vector<int> offsets;
        std::vector<std::vector<bool>> needed;
    };
    sqlite3_stmt *joinedStatement(const Plan &plan, const Sql &where,
        const std::vector<bool> &needed, const std::vector<int> &joins, JoinLayout &layout);
    std::vector<Stored> fetchJoined(const Plan &plan, const Sql &where,
        const std::vector<bool> &needed, const std::vector<int> &joins);
    RowList joinedRows(const Plan &plan, const Sql &where, const std::vector<bool> &needed,
        const std::vector<int> &joins);
    RowList toRows(
        const Plan &plan, const std::vector<Stored> &rows, const std::vector<int> *joins = nullptr);

    QueryResult select(const QueryDraft &draft);
    QueryResult insert(const QueryDraft &draft);
    QueryResult update(const QueryDraft &draft);
    QueryResult upsert(const QueryDraft &draft);
    QueryResult remove(const QueryDraft &draft);
    QueryResult returned(
        const QueryDraft &draft, const Table &table, const std::vector<qint64> &rowids);

    std::vector<SqlValue> given(const Table &table, const Row &row) const;
    std::vector<SqlValue> withDefaults(const Table &table, const Row &row);
    void checkRow(const Table &table, const std::vector<SqlValue> &row, const QString &command);
    qint64 insertRow(const Table &table, const std::vector<SqlValue> &row);
    // `changed`: the columns the write sets (null: all); the others keep their stored values.
    void updateRow(const Table &table, qint64 rowid, const std::vector<SqlValue> &row,
        const std::vector<bool> *changed = nullptr);
    void deleteRows(const Table &table, const std::vector<Stored> &rows, int depth);
    [[noreturn]] void duplicate(const Table &table, const std::exception &error,
        const std::vector<SqlValue> &row, qint64 self);

    SQLite::Database &m_db;
    StatementCache &m_cache;
    const Schema &m_schema;
    std::optional<QString> m_userId;
    bool m_definer = false;
    int m_alias = 0;
    QSet<QString> m_knownParents;
};

} // namespace torvane::cloud

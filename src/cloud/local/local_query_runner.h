#pragma once

#include "cloud/client/backend.h"
#include "cloud/local/local_values.h"
#include "cloud/local/schema.h"
#include "core/row_shape.h"
#include "core/row_table.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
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
    // Prepared statements kept by query text, and the SQL text of each statement shape, so a
    // repeated call neither re-prepares nor re-quotes. Each map keeps the most recently used
    // entries only, so no stream of distinct queries grows it without end.
    struct StatementCache
    {
        template <typename Value> class Recent
        {
        public:
            explicit Recent(size_t capacity)
                : m_capacity(capacity)
            { }
            // The entry for `key`, made empty when missing; the least recently used one goes
            // when there are too many, never the one handed back.
            Value &operator[](const std::string &key)
            {
                const auto it = m_index.find(key);
                if (it != m_index.end()) {
                    m_items.splice(m_items.begin(), m_items, it->second);
                    return it->second->second;
                }
                m_items.emplace_front(key, Value {});
                m_index.emplace(key, m_items.begin());
                if (m_items.size() > m_capacity) {
                    m_index.erase(m_items.back().first);
                    m_items.pop_back();
                }
                return m_items.front().second;
            }
            void erase(const std::string &key)
            {
                const auto it = m_index.find(key);
                if (it == m_index.end())
                    return;
                m_items.erase(it->second);
                m_index.erase(it);
            }
            size_t size() const { return m_items.size(); }

        private:
            size_t m_capacity;
            std::list<std::pair<std::string, Value>> m_items;
            std::unordered_map<std::string,
                typename std::list<std::pair<std::string, Value>>::iterator>
                m_index;
        };
        struct Finalize
        {
            void operator()(sqlite3_stmt *statement) const;
        };
        StatementCache();
        ~StatementCache();

        Recent<std::unique_ptr<SQLite::Statement>> statements;
        // Reads step the bare statement: the wrapper's per-value column objects cost more
        // than the values on statements of ten thousand rows.
        Recent<std::unique_ptr<sqlite3_stmt, Finalize>> reads;
        Recent<std::string> texts;
        // Row shapes by the table and columns they are read with, or by a procedure's text.
        Recent<std::shared_ptr<const RowShape>> shapes;
        // The column of each key of the rows last written to a table: a writer sends row
        // after row with the same keys, and comparing them costs less than hashing each.
        struct KeyColumns
        {
            QStringList keys;
            std::vector<int> columns;
        };
        std::unordered_map<const Table *, KeyColumns> keyColumns;
        // The texts of the inserts (by table, the column left out, rows a statement: at most
        // a hundred) and of the look-up of each foreign key's parent, made once each.
        std::map<std::tuple<const Table *, int, size_t>, std::string> insertTexts;
        std::unordered_map<const ForeignKey *, std::string> parentTexts;

        static constexpr size_t kStatements = 256;
    };

    LocalQueryRunner(SQLite::Database &db, StatementCache &cache, const Schema &schema,
        std::optional<QString> userId);
    // Reads as the schema's owner, as a security-definer function does: row security is not
    // applied. Only built-in procedures use it.
    void actAsDefiner() { m_definer = true; }
    // Writes rows back with the identity values they had, for undoing a delete; the caller
    // checks that each value was handed out before.
    void restoreIdentities() { m_restoring = true; }

    QueryResult run(const QueryDraft &draft);
    // A read whose rows share their column names; the same rows as `run` gives.
    RowTable selectTable(const QueryDraft &draft);
    // A read-only statement written by a built-in procedure (its text fixed in the code, values
    // bound): one row map per result row, keyed by the statement's column names.
    RowList rows(const std::string &sql, const std::vector<SqlValue> &binds);
    // The same rows as one table, its columns named as the statement names them.
    RowTable table(const std::string &sql, const std::vector<SqlValue> &binds);
    // The same rows handed one at a time to `row`, which reads the statement's current row:
    // a scan of many rows keeps none of them.
    void each(const std::string &sql, const std::vector<SqlValue> &binds,
        const std::function<void(sqlite3_stmt *)> &row);
    // A write statement written by a built-in procedure, past row security: the procedure keeps
    // to the caller's rows itself. Answers how many rows it changed.
    int change(const std::string &sql, const std::vector<SqlValue> &binds);

    struct Stored
    {
        qint64 rowid = 0;
        std::vector<SqlValue> values; // in the table's column order
    };

private:
    struct Sql
    {
        QString text;
        std::vector<SqlValue> binds;
        void bind(SqlValue value);
        void bindList(const std::vector<SqlValue> &values);
    };
    struct Plan;

    const Table &table(const QString &name) const;
    Plan plan(const Table &table, const std::vector<SelectItem> &items,
        const std::vector<FilterNode> &filters, bool allowEmbedded) const;
    void whereSql(const Plan &plan, const QString &alias, const QString &command, Sql &sql);
    void filterSql(
        const Table &table, const FilterNode &node, const QString &alias, Sql &sql) const;
    bool policyApplies(const Policy &policy, const QString &command) const;
    // The kept count of the signed-in owner's rows of `table` when `where` asks for exactly
    // those; none for any other question.
    std::optional<qint64> keptCount(const Table &table, const Sql &where);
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
    // The shape of shapeOf; the one of a table's every column is made once and kept.
    std::shared_ptr<const RowShape> shapeFor(const Plan &plan);
    std::vector<bool> needed(const Plan &plan) const;
    SQLite::Statement &statement(const std::string &sql);
    sqlite3_stmt *readStatement(const std::string &sql);
    // A procedure's read-only statement, its values bound.
    sqlite3_stmt *procedureRead(const std::string &sql, const std::vector<SqlValue> &binds);
    // Steps a read; false at its end, which also leaves it reset.
    bool step(sqlite3_stmt *statement);
    std::vector<Stored> byRowids(const Table &table, const std::vector<qint64> &rowids);
    // Embeds read in the same statement; -1 for one that is read by its keys afterwards.
    std::vector<int> joinable(const Plan &plan) const;
    // Where the statement holds each column read: the table's own (-1: not read), each joined
    // embed's row id (-1: not joined) and its columns. Only the columns read are selected, so a
    // wide table's row costs the statement no placeholders.
    struct JoinLayout
    {
        std::vector<int> own;
        std::vector<int> offsets;
        std::vector<std::vector<int>> parents;
    };
    sqlite3_stmt *joinedStatement(const Plan &plan, const Sql &where,
        const std::vector<bool> &needed, const std::vector<int> &joins, JoinLayout &layout);
    // joinedStatement for a plan that embeds nothing, its select list made once and kept.
    sqlite3_stmt *ownStatement(
        const Table &table, const Sql &where, const std::vector<bool> &needed, JoinLayout &layout);
    // Rows read straight from their statement, with the values of `keyColumns` (-1: none)
    // kept beside them, a value for each row.
    struct Read
    {
        RowList rows;
        std::vector<std::vector<SqlValue>> keys;
    };
    Read readRows(const Plan &plan, const Sql &where, const std::vector<bool> &needed,
        const std::vector<int> &joins, const std::vector<int> &keyColumns);
    // For each embed not joined, the column of the plan's table that finds its rows; -1 else.
    static std::vector<int> keyColumns(const Plan &plan, const std::vector<int> &joins);
    // The embeds not joined, read by the keys of the rows (`keys`: as keyColumns gives them).
    void attachEmbeds(const Plan &plan, RowList &rows, const std::vector<int> &joins,
        const std::vector<std::vector<SqlValue>> &keys);
    // The values of one embed not joined, a value for each key: its child list or its parent,
    // each child a row map, or with `records` a record of one table of all the children.
    std::vector<QVariant> embedValues(
        const Plan &plan, size_t embed, const std::vector<SqlValue> &keys, bool records);
    // An embed's rows read by `where`, each with its value of `keyColumn`.
    struct Children
    {
        std::vector<QVariant> values;
        std::vector<SqlValue> keys;
    };
    Children childRows(const Plan &plan, const Sql &where, int keyColumn);
    Children childRecords(const Plan &plan, const Sql &where, int keyColumn);
    // Rows read straight from their statement into one table, the parents it can join kept as
    // tables beside it, with the values of `keyColumn` (-1: none) kept beside the rows.
    struct TableRead
    {
        RowTable table;
        std::vector<SqlValue> keys;
    };
    TableRead readTable(const Plan &plan, const Sql &where, int keyColumn);
    RowList toRows(const Plan &plan, const std::vector<Stored> &rows);

    QueryResult select(const QueryDraft &draft);
    // The order, limit and offset of a read, after its filter.
    void orderAndPage(const QueryDraft &draft, const Table &table, Sql &where) const;
    static bool tiesLookAlike(const QueryDraft &draft);
    QueryResult insert(const QueryDraft &draft);
    QueryResult update(const QueryDraft &draft);
    QueryResult upsert(const QueryDraft &draft);
    QueryResult remove(const QueryDraft &draft);
    QueryResult returned(
        const QueryDraft &draft, const Table &table, const std::vector<qint64> &rowids);

    void checkPrivilege(const Table &table, const QString &command) const;
    void checkIdentity(const Table &table, const Row &row, bool update) const;
    // The column of each of `row`'s keys, in the row's order (-1: no such column).
    const std::vector<int> &columnsOf(const Table &table, const Row &row) const;
    // `present`, when given, tells which columns the row names.
    std::vector<SqlValue> given(
        const Table &table, const Row &row, std::vector<bool> *present = nullptr) const;
    std::vector<SqlValue> withDefaults(const Table &table, const Row &row);
    void checkRow(const Table &table, const std::vector<SqlValue> &row, const QString &command);
    qint64 insertRow(const Table &table, const std::vector<SqlValue> &row);
    // The INSERT of `rows` rows, leaving out column `skipped` (-1: none).
    const std::string &insertText(const Table &table, int skipped, size_t rows);
    // Inserts the leading rows of `rows` by statements of many and returns how many went in;
    // the rest are left to a row at a time (a refused one, one a check refuses, a key counted
    // from the stored rows).
    qsizetype insertTogether(const Table &table, const RowList &rows);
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
    bool m_restoring = false;
    int m_alias = 0;
    // Parents a foreign key of this call's rows was found to have.
    std::set<std::pair<const ForeignKey *, SqlValue>> m_knownParents;
};

} // namespace torvane::cloud

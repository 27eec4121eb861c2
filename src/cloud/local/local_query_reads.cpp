/*
 * Answers select drafts from the SQLite store, as row maps (`select`) or as a column-laid table
 * (`selectTable`). Both plan the draft, write policy and filters into one `Sql`, add order and
 * page, and step a statement whose `JoinLayout` says where each column landed. Parents matched by
 * a unique key come in the same statement by left join; child lists and other parents follow in
 * one further read per embed, matched by the keys kept beside the rows, and that read recurses for
 * nested embeds. Statement heads and whole-table shapes are kept in `m_cache`, and join aliases
 * are numbered from `m_alias`.
 */
#include "cloud/local/local_query_runner.h"

#include "cloud/client/cloud_error.h"
#include "cloud/local/local_query_plan.h"
#include "cloud/local/local_row_counts.h"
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
#include <memory>

namespace torvane::cloud {

namespace {

// A column's values as a read gives them, each text that comes again shared (SharedTexts).
class ColumnReader
{
public:
    explicit ColumnReader(const Column &column)
        : m_column(column)
    { }

    // Writes the value into `out`, which holds null: a null read (most columns of a wide row)
    // writes nothing.
    void readInto(QVariant &out, sqlite3_stmt *statement, int index)
    {
        // The cell belongs to the statement's current row, so its value has to be taken before the
        // next step.
        sqlite3_value *cell = sqlite3_column_value(statement, index);
        const int type = sqlite3_value_type(cell);
        if (type == SQLITE_NULL)
            return;
        // The order of the tests matters: `texts()` makes the pool, so it is asked last and a JSON
        // column or one without texts gets none. JSON text has to be parsed by `readJson`, so it
        // does not go through the pool.
        if (m_column.type == ColumnType::Json || type != SQLITE_TEXT || !texts().sharing())
            out = LocalValues::readJson(cell, m_column);
        else
            out = texts().text(cell);
    }

    // The value as the store keeps it, a text shared as in `readInto`.
    SqlValue stored(sqlite3_stmt *statement, int index)
    {
        // Unlike `readInto`, this makes no exception for JSON columns: their text is kept as
        // stored and is converted later, as `toRows` does with `toJson`.
        sqlite3_value *cell = sqlite3_column_value(statement, index);
        if (sqlite3_value_type(cell) != SQLITE_TEXT || !texts().sharing())
            return LocalValues::read(cell);
        return texts().text(cell);
    }

private:
    // Made at the column's first text: a read makes a reader for every column of the table and
    // most are never read, and readers of a wide table held inline came to one large block.
    SharedTexts &texts()
    {
        if (!m_texts)
            m_texts = std::make_unique<SharedTexts>();
        return *m_texts;
    }

    // Borrowed, not copied: the table's column must outlive the reader.
    const Column &m_column;
    std::unique_ptr<SharedTexts> m_texts;
};

// Whether sorted, distinct keys are whole numbers filling at least half the span from the
// first to the last. Their children are then read by that span, one walk along the key's index
// rather than a look-up for each key; the few children of keys in the span but not wanted are
// read too and never asked for.
bool fillHalfTheirSpan(const std::vector<SqlValue> &keys)
{
    // The keys must not be empty. Looking at both ends is enough to know that those between are
    // whole numbers too, since sorted variants are grouped by the type they hold.
    const auto *first = std::get_if<qint64>(&keys.front());
    const auto *last = std::get_if<qint64>(&keys.back());
    // The subtraction is unsigned so that keys far apart cannot overflow. Keys 3, 4, 6 give 3 < 6
    // and are read as a span; 10, 20, 30 give 20 < 6, which fails, and are looked up one by one. A
    // single key is left to the plain look-up.
    return keys.size() > 1 && first && last
        && quint64(*last) - quint64(*first) < 2 * quint64(keys.size());
}

} // namespace

// Marks the columns of the plan's table that a read must fetch: those selected and those that link
// its embeds. The mask has one place per table column, in the table's order.
std::vector<bool> LocalQueryRunner::needed(const Plan &p) const
{
    const Table &t = *p.table;
    std::vector<bool> mask(t.columns.size(), false);
    for (const SelectItem *item : p.items) {
        if (item->embedded)
            continue;
        // With every column marked there is nothing left for the embeds to add.
        if (item->name == QStringLiteral("*"))
            return std::vector<bool>(t.columns.size(), true);
        mask[size_t(LocalSql::columnIndex(t, item->name))] = true;
    }
    // The linking column is read even when it is not selected, as embeds are matched by its value:
    // the referenced column for a child list, the foreign key's own column for a parent. The row's
    // shape keeps it out of the result.
    for (const Plan::Embed &e : p.embeds)
        mask[size_t(LocalSql::columnIndex(
            t, e.relation.toMany ? e.relation.fk->refColumn : e.relation.fk->column))]
            = true;
    return mask;
}

// Puts a cached select list before the caller's condition and binds the values from 1 on. This
// works because the head holds no placeholder. The head ends in WHERE, so `where.text` must hold a
// condition, if only "1"; `tail` can bring no values of its own.
sqlite3_stmt *LocalQueryRunner::prepared(const Table &t, const Sql &where, const QString &alias,
    const QString &tail, const std::vector<bool> *needed)
{
    // The select list depends only on the table, the alias and the columns wanted.
    std::string key = "fetch|" + t.name.toStdString() + '|' + alias.toStdString() + '|';
    // The mask goes into the key as digits, so wanting the first and third of three columns ends
    // it in "101". Without a mask the key ends at the bar.
    if (needed)
        for (const bool n : *needed)
            key += n ? '1' : '0';
    std::string &head = m_cache.texts[key];
    if (head.empty()) {
        QString text = QStringLiteral("SELECT ") + alias + QStringLiteral(".rowid");
        // A column not wanted is still selected, as NULL, so that column i stays at place i + 1
        // behind the rowid and `fetch` needs no layout.
        for (size_t i = 0; i < t.columns.size(); ++i)
            text += !needed || (*needed)[i]
                ? u',' + alias + u'.' + LocalSql::quoted(t.columns[i].name)
                : QStringLiteral(",NULL");
        text += QStringLiteral(" FROM ") + LocalSql::quoted(t.name) + u' ' + alias
            + QStringLiteral(" WHERE ");
        head = text.toStdString();
    }
    sqlite3_stmt *st = readStatement(head + (where.text + tail).toStdString());
    for (size_t i = 0; i < where.binds.size(); ++i)
        LocalValues::bind(st, int(i) + 1, where.binds[i]);
    return st;
}

// Reads whole rows in stored form. `values` has a place for each column of the table, null where
// `needed` leaves it out, so callers can index it by column position.
std::vector<LocalQueryRunner::Stored> LocalQueryRunner::fetch(const Table &t, const Sql &where,
    const QString &alias, const QString &tail, const std::vector<bool> *needed)
{
    sqlite3_stmt *st = prepared(t, where, alias, tail, needed);
    std::vector<Stored> rows;
    const int n = int(t.columns.size());
    std::vector<ColumnReader> readers(t.columns.begin(), t.columns.end());
    while (step(st)) {
        Stored row;
        row.rowid = sqlite3_column_int64(st, 0);
        row.values.reserve(size_t(n));
        for (int i = 0; i < n; ++i)
            row.values.push_back(!needed || (*needed)[size_t(i)]
                    ? readers[size_t(i)].stored(st, i + 1)
                    : SqlValue());
        rows.push_back(std::move(row));
    }
    return rows;
}

// Gives the rows in the order of `rowids`, whatever order SQLite returns them in. A rowid with no
// row is skipped and one named twice gives its row twice, which is why the rows are copied out of
// the map and not moved.
std::vector<LocalQueryRunner::Stored> LocalQueryRunner::byRowids(
    const Table &t, const std::vector<qint64> &rowids)
{
    std::vector<Stored> out;
    if (rowids.empty())
        return out;
    // The condition is the rowids alone, with no policy in it, so which rows may be shown is
    // decided before this call.
    Sql where;
    where.text = QStringLiteral("r.rowid IN ");
    where.bindList(std::vector<SqlValue>(rowids.begin(), rowids.end()));
    std::map<qint64, Stored> byId;
    for (Stored &s : fetch(t, where, QStringLiteral("r")))
        byId[s.rowid] = std::move(s);
    for (const qint64 rowid : rowids)
        if (auto it = byId.find(rowid); it != byId.end())
            out.push_back(it->second);
    return out;
}

// Pairs each output key with the position of its column. "*" spreads into the table's own column
// names, so "*" beside a renamed column gives that column under both keys. Embeds are left out
// here and inserted into the row afterwards.
std::vector<std::pair<QString, int>> LocalQueryRunner::shapeOf(const Plan &p)
{
    const Table &t = *p.table;
    std::vector<std::pair<QString, int>> shape;
    for (const SelectItem *item : p.items) {
        if (item->embedded)
            continue;
        if (item->name == QStringLiteral("*"))
            for (size_t i = 0; i < t.columns.size(); ++i)
                shape.emplace_back(t.columns[i].name, int(i));
        else
            shape.emplace_back(item->key(), LocalSql::columnIndex(t, item->name));
    }
    // In key order, as a row map holds them; of equal keys the later still wins.
    std::stable_sort(
        shape.begin(), shape.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    return shape;
}

std::shared_ptr<const RowShape> LocalQueryRunner::shapeFor(const Plan &p)
{
    // Only a wide shape costs more to make than to find again.
    const bool everyColumn = p.items.size() == 1 && !p.items.front()->embedded
        && p.items.front()->name == QStringLiteral("*");
    if (!everyColumn)
        return std::make_shared<const RowShape>(shapeOf(p));
    // The table's name is key enough: for a lone "*" the shape follows from the table's columns,
    // whatever the draft filters or orders by.
    auto &shape = m_cache.shapes["every|" + p.table->name.toStdString()];
    if (!shape)
        shape = std::make_shared<const RowShape>(shapeOf(p));
    return shape;
}

// Numbers the embeds that can be read in the same statement and gives -1 to the others: a parent,
// a child list and another parent give 0, -1, 1. The result runs parallel to `p.embeds`, and its
// users here look only at the sign.
std::vector<int> LocalQueryRunner::joinable(const Plan &p) const
{
    std::vector<int> joins;
    int next = 0;
    for (const Plan::Embed &e : p.embeds) {
        // A parent reached through its own single-column key matches at most once, so a left
        // join keeps the rows, their count and their order exactly.
        const UniqueKey *key = nullptr;
        for (const UniqueKey &k : e.relation.target->uniqueKeys)
            if (k.columns == QStringList {e.relation.fk->refColumn})
                key = &k;
        // A parent with embeds of its own is not joined, because a joined parent is built from its
        // own columns alone; `embedValues` reads it instead and follows its embeds.
        const bool join = !e.relation.toMany && key && e.plan->embeds.empty();
        joins.push_back(join ? next++ : -1);
    }
    return joins;
}

// The statement for a plan without embeds. Unlike `prepared`, it leaves unwanted columns out of
// the select list, so `layout.own` has to tell where each one went.
sqlite3_stmt *LocalQueryRunner::ownStatement(
    const Table &t, const Sql &where, const std::vector<bool> &columns, JoinLayout &layout)
{
    // The select list depends only on the table and the columns wanted.
    std::string key = "own|" + t.name.toStdString() + '|';
    layout.own.assign(t.columns.size(), -1);
    int at = 1;
    // This runs even when the text is already cached, since the caller's layout must be filled on
    // each call. For columns wanted as 1, 0, 1 the places are 1, -1, 2, with the rowid at 0.
    for (size_t i = 0; i < t.columns.size(); ++i) {
        key += columns[i] ? '1' : '0';
        if (columns[i])
            layout.own[i] = at++;
    }
    std::string &head = m_cache.texts[key];
    if (head.empty()) {
        QString text = QStringLiteral("SELECT t0.rowid");
        for (size_t i = 0; i < t.columns.size(); ++i)
            if (columns[i])
                text += QStringLiteral(",t0.") + LocalSql::quoted(t.columns[i].name);
        text += QStringLiteral(" FROM ") + LocalSql::quoted(t.name) + QStringLiteral(" t0 WHERE ");
        head = text.toStdString();
    }
    sqlite3_stmt *st = readStatement(head + where.text.toStdString());
    for (size_t i = 0; i < where.binds.size(); ++i)
        LocalValues::bind(st, int(i) + 1, where.binds[i]);
    return st;
}

// Writes one statement for the rows and their joinable parents and records in `layout` where each
// value lands. For each embed, joined or not, `offsets` and `parents` get one entry, so both can
// be indexed like `p.embeds`.
sqlite3_stmt *LocalQueryRunner::joinedStatement(const Plan &p, const Sql &where,
    const std::vector<bool> &columns, const std::vector<int> &joins, JoinLayout &layout)
{
    const Table &t = *p.table;
    if (p.embeds.empty())
        return ownStatement(t, where, columns, layout);
    Sql sql;
    QString from = QStringLiteral(" FROM ") + LocalSql::quoted(t.name) + QStringLiteral(" t0");
    sql.text = QStringLiteral("SELECT t0.rowid");
    int at = 1;
    // Adds a table's wanted columns to the select list and notes their places. `at` is shared by
    // the calls and must count each expression added, or the places of later tables would shift.
    const auto select = [&](const Table &table, const QString &alias,
                            const std::vector<bool> &wanted, std::vector<int> &places) {
        places.assign(table.columns.size(), -1);
        for (size_t i = 0; i < table.columns.size(); ++i) {
            if (!wanted[i])
                continue;
            sql.text += u',' + alias + u'.' + LocalSql::quoted(table.columns[i].name);
            places[i] = at++;
        }
    };
    select(t, QStringLiteral("t0"), columns, layout.own);
    for (size_t k = 0; k < p.embeds.size(); ++k) {
        // The offset is the place of the parent's rowid, and its columns follow. With three own
        // columns at 1 to 3, the first parent's rowid is at 4 and its columns start at 5.
        layout.offsets.push_back(joins[k] < 0 ? -1 : at);
        layout.parents.emplace_back();
        if (joins[k] < 0)
            continue;
        const Plan::Embed &e = p.embeds[k];
        const Table &target = *e.relation.target;
        const QString alias = QStringLiteral("t%1").arg(++m_alias);
        sql.text += u',' + alias + QStringLiteral(".rowid");
        ++at;
        select(target, alias, needed(*e.plan), layout.parents.back());
        // The parent's policy and filters belong in the ON clause: a parent they hide then reads
        // as null and the row stays. In the WHERE clause they would drop the row itself.
        from += QStringLiteral(" LEFT JOIN ") + LocalSql::quoted(target.name) + u' ' + alias
            + QStringLiteral(" ON ") + alias + u'.' + LocalSql::quoted(e.relation.fk->refColumn)
            + QStringLiteral(" = t0.") + LocalSql::quoted(e.relation.fk->column)
            + QStringLiteral(" AND ");
        Sql on;
        whereSql(*e.plan, alias, QStringLiteral("select"), on);
        from += on.text;
        // Values are collected in the order of their placeholders: those of the joins first, as
        // FROM comes before WHERE, then those of the condition. Changing either order would bind
        // values to the wrong places.
        for (SqlValue &v : on.binds)
            sql.binds.push_back(std::move(v));
    }
    sql.text += from + QStringLiteral(" WHERE ") + where.text;
    for (const SqlValue &v : where.binds)
        sql.binds.push_back(v);
    sqlite3_stmt *st = readStatement(sql.text.toStdString());
    for (size_t i = 0; i < sql.binds.size(); ++i)
        LocalValues::bind(st, int(i) + 1, sql.binds[i]);
    return st;
}

// Runs the statement and builds a row map per result row, with joined parents already in it. For
// each entry of `keyColumns` it also keeps that column's stored value per row; an entry of -1
// leaves its list empty. The columns named there must be marked in `columns`, or they have no
// place in the statement.
LocalQueryRunner::Read LocalQueryRunner::readRows(const Plan &p, const Sql &where,
    const std::vector<bool> &columns, const std::vector<int> &joins,
    const std::vector<int> &keyColumns)
{
    JoinLayout layout;
    sqlite3_stmt *st = joinedStatement(p, where, columns, joins, layout);
    const Table &t = *p.table;
    const std::shared_ptr<const RowShape> ownShape = shapeFor(p);
    const RowShape &shape = *ownShape;
    std::vector<std::shared_ptr<const RowShape>> parentShapes;
    for (const Plan::Embed &e : p.embeds)
        parentShapes.push_back(shapeFor(*e.plan));
    std::vector<ColumnReader> readers(t.columns.begin(), t.columns.end());
    Read out;
    out.keys.resize(keyColumns.size());
    while (step(st)) {
        // `readInto` writes nothing for a null, so it needs a row whose values start out null,
        // which `filled` supplies.
        Row row = shape.filled([&](QVariant &value, int i) {
            readers[size_t(i)].readInto(value, st, layout.own[size_t(i)]);
        });
        for (size_t k = 0; k < p.embeds.size(); ++k) {
            const int at = layout.offsets[k];
            if (at < 0)
                continue;
            QVariant parent;
            // The parent's rowid tells whether the join matched. A selected column could not,
            // since a parent that exists may hold null there. Without a match the key is still
            // inserted, with a null value.
            if (sqlite3_column_type(st, at) != SQLITE_NULL)
                parent = parentShapes[k]->make([&](int i) {
                    return LocalValues::readJson(st, layout.parents[k][size_t(i)],
                        p.embeds[k].relation.target->columns[size_t(i)]);
                });
            row.insert(p.embeds[k].item->key(), parent);
        }
        // Keys are kept in stored form and not as JSON values, because `embedValues` compares them
        // with keys read the same way from the other table.
        for (size_t c = 0; c < keyColumns.size(); ++c)
            if (keyColumns[c] >= 0)
                out.keys[c].push_back(LocalValues::read(st, layout.own[size_t(keyColumns[c])]));
        out.rows.push_back(std::move(row));
    }
    return out;
}

// Names, for each embed, the column of this table whose value finds its rows: the referenced
// column for a child list, the foreign key's column for a parent. Joined embeds get -1, as they
// need no second read.
std::vector<int> LocalQueryRunner::keyColumns(const Plan &p, const std::vector<int> &joins)
{
    std::vector<int> out;
    for (size_t k = 0; k < p.embeds.size(); ++k) {
        const Plan::Relation &r = p.embeds[k].relation;
        out.push_back(joins[k] >= 0
                ? -1
                : LocalSql::columnIndex(*p.table, r.toMany ? r.fk->refColumn : r.fk->column));
    }
    return out;
}

// Adds the embeds that were not joined, with one call of `embedValues` per embed instead of one
// per row. `keys[k]` must hold one key for each row, in the order of `rows`.
void LocalQueryRunner::attachEmbeds(const Plan &p, RowList &rows, const std::vector<int> &joins,
    const std::vector<std::vector<SqlValue>> &keys)
{
    for (size_t k = 0; k < p.embeds.size(); ++k) {
        if (joins[k] >= 0)
            continue;
        std::vector<QVariant> values = embedValues(p, k, keys[k], false);
        for (qsizetype i = 0; i < rows.size(); ++i)
            rows[i].insert(p.embeds[k].item->key(), std::move(values[size_t(i)]));
    }
}

// Reads the rows of one embed for many keys at once and returns one value per entry of `keys`, in
// the same order, repeated and null keys included. `records` chooses between row maps and records
// of a shared table for the embedded rows.
std::vector<QVariant> LocalQueryRunner::embedValues(
    const Plan &p, size_t embed, const std::vector<SqlValue> &keys, bool records)
{
    const Plan::Embed &e = p.embeds[embed];
    const Plan::Relation &r = e.relation;
    const QString theirs = r.toMany ? r.fk->column : r.fk->refColumn;
    const int theirIndex = LocalSql::columnIndex(*r.target, theirs);
    std::vector<SqlValue> wanted;
    wanted.reserve(keys.size());
    // A null key links to nothing, so it is left out of the read and gets its empty value at the
    // end.
    for (const SqlValue &key : keys)
        if (!LocalValues::isNull(key))
            wanted.push_back(key);
    // Sorted and distinct is what `fillHalfTheirSpan` expects, and it makes the first and last key
    // the bounds of the span.
    std::sort(wanted.begin(), wanted.end());
    wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
    std::map<SqlValue, QVariantList> grouped;
    if (!wanted.empty()) {
        Sql where;
        where.text = QStringLiteral("t0.") + LocalSql::quoted(theirs);
        if (r.target->columns[size_t(theirIndex)].type == ColumnType::Integer
            && fillHalfTheirSpan(wanted)) {
            where.text += QStringLiteral(" BETWEEN ");
            where.bind(wanted.front());
            where.text += QStringLiteral(" AND ");
            where.bind(wanted.back());
        } else {
            where.text += QStringLiteral(" IN ");
            where.bindList(wanted);
        }
        where.text += QStringLiteral(" AND ");
        // The embedded table's own select policy, filters and inner embeds apply here, so a linked
        // row that they refuse does not show up.
        whereSql(*e.plan, QStringLiteral("t0"), QStringLiteral("select"), where);
        // By key, then as stored: each key's rows come in their stored order, and the key's
        // index gives them so without a sort of the whole read.
        where.text += QStringLiteral(" ORDER BY t0.") + LocalSql::quoted(theirs)
            + QStringLiteral(", t0.rowid");
        Children children = records ? childRecords(*e.plan, where, theirIndex)
                                    : childRows(*e.plan, where, theirIndex);
        // The children come by key, so each key's list is found again only when the key changes.
        auto group = grouped.end();
        for (size_t i = 0; i < children.keys.size(); ++i) {
            // A key's list is made at its first row. The iterator stays valid while other keys are
            // added, as map insertions do not move entries.
            if (group == grouped.end() || group->first != children.keys[i])
                group = grouped.try_emplace(children.keys[i]).first;
            group->second.push_back(std::move(children.values[i]));
        }
    }
    std::vector<QVariant> out;
    out.reserve(keys.size());
    for (const SqlValue &key : keys) {
        const auto it = grouped.find(key);
        const bool has = !LocalValues::isNull(key) && it != grouped.end();
        // A child list without rows is an empty list, while a missing parent is null. Should
        // several rows match a parent's key, the first in rowid order is taken.
        if (r.toMany)
            out.emplace_back(has ? it->second : QVariantList());
        else
            out.push_back(has ? it->second.first() : QVariant());
    }
    return out;
}

// Reads embedded rows as maps together with the key that links each to its outer row. Their own
// embeds are attached through `embedValues`, which calls back here, so nesting goes as deep as the
// select list does.
LocalQueryRunner::Children LocalQueryRunner::childRows(
    const Plan &p, const Sql &where, int keyColumn)
{
    std::vector<bool> columns = needed(p);
    // The link is needed for grouping even if it was not selected; the shape decides what appears
    // in the row.
    columns[size_t(keyColumn)] = true;
    const std::vector<int> joins = joinable(p);
    std::vector<int> childKeys = keyColumns(p, joins);
    // The linking key goes last so that it can be taken off again below, which leaves `read.keys`
    // parallel to the embeds as `attachEmbeds` needs it.
    childKeys.push_back(keyColumn);
    Read read = readRows(p, where, columns, joins, childKeys);
    Children out;
    out.keys = std::move(read.keys.back());
    read.keys.pop_back();
    attachEmbeds(p, read.rows, joins, read.keys);
    out.values.reserve(size_t(read.rows.size()));
    for (Row &row : read.rows)
        out.values.emplace_back(std::move(row));
    return out;
}

// The counterpart of `childRows` for table reads: the children stay in one table, and each value
// is a record made of that shared table and a row number. The shared pointer keeps the table alive
// as long as a record holds it.
LocalQueryRunner::Children LocalQueryRunner::childRecords(
    const Plan &p, const Sql &where, int keyColumn)
{
    TableRead read = readTable(p, where, keyColumn);
    const auto children = std::make_shared<const RowTable>(std::move(read.table));
    Children out;
    out.keys = std::move(read.keys);
    out.values.reserve(size_t(children->size()));
    for (qsizetype r = 0; r < children->size(); ++r)
        out.values.push_back(QVariant::fromValue(TableRecord(children, r)));
    return out;
}

// Builds row maps from rows already read in stored form. No statement is left to join with, so
// each embed is marked -1 and follows by key. The stored rows must therefore hold the linking
// columns as well as the selected ones.
RowList LocalQueryRunner::toRows(const Plan &p, const std::vector<Stored> &rows)
{
    const Table &t = *p.table;
    const std::shared_ptr<const RowShape> shape = shapeFor(p);
    RowList out;
    out.reserve(rows.size());
    for (const Stored &s : rows)
        out.push_back(shape->make(
            [&](int i) { return LocalValues::toJson(t.columns[size_t(i)], s.values[size_t(i)]); }));
    const std::vector<int> joins(p.embeds.size(), -1);
    const std::vector<int> columns = keyColumns(p, joins);
    std::vector<std::vector<SqlValue>> keys(columns.size());
    for (size_t k = 0; k < columns.size(); ++k)
        for (const Stored &s : rows)
            keys[k].push_back(s.values[size_t(columns[k])]);
    attachEmbeds(p, out, joins, keys);
    return out;
}

// Answers a count from the kept counts when the condition is exactly "rows of this owner", and
// gives nothing otherwise, so that `select` counts the rows itself.
std::optional<qint64> LocalQueryRunner::keptCount(const Table &t, const Sql &where)
{
    const QString owner = QString::fromLatin1(LocalRowCounts::owner);
    if (!m_userId || !t.column(owner) || !LocalRowCounts::kept(t.name))
        return std::nullopt;
    // The owner's filter alone, with the owner's policy (which drops the repeated filter) or
    // with no policy at all: every row of the owner counts.
    Sql own;
    // Written by the same function and with the same alias as the real condition, so the texts can
    // be compared as they are. An owner policy alone reads "(t0.c = ?)", just like the filter;
    // without a policy the condition is "1 AND (t0.c = ?)".
    filterSql(t, FilterNode::leaf(owner, FilterOp::Eq, *m_userId), QStringLiteral("t0"), own);
    if (where.binds != own.binds
        || (where.text != own.text && where.text != QStringLiteral("1 AND ") + own.text))
        return std::nullopt;
    SQLite::Statement &st = statement(LocalRowCounts::countSql().toStdString());
    st.bind(1, m_userId->toStdString());
    st.bind(2, t.name.toStdString());
    st.executeStep();
    const qint64 count = st.getColumn(0).getInt64();
    // The statement is reused, and one left standing on a row would keep its read open.
    st.tryReset();
    return count;
}

// Answers a draft with row maps or, for `countOnly`, with a number and no rows. The plan points
// into `draft.select`, so the draft must stay unchanged until the rows are built.
QueryResult LocalQueryRunner::select(const QueryDraft &draft)
{
    const Table &t = table(draft.table);
    checkPrivilege(t, QStringLiteral("select"));
    const Plan p = plan(t, draft.select, draft.filters, true);
    Sql where;
    whereSql(p, QStringLiteral("t0"), QStringLiteral("select"), where);
    // Counted before order and page are added, so the count covers each matching row and not just
    // those of one page.
    if (draft.countOnly) {
        if (const auto kept = keptCount(t, where))
            return {{}, *kept};
        SQLite::Statement &st = statement((QStringLiteral("SELECT count(*) FROM ")
            + LocalSql::quoted(t.name) + QStringLiteral(" t0 WHERE ") + where.text)
                                              .toStdString());
        for (size_t i = 0; i < where.binds.size(); ++i)
            LocalValues::bind(st, int(i) + 1, where.binds[i]);
        st.executeStep();
        const qint64 count = st.getColumn(0).getInt64();
        st.tryReset();
        return {{}, count};
    }
    // This appends to `where`, so it has to come after the whole condition is written and before
    // the statement is made.
    orderAndPage(draft, t, where);
    const std::vector<bool> columns = needed(p);
    if (!p.embeds.empty()) {
        // Rows go straight from the statement into the result, the parents it can join with
        // them; child lists and other parents follow by the keys kept beside the rows.
        const std::vector<int> joins = joinable(p);
        Read read = readRows(p, where, columns, joins, keyColumns(p, joins));
        attachEmbeds(p, read.rows, joins, read.keys);
        return {read.rows, std::nullopt};
    }
    // Nothing to embed: rows go straight from the statement into the result.
    JoinLayout layout;
    // The empty list of joins is not looked at, since a plan without embeds goes to
    // `ownStatement`.
    sqlite3_stmt *st = joinedStatement(p, where, columns, {}, layout);
    const std::shared_ptr<const RowShape> shape = shapeFor(p);
    std::vector<ColumnReader> readers(t.columns.begin(), t.columns.end());
    RowList out;
    while (step(st))
        out.push_back(shape->filled([&](QVariant &value, int i) {
            readers[size_t(i)].readInto(value, st, layout.own[size_t(i)]);
        }));
    return {out, std::nullopt};
}

RowTable LocalQueryRunner::selectTable(const QueryDraft &draft)
{
    const Table &t = table(draft.table);
    checkPrivilege(t, QStringLiteral("select"));
    const Plan p = plan(t, draft.select, draft.filters, true);
    // A count carries no rows, so the table is made from an empty row list.
    if (draft.countOnly)
        return RowTable::fromRows(select(draft).rows);
    Sql where;
    whereSql(p, QStringLiteral("t0"), QStringLiteral("select"), where);
    orderAndPage(draft, t, where);
    return readTable(p, where, -1).table;
}

// Reads a plan into a table, with joined parents in tables beside it. With `keyColumn` at 0 or
// more it also returns that column's stored value for each row, which `childRecords` passes on for
// grouping; -1 asks for none.
LocalQueryRunner::TableRead LocalQueryRunner::readTable(
    const Plan &p, const Sql &where, int keyColumn)
{
    const Table &t = *p.table;
    const std::vector<int> joins = joinable(p);
    std::vector<bool> columns = needed(p);
    if (keyColumn >= 0)
        columns[size_t(keyColumn)] = true;
    JoinLayout layout;
    sqlite3_stmt *st = joinedStatement(p, where, columns, joins, layout);
    // Each output column: a column of the table (its position) or an embed (-1 - its index).
    // Of equal keys the later wins, as in a row map.
    struct Layout
    {
        QStringList names;
        std::vector<int> sources;
        // A key that comes again keeps its first place and changes only its source, so names stay
        // distinct and parallel to the sources.
        void add(const QString &key, int source)
        {
            const qsizetype at = names.indexOf(key);
            if (at >= 0) {
                sources[size_t(at)] = source;
                return;
            }
            names.append(key);
            sources.push_back(source);
        }
    };
    Layout own;
    for (const auto &[key, i] : shapeOf(p))
        own.add(key, i);
    // Embed 0 is stored as -1 and embed 1 as -2, which keeps them apart from column positions
    // starting at 0. Added last, an embed takes over the place of a column with the same key.
    for (size_t k = 0; k < p.embeds.size(); ++k)
        own.add(p.embeds[k].item->key(), -1 - int(k));
    // Parent objects go into tables of their own, a row for each row read.
    std::vector<Layout> parentLayouts(p.embeds.size());
    std::vector<RowTable> parents;
    std::vector<std::vector<bool>> present(p.embeds.size());
    for (size_t k = 0; k < p.embeds.size(); ++k) {
        for (const auto &[key, i] : shapeOf(*p.embeds[k].plan))
            parentLayouts[k].add(key, i);
        parents.emplace_back(parentLayouts[k].names);
    }
    const auto readersOf = [](const Table &table, const std::vector<int> &sources) {
        std::vector<ColumnReader> readers;
        // Keeps one reader per output column so that both share an index. An embed's negative
        // source is raised to 0 merely to have a column to name; its reader is not used.
        for (const int source : sources)
            readers.emplace_back(table.columns[size_t(std::max(source, 0))]);
        return readers;
    };
    std::vector<ColumnReader> ownReaders = readersOf(t, own.sources);
    std::vector<std::vector<ColumnReader>> parentReaders;
    for (size_t k = 0; k < p.embeds.size(); ++k)
        parentReaders.push_back(readersOf(*p.embeds[k].relation.target, parentLayouts[k].sources));
    // Child lists and the parents not joined follow by the keys kept beside the rows.
    const std::vector<int> keyOf = keyColumns(p, joins);
    std::vector<std::vector<SqlValue>> keys(keyOf.size());
    TableRead read {RowTable(own.names), {}};
    RowTable &out = read.table;
    while (step(st)) {
        if (keyColumn >= 0)
            read.keys.push_back(LocalValues::read(st, layout.own[size_t(keyColumn)]));
        // The new row's values start out null, as `readInto` requires. The pointer is used only
        // until the next row is appended.
        QVariant *values = out.appendRow();
        for (size_t c = 0; c < own.sources.size(); ++c) {
            if (own.sources[c] >= 0)
                ownReaders[c].readInto(values[c], st, layout.own[size_t(own.sources[c])]);
        }
        for (size_t k = 0; k < p.embeds.size(); ++k) {
            // A key column here means the embed was not joined: its key is noted and its values
            // are fetched after the loop.
            if (keyOf[k] >= 0) {
                keys[k].push_back(LocalValues::read(st, layout.own[size_t(keyOf[k])]));
                continue;
            }
            const int at = layout.offsets[k];
            // A row is added even when the join found no parent, so that row r of the parent table
            // belongs to row r of the result. `present` records which of them are real.
            QVariant *parent = parents[k].appendRow();
            present[k].push_back(sqlite3_column_type(st, at) != SQLITE_NULL);
            if (!present[k].back())
                continue;
            const std::vector<int> &sources = parentLayouts[k].sources;
            for (size_t c = 0; c < sources.size(); ++c)
                parentReaders[k][c].readInto(parent[c], st, layout.parents[k][size_t(sources[c])]);
        }
    }
    // Embeds are filled in once reading is done, when the keys are complete. The loop goes by
    // output column, so an embed whose key a later one took over is not fetched.
    for (size_t c = 0; c < own.sources.size(); ++c) {
        if (own.sources[c] >= 0)
            continue;
        // Undoes the numbering above: a source of -2 gives embed 1.
        const size_t k = size_t(-1 - own.sources[c]);
        if (keyOf[k] < 0) {
            out.setParents(int(c), std::move(parents[k]), std::move(present[k]));
            continue;
        }
        std::vector<QVariant> values = embedValues(p, k, keys[k], true);
        for (qsizetype r = 0; r < out.size(); ++r)
            out.set(r, int(c), std::move(values[size_t(r)]));
    }
    return read;
}

// Whether rows that tie on every order column answer the same values: each selected column is
// one of them. Which of such rows a page holds cannot be seen, so they need no tie-breaker,
// and SQLite can then take the rows in an index's order instead of sorting them again.
bool LocalQueryRunner::tiesLookAlike(const QueryDraft &draft)
{
    if (draft.select.empty() || draft.order.empty())
        return false;
    // Selecting a city ordered by city passes; adding a name that is not in the order fails. "*"
    // fails too, as no order column has that name.
    for (const SelectItem &item : draft.select) {
        const bool ordered = std::any_of(draft.order.begin(), draft.order.end(),
            [&](const OrderKey &key) { return key.column == item.name; });
        if (item.embedded || !ordered)
            return false;
    }
    return true;
}

// Appends ORDER BY, LIMIT and OFFSET to a finished condition. Ordering by name with limit 20 and
// offset 40 ends in "t0.rowid LIMIT ? OFFSET ?" with 20 and 40 bound last, after the condition's
// values.
void LocalQueryRunner::orderAndPage(const QueryDraft &draft, const Table &t, Sql &where) const
{
    // Ordered reads get the row key as a last tie-breaker so pages are stable.
    QString tail;
    for (const OrderKey &key : draft.order) {
        // Where nulls go means nothing for a column that holds none, and saying it anyway keeps
        // SQLite from reading the rows in an index's order.
        const bool nullable = !LocalSql::column(t, key.column).notNull;
        tail += (tail.isEmpty() ? QStringLiteral(" ORDER BY ") : QStringLiteral(", "))
            + QStringLiteral("t0.") + LocalSql::quoted(key.column)
            + (key.direction == Order::Asc ? QStringLiteral(" ASC") : QStringLiteral(" DESC"))
            + (!nullable                        ? QString()
                    : key.nulls == Nulls::First ? QStringLiteral(" NULLS FIRST")
                                                : QStringLiteral(" NULLS LAST"));
    }
    // A page without an order is ordered by rowid alone, since SQLite promises no order by itself
    // and pages could otherwise overlap.
    if ((!tail.isEmpty() || draft.limit || draft.offset) && !tiesLookAlike(draft))
        tail += (tail.isEmpty() ? QStringLiteral(" ORDER BY ") : QStringLiteral(", "))
            + QStringLiteral("t0.rowid");
    // SQLite takes OFFSET only after LIMIT, so an offset alone is given the limit -1, which means
    // no limit.
    if (draft.limit || draft.offset) {
        tail += QStringLiteral(" LIMIT ");
        where.text += tail;
        // The tail is already in the text, and the append at the end must not add it a second
        // time.
        tail.clear();
        where.bind(qint64(draft.limit.value_or(-1)));
        where.text += QStringLiteral(" OFFSET ");
        where.bind(qint64(draft.offset.value_or(0)));
    }
    where.text += tail;
}

} // namespace torvane::cloud

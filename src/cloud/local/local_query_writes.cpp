/*
 * Carries out inserts, updates, upserts and deletes on the SQLite store. An incoming row starts as
 * a map of column names, becomes a vector of storage values in column order, passes the row checks
 * and is bound to a cached statement. Updates and deletes first fetch the full rows they touch and
 * then work from those copies by rowid, while an upsert looks each row up by its conflict target
 * and then takes the insert or the update path. Statement texts and key positions are shared
 * through the cache, and parents already found through the runner. A refusal is thrown part way,
 * when earlier rows may already be written, so undoing them rests on the caller's savepoint.
 */
#include "cloud/local/local_query_runner.h"

#include "cloud/client/cloud_error.h"
#include "cloud/local/bound_texts.h"
#include "cloud/local/local_query_plan.h"
#include "cloud/local/local_sql.h"
#include "core/date_format.h"
#include "core/row_shape.h"
#include "core/table_record.h"

#include <QUuid>

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <map>

namespace torvane::cloud {

namespace {

// Judges the names in the map, not the values: naming a column outside the list is refused even
// when the value equals the stored one.
void checkUpdatable(const Table &t, const Row &values)
{
    // A table without a list of updatable columns puts no limit on them.
    if (!t.updatableColumns)
        return;
    for (auto it = values.begin(); it != values.end(); ++it)
        if (!t.updatableColumns->contains(it.key()))
            permissionDenied(t);
}

// The column of the key the store hands out when `row` leaves it null, else -1. The key is left
// out of the statement rather than bound as null: a named key can clash with a stored one,
// which makes SQLite keep a statement journal of every page the insert touches.
int handedOutKey(const Table &t, const std::vector<SqlValue> &row)
{
    if (!t.identityKey())
        return -1;
    // Only the first column of the primary key is looked at, as the store hands out a single
    // value.
    const int key = LocalSql::columnIndex(t, t.primaryKey()->columns.first());
    return LocalValues::isNull(row[size_t(key)]) ? key : -1;
}

// A key counted from the stored rows (the highest plus one) must be counted after each insert.
bool countsItsKeys(const Table &t)
{
    // The table-level identityKey() decides here: an identity column of a table without such a key
    // is numbered by withDefaults with a query, not by the store.
    return std::any_of(t.columns.begin(), t.columns.end(), [&](const Column &c) {
        return c.defaultValue.kind == ColumnDefault::Kind::Identity && !t.identityKey();
    });
}

// The same columns, in any order.
bool sameColumns(const QStringList &a, const QStringList &b)
{
    const auto within = [](const QStringList &of, const QStringList &in) {
        return std::all_of(
            of.begin(), of.end(), [&](const QString &column) { return in.contains(column); });
    };
    // Both directions are needed: (a) lies within (a, b), but not the other way round.
    return within(a, b) && within(b, a);
}

// An upsert found its row by the conflict target, so the key is stored as given: setting it
// again would rewrite the key's index and run the triggers on its columns (the owner's row
// counts) for nothing. It is still set when nothing else is.
void leaveFoundKey(const Table &t, const QStringList &target, const std::vector<SqlValue> &stored,
    const std::vector<SqlValue> &row, std::vector<bool> &changed)
{
    // Works on a copy so the result can be dropped. With target id and an input of id and name,
    // only name stays marked; with an input of id alone nothing would stay marked, so the original
    // marks are kept.
    std::vector<bool> left = changed;
    for (const QString &column : target) {
        const auto i = size_t(LocalSql::columnIndex(t, column));
        // A target column whose stored form differs from the given value stays marked and is
        // written.
        if (stored[i] == row[i])
            left[i] = false;
    }
    if (std::find(left.begin(), left.end(), true) != left.end())
        changed = std::move(left);
}

} // namespace

// Keeps one key list for each table and compares it with the row's keys in order. The returned
// reference points into the cache, so a later call for the same table with other keys changes what
// it refers to; use it up before such a call.
const std::vector<int> &LocalQueryRunner::columnsOf(const Table &t, const Row &row) const
{
    StatementCache::KeyColumns &known = m_cache.keyColumns[&t];
    // The sizes are compared first, so the walk below cannot run past the end of the kept keys.
    bool same = known.keys.size() == row.size();
    auto key = known.keys.cbegin();
    for (auto it = row.begin(); same && it != row.end(); ++it, ++key)
        same = *key == it.key();
    if (!same) {
        known.keys = row.keys();
        known.columns.clear();
        // A key without a column is kept as -1 in its place, so positions still line up with the
        // row's keys; given() turns it into an error.
        for (const QString &name : std::as_const(known.keys))
            known.columns.push_back(LocalSql::columnIndex(t, name));
    }
    return known.columns;
}

// Turns the row's map into one value for each column of the table, in storage form. A column the
// row does not name stays null, the same as one named with null, so a caller that must tell them
// apart needs `present` or the map itself.
std::vector<SqlValue> LocalQueryRunner::given(
    const Table &t, const Row &row, std::vector<bool> *present) const
{
    std::vector<SqlValue> values(t.columns.size());
    if (present)
        present->assign(t.columns.size(), false);
    const std::vector<int> &columns = columnsOf(t, row);
    auto column = columns.begin();
    // Walks the row and its column positions in step, which holds because columnsOf lists them in
    // the row's own order.
    for (auto it = row.begin(); it != row.end(); ++it) {
        const int i = *column++;
        if (i < 0)
            throw CloudError(QStringLiteral("PGRST204"),
                QStringLiteral("Could not find the '%1' column of '%2' in the schema cache")
                    .arg(it.key(), t.name));
        values[size_t(i)] = LocalValues::toStorage(t.columns[size_t(i)], it.value());
        if (present)
            (*present)[size_t(i)] = true;
    }
    return values;
}

std::vector<SqlValue> LocalQueryRunner::withDefaults(const Table &t, const Row &row)
{
    std::vector<bool> present;
    std::vector<SqlValue> values = given(t, row, &present);
    for (size_t i = 0; i < t.columns.size(); ++i) {
        const Column &c = t.columns[i];
        // An explicit null counts as present and is kept: a default fills only a column that was
        // not named.
        if (present[i])
            continue;
        switch (c.defaultValue.kind) {
        case ColumnDefault::Kind::None:
            break;
        case ColumnDefault::Kind::Literal:
            values[i] = LocalValues::toStorage(c, c.defaultValue.literal);
            break;
        case ColumnDefault::Kind::Now:
            values[i] = DateFormat::isoLocalNow();
            break;
        case ColumnDefault::Kind::AuthUid:
            // Without a signed-in user the value is null, which checkRow refuses if the column
            // must not be null.
            values[i] = m_userId ? SqlValue(*m_userId) : SqlValue();
            break;
        case ColumnDefault::Kind::RandomUuid:
            values[i] = QUuid::createUuid().toString(QUuid::WithoutBraces);
            break;
        case ColumnDefault::Kind::Identity:
            // For a key the store hands out the value stays null, which tells handedOutKey to
            // leave the column out of the insert. Otherwise the number is counted here: an empty
            // table gives 0 + 1 = 1, a highest value of 7 gives 8.
            if (!t.identityKey()) {
                SQLite::Statement &next
                    = statement((QStringLiteral("SELECT coalesce(max(") + LocalSql::quoted(c.name)
                        + QStringLiteral("), 0) + 1 FROM ") + LocalSql::quoted(t.name))
                                    .toStdString());
                next.executeStep();
                values[i] = qint64(next.getColumn(0).getInt64());
                // The cached statement is reset once its value is read, so it does not keep a read
                // open while the row is written.
                next.tryReset();
            }
            break;
        }
    }
    return values;
}

// Takes the complete row as it will be stored, not just the changed columns, because the policy
// and the constraints may look at columns the write leaves alone. It writes nothing and throws on
// the first rule broken, in the order policy, null values, foreign keys.
void LocalQueryRunner::checkRow(
    const Table &t, const std::vector<SqlValue> &row, const QString &command)
{
    // Row security is checked before the table's own constraints, as the hosted database does.
    if (!policyAllows(t, command, row, true))
        throw CloudError(QStringLiteral("42501"),
            QStringLiteral("new row violates row-level security policy for table \"%1\"")
                .arg(t.name),
            {}, {}, 403);
    for (size_t i = 0; i < t.columns.size(); ++i) {
        const Column &c = t.columns[i];
        // A key the store hands out is still null at this point, so it is exempt from the null
        // check.
        const bool assigned
            = c.defaultValue.kind == ColumnDefault::Kind::Identity && t.identityKey();
        if (c.notNull && !assigned && LocalValues::isNull(row[i]))
            throw CloudError(QStringLiteral("23502"),
                QStringLiteral(
                    "null value in column \"%1\" of relation \"%2\" violates not-null constraint")
                    .arg(c.name, t.name));
    }
    for (const ForeignKey &fk : t.foreignKeys) {
        const SqlValue &v = row[size_t(LocalSql::columnIndex(t, fk.column))];
        // A null reference points at no parent and satisfies the foreign key.
        if (LocalValues::isNull(v))
            continue;
        const std::pair known(&fk, v);
        // A thousand rows with the same parent ask the store once. Only parents that were found
        // are remembered; a missing one throws before the insert below.
        if (m_knownParents.contains(known))
            continue;
        const Table *parent = m_schema.table(fk.refTable);
        bool present = false;
        // A parent table or column the schema does not have leaves `present` false, so the row is
        // refused like one whose parent is missing.
        if (parent && parent->column(fk.refColumn)) {
            std::string &text = m_cache.parentTexts[&fk];
            if (text.empty())
                text = (QStringLiteral("SELECT 1 FROM ") + LocalSql::quoted(parent->name)
                    + QStringLiteral(" WHERE ") + LocalSql::quoted(fk.refColumn)
                    + QStringLiteral(" = ? LIMIT 1"))
                           .toStdString();
            SQLite::Statement &find = statement(text);
            LocalValues::bind(find, 1, v);
            present = find.executeStep();
            find.tryReset();
        }
        if (!present)
            throw CloudError(QStringLiteral("23503"),
                QStringLiteral(
                    "insert or update on table \"%1\" violates foreign key constraint \"%2\"")
                    .arg(t.name, fk.name),
                QStringLiteral("Key (%1)=(%2) is not present in table \"%3\".")
                    .arg(fk.column, LocalValues::text(v), fk.refTable),
                {}, 409);
        m_knownParents.insert(known);
    }
}

// Turns a constraint failure into the hosted error by asking the store again, key by key in the
// table's order, which other row holds the same values. `self` is the row's own rowid in an
// update, so it does not clash with itself; an insert passes -1, as its row is not stored.
void LocalQueryRunner::duplicate(
    const Table &t, const std::exception &error, const std::vector<SqlValue> &row, qint64 self)
{
    const QString message = QString::fromUtf8(error.what());
    // Constraint failures other than uniqueness are passed on with SQLite's own message as an
    // internal error.
    if (!message.startsWith(QStringLiteral("UNIQUE")))
        throw CloudError(QStringLiteral("XX000"), message, {}, {}, 500);
    // SQLite names whichever index it checked first; the hosted database reports the first
    // constraint of the table that the row breaks, so look for that one.
    for (const UniqueKey &key : t.uniqueKeys) {
        Sql where;
        QStringList values;
        bool comparable = true;
        for (const QString &c : key.columns) {
            const SqlValue &v = row[size_t(LocalSql::columnIndex(t, c))];
            comparable = comparable && !LocalValues::isNull(v);
            where.text += LocalSql::quoted(c) + QStringLiteral(" = ");
            where.bind(v);
            where.text += QStringLiteral(" AND ");
            values << LocalValues::text(v);
        }
        // Nulls are distinct from each other in a unique index, so a key with a null in it cannot
        // be the one that clashed.
        if (!comparable)
            continue;
        where.text += QStringLiteral("rowid <> ");
        where.bind(self);
        SQLite::Statement &find
            = statement((QStringLiteral("SELECT 1 FROM ") + LocalSql::quoted(t.name)
                + QStringLiteral(" WHERE ") + where.text + QStringLiteral(" LIMIT 1"))
                            .toStdString());
        // SQLite numbers placeholders from 1 and the binds are kept from 0. The binds were added
        // in the order of the text: the key's values, then `self`.
        for (size_t i = 0; i < where.binds.size(); ++i)
            LocalValues::bind(find, int(i) + 1, where.binds[i]);
        const bool clash = find.executeStep();
        find.tryReset();
        if (clash)
            throw CloudError(QStringLiteral("23505"),
                QStringLiteral("duplicate key value violates unique constraint \"%1\"")
                    .arg(key.name),
                QStringLiteral("Key (%1)=(%2) already exists.")
                    .arg(key.columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))),
                {}, 409);
    }
    // Reached when the search finds no clashing key; the code still says duplicate, with SQLite's
    // wording in place of a constraint name.
    throw CloudError(QStringLiteral("23505"), message, {}, {}, 409);
}

// A definer call skips the table's privileges altogether.
void LocalQueryRunner::checkPrivilege(const Table &t, const QString &command) const
{
    if (!m_definer && !t.allows(command))
        permissionDenied(t);
}

// An identity generated always takes no value from a client, so no account can take the ids
// every other account's rows will need.
void LocalQueryRunner::checkIdentity(const Table &t, const Row &row, bool update) const
{
    // Naming such a column is enough to be refused, even with a null value. Restoring lifts this
    // for inserts only; an update is refused in either case.
    for (const Column &c : t.columns) {
        if (c.defaultValue.kind != ColumnDefault::Kind::Identity || !c.defaultValue.always
            || !row.contains(c.name))
            continue;
        if (!update && m_restoring)
            continue;
        throw CloudError(QStringLiteral("428C9"),
            update ? QStringLiteral("column \"%1\" can only be updated to DEFAULT").arg(c.name)
                   : QStringLiteral("cannot insert a non-DEFAULT value into column \"%1\"")
                         .arg(c.name),
            QStringLiteral("Column \"%1\" is an identity column defined as GENERATED ALWAYS.")
                .arg(c.name),
            update ? QString() : QStringLiteral("Use OVERRIDING SYSTEM VALUE to override."));
    }
}

// Builds the text once for each table, skipped column and row count. Columns a, b, c with column 0
// skipped and two rows give the column list (b,c) and the values (?,?),(?,?); callers must bind
// row by row in that same order, passing over the same column.
const std::string &LocalQueryRunner::insertText(const Table &t, int skipped, size_t rows)
{
    std::string &text = m_cache.insertTexts[{&t, skipped, rows}];
    if (!text.empty())
        return text;
    QString sql = QStringLiteral("INSERT INTO ") + LocalSql::quoted(t.name) + QStringLiteral(" (");
    QString marks;
    for (size_t i = 0; i < t.columns.size(); ++i) {
        if (int(i) == skipped)
            continue;
        // An empty `marks` also tells that this is the first column, so the name must be added
        // before `marks` grows.
        sql += (marks.isEmpty() ? QString() : QStringLiteral(","))
            + LocalSql::quoted(t.columns[i].name);
        marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(",?");
    }
    sql += QStringLiteral(") VALUES ");
    for (size_t r = 0; r < rows; ++r)
        sql += (r == 0 ? QString() : QStringLiteral(",")) + u'(' + marks + u')';
    text = sql.toStdString();
    return text;
}

// Writes one row that already passed checkRow and returns its rowid, which the caller uses to read
// the row back or to fill in its key.
qint64 LocalQueryRunner::insertRow(const Table &t, const std::vector<SqlValue> &row)
{
    const int skipped = handedOutKey(t, row);
    SQLite::Statement &st = statement(insertText(t, skipped, 1));
    BoundTexts texts;
    texts.prepare(row);
    // Counts bound values only, so the numbering stays in step with the text when a column is
    // skipped.
    int index = 0;
    for (size_t i = 0; i < row.size(); ++i)
        if (int(i) != skipped)
            texts.bind(st, ++index, row[i]);
    try {
        st.exec();
    } catch (const SQLite::Exception &e) {
        // duplicate() does not return, so the plain rethrow is reached only for errors other than
        // constraints.
        if (e.getErrorCode() == SQLITE_CONSTRAINT)
            duplicate(t, e, row, qint64(-1));
        throw;
    }
    return m_db.getLastInsertRowid();
}

// Prepares and checks all the rows before writing the first, then inserts them in batches. The
// result is always a count of leading rows, so insert() can carry on at that index; 0 means
// nothing was written and the whole input goes one by one.
qsizetype LocalQueryRunner::insertTogether(const Table &t, const RowList &input)
{
    // Preparing rows ahead would give each of them the same counted key: with a highest value of
    // 7, each would get 8.
    if (input.size() < 2 || countsItsKeys(t))
        return 0;
    std::vector<std::vector<SqlValue>> rows;
    rows.reserve(size_t(input.size()));
    try {
        for (const Row &row : input) {
            checkIdentity(t, row, false);
            rows.push_back(withDefaults(t, row));
            checkRow(t, rows.back(), QStringLiteral("insert"));
        }
    } catch (const std::exception &) {
        // Nothing is stored yet, so starting over is harmless. This also serves rows that refer to
        // each other: a child listed after its parent fails here, as the parent is not stored, but
        // passes once the rows go in one at a time.
        return 0; // told row by row, in the order the rows come
    }
    const int skipped = handedOutKey(t, rows.front());
    // A statement has a single column list, so rows that name their key cannot share it with rows
    // that leave it to the store.
    for (const auto &row : rows)
        if (handedOutKey(t, row) != skipped)
            return 0;
    // Each row takes one placeholder for each bound column, and SQLite limits them per statement;
    // passing -1 reads that limit without changing it. With 11 bound columns a limit of 999 allows
    // 90 rows, while 32766 would allow 2978 and is cut to 100.
    const size_t bound = t.columns.size() - (skipped < 0 ? 0 : 1);
    const size_t most = size_t(sqlite3_limit(m_db.getHandle(), SQLITE_LIMIT_VARIABLE_NUMBER, -1));
    const size_t perStatement = std::clamp<size_t>(most / std::max<size_t>(bound, 1), 1, 100);
    size_t done = 0;
    while (done < rows.size()) {
        // With 100 rows a statement, 250 rows go as 100, 100 and 50; the shorter last batch has a
        // cached text of its own.
        const size_t n = std::min(perStatement, rows.size() - done);
        SQLite::Statement &st = statement(insertText(t, skipped, n));
        // One holder for each row, all kept until the statement has run.
        std::vector<BoundTexts> texts(n);
        int index = 0;
        for (size_t r = 0; r < n; ++r) {
            const std::vector<SqlValue> &row = rows[done + r];
            texts[r].prepare(row);
            for (size_t i = 0; i < row.size(); ++i)
                if (int(i) != skipped)
                    texts[r].bind(st, ++index, row[i]);
        }
        // A constraint error is survivable only while the transaction is still open. Being back in
        // autocommit means it was rolled back along with the earlier batches, so counting those as
        // done would lose them, and the error is passed on.
        try {
            st.exec();
        } catch (const SQLite::Exception &e) {
            // SQLite took the statement back whole; the rows from here on go one by one, so the
            // refusal names the row it is about.
            if (e.getErrorCode() != SQLITE_CONSTRAINT || sqlite3_get_autocommit(m_db.getHandle()))
                throw;
            // `done` does not include the refused batch: if the second batch of 100 fails, 100 is
            // returned and insert() resumes at row 100.
            break;
        }
        done += n;
    }
    return qsizetype(done);
}

// `row` must hold every column even when few are set, because duplicate() searches by the complete
// keys. With `changed` null or without a mark every column is set, as an UPDATE needs at least
// one.
void LocalQueryRunner::updateRow(const Table &t, qint64 rowid, const std::vector<SqlValue> &row,
    const std::vector<bool> *changed)
{
    // Setting only the changed columns spares SQLite the untouched indexes and constraints.
    const bool some
        = changed && std::find(changed->begin(), changed->end(), true) != changed->end();
    // The marks are part of the cache key because they decide the text: setting the second of four
    // columns ends the key in 0100, and setting all of them through the fallback adds no digits.
    std::string key = "update|" + t.name.toStdString() + '|';
    if (some)
        for (const bool c : *changed)
            key += c ? '1' : '0';
    std::string &text = m_cache.texts[key];
    if (text.empty()) {
        QString sql
            = QStringLiteral("UPDATE ") + LocalSql::quoted(t.name) + QStringLiteral(" SET ");
        bool first = true;
        for (size_t i = 0; i < t.columns.size(); ++i) {
            if (some && !(*changed)[i])
                continue;
            sql += (first ? QString() : QStringLiteral(",")) + LocalSql::quoted(t.columns[i].name)
                + QStringLiteral("=?");
            first = false;
        }
        text = (sql + QStringLiteral(" WHERE rowid = ?")).toStdString();
    }
    SQLite::Statement &st = statement(text);
    BoundTexts texts;
    texts.prepare(row);
    int index = 0;
    for (size_t i = 0; i < row.size(); ++i)
        if (!some || (*changed)[i])
            texts.bind(st, ++index, row[i]);
    // The rowid's placeholder comes last in the text, right after the columns that were bound.
    st.bind(index + 1, static_cast<int64_t>(rowid));
    try {
        st.exec();
    } catch (const SQLite::Exception &e) {
        if (e.getErrorCode() == SQLITE_CONSTRAINT)
            duplicate(t, e, row, rowid);
        throw;
    }
}

// Reads the rows again by rowid after the write, so the caller sees them as stored, together with
// the embeds it asked for.
QueryResult LocalQueryRunner::returned(
    const QueryDraft &draft, const Table &t, const std::vector<qint64> &rowids)
{
    if (!draft.returning)
        return {};
    const Plan p = plan(t, draft.select, {}, true);
    return {toRows(p, byRowids(t, rowids)), std::nullopt};
}

// Tries the batched path first when no rows are wanted back, then writes what is left one at a
// time. With rows wanted back each one needs its own rowid, so the batched path is not used.
QueryResult LocalQueryRunner::insert(const QueryDraft &draft)
{
    const Table &t = table(draft.table);
    checkPrivilege(t, QStringLiteral("insert"));
    // The rows come back as written, with the keys the store handed out: no trigger of the
    // schema changes a row it inserts, so reading them again would find the same values.
    const int key
        = t.identityKey() ? LocalSql::columnIndex(t, t.primaryKey()->columns.first()) : -1;
    std::vector<Stored> written;
    // Rows nobody reads back go in a statement for many: SQLite then journals a page the rows
    // share once, not once a row.
    const qsizetype together = draft.returning ? 0 : insertTogether(t, draft.rows);
    for (qsizetype r = together; r < draft.rows.size(); ++r) {
        const Row &input = draft.rows[r];
        checkIdentity(t, input, false);
        std::vector<SqlValue> row = withDefaults(t, input);
        checkRow(t, row, QStringLiteral("insert"));
        const qint64 rowid = insertRow(t, row);
        if (!draft.returning)
            continue;
        // The store's handed-out key is the rowid itself, so a key left null can be filled in
        // without reading the row.
        if (key >= 0 && LocalValues::isNull(row[size_t(key)]))
            row[size_t(key)] = rowid;
        written.push_back({rowid, std::move(row)});
    }
    if (!draft.returning)
        return {};
    return {toRows(plan(t, draft.select, {}, true), written), std::nullopt};
}

// Applies one set of changes to each row that the filters and the update policy select. The rows
// are fetched in full before the first write, so the writes cannot disturb the search.
QueryResult LocalQueryRunner::update(const QueryDraft &draft)
{
    const Table &t = table(draft.table);
    if (draft.filters.empty())
        throw CloudError(QStringLiteral("21000"), QStringLiteral("UPDATE requires a WHERE clause"));
    checkIdentity(t, draft.values, true);
    const std::vector<SqlValue> changes = given(t, draft.values);
    checkUpdatable(t, draft.values);
    const Plan p = plan(t, {}, draft.filters, false);
    Sql where;
    whereSql(p, QStringLiteral("t0"), QStringLiteral("update"), where);
    // Taken from the names in the map, not from the values, so setting a column to null counts as
    // a change.
    std::vector<bool> changed(t.columns.size(), false);
    for (size_t i = 0; i < t.columns.size(); ++i)
        changed[i] = draft.values.contains(t.columns[i].name);
    std::vector<qint64> rowids;
    for (Stored &s : fetch(t, where, QStringLiteral("t0"))) {
        for (size_t i = 0; i < t.columns.size(); ++i)
            if (changed[i])
                s.values[i] = changes[i];
        // By now the copy holds old and new values merged, which is the row the checks must judge.
        checkRow(t, s.values, QStringLiteral("update"));
        updateRow(t, s.rowid, s.values, &changed);
        rowids.push_back(s.rowid);
    }
    return returned(draft, t, rowids);
}

// Handles the rows in turn, each as an insert or an update depending on whether its conflict
// target is already stored. The look-up runs inside the loop, so a row also finds one that an
// earlier row of the same call inserted.
QueryResult LocalQueryRunner::upsert(const QueryDraft &draft)
{
    const Table &t = table(draft.table);
    checkPrivilege(t, QStringLiteral("insert"));
    // Done for all rows ahead of the loop, so this refusal comes before anything is written.
    for (const Row &input : draft.rows)
        checkIdentity(t, input, false);
    QStringList target = draft.onConflict;
    if (target.isEmpty() && t.primaryKey())
        target = t.primaryKey()->columns;
    // The target must be exactly the columns of one unique key, in any order. That also ensures
    // that at most one stored row can match, which is why only the first is used below.
    const auto matches = [&](const UniqueKey &key) { return sameColumns(key.columns, target); };
    if (std::none_of(t.uniqueKeys.begin(), t.uniqueKeys.end(), matches))
        throw CloudError(QStringLiteral("42P10"),
            QStringLiteral("there is no unique or exclusion constraint matching the ON CONFLICT "
                           "specification"));
    std::vector<qint64> rowids;
    for (const Row &input : draft.rows) {
        std::vector<SqlValue> row = withDefaults(t, input);
        Sql where;
        bool comparable = true;
        for (const QString &c : target) {
            const SqlValue &v = row[size_t(LocalSql::columnIndex(t, c))];
            comparable = comparable && !LocalValues::isNull(v);
            where.text += (where.text.isEmpty() ? QString() : QStringLiteral(" AND "))
                + QStringLiteral("t0.") + LocalSql::quoted(c) + QStringLiteral(" = ");
            where.bind(v);
        }
        // A null in the target matches nothing, so such a row is an insert. No row security is
        // added to this search: a row the user may not change still counts as a conflict and is
        // refused below instead of being inserted beside it.
        std::vector<Stored> existing
            = comparable ? fetch(t, where, QStringLiteral("t0")) : std::vector<Stored> {};
        if (existing.empty()) {
            checkRow(t, row, QStringLiteral("insert"));
            rowids.push_back(insertRow(t, row));
            continue;
        }
        // A skipped row adds no rowid, so it is not among the rows handed back.
        if (draft.ignoreDuplicates)
            continue;
        checkUpdatable(t, input);
        Stored &old = existing.front();
        // Asks about the row as stored, before the changes are merged in; checkRow afterwards asks
        // about the row as it will be.
        if (!policyAllows(t, QStringLiteral("update"), old.values, false))
            throw CloudError(QStringLiteral("42501"),
                QStringLiteral("new row violates row-level security policy (USING expression) for "
                               "table \"%1\"")
                    .arg(t.name),
                {}, {}, 403);
        std::vector<bool> changed(t.columns.size(), false);
        // Only columns the input names are overwritten; defaults filled in by withDefaults serve
        // the insert and do not replace stored values.
        for (size_t i = 0; i < t.columns.size(); ++i)
            changed[i] = input.contains(t.columns[i].name);
        leaveFoundKey(t, target, old.values, row, changed);
        for (size_t i = 0; i < t.columns.size(); ++i)
            if (changed[i])
                old.values[i] = row[i];
        checkRow(t, old.values, QStringLiteral("update"));
        updateRow(t, old.rowid, old.values, &changed);
        rowids.push_back(old.rowid);
    }
    return returned(draft, t, rowids);
}

// Deletes the given rows, then applies each referencing foreign key's rule to their children,
// calling itself for cascades. `rows` must carry full values, since the parents' keys are read
// from these copies after the rows are gone.
void LocalQueryRunner::deleteRows(const Table &t, const std::vector<Stored> &rows, int depth)
{
    if (rows.empty())
        return;
    // Counts levels of cascade, not rows: the first call is level 0 and level 33 is refused.
    if (depth > 32)
        throw CloudError(
            QStringLiteral("54001"), QStringLiteral("stack depth limit exceeded"), {}, {}, 500);
    std::vector<qint64> rowids;
    for (const Stored &s : rows)
        rowids.push_back(s.rowid);
    // The rowids travel as one JSON array in a single bound value, so the same cached statement
    // serves one row or thousands without reaching the placeholder limit.
    SQLite::Statement &drop = statement((QStringLiteral("DELETE FROM ") + LocalSql::quoted(t.name)
        + QStringLiteral(" WHERE rowid IN (SELECT value FROM json_each(?))"))
                                            .toStdString());
    LocalValues::bind(
        drop, 1, LocalValues::jsonArray(std::vector<SqlValue>(rowids.begin(), rowids.end())));
    drop.exec();
    // Children go after their parents are gone, so a self reference cannot loop.
    for (const ForeignKey *fk : m_schema.referencing(t.name)) {
        const Table &child = *m_schema.table(fk->table);
        const int ref = LocalSql::columnIndex(t, fk->refColumn);
        if (ref < 0)
            continue;
        std::vector<SqlValue> parentKeys;
        for (const Stored &s : rows)
            parentKeys.push_back(s.values[size_t(ref)]);
        Sql where;
        where.text = QStringLiteral("c.") + LocalSql::quoted(fk->column) + QStringLiteral(" IN ");
        where.bindList(parentKeys);
        // The search adds no row security, so children are found whoever owns them; a hidden child
        // would otherwise be left pointing at a deleted parent.
        std::vector<Stored> children = fetch(child, where, QStringLiteral("c"));
        if (children.empty())
            continue;
        // A single remaining child refuses the whole delete. The parents are already gone from the
        // table here, so the caller's savepoint has to bring them back.
        if (fk->onDelete == ForeignKey::OnDelete::NoAction)
            throw CloudError(QStringLiteral("23503"),
                QStringLiteral("update or delete on table \"%1\" violates foreign key constraint "
                               "\"%2\" on table \"%3\"")
                    .arg(t.name, fk->name, child.name),
                QStringLiteral("Key (%1)=(%2) is still referenced from table \"%3\".")
                    .arg(fk->refColumn,
                        LocalValues::text(children.front().values[size_t(
                            LocalSql::columnIndex(child, fk->column))]),
                        child.name),
                {}, 409);
        if (fk->onDelete == ForeignKey::OnDelete::Cascade) {
            deleteRows(child, children, depth + 1);
        } else {
            const int c = LocalSql::columnIndex(child, fk->column);
            std::vector<bool> changed(child.columns.size(), false);
            changed[size_t(c)] = true;
            // For the remaining rule the children stay and only their reference becomes null; just
            // that column is marked, so the others are not rewritten.
            for (Stored &s : children) {
                s.values[size_t(c)] = SqlValue();
                updateRow(child, s.rowid, s.values, &changed);
            }
        }
    }
}

// Selects rows by the filters and the delete policy, then leaves the removal and its effects on
// other tables to deleteRows.
QueryResult LocalQueryRunner::remove(const QueryDraft &draft)
{
    const Table &t = table(draft.table);
    if (draft.filters.empty())
        throw CloudError(QStringLiteral("21000"), QStringLiteral("DELETE requires a WHERE clause"));
    checkPrivilege(t, QStringLiteral("delete"));
    const Plan p = plan(t, {}, draft.filters, false);
    Sql where;
    whereSql(p, QStringLiteral("t0"), QStringLiteral("delete"), where);
    const std::vector<Stored> rows = fetch(t, where, QStringLiteral("t0"));
    QueryResult result;
    // The answer is built before the delete, because embedded rows are read from the store and a
    // cascade may remove them.
    if (draft.returning)
        result.rows = toRows(plan(t, draft.select, {}, true), rows);
    deleteRows(t, rows, 0);
    return result;
}

} // namespace torvane::cloud

/*
 * Gives groups of writes an all-or-nothing effect on a server that commits each request by itself.
 * atomically opens the journal and runs the work; runInUnit reads the rows a write will touch,
 * records how to reverse it and only then sends it. When the work throws, failUnit replays the
 * steps backwards through undoStep. Steps that cannot be replayed yet stay in the journal,
 * m_undoPending makes later calls try again, and a new unit refuses to start until they are done.
 * m_unitMutex lets only one thread at a time run a unit or finish an undo.
 */
#include "cloud/rest/rest_backend.h"

#include "cloud/rest/rest_wire.h"

#include "cloud/client/cloud_error.h"
#include "cloud/client/nested_unit.h"
#include "cloud/local/local_backend.h"
#include "cloud/rest/hosted_syntax.h"

#include "cloud/rest/undo_journal.h"
#include "core/app_paths.h"
#include "core/secret_store.h"

#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QSet>
#include <QUrl>

namespace torvane::cloud {

namespace {

// A key column missing from the row is entered as a null value, so the result has an entry for
// each key.
Row keyValuesOf(const Row &row, const QStringList &keys)
{
    Row out;
    for (const QString &k : keys)
        out.insert(k, row.value(k));
    return out;
}

} // namespace

// The rows of `table` matching `column` in `values`, read in pieces a request line can carry.
RowList RestBackend::readWhereIn(
    const QString &table, const QString &column, const QVariantList &values)
{
    RowList rows;
    constexpr qsizetype kPiece = 100;
    // 250 values make three reads of 100, 100 and 50; an empty list makes none.
    for (qsizetype from = 0; from < values.size(); from += kPiece) {
        QueryDraft read;
        read.table = table;
        read.filters.push_back(FilterNode::leaf(column, FilterOp::In, values.mid(from, kPiece)));
        rows += readAll(read);
    }
    return rows;
}

// Records the undo of deleting `rows`: the rows the database deletes or clears with them
// first, so that undoing, which runs backwards, writes the parents back before their children.
int RestBackend::recordDeletes(const QString &table, const RowList &rows, int depth)
{
    // The depth limit ends the recursion when foreign keys form a cycle. The result is the number
    // of steps recorded, which runInUnit needs to drop them again.
    if (rows.isEmpty() || depth > 8)
        return 0;
    int recorded = 0;
    for (const ForeignKey *fk : m_schema.referencing(table)) {
        // With NoAction the database leaves the referencing rows alone, so they need no undo.
        if (fk->onDelete == ForeignKey::OnDelete::NoAction || fk->table == table)
            continue;
        QVariantList parents;
        // A null value cannot be referenced by any child row.
        for (const Row &row : rows)
            if (!row.value(fk->refColumn).isNull())
                parents.append(row.value(fk->refColumn));
        const RowList children = readWhereIn(fk->table, fk->column, parents);
        if (fk->onDelete == ForeignKey::OnDelete::Cascade) {
            // If lines refer to orders and orders to customers, deleting a customer records lines,
            // orders, customer. The replay then restores customer, orders, lines, and each parent
            // exists before its children.
            recorded += recordDeletes(fk->table, children, depth + 1);
            continue;
        }
        // The database will set the reference to null, so this is recorded like an update to null.
        // The undo puts the old reference back where it is still null.
        Row cleared {{fk->column, QVariant()}};
        if (const QJsonObject step = updateStep(fk->table, children, cleared); !step.isEmpty()) {
            m_journal->record(step);
            ++recorded;
        }
    }
    // Whole rows are kept, because after the delete there is nowhere left to read them from.
    QJsonArray stored;
    for (const Row &row : rows)
        stored.append(QJsonObject::fromVariantMap(row));
    m_journal->record(QJsonObject {{QStringLiteral("kind"), QStringLiteral("delete")},
        {QStringLiteral("table"), table}, {QStringLiteral("rows"), stored}});
    return recorded + 1;
}

// The undo of setting `values` on `rows`: each row's key, the old values of those columns and
// the new ones, so the undo writes the old back only where the row still holds the new.
QJsonObject RestBackend::updateStep(const QString &table, const RowList &rows, const Row &values)
{
    // Key columns are left out of the old and new values, since the undo finds the row by them.
    // Setting {id: 7, qty: 5} on a row with qty 3 stores key {id: 7}, old {qty: 3} and new {qty:
    // 5}.
    const QStringList keys = keyColumns(table);
    QJsonArray changed;
    for (const Row &row : rows) {
        Row old;
        for (auto it = values.begin(); it != values.end(); ++it)
            if (!keys.contains(it.key()))
                old.insert(it.key(), row.value(it.key()));
        if (old.isEmpty())
            continue;
        Row written = values;
        for (const QString &k : keys)
            written.remove(k);
        changed.append(QJsonObject {
            {QStringLiteral("key"), QJsonObject::fromVariantMap(keyValuesOf(row, keys))},
            {QStringLiteral("old"), QJsonObject::fromVariantMap(old)},
            {QStringLiteral("new"), QJsonObject::fromVariantMap(written)}});
    }
    // An empty object tells the caller there is nothing to record, as when no row matched or only
    // key columns were set.
    if (changed.isEmpty())
        return {};
    return {{QStringLiteral("kind"), QStringLiteral("update")}, {QStringLiteral("table"), table},
        {QStringLiteral("rows"), changed}};
}

// The undo of inserting rows, found by what was written until the answer names their keys.
QJsonObject RestBackend::insertStep(const QString &table, const RowList &rows)
{
    const Table *t = m_schema.table(table);
    QJsonArray matches;
    for (const Row &row : rows) {
        Row match;
        for (auto it = row.begin(); it != row.end(); ++it) {
            const Column *c = t ? t->column(it.key()) : nullptr;
            // Each entry later becomes a set of equality filters in undoStep, so JSON columns and
            // columns the schema does not know are left out.
            if (c && c->type != ColumnType::Json)
                match.insert(it.key(), it.value());
        }
        matches.append(QJsonObject::fromVariantMap(match));
    }
    return {{QStringLiteral("kind"), QStringLiteral("insert")}, {QStringLiteral("table"), table},
        {QStringLiteral("match"), matches}};
}

// Runs one write in four stages: read what it will change, record the undo, send it, and replace
// the provisional insert step by the keys that came back. Reading and recording must come before
// sending, since the old values are gone afterwards.
QueryResult RestBackend::runInUnit(const QueryDraft &draft)
{
    const QStringList keys = keyColumns(draft.table);
    // Has the draft's filters but no select list or limit, so it reads complete rows and all of
    // those affected.
    QueryDraft before;
    before.table = draft.table;
    before.filters = draft.filters;
    int recorded = 0;
    RowList existing; // rows an upsert merges into
    RowList inserted; // rows an insert or upsert adds
    auto record = [&](const QJsonObject &step) {
        if (step.isEmpty())
            return;
        m_journal->record(step);
        ++recorded;
    };
    switch (draft.action) {
    case QueryDraft::Action::Update:
        record(updateStep(draft.table, readAll(before), draft.values));
        break;
    case QueryDraft::Action::Delete:
        recorded += recordDeletes(draft.table, readAll(before), 0);
        break;
    case QueryDraft::Action::Insert:
        inserted = draft.rows;
        break;
    case QueryDraft::Action::Upsert: {
        // The same choice the server makes: the named conflict columns, or else the primary key.
        const QStringList conflict = draft.onConflict.isEmpty() ? keys : draft.onConflict;
        for (const Row &row : draft.rows) {
            QueryDraft one = before;
            qsizetype matched = 0;
            for (const QString &c : conflict) {
                if (row.contains(c)) {
                    one.filters.push_back(FilterNode::leaf(c, FilterOp::Eq, row.value(c)));
                    ++matched;
                }
            }
            // A row that lacks one of the conflict columns cannot be looked up and counts as new.
            const RowList found = matched == conflict.size() ? readAll(one) : RowList {};
            // With ignoreDuplicates the server leaves a row that was found untouched, so there is
            // no change to undo.
            if (found.isEmpty() || draft.ignoreDuplicates) {
                if (found.isEmpty())
                    inserted.append(row);
                continue;
            }
            existing += found;
            record(updateStep(draft.table, found, row));
        }
        break;
    }
    case QueryDraft::Action::Select:
        break;
    }
    // Recorded after any update steps, so that it is the last one when replaceLast exchanges it
    // below.
    if (!inserted.isEmpty())
        record(insertStep(draft.table, inserted));

    // Inserted rows are undone by key, so they must come back whatever the caller asked.
    QueryDraft changed = draft;
    const bool insertLike
        = draft.action == QueryDraft::Action::Insert || draft.action == QueryDraft::Action::Upsert;
    if (insertLike) {
        // Overrides the caller's wishes for this request only; the result is cut back to them
        // further down.
        changed.returning = true;
        changed.select.clear();
    }
    QueryResult result;
    // A request without a reply has status 0 and keeps its steps, because the write may have
    // reached the database.
    try {
        result = runDirect(changed);
    } catch (const CloudError &error) {
        // A refusal by the database changed nothing; any other failure may have.
        if (error.httpStatus() >= 400 && error.httpStatus() < 500)
            for (int i = 0; i < recorded; ++i)
                m_journal->dropLast();
        throw;
    }
    if (insertLike) {
        QJsonArray matches;
        for (const Row &row : result.rows) {
            const Row key = keyValuesOf(row, keys);
            // Rows that existed before must not enter the insert step, or the undo would delete
            // them. If an upsert of ids 1 and 2 finds 1 already there, only id 2 is listed.
            const bool merged = std::any_of(existing.begin(), existing.end(),
                [&](const Row &old) { return keyValuesOf(old, keys) == key; });
            if (!merged)
                matches.append(QJsonObject::fromVariantMap(key));
        }
        // Without new rows there is no insert step, and replaceLast would overwrite a different
        // one. Without a primary key the step keeps matching by the values written.
        if (!inserted.isEmpty() && !keys.isEmpty())
            m_journal->replaceLast(QJsonObject {{QStringLiteral("kind"), QStringLiteral("insert")},
                {QStringLiteral("table"), draft.table}, {QStringLiteral("match"), matches}});
        if (!draft.returning) {
            result.rows.clear();
        } else if (!draft.select.empty()) {
            // The answer held full rows, so the caller's columns and embedded tables are read
            // again by key, one request for each row.
            QueryDraft again = before;
            again.select = draft.select;
            again.filters.clear();
            RowList shaped;
            for (const Row &row : result.rows) {
                QueryDraft one = again;
                for (const QString &k : keys)
                    one.filters.push_back(FilterNode::leaf(k, FilterOp::Eq, row.value(k)));
                for (Row &r : runDirect(one).rows)
                    shaped.push_back(std::move(r));
            }
            result.rows = std::move(shaped);
        }
    }
    return result;
}

namespace {

// A filter that holds where `column` has `value`; null compares with "is".
FilterNode holds(const QString &column, const QVariant &value)
{
    return value.isNull() ? FilterNode::leaf(column, FilterOp::Is, QVariant())
                          : FilterNode::leaf(column, FilterOp::Eq, value);
}

} // namespace

// Reverses one step according to its kind; an unknown kind does nothing. It uses runDirect and
// call because run and rpc would first resume the pending undo and so end up here again.
void RestBackend::undoStep(const QJsonObject &step)
{
    const QString kind = step.value(QStringLiteral("kind")).toString();
    const QString table = step.value(QStringLiteral("table")).toString();
    const Table *t = m_schema.table(table);
    // Tells which columns can take part in an equality filter: those the schema knows, except JSON
    // ones.
    auto comparable = [&](const QString &column) {
        const Column *c = t ? t->column(column) : nullptr;
        return c && c->type != ColumnType::Json;
    };
    if (kind == QStringLiteral("insert")) {
        for (const QJsonValue &m : step.value(QStringLiteral("match")).toArray()) {
            const Row match = m.toObject().toVariantMap();
            // An empty match would make a delete without filters, which addresses the whole table.
            if (match.isEmpty())
                continue;
            QueryDraft drop;
            drop.table = table;
            drop.action = QueryDraft::Action::Delete;
            for (auto it = match.begin(); it != match.end(); ++it)
                drop.filters.push_back(holds(it.key(), it.value()));
            runDirect(drop);
        }
    } else if (kind == QStringLiteral("update")) {
        for (const QJsonValue &r : step.value(QStringLiteral("rows")).toArray()) {
            const QJsonObject row = r.toObject();
            QueryDraft put;
            put.table = table;
            put.action = QueryDraft::Action::Update;
            put.values = row.value(QStringLiteral("old")).toObject().toVariantMap();
            const Row key = row.value(QStringLiteral("key")).toObject().toVariantMap();
            for (auto it = key.begin(); it != key.end(); ++it)
                put.filters.push_back(holds(it.key(), it.value()));
            // Only where the row still holds what the unit wrote: a later change stays.
            const Row written = row.value(QStringLiteral("new")).toObject().toVariantMap();
            // If the unit changed qty from 3 to 5 and someone has since made it 8, the filter on 5
            // finds no row and the 8 stays.
            for (auto it = written.begin(); it != written.end(); ++it)
                if (comparable(it.key()))
                    put.filters.push_back(holds(it.key(), it.value()));
            runDirect(put);
        }
    } else if (kind == QStringLiteral("delete")) {
        call(QStringLiteral("restore_rows"),
            {{QStringLiteral("p_table"), table},
                {QStringLiteral("p_rows"), step.value(QStringLiteral("rows")).toVariant()}});
    } else if (kind == QStringLiteral("voucher")) {
        call(QStringLiteral("unpost_voucher"),
            {{QStringLiteral("p_voucher_no"), step.value(QStringLiteral("voucher_no")).toString()},
                {QStringLiteral("p_created_at"),
                    step.value(QStringLiteral("created_at")).toString()},
                {QStringLiteral("p_moves"), step.value(QStringLiteral("moves")).toVariant()}});
    }
}

// Undoes the journal's steps, last first. False while the store cannot be reached or another
// account is signed in; a step the store refuses outright is given up, so it cannot block
// every later save.
bool RestBackend::replayJournal()
{
    if (!m_journal->pending())
        return true;
    // The steps are replayed only under the account that started the unit.
    const auto session = currentSession();
    if (!session || session->user.id != m_journal->userId())
        return false;
    const QList<QJsonObject> steps = m_journal->steps();
    for (qsizetype i = steps.size() - 1; i >= 0; --i) {
        // An earlier replay may have stopped part-way; what it managed to undo is not repeated.
        if (steps[i].value(QStringLiteral("undone")).toBool())
            continue;
        try {
            undoStep(steps[i]);
        } catch (const CloudError &error) {
            // No reply, a 5xx and a 401 may pass, so the step is kept for the next try. Other
            // refusals, such as 404 or 409, fall through and the step is marked as dealt with.
            if (error.httpStatus() < 400 || error.httpStatus() >= 500 || error.httpStatus() == 401)
                return false;
        }
        // Marked one by one: if step 2 is undone and step 1 then times out, the next replay begins
        // with step 1.
        m_journal->markUndone(i);
    }
    m_journal->finish();
    m_undoPending = false;
    return true;
}

void RestBackend::setUndoStatus(UndoStatus::State state, const QString &cause)
{
    std::lock_guard lock(m_sessionMutex);
    m_undoStatus.state = state;
    // An empty cause keeps the earlier one, so the status can still say why the unit failed after
    // it has been undone.
    if (!cause.isEmpty())
        m_undoStatus.cause = cause;
}

bool RestBackend::finishUndo()
{
    // Waits for a unit running in another thread. The mutex is recursive because atomically calls
    // this while holding it.
    std::lock_guard lock(m_unitMutex);
    if (!m_journal->pending())
        return true;
    if (!replayJournal())
        return false;
    setUndoStatus(UndoStatus::State::Undone);
    return true;
}

void RestBackend::resumeQuietly()
{
    // The flag is checked first, so a call with nothing pending does not wait for another thread's
    // unit.
    if (m_undoPending)
        finishUndo();
}

UndoStatus RestBackend::undoStatus() const
{
    std::lock_guard lock(m_sessionMutex);
    return m_undoStatus;
}

void RestBackend::acknowledgeUndo()
{
    std::lock_guard lock(m_sessionMutex);
    // Only a completed undo can be acknowledged; one still under way remains visible.
    if (m_undoStatus.state == UndoStatus::State::Undone)
        m_undoStatus = {};
}

void RestBackend::atomically(const std::function<void()> &work)
{
    std::lock_guard lock(m_unitMutex);
    // The recursive lock lets a unit opened inside work get this far on the same thread. When join
    // returns true, the journal and the depth are left to the outer unit.
    if (NestedUnit::join(m_depth, work))
        return;
    // What an earlier unit left is taken back before anything new is written on top of it.
    if (!finishUndo())
        throw CloudError(QStringLiteral("undo_pending"),
            QStringLiteral("An earlier save that did not finish is still being undone"), {}, {},
            503);
    const auto session = currentSession();
    // The user id is stored with the steps, for replayJournal to compare with whoever is signed in
    // later.
    m_journal->start(session ? session->user.id : QString());
    // From here on inUnit holds for this thread, and its writes go through the journal. Both ways
    // out must reset these two fields; on failure failUnit does it.
    m_depth = 1;
    m_unitThread = std::this_thread::get_id();
    try {
        work();
    } catch (const std::exception &error) {
        failUnit(QString::fromUtf8(error.what()));
        throw;
    } catch (...) {
        // Exceptions of any other type undo the unit too, only without a text for the status.
        failUnit(QString());
        throw;
    }
    m_depth = 0;
    m_unitThread = {};
    m_journal->finish();
}

void RestBackend::failUnit(const QString &cause)
{
    m_depth = 0;
    m_unitThread = {};
    if (!m_journal->pending())
        return; // nothing was written
    // Raised before the replay and cleared by replayJournal when it gets through, so an undo that
    // is cut short is resumed by later calls.
    m_undoPending = true;
    setUndoStatus(UndoStatus::State::Undoing, cause);
    try {
        if (replayJournal())
            setUndoStatus(UndoStatus::State::Undone);
    } catch (const std::exception &) {
        // The journal stays on the disk and is tried again; the caller gets the first error.
    }
}

} // namespace torvane::cloud

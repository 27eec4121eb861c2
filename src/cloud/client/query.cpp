/*
 * Gathers one table call in a QueryDraft and hands it to the backend when it is run. The chained
 * methods change the draft and return the same object; nothing is sent before execute,
 * executeTable, single, maybeSingle or count. Filters and order keys add up over calls, while the
 * select list, limit and offset are replaced. A write has to be chosen before its select, because
 * choosing the action resets what is returned. Operator names are parsed while the call is built,
 * so an unknown one throws before the backend is reached.
 */
#include "cloud/client/query.h"

#include "cloud/client/backend.h"
#include "cloud/client/cloud_error.h"
#include "cloud/client/table_writes.h"
#include "cloud/rest/hosted_syntax.h"

namespace torvane::cloud {

namespace {

// Counted before the write, so a write that fails part-way still marks its table.
void noteWrite(const QueryDraft &draft)
{
    if (draft.action != QueryDraft::Action::Select)
        TableWrites::wrote(draft.table);
}

// Serves both no rows and too many; only the details text tells which it was.
[[noreturn]] void singleFailure(qsizetype rows)
{
    throw CloudError(QStringLiteral("PGRST116"),
        QStringLiteral("JSON object requested, multiple (or no) rows returned"),
        QStringLiteral("The result contains %1 rows").arg(rows), {}, 406);
}

FilterOp opNamed(const QString &op)
{
    const auto parsed = HostedSyntax::opFromName(op);
    if (!parsed)
        throw CloudError(
            QStringLiteral("PGRST100"), QStringLiteral("\"failed to parse filter\" (%1)").arg(op));
    return *parsed;
}

} // namespace

Query::Query(std::shared_ptr<Backend> backend, QString table)
    : m_backend(std::move(backend))
{
    m_draft.table = std::move(table);
}

Query &Query::select(const QString &columns)
{
    m_draft.select = HostedSyntax::parseSelect(columns);
    // After a write, naming columns is also the request to get the written rows back.
    if (m_draft.action != QueryDraft::Action::Select)
        m_draft.returning = true;
    return *this;
}

Query &Query::write(QueryDraft::Action action)
{
    m_draft.action = action;
    // Clears what an earlier select asked for: insert(row).select("id") returns rows,
    // select("id").insert(row) returns none. Filters stay, so they may be set before or after the
    // action.
    m_draft.select.clear();
    m_draft.returning = false;
    return *this;
}

Query &Query::insert(const Row &row)
{
    return insert(RowList {row});
}

Query &Query::insert(const RowList &rows)
{
    m_draft.rows = rows;
    return write(QueryDraft::Action::Insert);
}

Query &Query::update(const Row &values)
{
    m_draft.values = values;
    return write(QueryDraft::Action::Update);
}

Query &Query::upsert(const Row &row, const QString &onConflict, bool ignoreDuplicates)
{
    return upsert(RowList {row}, onConflict, ignoreDuplicates);
}

Query &Query::upsert(const RowList &rows, const QString &onConflict, bool ignoreDuplicates)
{
    m_draft.rows = rows;
    // Emptied first, so a second upsert call does not add to the columns of the first. "c1, c2"
    // gives c1 and c2 with the space trimmed off.
    m_draft.onConflict.clear();
    for (const QString &column : onConflict.split(u',', Qt::SkipEmptyParts))
        m_draft.onConflict << column.trimmed();
    m_draft.ignoreDuplicates = ignoreDuplicates;
    return write(QueryDraft::Action::Upsert);
}

Query &Query::remove()
{
    return write(QueryDraft::Action::Delete);
}

Query &Query::addFilter(const QString &column, FilterOp op, const QVariant &value, bool negated)
{
    m_draft.filters.push_back(FilterNode::leaf(column, op, value, negated));
    return *this;
}

Query &Query::eq(const QString &column, const QVariant &value)
{
    return addFilter(column, FilterOp::Eq, value);
}

Query &Query::neq(const QString &column, const QVariant &value)
{
    return addFilter(column, FilterOp::Neq, value);
}

Query &Query::gt(const QString &column, const QVariant &value)
{
    return addFilter(column, FilterOp::Gt, value);
}

Query &Query::gte(const QString &column, const QVariant &value)
{
    return addFilter(column, FilterOp::Gte, value);
}

Query &Query::lt(const QString &column, const QVariant &value)
{
    return addFilter(column, FilterOp::Lt, value);
}

Query &Query::lte(const QString &column, const QVariant &value)
{
    return addFilter(column, FilterOp::Lte, value);
}

Query &Query::like(const QString &column, const QString &pattern)
{
    return addFilter(column, FilterOp::Like, pattern);
}

Query &Query::ilike(const QString &column, const QString &pattern)
{
    return addFilter(column, FilterOp::ILike, pattern);
}

Query &Query::in(const QString &column, const QVariantList &values)
{
    return addFilter(column, FilterOp::In, values);
}

Query &Query::is(const QString &column, const QVariant &value)
{
    return addFilter(column, FilterOp::Is, value);
}

Query &Query::not_(const QString &column, const QString &op, const QVariant &value)
{
    // Parsed here and not through opNamed, so that the error text shows the operator with its
    // "not." prefix.
    const auto parsed = HostedSyntax::opFromName(op);
    if (!parsed)
        throw CloudError(QStringLiteral("PGRST100"),
            QStringLiteral("\"failed to parse filter\" (not.%1)").arg(op));
    return addFilter(column, *parsed, value, true);
}

Query &Query::filter(const QString &column, const QString &op, const QVariant &value)
{
    return addFilter(column, opNamed(op), value);
}

Query &Query::or_(const QList<Condition> &conditions)
{
    // The alternatives form one Or node, which stands beside the other filters and must hold
    // together with them. The node is added last, so an unknown operator throws with the draft
    // unchanged.
    FilterNode node;
    node.kind = FilterNode::Kind::Or;
    for (const Condition &c : conditions)
        node.children.push_back(FilterNode::leaf(c.column, opNamed(c.op), c.value));
    m_draft.filters.push_back(std::move(node));
    return *this;
}

Query &Query::or_(const QString &expression)
{
    m_draft.filters.push_back(HostedSyntax::parseOr(expression));
    return *this;
}

Query &Query::order(const QString &column, Order direction, Nulls nulls)
{
    m_draft.order.push_back({column, direction, nulls});
    return *this;
}

Query &Query::limit(qint64 count)
{
    m_draft.limit = count;
    return *this;
}

Query &Query::offset(qint64 count)
{
    m_draft.offset = count;
    return *this;
}

Query &Query::range(qint64 from, qint64 to)
{
    // Both ends count, so range(20, 29) sets offset 20 and limit 10. An end before the start, as
    // in range(5, 2), would give -2 and is raised to 0.
    m_draft.offset = from;
    m_draft.limit = std::max<qint64>(0, to - from + 1);
    return *this;
}

RowList Query::execute()
{
    // A read that named no columns asks for all of them. A write keeps its empty list, which means
    // no rows are wanted back.
    if (m_draft.action == QueryDraft::Action::Select && m_draft.select.empty())
        m_draft.select = HostedSyntax::parseSelect(QStringLiteral("*"));
    noteWrite(m_draft);
    return m_backend->run(m_draft).rows;
}

RowTable Query::executeTable()
{
    if (m_draft.action == QueryDraft::Action::Select && m_draft.select.empty())
        m_draft.select = HostedSyntax::parseSelect(QStringLiteral("*"));
    noteWrite(m_draft);
    return m_backend->runTable(m_draft);
}

Row Query::single()
{
    // Tells the backend that one object is wanted; the row count is still checked below for a
    // backend that answers with a list.
    m_draft.singleObject = true;
    const RowList rows = execute();
    if (rows.size() != 1)
        singleFailure(rows.size());
    return rows.first();
}

std::optional<Row> Query::maybeSingle()
{
    // Does not set singleObject, because finding no row is a valid answer here.
    const RowList rows = execute();
    if (rows.size() > 1)
        singleFailure(rows.size());
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

qint64 Query::count()
{
    // Works on a copy, so countOnly does not stick and the same query can still be executed for
    // its rows. A backend that gives no count yields 0.
    QueryDraft draft = m_draft;
    draft.countOnly = true;
    if (draft.select.empty())
        draft.select = HostedSyntax::parseSelect(QStringLiteral("*"));
    return m_backend->run(draft).count.value_or(0);
}

} // namespace torvane::cloud

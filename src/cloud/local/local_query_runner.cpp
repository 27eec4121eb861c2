/*
 * Plans query drafts and writes their conditions as SQL. `run` sends a draft to the method for its
 * action; `plan` resolves names and relationships against the schema, and `whereSql` turns the
 * plan into a condition made of the table's policies, the filters and a test for each inner embed.
 * Text and values grow together in one `Sql`, so pieces must be appended in the order they are
 * read. Policies exist in two forms that follow the same rules: `policySql` for rows SQLite reads,
 * `policyAllows` for a row held in memory.
 */
#include "cloud/local/local_query_runner.h"

#include "cloud/client/cloud_error.h"
#include "cloud/local/like_pattern.h"
#include "cloud/local/local_query_plan.h"
#include "cloud/local/local_sql.h"
#include "core/date_format.h"
#include "core/row_shape.h"
#include "core/table_record.h"

#include <QSet>
#include <QUuid>

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>

namespace torvane::cloud {

namespace {

bool policyCommandMatches(const Policy &p, const QString &command)
{
    return p.command == QStringLiteral("all") || p.command == command;
}

// Whether the caller owns a row of another table that a policy names; checked in the store.
using OwnedRowCheck = std::function<bool(const PolicyExpr &, const SqlValue &)>;

// Judges a policy expression on a row in memory, where `policySql` writes it as SQL. A comparison
// that SQL would leave as NULL counts as false here. `row` must hold a value for each table
// column, in the table's order.
bool evalPolicy(const PolicyExpr &e, const Table &table, const std::vector<SqlValue> &row,
    const std::optional<QString> &uid, const OwnedRowCheck &owned)
{
    const int i = e.column.isEmpty() ? -1 : LocalSql::columnIndex(table, e.column);
    switch (e.kind) {
    case PolicyExpr::Kind::True:
        return true;
    case PolicyExpr::Kind::False:
        return false;
    case PolicyExpr::Kind::OwnerEq:
        return uid && i >= 0 && !LocalValues::isNull(row[i]) && LocalValues::text(row[i]) == *uid;
    case PolicyExpr::Kind::OwnerDistinct:
        // Null counts as a value of its own: a null column differs from a signed-in user but not
        // from a missing one, and a filled column differs from a missing user.
        if (LocalValues::isNull(row[i]) || !uid)
            return LocalValues::isNull(row[i]) != !uid;
        return LocalValues::text(row[i]) != *uid;
    case PolicyExpr::Kind::ColumnEq:
        // The policy's value is first brought into the column's stored form, so that both sides
        // have the same type when compared.
        return !LocalValues::isNull(row[i])
            && row[i] == LocalValues::toStorage(table.columns[size_t(i)], e.value);
    case PolicyExpr::Kind::OwnedRow:
        // The user is tested first because the check in `policyAllows` reads the user's id without
        // asking whether there is one.
        return uid && !LocalValues::isNull(row[i]) && owned(e, row[i]);
    // With no children, And holds and Or does not, the same as the "(1)" and "(0)" written by
    // `policySql`.
    case PolicyExpr::Kind::And:
        for (const PolicyExpr &c : e.children)
            if (!evalPolicy(c, table, row, uid, owned))
                return false;
        return true;
    case PolicyExpr::Kind::Or:
        for (const PolicyExpr &c : e.children)
            if (evalPolicy(c, table, row, uid, owned))
                return true;
        return false;
    }
    return false;
}

} // namespace

// The value and its placeholder are added in one step, which keeps the nth "?" matched to the nth
// value. Text with placeholders should come in through here.
void LocalQueryRunner::Sql::bind(SqlValue value)
{
    binds.push_back(std::move(value));
    text += u'?';
}

// A list is one bound array, so lists of every length share one statement and no list meets
// SQLite's limit on bound values.
void LocalQueryRunner::Sql::bindList(const std::vector<SqlValue> &values)
{
    if (values.size() == 1) { // the common lookup of one key, without the array's cost
        text += u'(';
        bind(values.front());
        text += u')';
        return;
    }
    text += QStringLiteral("(SELECT value FROM json_each(");
    bind(LocalValues::jsonArray(values));
    text += QStringLiteral("))");
}

// The database, cache and schema are held by reference and must outlive the runner. Without a user
// id the caller counts as "anon" in the policies.
LocalQueryRunner::LocalQueryRunner(SQLite::Database &db, StatementCache &cache,
    const Schema &schema, std::optional<QString> userId)
    : m_db(db)
    , m_cache(cache)
    , m_schema(schema)
    , m_userId(std::move(userId))
{ }

const Table &LocalQueryRunner::table(const QString &name) const
{
    const Table *t = m_schema.table(name);
    if (!t)
        throw CloudError(QStringLiteral("42P01"),
            QStringLiteral("relation \"public.%1\" does not exist").arg(name), {}, {}, 404);
    return *t;
}

QueryResult LocalQueryRunner::run(const QueryDraft &draft)
{
    switch (draft.action) {
    case QueryDraft::Action::Select:
        return select(draft);
    case QueryDraft::Action::Insert:
        return insert(draft);
    case QueryDraft::Action::Update:
        return update(draft);
    case QueryDraft::Action::Upsert:
        return upsert(draft);
    case QueryDraft::Action::Delete:
        return remove(draft);
    }
    return {};
}

// Resolves a select list against the schema, calling itself for each embed. The plan keeps
// pointers to the base table, the foreign keys and the caller's select items, so those must
// outlive it. Bad requests are refused here, before any SQL is written.
LocalQueryRunner::Plan LocalQueryRunner::plan(const Table &base,
    const std::vector<SelectItem> &items, const std::vector<FilterNode> &filters,
    bool allowEmbedded) const
{
    Plan p;
    p.table = &base;
    std::map<QString, std::vector<FilterNode>> embeddedFilters;
    for (const FilterNode &f : filters) {
        // A dotted filter belongs to an embed: "lines.qty" goes to the embed with key "lines" as a
        // filter on "qty". The split is at the first dot, so "a.b.c" reaches "a" as "b.c" and is
        // split again there. Groups stay whole with the base table.
        const qsizetype dot = f.kind == FilterNode::Kind::Leaf ? f.column.indexOf(u'.') : -1;
        if (dot < 0) {
            p.filters.push_back(f);
            continue;
        }
        FilterNode inner = f;
        inner.column = f.column.mid(dot + 1);
        embeddedFilters[f.column.left(dot)].push_back(inner);
    }
    // The column found is not used; the look-up is there to check the name, also inside nested
    // groups.
    std::function<void(const FilterNode &)> check = [&](const FilterNode &f) {
        if (f.kind == FilterNode::Kind::Leaf)
            LocalSql::column(base, f.column);
        for (const FilterNode &c : f.children)
            check(c);
    };
    for (const FilterNode &f : p.filters)
        check(f);

    for (const SelectItem &item : items) {
        p.items.push_back(&item);
        if (!item.embedded) {
            if (item.name != QStringLiteral("*"))
                LocalSql::column(base, item.name);
            continue;
        }
        if (!allowEmbedded)
            throw CloudError(
                QStringLiteral("PGRST100"), QStringLiteral("Embedding is not allowed here"));
        std::vector<Plan::Relation> found;
        // A relationship can run either way: a foreign key of the target that points here gives a
        // child list, and one of this table that points there gives a parent. A hint narrows both
        // by the key's name or its column.
        if (const Table *target = m_schema.table(item.name)) {
            for (const ForeignKey &fk : target->foreignKeys)
                if (fk.refTable == base.name
                    && (item.hint.isEmpty() || item.hint == fk.name || item.hint == fk.column))
                    found.push_back({&fk, true, target});
            for (const ForeignKey &fk : base.foreignKeys)
                if (fk.refTable == target->name
                    && (item.hint.isEmpty() || item.hint == fk.name || item.hint == fk.column))
                    found.push_back({&fk, false, target});
            // One self reference is found by both loops, first as a child list and then as the
            // parent, so dropping the first leaves the parent.
            if (target == &base && item.hint.isEmpty() && found.size() == 2)
                found.erase(found.begin()); // a self reference reads as the parent row
        }
        if (found.empty())
            throw CloudError(QStringLiteral("PGRST200"),
                QStringLiteral(
                    "Could not find a relationship between '%1' and '%2' in the schema cache")
                    .arg(base.name, item.name));
        if (found.size() > 1)
            throw CloudError(QStringLiteral("PGRST201"),
                QStringLiteral("Could not embed because more than one relationship was found for "
                               "'%1' and '%2'")
                    .arg(base.name, item.name),
                {}, QStringLiteral("Name the foreign key after '!' in the select list"), 300);
        auto child = std::make_shared<Plan>(
            plan(*found.front().target, item.children, embeddedFilters[item.key()], true));
        // Filters that found their embed are removed, so whatever remains after the loop names an
        // embed the select list does not have, and is refused below.
        embeddedFilters.erase(item.key());
        p.embeds.push_back({&item, found.front(), child});
    }
    if (!embeddedFilters.empty())
        throw CloudError(QStringLiteral("PGRST108"),
            QStringLiteral("'%1' is not an embedded resource in this request")
                .arg(embeddedFilters.begin()->first));
    return p;
}

// A policy counts if it is meant for "public" or for the caller's role, which follows from whether
// there is a user id, and if it covers the command.
bool LocalQueryRunner::policyApplies(const Policy &p, const QString &command) const
{
    const bool roleApplies = p.roles.contains(QStringLiteral("public"))
        || p.roles.contains(m_userId ? QStringLiteral("authenticated") : QStringLiteral("anon"));
    return roleApplies && policyCommandMatches(p, command);
}

// Appends the table's row policies for a command as one condition. Permissive a and b with
// restrictive r give "(a OR b) AND coalesce(r, 0)". Without row security, or with `m_definer` set,
// it is "1", so callers can go on with AND in either case.
void LocalQueryRunner::policySql(
    const Table &t, const QString &command, const QString &alias, Sql &sql) const
{
    if (!t.rowSecurity || m_definer) {
        sql.text += QStringLiteral("1");
        return;
    }
    std::function<void(const PolicyExpr &)> expr = [&](const PolicyExpr &e) {
        const QString c
            = e.column.isEmpty() ? QString() : alias + u'.' + LocalSql::quoted(e.column);
        switch (e.kind) {
        case PolicyExpr::Kind::True:
            sql.text += QStringLiteral("1");
            break;
        case PolicyExpr::Kind::False:
            sql.text += QStringLiteral("0");
            break;
        case PolicyExpr::Kind::OwnerEq:
            sql.text += c + QStringLiteral(" = ");
            // Without a user this binds null, and "= NULL" is not true for any row.
            sql.bind(m_userId ? SqlValue(*m_userId) : SqlValue());
            break;
        case PolicyExpr::Kind::OwnerDistinct:
            // IS NOT treats null as a value, so a row without an owner passes for a signed-in
            // user, where "<>" would give NULL and leave it out.
            sql.text += c + QStringLiteral(" IS NOT ");
            sql.bind(m_userId ? SqlValue(*m_userId) : SqlValue());
            break;
        case PolicyExpr::Kind::ColumnEq:
            sql.text += c + QStringLiteral(" = ");
            sql.bind(LocalValues::toStorage(*t.column(e.column), e.value));
            break;
        case PolicyExpr::Kind::OwnedRow: {
            // Named after the outer alias, such as "t0_owned", so the subquery can compare its own
            // columns with the outer row's without a clash.
            const QString ref = alias + QStringLiteral("_owned");
            sql.text
                += QStringLiteral("EXISTS (SELECT 1 FROM %1 AS %2 WHERE %2.%3 = %4 AND %2.%5 = ")
                       .arg(LocalSql::quoted(e.refTable), ref, LocalSql::quoted(e.refColumn), c,
                           LocalSql::quoted(e.refOwner));
            sql.bind(m_userId ? SqlValue(*m_userId) : SqlValue());
            sql.text += u')';
            break;
        }
        case PolicyExpr::Kind::And:
        case PolicyExpr::Kind::Or:
            sql.text += u'(';
            for (size_t i = 0; i < e.children.size(); ++i) {
                if (i)
                    sql.text += e.kind == PolicyExpr::Kind::And ? QStringLiteral(" AND ")
                                                                : QStringLiteral(" OR ");
                expr(e.children[i]);
            }
            sql.text += e.children.empty() ? (e.kind == PolicyExpr::Kind::And ? "1)" : "0)") : ")";
            break;
        }
    };
    // One permissive policy lets a row through; every restrictive one must agree as well.
    bool any = false;
    sql.text += u'(';
    for (const Policy &p : t.policies) {
        if (!p.permissive || !policyApplies(p, command) || !p.usingExpr)
            continue;
        if (any)
            sql.text += QStringLiteral(" OR ");
        expr(*p.usingExpr);
        any = true;
    }
    // With no permissive policy that applies, the group becomes "(0)" and no row passes.
    sql.text += any ? QStringLiteral(")") : QStringLiteral("0)");
    for (const Policy &p : t.policies) {
        if (p.permissive || !policyApplies(p, command) || !p.usingExpr)
            continue;
        // A restrictive policy that comes out as NULL counts as a refusal.
        sql.text += QStringLiteral(" AND coalesce(");
        expr(*p.usingExpr);
        sql.text += QStringLiteral(", 0)");
    }
}

// Applies the policies to one row in memory. With `check` set, a policy's check expression is used
// where it has one, otherwise its using expression; a policy with neither does not hold. A table
// with row security but no matching permissive policy refuses the row.
bool LocalQueryRunner::policyAllows(
    const Table &t, const QString &command, const std::vector<SqlValue> &row, bool check) const
{
    if (!t.rowSecurity || m_definer)
        return true;
    const OwnedRowCheck owned = [this](const PolicyExpr &e, const SqlValue &value) {
        SQLite::Statement find(m_db,
            QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? AND %3 = ? LIMIT 1")
                .arg(LocalSql::quoted(e.refTable), LocalSql::quoted(e.refColumn),
                    LocalSql::quoted(e.refOwner))
                .toStdString());
        LocalValues::bind(find, 1, value);
        LocalValues::bind(find, 2, SqlValue(*m_userId));
        return find.executeStep();
    };
    bool permitted = false;
    for (const Policy &p : t.policies) {
        if (!policyApplies(p, command))
            continue;
        const auto &expr = check && p.checkExpr ? p.checkExpr : p.usingExpr;
        const bool holds = expr && evalPolicy(*expr, t, row, m_userId, owned);
        // One failing restrictive policy settles the answer, while a permissive one that holds
        // still has to wait for the rest.
        if (!p.permissive && !holds)
            return false;
        permitted = permitted || (p.permissive && holds);
    }
    return permitted;
}

// Appends a filter tree in parentheses, so it can be negated or joined with AND as a unit. Values
// are bound in the column's stored form, and column names are taken from the schema after the
// look-up.
void LocalQueryRunner::filterSql(
    const Table &t, const FilterNode &node, const QString &alias, Sql &sql) const
{
    if (node.negated)
        sql.text += QStringLiteral("NOT ");
    sql.text += u'(';
    if (node.kind != FilterNode::Kind::Leaf) {
        const bool isAnd = node.kind == FilterNode::Kind::And;
        // An empty group still needs a condition: AND of nothing is true, OR of nothing is false.
        if (node.children.empty())
            sql.text += isAnd ? u'1' : u'0';
        for (size_t i = 0; i < node.children.size(); ++i) {
            if (i)
                sql.text += isAnd ? QStringLiteral(" AND ") : QStringLiteral(" OR ");
            filterSql(t, node.children[i], alias, sql);
        }
        sql.text += u')';
        return;
    }
    const Column &column = LocalSql::column(t, node.column);
    const QString c = alias + u'.' + LocalSql::quoted(column.name);
    auto compare = [&](const char *op) {
        sql.text += c;
        sql.text += QLatin1String(op);
        sql.bind(LocalValues::toStorage(column, node.value));
    };
    switch (node.op) {
    case FilterOp::Eq:
        compare(" = ");
        break;
    case FilterOp::Neq:
        compare(" <> ");
        break;
    case FilterOp::Gt:
        compare(" > ");
        break;
    case FilterOp::Gte:
        compare(" >= ");
        break;
    case FilterOp::Lt:
        compare(" < ");
        break;
    case FilterOp::Lte:
        compare(" <= ");
        break;
    case FilterOp::Like:
        // GLOB respects case, while SQLite's LIKE by default ignores it for ASCII letters, so the
        // pattern is rewritten in GLOB's form.
        sql.text += c + QStringLiteral(" GLOB ");
        sql.bind(LikePattern::asGlob(node.value.toString()));
        break;
    case FilterOp::ILike:
        sql.text += QStringLiteral("torvane_ilike(") + c + QStringLiteral(", ");
        sql.bind(node.value.toString());
        sql.text += u')';
        break;
    case FilterOp::In: {
        const QVariantList values = node.value.toList();
        // Nothing is in an empty list, so the filter is false; negated it becomes "NOT (0)" and
        // lets each row through.
        if (values.isEmpty()) {
            sql.text += u'0';
            break;
        }
        std::vector<SqlValue> stored;
        stored.reserve(size_t(values.size()));
        for (const QVariant &v : values)
            stored.push_back(LocalValues::toStorage(column, v));
        sql.text += c + QStringLiteral(" IN ");
        sql.bindList(stored);
        break;
    }
    case FilterOp::Is:
        // IS gives true or false even for a null column, so a negated "IS 1" keeps rows that hold
        // null, where "= 1" would lose them.
        if (node.value.isNull())
            sql.text += c + QStringLiteral(" IS NULL");
        else
            sql.text
                += c + (node.value.toBool() ? QStringLiteral(" IS 1") : QStringLiteral(" IS 0"));
        break;
    }
    sql.text += u')';
}

// Appends the condition for one plan under the given alias: policies first, then filters, then
// inner embeds. `command` picks this table's policies; embedded tables are tested with their
// select policies.
void LocalQueryRunner::whereSql(
    const Plan &p, const QString &alias, const QString &command, Sql &sql)
{
    // Positions are noted because `sql` may already hold text and values, as it does in
    // `embedValues` or inside an EXISTS.
    const qsizetype policyText = sql.text.size();
    const auto policyBinds = qsizetype(sql.binds.size());
    policySql(*p.table, command, alias, sql);
    const qsizetype policyLength = sql.text.size() - policyText;
    const qsizetype policyBound = qsizetype(sql.binds.size()) - policyBinds;
    // Each filter is written in place, and taken back when it only repeats the policy.
    static const QString kAnd = QStringLiteral(" AND ");
    for (const FilterNode &f : p.filters) {
        const qsizetype start = sql.text.size();
        const auto bound = qsizetype(sql.binds.size());
        sql.text += kAnd;
        filterSql(*p.table, f, alias, sql);
        const QStringView text = QStringView(sql.text);
        const auto binds = sql.binds.begin();
        // A service's filter on the owner repeats the owner's policy; SQLite would test it
        // again on every row it reads.
        if (text.sliced(start + kAnd.size()) == text.sliced(policyText, policyLength)
            && std::equal(binds + bound, sql.binds.end(), binds + policyBinds,
                binds + policyBinds + policyBound)) {
            // Text and values have to be cut back together, or later placeholders would no longer
            // match. The values were compared as well as the text, since the same text can be
            // bound to another owner.
            sql.text.truncate(start);
            sql.binds.resize(size_t(bound));
        }
    }
    for (const Plan::Embed &e : p.embeds) {
        // An embed that is not inner does not decide which rows are read; it is merely null or
        // empty where nothing matches.
        if (!e.item->inner)
            continue;
        const QString inner = QStringLiteral("t%1").arg(++m_alias);
        const Plan::Relation &r = e.relation;
        const QString join = r.toMany ? inner + u'.' + LocalSql::quoted(r.fk->column)
                + QStringLiteral(" = ") + alias + u'.' + LocalSql::quoted(r.fk->refColumn)
                                      : inner + u'.' + LocalSql::quoted(r.fk->refColumn)
                + QStringLiteral(" = ") + alias + u'.' + LocalSql::quoted(r.fk->column);
        // EXISTS keeps one result per outer row however many linked rows match, where a join would
        // repeat the row for each of them.
        sql.text += QStringLiteral(" AND EXISTS (SELECT 1 FROM ") + LocalSql::quoted(r.target->name)
            + u' ' + inner + QStringLiteral(" WHERE ") + join + QStringLiteral(" AND ");
        // The recursion applies the embedded table's policies, filters and inner embeds, so a
        // linked row the caller may not see does not keep the outer row in the result.
        whereSql(*e.plan, inner, QStringLiteral("select"), sql);
        sql.text += u')';
    }
}

} // namespace torvane::cloud

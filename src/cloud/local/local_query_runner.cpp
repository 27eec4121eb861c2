#include "cloud/local/local_query_runner.h"

#include "cloud/client/cloud_error.h"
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

namespace {

QString q(const QString &name)
{
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

int columnIndex(const Table &table, const QString &name)
{
    return table.columnIndex(name);
}

[[noreturn]] void unknownColumn(const Table &table, const QString &column)
{
    throw CloudError(QStringLiteral("42703"),
        QStringLiteral("column %1.%2 does not exist").arg(table.name, column));
}

const Column &readColumn(const Table &table, const QString &name)
{
    const Column *c = table.column(name);
    if (!c)
        unknownColumn(table, name);
    return *c;
}

QString keyOf(const SqlValue &v)
{
    return QString::number(v.index()) + u':' + LocalValues::text(v);
}

bool policyCommandMatches(const Policy &p, const QString &command)
{
    return p.command == QStringLiteral("all") || p.command == command;
}

// Whether the caller owns a row of another table that a policy names; checked in the store.
using OwnedRowCheck = std::function<bool(const PolicyExpr &, const SqlValue &)>;

bool evalPolicy(const PolicyExpr &e, const Table &table, const std::vector<SqlValue> &row,
    const std::optional<QString> &uid, const OwnedRowCheck &owned)
{
    const int i = e.column.isEmpty() ? -1 : columnIndex(table, e.column);
    switch (e.kind) {
    case PolicyExpr::Kind::True:
        return true;
    case PolicyExpr::Kind::False:
        return false;
    case PolicyExpr::Kind::OwnerEq:
        return uid && i >= 0 && !LocalValues::isNull(row[i]) && LocalValues::text(row[i]) == *uid;
    case PolicyExpr::Kind::OwnerDistinct:
        if (LocalValues::isNull(row[i]) || !uid)
            return LocalValues::isNull(row[i]) != !uid;
        return LocalValues::text(row[i]) != *uid;
    case PolicyExpr::Kind::ColumnEq:
        return !LocalValues::isNull(row[i])
            && row[i] == LocalValues::toStorage(table.columns[size_t(i)], e.value);
    case PolicyExpr::Kind::OwnedRow:
        return uid && !LocalValues::isNull(row[i]) && owned(e, row[i]);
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

[[noreturn]] void permissionDenied(const Table &t)
{
    throw CloudError(QStringLiteral("42501"),
        QStringLiteral("permission denied for table %1").arg(t.name), {}, {}, 403);
}

void checkUpdatable(const Table &t, const Row &values)
{
    if (!t.updatableColumns)
        return;
    for (auto it = values.begin(); it != values.end(); ++it)
        if (!t.updatableColumns->contains(it.key()))
            permissionDenied(t);
}

// A column's values as a read gives them, each text that comes again (a voucher type, an account
// name) made once and shared; a column of mostly different texts soon stops keeping them.
class ColumnReader
{
public:
    explicit ColumnReader(const Column &column)
        : m_column(column)
    { }

    QVariant read(sqlite3_stmt *statement, int index)
    {
        QVariant out;
        readInto(out, statement, index);
        return out;
    }

    // Writes the value into `out`, which holds null: a null read (most columns of a wide row)
    // writes nothing.
    void readInto(QVariant &out, sqlite3_stmt *statement, int index)
    {
        const int type = sqlite3_column_type(statement, index);
        if (type == SQLITE_NULL)
            return;
        if (m_misses > kMisses || m_column.type == ColumnType::Json || type != SQLITE_TEXT)
            out = LocalValues::readJson(statement, index, m_column);
        else
            out = sharedText(statement, index);
    }

    // The value as the store keeps it, a text shared as in `read`.
    SqlValue stored(sqlite3_stmt *statement, int index)
    {
        if (m_misses > kMisses || sqlite3_column_type(statement, index) != SQLITE_TEXT)
            return LocalValues::read(statement, index);
        return sharedText(statement, index);
    }

private:
    QString sharedText(sqlite3_stmt *statement, int index)
    {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, index));
        const int size = sqlite3_column_bytes(statement, index);
        const auto known = m_texts.constFind(QByteArray::fromRawData(text, size));
        if (known != m_texts.constEnd())
            return *known;
        ++m_misses;
        const QString value = QString::fromUtf8(text, size);
        m_texts.insert(QByteArray(text, size), value);
        return value;
    }

    static constexpr int kMisses = 256;
    const Column &m_column;
    QHash<QByteArray, QString> m_texts;
    int m_misses = 0;
};

} // namespace

struct LocalQueryRunner::Plan
{
    const Table *table = nullptr;
    std::vector<const SelectItem *> items;
    std::vector<FilterNode> filters;
    struct Relation
    {
        const ForeignKey *fk = nullptr;
        bool toMany = false;
        const Table *target = nullptr;
    };
    struct Embed
    {
        const SelectItem *item;
        Relation relation;
        std::shared_ptr<Plan> plan;
    };
    std::vector<Embed> embeds;
};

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

LocalQueryRunner::Plan LocalQueryRunner::plan(const Table &base,
    const std::vector<SelectItem> &items, const std::vector<FilterNode> &filters,
    bool allowEmbedded) const
{
    Plan p;
    p.table = &base;
    std::map<QString, std::vector<FilterNode>> embeddedFilters;
    for (const FilterNode &f : filters) {
        const qsizetype dot = f.kind == FilterNode::Kind::Leaf ? f.column.indexOf(u'.') : -1;
        if (dot < 0) {
            p.filters.push_back(f);
            continue;
        }
        FilterNode inner = f;
        inner.column = f.column.mid(dot + 1);
        embeddedFilters[f.column.left(dot)].push_back(inner);
    }
    std::function<void(const FilterNode &)> check = [&](const FilterNode &f) {
        if (f.kind == FilterNode::Kind::Leaf)
            readColumn(base, f.column);
        for (const FilterNode &c : f.children)
            check(c);
    };
    for (const FilterNode &f : p.filters)
        check(f);

    for (const SelectItem &item : items) {
        p.items.push_back(&item);
        if (!item.embedded) {
            if (item.name != QStringLiteral("*"))
                readColumn(base, item.name);
            continue;
        }
        if (!allowEmbedded)
            throw CloudError(
                QStringLiteral("PGRST100"), QStringLiteral("Embedding is not allowed here"));
        std::vector<Plan::Relation> found;
        if (const Table *target = m_schema.table(item.name)) {
            for (const ForeignKey &fk : target->foreignKeys)
                if (fk.refTable == base.name
                    && (item.hint.isEmpty() || item.hint == fk.name || item.hint == fk.column))
                    found.push_back({&fk, true, target});
            for (const ForeignKey &fk : base.foreignKeys)
                if (fk.refTable == target->name
                    && (item.hint.isEmpty() || item.hint == fk.name || item.hint == fk.column))
                    found.push_back({&fk, false, target});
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
        embeddedFilters.erase(item.key());
        p.embeds.push_back({&item, found.front(), child});
    }
    if (!embeddedFilters.empty())
        throw CloudError(QStringLiteral("PGRST108"),
            QStringLiteral("'%1' is not an embedded resource in this request")
                .arg(embeddedFilters.begin()->first));
    return p;
}

bool LocalQueryRunner::policyApplies(const Policy &p, const QString &command) const
{
    const bool roleApplies = p.roles.contains(QStringLiteral("public"))
        || p.roles.contains(m_userId ? QStringLiteral("authenticated") : QStringLiteral("anon"));
    return roleApplies && policyCommandMatches(p, command);
}

void LocalQueryRunner::policySql(
    const Table &t, const QString &command, const QString &alias, Sql &sql) const
{
    if (!t.rowSecurity || m_definer) {
        sql.text += QStringLiteral("1");
        return;
    }
    std::function<void(const PolicyExpr &)> expr = [&](const PolicyExpr &e) {
        const QString c = e.column.isEmpty() ? QString() : alias + u'.' + q(e.column);
        switch (e.kind) {
        case PolicyExpr::Kind::True:
            sql.text += QStringLiteral("1");
            break;
        case PolicyExpr::Kind::False:
            sql.text += QStringLiteral("0");
            break;
        case PolicyExpr::Kind::OwnerEq:
            sql.text += c + QStringLiteral(" = ");
            sql.bind(m_userId ? SqlValue(*m_userId) : SqlValue());
            break;
        case PolicyExpr::Kind::OwnerDistinct:
            sql.text += c + QStringLiteral(" IS NOT ");
            sql.bind(m_userId ? SqlValue(*m_userId) : SqlValue());
            break;
        case PolicyExpr::Kind::ColumnEq:
            sql.text += c + QStringLiteral(" = ");
            sql.bind(LocalValues::toStorage(*t.column(e.column), e.value));
            break;
        case PolicyExpr::Kind::OwnedRow: {
            const QString ref = alias + QStringLiteral("_owned");
            sql.text
                += QStringLiteral("EXISTS (SELECT 1 FROM %1 AS %2 WHERE %2.%3 = %4 AND %2.%5 = ")
                       .arg(q(e.refTable), ref, q(e.refColumn), c, q(e.refOwner));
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
    sql.text += any ? QStringLiteral(")") : QStringLiteral("0)");
    for (const Policy &p : t.policies) {
        if (p.permissive || !policyApplies(p, command) || !p.usingExpr)
            continue;
        sql.text += QStringLiteral(" AND coalesce(");
        expr(*p.usingExpr);
        sql.text += QStringLiteral(", 0)");
    }
}

bool LocalQueryRunner::policyAllows(
    const Table &t, const QString &command, const std::vector<SqlValue> &row, bool check) const
{
    if (!t.rowSecurity || m_definer)
        return true;
    const OwnedRowCheck owned = [this](const PolicyExpr &e, const SqlValue &value) {
        SQLite::Statement find(m_db,
            QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? AND %3 = ? LIMIT 1")
                .arg(q(e.refTable), q(e.refColumn), q(e.refOwner))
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
        if (!p.permissive && !holds)
            return false;
        permitted = permitted || (p.permissive && holds);
    }
    return permitted;
}

void LocalQueryRunner::filterSql(
    const Table &t, const FilterNode &node, const QString &alias, Sql &sql) const
{
    if (node.negated)
        sql.text += QStringLiteral("NOT ");
    sql.text += u'(';
    if (node.kind != FilterNode::Kind::Leaf) {
        const bool isAnd = node.kind == FilterNode::Kind::And;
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
    const Column &column = readColumn(t, node.column);
    const QString c = alias + u'.' + q(column.name);
    auto compare = [&](const char *op) {
        sql.text += c + QLatin1String(op);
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
    case FilterOp::ILike:
        sql.text += (node.op == FilterOp::Like ? QStringLiteral("torvane_like(")
                                               : QStringLiteral("torvane_ilike("))
            + c + QStringLiteral(", ");
        sql.bind(node.value.toString());
        sql.text += u')';
        break;
    case FilterOp::In: {
        const QVariantList values = node.value.toList();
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
        if (node.value.isNull())
            sql.text += c + QStringLiteral(" IS NULL");
        else
            sql.text
                += c + (node.value.toBool() ? QStringLiteral(" IS 1") : QStringLiteral(" IS 0"));
        break;
    }
    sql.text += u')';
}

void LocalQueryRunner::whereSql(
    const Plan &p, const QString &alias, const QString &command, Sql &sql)
{
    policySql(*p.table, command, alias, sql);
    for (const FilterNode &f : p.filters) {
        sql.text += QStringLiteral(" AND ");
        filterSql(*p.table, f, alias, sql);
    }
    for (const Plan::Embed &e : p.embeds) {
        if (!e.item->inner)
            continue;
        const QString inner = QStringLiteral("t%1").arg(++m_alias);
        const Plan::Relation &r = e.relation;
        const QString join = r.toMany ? inner + u'.' + q(r.fk->column) + QStringLiteral(" = ")
                + alias + u'.' + q(r.fk->refColumn)
                                      : inner + u'.' + q(r.fk->refColumn) + QStringLiteral(" = ")
                + alias + u'.' + q(r.fk->column);
        sql.text += QStringLiteral(" AND EXISTS (SELECT 1 FROM ") + q(r.target->name) + u' ' + inner
            + QStringLiteral(" WHERE ") + join + QStringLiteral(" AND ");
        whereSql(*e.plan, inner, QStringLiteral("select"), sql);
        sql.text += u')';
    }
}

LocalQueryRunner::StatementCache::StatementCache()
    : statements(kStatements)
    , reads(kStatements)
    , texts(4 * kStatements)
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
        if (rc != SQLITE_OK) {
            sqlite3_finalize(made);
            m_cache.reads.erase(sql);
            throw SQLite::Exception(m_db.getHandle(), rc);
        }
        slot.reset(made);
    }
    sqlite3_reset(slot.get());
    sqlite3_clear_bindings(slot.get());
    return slot.get();
}

RowList LocalQueryRunner::rows(const std::string &sql, const std::vector<SqlValue> &binds)
{
    sqlite3_stmt *st = readStatement(sql);
    if (!sqlite3_stmt_readonly(st))
        throw CloudError(QStringLiteral("42501"), QStringLiteral("permission denied"));
    for (size_t i = 0; i < binds.size(); ++i)
        LocalValues::bind(st, int(i) + 1, binds[i]);
    const int n = sqlite3_column_count(st);
    QStringList names;
    for (int i = 0; i < n; ++i)
        names << QString::fromUtf8(sqlite3_column_name(st, i));
    RowList out;
    while (step(st)) {
        Row row;
        for (int i = 0; i < n; ++i) {
            const SqlValue v = LocalValues::read(st, i);
            if (const auto *number = std::get_if<qint64>(&v))
                row.insert(names.at(i), *number);
            else if (const auto *real = std::get_if<double>(&v))
                row.insert(names.at(i), *real);
            else if (const auto *text = std::get_if<QString>(&v))
                row.insert(names.at(i), *text);
            else
                row.insert(names.at(i), QVariant());
        }
        out.append(row);
    }
    return out;
}

int LocalQueryRunner::change(const std::string &sql, const std::vector<SqlValue> &binds)
{
    SQLite::Statement &st = statement(sql);
    for (size_t i = 0; i < binds.size(); ++i)
        LocalValues::bind(st, int(i) + 1, binds[i]);
    return st.exec();
}

bool LocalQueryRunner::step(sqlite3_stmt *statement)
{
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW)
        return true;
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

std::vector<bool> LocalQueryRunner::needed(const Plan &p) const
{
    const Table &t = *p.table;
    std::vector<bool> mask(t.columns.size(), false);
    for (const SelectItem *item : p.items) {
        if (item->embedded)
            continue;
        if (item->name == QStringLiteral("*"))
            return std::vector<bool>(t.columns.size(), true);
        mask[size_t(columnIndex(t, item->name))] = true;
    }
    for (const Plan::Embed &e : p.embeds)
        mask[size_t(
            columnIndex(t, e.relation.toMany ? e.relation.fk->refColumn : e.relation.fk->column))]
            = true;
    return mask;
}

sqlite3_stmt *LocalQueryRunner::prepared(const Table &t, const Sql &where, const QString &alias,
    const QString &tail, const std::vector<bool> *needed)
{
    // The select list depends only on the table, the alias and the columns wanted.
    std::string key = "fetch|" + t.name.toStdString() + '|' + alias.toStdString() + '|';
    if (needed)
        for (const bool n : *needed)
            key += n ? '1' : '0';
    std::string &head = m_cache.texts[key];
    if (head.empty()) {
        QString text = QStringLiteral("SELECT ") + alias + QStringLiteral(".rowid");
        for (size_t i = 0; i < t.columns.size(); ++i)
            text += !needed || (*needed)[i] ? u',' + alias + u'.' + q(t.columns[i].name)
                                            : QStringLiteral(",NULL");
        text += QStringLiteral(" FROM ") + q(t.name) + u' ' + alias + QStringLiteral(" WHERE ");
        head = text.toStdString();
    }
    sqlite3_stmt *st = readStatement(head + (where.text + tail).toStdString());
    for (size_t i = 0; i < where.binds.size(); ++i)
        LocalValues::bind(st, int(i) + 1, where.binds[i]);
    return st;
}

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

std::vector<LocalQueryRunner::Stored> LocalQueryRunner::byRowids(
    const Table &t, const std::vector<qint64> &rowids)
{
    std::vector<Stored> out;
    if (rowids.empty())
        return out;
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
            shape.emplace_back(item->key(), columnIndex(t, item->name));
    }
    // In key order, as a row map holds them; of equal keys the later still wins.
    std::stable_sort(
        shape.begin(), shape.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    return shape;
}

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
        const bool join = !e.relation.toMany && key && e.plan->embeds.empty();
        joins.push_back(join ? next++ : -1);
    }
    return joins;
}

sqlite3_stmt *LocalQueryRunner::joinedStatement(const Plan &p, const Sql &where,
    const std::vector<bool> &columns, const std::vector<int> &joins, JoinLayout &layout)
{
    const Table &t = *p.table;
    Sql sql;
    QString from = QStringLiteral(" FROM ") + q(t.name) + QStringLiteral(" t0");
    sql.text = QStringLiteral("SELECT t0.rowid");
    for (size_t i = 0; i < t.columns.size(); ++i)
        sql.text
            += columns[i] ? QStringLiteral(",t0.") + q(t.columns[i].name) : QStringLiteral(",NULL");
    int at = 1 + int(t.columns.size());
    for (size_t k = 0; k < p.embeds.size(); ++k) {
        layout.offsets.push_back(joins[k] < 0 ? -1 : at);
        layout.needed.emplace_back();
        if (joins[k] < 0)
            continue;
        const Plan::Embed &e = p.embeds[k];
        const Table &target = *e.relation.target;
        const QString alias = QStringLiteral("t%1").arg(++m_alias);
        layout.needed.back() = needed(*e.plan);
        sql.text += u',' + alias + QStringLiteral(".rowid");
        for (size_t i = 0; i < target.columns.size(); ++i)
            sql.text += layout.needed.back()[i] ? u',' + alias + u'.' + q(target.columns[i].name)
                                                : QStringLiteral(",NULL");
        at += 1 + int(target.columns.size());
        from += QStringLiteral(" LEFT JOIN ") + q(target.name) + u' ' + alias
            + QStringLiteral(" ON ") + alias + u'.' + q(e.relation.fk->refColumn)
            + QStringLiteral(" = t0.") + q(e.relation.fk->column) + QStringLiteral(" AND ");
        Sql on;
        whereSql(*e.plan, alias, QStringLiteral("select"), on);
        from += on.text;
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

LocalQueryRunner::Read LocalQueryRunner::readRows(const Plan &p, const Sql &where,
    const std::vector<bool> &columns, const std::vector<int> &joins,
    const std::vector<int> &keyColumns)
{
    JoinLayout layout;
    sqlite3_stmt *st = joinedStatement(p, where, columns, joins, layout);
    const Table &t = *p.table;
    const RowShape shape(shapeOf(p));
    std::vector<RowShape> parentShapes;
    for (const Plan::Embed &e : p.embeds)
        parentShapes.emplace_back(shapeOf(*e.plan));
    std::vector<ColumnReader> readers(t.columns.begin(), t.columns.end());
    Read out;
    out.keys.resize(keyColumns.size());
    while (step(st)) {
        Row row = shape.make([&](int i) { return readers[size_t(i)].read(st, i + 1); });
        for (size_t k = 0; k < p.embeds.size(); ++k) {
            const int at = layout.offsets[k];
            if (at < 0)
                continue;
            QVariant parent;
            if (sqlite3_column_type(st, at) != SQLITE_NULL)
                parent = parentShapes[k].make([&](int i) {
                    return LocalValues::readJson(
                        st, at + 1 + i, p.embeds[k].relation.target->columns[size_t(i)]);
                });
            row.insert(p.embeds[k].item->key(), parent);
        }
        for (size_t c = 0; c < keyColumns.size(); ++c)
            if (keyColumns[c] >= 0)
                out.keys[c].push_back(LocalValues::read(st, keyColumns[c] + 1));
        out.rows.push_back(std::move(row));
    }
    return out;
}

std::vector<int> LocalQueryRunner::keyColumns(const Plan &p, const std::vector<int> &joins)
{
    std::vector<int> out;
    for (size_t k = 0; k < p.embeds.size(); ++k) {
        const Plan::Relation &r = p.embeds[k].relation;
        out.push_back(
            joins[k] >= 0 ? -1 : columnIndex(*p.table, r.toMany ? r.fk->refColumn : r.fk->column));
    }
    return out;
}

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

std::vector<QVariant> LocalQueryRunner::embedValues(
    const Plan &p, size_t embed, const std::vector<SqlValue> &keys, bool records)
{
    const Plan::Embed &e = p.embeds[embed];
    const Plan::Relation &r = e.relation;
    const QString theirs = r.toMany ? r.fk->column : r.fk->refColumn;
    const int theirIndex = columnIndex(*r.target, theirs);
    std::vector<SqlValue> wanted;
    wanted.reserve(keys.size());
    for (const SqlValue &key : keys)
        if (!LocalValues::isNull(key))
            wanted.push_back(key);
    std::sort(wanted.begin(), wanted.end());
    wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
    std::map<SqlValue, QVariantList> grouped;
    if (!wanted.empty()) {
        Sql where;
        where.text = QStringLiteral("t0.") + q(theirs) + QStringLiteral(" IN ");
        where.bindList(wanted);
        where.text += QStringLiteral(" AND ");
        whereSql(*e.plan, QStringLiteral("t0"), QStringLiteral("select"), where);
        // By key, then as stored: each key's rows come in their stored order, and the key's
        // index gives them so without a sort of the whole read.
        where.text += QStringLiteral(" ORDER BY t0.") + q(theirs) + QStringLiteral(", t0.rowid");
        Children children = records ? childRecords(*e.plan, where, theirIndex)
                                    : childRows(*e.plan, where, theirIndex);
        // The children come by key, so each key's list is found again only when the key changes.
        auto group = grouped.end();
        for (size_t i = 0; i < children.keys.size(); ++i) {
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
        if (r.toMany)
            out.emplace_back(has ? it->second : QVariantList());
        else
            out.push_back(has ? it->second.first() : QVariant());
    }
    return out;
}

LocalQueryRunner::Children LocalQueryRunner::childRows(
    const Plan &p, const Sql &where, int keyColumn)
{
    std::vector<bool> columns = needed(p);
    columns[size_t(keyColumn)] = true;
    const std::vector<int> joins = joinable(p);
    std::vector<int> childKeys = keyColumns(p, joins);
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

RowList LocalQueryRunner::toRows(const Plan &p, const std::vector<Stored> &rows)
{
    const Table &t = *p.table;
    const RowShape shape(shapeOf(p));
    RowList out;
    out.reserve(rows.size());
    for (const Stored &s : rows)
        out.push_back(shape.make(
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

QueryResult LocalQueryRunner::select(const QueryDraft &draft)
{
    const Table &t = table(draft.table);
    checkPrivilege(t, QStringLiteral("select"));
    const Plan p = plan(t, draft.select, draft.filters, true);
    Sql where;
    whereSql(p, QStringLiteral("t0"), QStringLiteral("select"), where);
    if (draft.countOnly) {
        SQLite::Statement &st = statement((QStringLiteral("SELECT count(*) FROM ") + q(t.name)
            + QStringLiteral(" t0 WHERE ") + where.text)
                                              .toStdString());
        for (size_t i = 0; i < where.binds.size(); ++i)
            LocalValues::bind(st, int(i) + 1, where.binds[i]);
        st.executeStep();
        const qint64 count = st.getColumn(0).getInt64();
        st.tryReset();
        return {{}, count};
    }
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
    sqlite3_stmt *st = prepared(t, where, QStringLiteral("t0"), {}, &columns);
    const RowShape shape(shapeOf(p));
    RowList out;
    while (step(st))
        out.push_back(shape.make(
            [&](int i) { return LocalValues::readJson(st, i + 1, t.columns[size_t(i)]); }));
    return {out, std::nullopt};
}

RowTable LocalQueryRunner::selectTable(const QueryDraft &draft)
{
    const Table &t = table(draft.table);
    checkPrivilege(t, QStringLiteral("select"));
    const Plan p = plan(t, draft.select, draft.filters, true);
    if (draft.countOnly)
        return RowTable::fromRows(select(draft).rows);
    Sql where;
    whereSql(p, QStringLiteral("t0"), QStringLiteral("select"), where);
    orderAndPage(draft, t, where);
    return readTable(p, where, -1).table;
}

LocalQueryRunner::TableRead LocalQueryRunner::readTable(
    const Plan &p, const Sql &where, int keyColumn)
{
    const Table &t = *p.table;
    const std::vector<int> joins = joinable(p);
    std::vector<bool> columns = needed(p);
    if (keyColumn >= 0)
        columns[size_t(keyColumn)] = true;
    JoinLayout layout;
    sqlite3_stmt *st = p.embeds.empty() ? prepared(t, where, QStringLiteral("t0"), {}, &columns)
                                        : joinedStatement(p, where, columns, joins, layout);
    // Each output column: a column of the table (its position) or an embed (-1 - its index).
    // Of equal keys the later wins, as in a row map.
    struct Layout
    {
        QStringList names;
        std::vector<int> sources;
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
            read.keys.push_back(LocalValues::read(st, keyColumn + 1));
        QVariant *values = out.appendRow();
        for (size_t c = 0; c < own.sources.size(); ++c) {
            if (own.sources[c] >= 0)
                ownReaders[c].readInto(values[c], st, own.sources[c] + 1);
        }
        for (size_t k = 0; k < p.embeds.size(); ++k) {
            if (keyOf[k] >= 0) {
                keys[k].push_back(LocalValues::read(st, keyOf[k] + 1));
                continue;
            }
            const int at = layout.offsets[k];
            QVariant *parent = parents[k].appendRow();
            present[k].push_back(sqlite3_column_type(st, at) != SQLITE_NULL);
            if (!present[k].back())
                continue;
            const std::vector<int> &sources = parentLayouts[k].sources;
            for (size_t c = 0; c < sources.size(); ++c)
                parentReaders[k][c].readInto(parent[c], st, at + 1 + sources[c]);
        }
    }
    for (size_t c = 0; c < own.sources.size(); ++c) {
        if (own.sources[c] >= 0)
            continue;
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

void LocalQueryRunner::orderAndPage(const QueryDraft &draft, const Table &t, Sql &where) const
{
    // Ordered reads get the row key as a last tie-breaker so pages are stable.
    QString tail;
    for (const OrderKey &key : draft.order) {
        // Where nulls go means nothing for a column that holds none, and saying it anyway keeps
        // SQLite from reading the rows in an index's order.
        const bool nullable = !readColumn(t, key.column).notNull;
        tail += (tail.isEmpty() ? QStringLiteral(" ORDER BY ") : QStringLiteral(", "))
            + QStringLiteral("t0.") + q(key.column)
            + (key.direction == Order::Asc ? QStringLiteral(" ASC") : QStringLiteral(" DESC"))
            + (!nullable                        ? QString()
                    : key.nulls == Nulls::First ? QStringLiteral(" NULLS FIRST")
                                                : QStringLiteral(" NULLS LAST"));
    }
    if (!tail.isEmpty() || draft.limit || draft.offset)
        tail += (tail.isEmpty() ? QStringLiteral(" ORDER BY ") : QStringLiteral(", "))
            + QStringLiteral("t0.rowid");
    if (draft.limit || draft.offset) {
        tail += QStringLiteral(" LIMIT ");
        where.text += tail;
        tail.clear();
        where.bind(qint64(draft.limit.value_or(-1)));
        where.text += QStringLiteral(" OFFSET ");
        where.bind(qint64(draft.offset.value_or(0)));
    }
    where.text += tail;
}

std::vector<SqlValue> LocalQueryRunner::given(const Table &t, const Row &row) const
{
    std::vector<SqlValue> values(t.columns.size());
    for (auto it = row.begin(); it != row.end(); ++it) {
        const int i = columnIndex(t, it.key());
        if (i < 0)
            throw CloudError(QStringLiteral("PGRST204"),
                QStringLiteral("Could not find the '%1' column of '%2' in the schema cache")
                    .arg(it.key(), t.name));
        values[size_t(i)] = LocalValues::toStorage(t.columns[size_t(i)], it.value());
    }
    return values;
}

std::vector<SqlValue> LocalQueryRunner::withDefaults(const Table &t, const Row &row)
{
    std::vector<SqlValue> values = given(t, row);
    for (size_t i = 0; i < t.columns.size(); ++i) {
        const Column &c = t.columns[i];
        if (row.contains(c.name))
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
            values[i] = m_userId ? SqlValue(*m_userId) : SqlValue();
            break;
        case ColumnDefault::Kind::RandomUuid:
            values[i] = QUuid::createUuid().toString(QUuid::WithoutBraces);
            break;
        case ColumnDefault::Kind::Identity:
            if (!t.identityKey()) {
                SQLite::Statement &next = statement((QStringLiteral("SELECT coalesce(max(")
                    + q(c.name) + QStringLiteral("), 0) + 1 FROM ") + q(t.name))
                                                        .toStdString());
                next.executeStep();
                values[i] = qint64(next.getColumn(0).getInt64());
                next.tryReset();
            }
            break;
        }
    }
    return values;
}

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
        const bool assigned
            = c.defaultValue.kind == ColumnDefault::Kind::Identity && t.identityKey();
        if (c.notNull && !assigned && LocalValues::isNull(row[i]))
            throw CloudError(QStringLiteral("23502"),
                QStringLiteral(
                    "null value in column \"%1\" of relation \"%2\" violates not-null constraint")
                    .arg(c.name, t.name));
    }
    for (const ForeignKey &fk : t.foreignKeys) {
        const SqlValue &v = row[size_t(columnIndex(t, fk.column))];
        if (LocalValues::isNull(v))
            continue;
        const QString known = fk.name + u'|' + keyOf(v);
        if (m_knownParents.contains(known))
            continue;
        const Table *parent = m_schema.table(fk.refTable);
        bool present = false;
        if (parent && parent->column(fk.refColumn)) {
            SQLite::Statement &find = statement((QStringLiteral("SELECT 1 FROM ") + q(parent->name)
                + QStringLiteral(" WHERE ") + q(fk.refColumn) + QStringLiteral(" = ? LIMIT 1"))
                                                    .toStdString());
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

void LocalQueryRunner::duplicate(
    const Table &t, const std::exception &error, const std::vector<SqlValue> &row, qint64 self)
{
    const QString message = QString::fromUtf8(error.what());
    if (!message.startsWith(QStringLiteral("UNIQUE")))
        throw CloudError(QStringLiteral("XX000"), message, {}, {}, 500);
    // SQLite names whichever index it checked first; the hosted database reports the first
    // constraint of the table that the row breaks, so look for that one.
    for (const UniqueKey &key : t.uniqueKeys) {
        Sql where;
        QStringList values;
        bool comparable = true;
        for (const QString &c : key.columns) {
            const SqlValue &v = row[size_t(columnIndex(t, c))];
            comparable = comparable && !LocalValues::isNull(v);
            where.text += q(c) + QStringLiteral(" = ");
            where.bind(v);
            where.text += QStringLiteral(" AND ");
            values << LocalValues::text(v);
        }
        if (!comparable)
            continue;
        where.text += QStringLiteral("rowid <> ");
        where.bind(self);
        SQLite::Statement &find = statement((QStringLiteral("SELECT 1 FROM ") + q(t.name)
            + QStringLiteral(" WHERE ") + where.text + QStringLiteral(" LIMIT 1"))
                                                .toStdString());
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
    throw CloudError(QStringLiteral("23505"), message, {}, {}, 409);
}

void LocalQueryRunner::checkPrivilege(const Table &t, const QString &command) const
{
    if (!m_definer && !t.allows(command))
        permissionDenied(t);
}

// An identity generated always takes no value from a client, so no account can take the ids
// every other account's rows will need.
void LocalQueryRunner::checkIdentity(const Table &t, const Row &row, bool update) const
{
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

qint64 LocalQueryRunner::insertRow(const Table &t, const std::vector<SqlValue> &row)
{
    std::string &text = m_cache.texts["insert|" + t.name.toStdString()];
    if (text.empty()) {
        QString sql = QStringLiteral("INSERT INTO ") + q(t.name) + QStringLiteral(" (");
        QString marks;
        for (size_t i = 0; i < t.columns.size(); ++i) {
            sql += (i ? QStringLiteral(",") : QString()) + q(t.columns[i].name);
            marks += i ? QStringLiteral(",?") : QStringLiteral("?");
        }
        text = (sql + QStringLiteral(") VALUES (") + marks + u')').toStdString();
    }
    SQLite::Statement &st = statement(text);
    for (size_t i = 0; i < row.size(); ++i)
        LocalValues::bind(st, int(i) + 1, row[i]);
    try {
        st.exec();
    } catch (const SQLite::Exception &e) {
        if (e.getErrorCode() == SQLITE_CONSTRAINT)
            duplicate(t, e, row, qint64(-1));
        throw;
    }
    return m_db.getLastInsertRowid();
}

void LocalQueryRunner::updateRow(const Table &t, qint64 rowid, const std::vector<SqlValue> &row,
    const std::vector<bool> *changed)
{
    // Setting only the changed columns spares SQLite the untouched indexes and constraints.
    const bool some
        = changed && std::find(changed->begin(), changed->end(), true) != changed->end();
    std::string key = "update|" + t.name.toStdString() + '|';
    if (some)
        for (const bool c : *changed)
            key += c ? '1' : '0';
    std::string &text = m_cache.texts[key];
    if (text.empty()) {
        QString sql = QStringLiteral("UPDATE ") + q(t.name) + QStringLiteral(" SET ");
        bool first = true;
        for (size_t i = 0; i < t.columns.size(); ++i) {
            if (some && !(*changed)[i])
                continue;
            sql += (first ? QString() : QStringLiteral(",")) + q(t.columns[i].name)
                + QStringLiteral("=?");
            first = false;
        }
        text = (sql + QStringLiteral(" WHERE rowid = ?")).toStdString();
    }
    SQLite::Statement &st = statement(text);
    int index = 0;
    for (size_t i = 0; i < row.size(); ++i)
        if (!some || (*changed)[i])
            LocalValues::bind(st, ++index, row[i]);
    st.bind(index + 1, static_cast<int64_t>(rowid));
    try {
        st.exec();
    } catch (const SQLite::Exception &e) {
        if (e.getErrorCode() == SQLITE_CONSTRAINT)
            duplicate(t, e, row, rowid);
        throw;
    }
}

QueryResult LocalQueryRunner::returned(
    const QueryDraft &draft, const Table &t, const std::vector<qint64> &rowids)
{
    if (!draft.returning)
        return {};
    const Plan p = plan(t, draft.select, {}, true);
    return {toRows(p, byRowids(t, rowids)), std::nullopt};
}

QueryResult LocalQueryRunner::insert(const QueryDraft &draft)
{
    const Table &t = table(draft.table);
    checkPrivilege(t, QStringLiteral("insert"));
    std::vector<qint64> rowids;
    for (const Row &input : draft.rows) {
        checkIdentity(t, input, false);
        const std::vector<SqlValue> row = withDefaults(t, input);
        checkRow(t, row, QStringLiteral("insert"));
        rowids.push_back(insertRow(t, row));
    }
    return returned(draft, t, rowids);
}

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
    std::vector<bool> changed(t.columns.size(), false);
    for (size_t i = 0; i < t.columns.size(); ++i)
        changed[i] = draft.values.contains(t.columns[i].name);
    std::vector<qint64> rowids;
    for (Stored &s : fetch(t, where, QStringLiteral("t0"))) {
        for (size_t i = 0; i < t.columns.size(); ++i)
            if (changed[i])
                s.values[i] = changes[i];
        checkRow(t, s.values, QStringLiteral("update"));
        updateRow(t, s.rowid, s.values, &changed);
        rowids.push_back(s.rowid);
    }
    return returned(draft, t, rowids);
}

QueryResult LocalQueryRunner::upsert(const QueryDraft &draft)
{
    const Table &t = table(draft.table);
    checkPrivilege(t, QStringLiteral("insert"));
    for (const Row &input : draft.rows)
        checkIdentity(t, input, false);
    QStringList target = draft.onConflict;
    if (target.isEmpty() && t.primaryKey())
        target = t.primaryKey()->columns;
    bool matches = false;
    for (const UniqueKey &key : t.uniqueKeys)
        matches = matches
            || QSet<QString>(key.columns.begin(), key.columns.end())
                == QSet<QString>(target.begin(), target.end());
    if (!matches)
        throw CloudError(QStringLiteral("42P10"),
            QStringLiteral("there is no unique or exclusion constraint matching the ON CONFLICT "
                           "specification"));
    std::vector<qint64> rowids;
    for (const Row &input : draft.rows) {
        std::vector<SqlValue> row = withDefaults(t, input);
        Sql where;
        bool comparable = true;
        for (const QString &c : target) {
            const SqlValue &v = row[size_t(columnIndex(t, c))];
            comparable = comparable && !LocalValues::isNull(v);
            where.text += (where.text.isEmpty() ? QString() : QStringLiteral(" AND "))
                + QStringLiteral("t0.") + q(c) + QStringLiteral(" = ");
            where.bind(v);
        }
        std::vector<Stored> existing
            = comparable ? fetch(t, where, QStringLiteral("t0")) : std::vector<Stored> {};
        if (existing.empty()) {
            checkRow(t, row, QStringLiteral("insert"));
            rowids.push_back(insertRow(t, row));
            continue;
        }
        if (draft.ignoreDuplicates)
            continue;
        checkUpdatable(t, input);
        Stored &old = existing.front();
        if (!policyAllows(t, QStringLiteral("update"), old.values, false))
            throw CloudError(QStringLiteral("42501"),
                QStringLiteral("new row violates row-level security policy (USING expression) for "
                               "table \"%1\"")
                    .arg(t.name),
                {}, {}, 403);
        std::vector<bool> changed(t.columns.size(), false);
        for (size_t i = 0; i < t.columns.size(); ++i)
            if (input.contains(t.columns[i].name)) {
                old.values[i] = row[i];
                changed[i] = true;
            }
        checkRow(t, old.values, QStringLiteral("update"));
        updateRow(t, old.rowid, old.values, &changed);
        rowids.push_back(old.rowid);
    }
    return returned(draft, t, rowids);
}

void LocalQueryRunner::deleteRows(const Table &t, const std::vector<Stored> &rows, int depth)
{
    if (rows.empty())
        return;
    if (depth > 32)
        throw CloudError(
            QStringLiteral("54001"), QStringLiteral("stack depth limit exceeded"), {}, {}, 500);
    std::vector<qint64> rowids;
    for (const Stored &s : rows)
        rowids.push_back(s.rowid);
    SQLite::Statement &drop = statement((QStringLiteral("DELETE FROM ") + q(t.name)
        + QStringLiteral(" WHERE rowid IN (SELECT value FROM json_each(?))"))
                                            .toStdString());
    LocalValues::bind(
        drop, 1, LocalValues::jsonArray(std::vector<SqlValue>(rowids.begin(), rowids.end())));
    drop.exec();
    // Children go after their parents are gone, so a self reference cannot loop.
    for (const ForeignKey *fk : m_schema.referencing(t.name)) {
        const Table &child = *m_schema.table(fk->table);
        const int ref = columnIndex(t, fk->refColumn);
        if (ref < 0)
            continue;
        std::vector<SqlValue> parentKeys;
        for (const Stored &s : rows)
            parentKeys.push_back(s.values[size_t(ref)]);
        Sql where;
        where.text = QStringLiteral("c.") + q(fk->column) + QStringLiteral(" IN ");
        where.bindList(parentKeys);
        std::vector<Stored> children = fetch(child, where, QStringLiteral("c"));
        if (children.empty())
            continue;
        if (fk->onDelete == ForeignKey::OnDelete::NoAction)
            throw CloudError(QStringLiteral("23503"),
                QStringLiteral("update or delete on table \"%1\" violates foreign key constraint "
                               "\"%2\" on table \"%3\"")
                    .arg(t.name, fk->name, child.name),
                QStringLiteral("Key (%1)=(%2) is still referenced from table \"%3\".")
                    .arg(fk->refColumn,
                        LocalValues::text(
                            children.front().values[size_t(columnIndex(child, fk->column))]),
                        child.name),
                {}, 409);
        if (fk->onDelete == ForeignKey::OnDelete::Cascade) {
            deleteRows(child, children, depth + 1);
        } else {
            const int c = columnIndex(child, fk->column);
            std::vector<bool> changed(child.columns.size(), false);
            changed[size_t(c)] = true;
            for (Stored &s : children) {
                s.values[size_t(c)] = SqlValue();
                updateRow(child, s.rowid, s.values, &changed);
            }
        }
    }
}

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
    if (draft.returning)
        result.rows = toRows(plan(t, draft.select, {}, true), rows);
    deleteRows(t, rows, 0);
    return result;
}

} // namespace torvane::cloud

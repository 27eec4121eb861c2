/*
 * Turns a schema's SQL text into a model of tables, keys, indexes, grants and row policies.
 * Schema::parse answers from a one-entry cache or calls parseText, which has libpg_query produce a
 * JSON tree and walks its statements in order, each one changing the tables built so far. So a
 * table has to be created before a grant or policy on it, which otherwise throws, and before an
 * alter or index on it, which is otherwise passed over. The helpers translate tree nodes, and
 * those reading policies refuse what they cannot translate exactly. After the last statement the
 * column positions are filled and resolveKeys checks keys, indexes and foreign keys, so a foreign
 * key may name a table created later.
 */
#include "cloud/local/schema.h"

#include "cloud/client/cloud_error.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <pg_query.h>

#include <algorithm>
#include <mutex>

namespace torvane::cloud {

namespace {

// A node of another kind gives an empty string rather than an error, because Qt reads a missing
// JSON key as an empty value at each step. Callers use that emptiness as their sign that the node
// was no plain name.
QString str(const QJsonValue &node)
{
    return node.toObject()
        .value(QStringLiteral("String"))
        .toObject()
        .value(QStringLiteral("sval"))
        .toString();
}

// Keeps one entry per node, so the size can be tested: public.orders gives two entries, and the
// star of x.* gives an empty one after "x".
QStringList names(const QJsonArray &list)
{
    QStringList out;
    for (const QJsonValue &v : list)
        out << str(v);
    return out;
}

// Fills the type, the shown name and, for numeric, the precision and scale. A type missing from
// the table below is kept as text under its own name.
void setType(Column &column, const QJsonObject &typeName)
{
    const QStringList n = names(typeName.value(QStringLiteral("names")).toArray());
    // The parser qualifies built-in types, bigint arriving as pg_catalog.int8, so the last part is
    // the one to look up.
    const QString base = n.isEmpty() ? QString() : n.last();
    struct Known
    {
        const char *pg;
        ColumnType type;
        const char *shown;
    };
    // The left names are PostgreSQL's internal ones, as the parser reports them; the right ones
    // are the spelling PostgreSQL displays.
    static const Known known[] = {
        {"int8", ColumnType::Integer, "bigint"},
        {"int4", ColumnType::Integer, "integer"},
        {"int2", ColumnType::Integer, "smallint"},
        {"numeric", ColumnType::Numeric, "numeric"},
        {"float8", ColumnType::Double, "double precision"},
        {"float4", ColumnType::Double, "real"},
        {"bool", ColumnType::Boolean, "boolean"},
        {"text", ColumnType::Text, "text"},
        {"varchar", ColumnType::Text, "character varying"},
        {"uuid", ColumnType::Uuid, "uuid"},
        {"date", ColumnType::Date, "date"},
        {"timestamp", ColumnType::Timestamp, "timestamp without time zone"},
        {"timestamptz", ColumnType::Timestamp, "timestamp with time zone"},
        {"jsonb", ColumnType::Json, "jsonb"},
        {"json", ColumnType::Json, "json"},
    };
    column.type = ColumnType::Text;
    column.typeName = base;
    for (const Known &k : known)
        if (base == QLatin1String(k.pg)) {
            column.type = k.type;
            column.typeName = QString::fromLatin1(k.shown);
        }
    const QJsonArray mods = typeName.value(QStringLiteral("typmods")).toArray();
    auto mod = [&](int i) {
        return mods.at(i)
            .toObject()
            .value(QStringLiteral("A_Const"))
            .toObject()
            .value(QStringLiteral("ival"))
            .toObject()
            .value(QStringLiteral("ival"))
            .toInt();
    };
    // numeric(12,2) gives precision 12 and scale 2, and numeric(12) gives scale 0, as PostgreSQL
    // defines it. A bare numeric leaves both fields as Column sets them.
    if (column.type == ColumnType::Numeric && !mods.isEmpty()) {
        column.precision = mod(0);
        column.scale = mods.size() == 2 ? mod(1) : 0;
    }
}

// Gives a null constant as an invalid QVariant, which callers test with isNull or read as false.
// The kinds are told apart by which key is present, since the parser leaves out an inner value
// that is zero or false: a constant 0 still has its outer ival key and reads as 0.
QVariant constValue(const QJsonObject &aConst)
{
    if (aConst.contains(QStringLiteral("isnull")))
        return {};
    if (aConst.contains(QStringLiteral("ival")))
        return qlonglong(aConst.value(QStringLiteral("ival"))
                             .toObject()
                             .value(QStringLiteral("ival"))
                             .toInteger());
    // The parser hands over decimals as text, and also integers too large for 32 bits, so
    // 3000000000 becomes a double here and not a qlonglong.
    if (aConst.contains(QStringLiteral("fval")))
        return aConst.value(QStringLiteral("fval"))
            .toObject()
            .value(QStringLiteral("fval"))
            .toString()
            .toDouble();
    if (aConst.contains(QStringLiteral("boolval")))
        return aConst.value(QStringLiteral("boolval"))
            .toObject()
            .value(QStringLiteral("boolval"))
            .toBool();
    return aConst.value(QStringLiteral("sval")).toObject().value(QStringLiteral("sval")).toString();
}

// Classifies a default expression by its node kind. One that no branch recognises comes back as a
// freshly constructed ColumnDefault, without an error.
ColumnDefault parseDefault(const QJsonObject &expr)
{
    ColumnDefault d;
    if (expr.contains(QStringLiteral("A_Const"))) {
        d.kind = ColumnDefault::Kind::Literal;
        d.literal = constValue(expr.value(QStringLiteral("A_Const")).toObject());
    } else if (expr.contains(QStringLiteral("TypeCast"))) {
        // The cast is dropped and its argument read in its place: '0'::numeric becomes the string
        // literal 0, and now()::date becomes Now.
        return parseDefault(expr.value(QStringLiteral("TypeCast"))
                                .toObject()
                                .value(QStringLiteral("arg"))
                                .toObject());
    } else if (expr.contains(QStringLiteral("FuncCall"))) {
        // The qualified name is compared whole, so auth.uid() matches while a bare uid() does not.
        const QString f = names(expr.value(QStringLiteral("FuncCall"))
                                    .toObject()
                                    .value(QStringLiteral("funcname"))
                                    .toArray())
                              .join(u'.');
        if (f == QStringLiteral("now"))
            d.kind = ColumnDefault::Kind::Now;
        else if (f == QStringLiteral("auth.uid"))
            d.kind = ColumnDefault::Kind::AuthUid;
        else if (f == QStringLiteral("gen_random_uuid") || f == QStringLiteral("uuid_generate_v4"))
            d.kind = ColumnDefault::Kind::RandomUuid;
    } else if (expr.contains(QStringLiteral("SQLValueFunction"))) {
        // current_timestamp is a keyword in PostgreSQL's grammar and yields this node instead of a
        // function call.
        d.kind = ColumnDefault::Kind::Now;
    } else if (expr.contains(QStringLiteral("A_Expr"))) {
        // A negative literal: unary minus over a constant.
        const QJsonObject a = expr.value(QStringLiteral("A_Expr")).toObject();
        const QJsonObject r = a.value(QStringLiteral("rexpr")).toObject();
        // A missing left operand is what marks the operator as unary; with one present, the
        // expression is a computation and stays unrecognised.
        if (!a.contains(QStringLiteral("lexpr")) && r.contains(QStringLiteral("A_Const"))) {
            const QVariant v = constValue(r.value(QStringLiteral("A_Const")).toObject());
            d.kind = ColumnDefault::Kind::Literal;
            // The literal keeps its number type through the negation: 1.5 becomes the double -1.5
            // and 5 the integer -5.
            d.literal = v.typeId() == QMetaType::Double ? QVariant(-v.toDouble())
                                                        : QVariant(-v.toLongLong());
        }
    }
    return d;
}

// Translates the parser's one-letter action codes. Codes other than these two, restrict ("r")
// among them, end as NoAction.
ForeignKey::OnDelete onDelete(const QString &action)
{
    if (action == QStringLiteral("c"))
        return ForeignKey::OnDelete::Cascade;
    if (action == QStringLiteral("n"))
        return ForeignKey::OnDelete::SetNull;
    return ForeignKey::OnDelete::NoAction;
}

// The schema qualifier is dropped, so public.orders and orders are the same table throughout the
// model.
QString relName(const QJsonObject &relation)
{
    return relation.value(QStringLiteral("relname")).toString();
}

// Adds a primary or unique key, naming an unnamed one as PostgreSQL would: orders_pkey for a
// primary key, orders_owner_code_key for a unique key over owner and code.
void addUnique(Table &table, const QString &name, const QStringList &columns, bool primary)
{
    const QString fallback = primary
        ? table.name + QStringLiteral("_pkey")
        : table.name + u'_' + columns.join(u'_') + QStringLiteral("_key");
    UniqueKey key {name.isEmpty() ? fallback : name, columns, primary};
    // The primary key goes to the front whatever the order of the text, because primaryKey() looks
    // at the first entry and nowhere else.
    if (primary)
        table.uniqueKeys.insert(table.uniqueKeys.begin(), key);
    else
        table.uniqueKeys.push_back(key);
}

// Handles constraints written on the table and, with columnName given, those written on a column.
// Kinds other than primary, unique and foreign keys, such as checks, add nothing to the model.
void addTableConstraint(Table &table, const QJsonObject &c, const QString &columnName = {})
{
    const QString type = c.value(QStringLiteral("contype")).toString();
    const QString name = c.value(QStringLiteral("conname")).toString();
    QStringList keys = names(c.value(QStringLiteral("keys")).toArray());
    // A constraint written on a column has no column list of its own, so the column it stands on
    // is its key.
    if (keys.isEmpty() && !columnName.isEmpty())
        keys << columnName;
    if (type == QStringLiteral("CONSTR_PRIMARY") || type == QStringLiteral("CONSTR_UNIQUE")) {
        addUnique(table, name, keys, type == QStringLiteral("CONSTR_PRIMARY"));
    } else if (type == QStringLiteral("CONSTR_FOREIGN")) {
        QStringList from = names(c.value(QStringLiteral("fk_attrs")).toArray());
        if (from.isEmpty() && !columnName.isEmpty())
            from << columnName;
        QStringList to = names(c.value(QStringLiteral("pk_attrs")).toArray());
        // ForeignKey holds one column on each side, so a composite key is refused here instead of
        // being cut to its first column. An empty parent list is allowed and means the parent's
        // primary key.
        if (from.size() != 1 || to.size() > 1)
            throw CloudError(QStringLiteral("0A000"),
                QStringLiteral("The schema cannot be used: a foreign key of %1 spans several "
                               "columns")
                    .arg(table.name));
        ForeignKey fk;
        fk.table = table.name;
        fk.column = from.first();
        fk.refTable = relName(c.value(QStringLiteral("pktable")).toObject());
        // resolveKeys fills an empty name in later, when the parent is sure to have been read.
        fk.refColumn = to.isEmpty() ? QString() : to.first(); // empty: the parent's key
        fk.name = name.isEmpty() ? table.name + u'_' + fk.column + QStringLiteral("_fkey") : name;
        fk.onDelete = onDelete(c.value(QStringLiteral("fk_del_action")).toString());
        table.foreignKeys.push_back(fk);
    }
}

// Adds a column with its type, default and constraints. A column that already exists is left as it
// is, and the constraints of the repeated definition are ignored with it.
void addColumn(Table &table, const QJsonObject &def)
{
    Column column;
    column.name = def.value(QStringLiteral("colname")).toString();
    if (table.column(column.name))
        return; // "add column if not exists" of a column the table has
    setType(column, def.value(QStringLiteral("typeName")).toObject());
    // Keys belong to the table and not to the column, so they wait here until the column has been
    // added.
    std::vector<QJsonObject> later;
    for (const QJsonValue &v : def.value(QStringLiteral("constraints")).toArray()) {
        const QJsonObject c = v.toObject().value(QStringLiteral("Constraint")).toObject();
        const QString type = c.value(QStringLiteral("contype")).toString();
        if (type == QStringLiteral("CONSTR_NOTNULL"))
            column.notNull = true;
        else if (type == QStringLiteral("CONSTR_DEFAULT"))
            column.defaultValue = parseDefault(c.value(QStringLiteral("raw_expr")).toObject());
        else if (type == QStringLiteral("CONSTR_IDENTITY")) {
            column.defaultValue.kind = ColumnDefault::Kind::Identity;
            // "a" stands for generated always; the other form, generated by default, lets a
            // statement supply its own value.
            column.defaultValue.always
                = c.value(QStringLiteral("generated_when")).toString() == QStringLiteral("a");
        } else if (type == QStringLiteral("CONSTR_PRIMARY")) {
            // A primary key implies not null, so the flag is set here besides passing the
            // constraint on as a key.
            column.notNull = true;
            later.push_back(c);
        } else
            later.push_back(c);
    }
    table.columns.push_back(column);
    for (const QJsonObject &c : later)
        addTableConstraint(table, c, column.name);
}

// Raised for a statement whose meaning the embedded store would change by reading it loosely.
[[noreturn]] void refuse(const QString &statement, const QString &why)
{
    // 0A000 is PostgreSQL's code for a feature that is not supported. The statement goes along
    // with its line breaks and runs of spaces collapsed.
    throw CloudError(QStringLiteral("0A000"),
        QStringLiteral("The schema cannot be used: %1").arg(why), statement.simplified());
}

// Recognises auth.uid() without arguments, bare or wrapped in a select. The node is taken by value
// because unwrapping replaces it with the selected expression.
bool isUidCall(QJsonObject side)
{
    // (select auth.uid()) reads the same, evaluated once per statement.
    if (side.contains(QStringLiteral("SubLink"))) {
        const QJsonArray targets = side.value(QStringLiteral("SubLink"))
                                       .toObject()
                                       .value(QStringLiteral("subselect"))
                                       .toObject()
                                       .value(QStringLiteral("SelectStmt"))
                                       .toObject()
                                       .value(QStringLiteral("targetList"))
                                       .toArray();
        if (targets.size() != 1)
            return false;
        side = targets.at(0)
                   .toObject()
                   .value(QStringLiteral("ResTarget"))
                   .toObject()
                   .value(QStringLiteral("val"))
                   .toObject();
    }
    return side.contains(QStringLiteral("FuncCall"))
        && !side.value(QStringLiteral("FuncCall")).toObject().contains(QStringLiteral("args"))
        && names(side.value(QStringLiteral("FuncCall"))
                     .toObject()
                     .value(QStringLiteral("funcname"))
                     .toArray())
               .join(u'.')
        == QStringLiteral("auth.uid");
}

// Gives the name of an unqualified column. A qualified one such as t.owner, a star or a node that
// is no column gives an empty string, which comparison() refuses.
QString columnOf(const QJsonObject &side)
{
    const QStringList f = names(side.value(QStringLiteral("ColumnRef"))
                                    .toObject()
                                    .value(QStringLiteral("fields"))
                                    .toArray());
    return f.size() == 1 ? f.first() : QString();
}

// Accepts a column = auth.uid(), a column is distinct from auth.uid(), or a column = a constant
// that is not null, with the sides either way round. Everything else is refused.
PolicyExpr comparison(const QJsonObject &a, const QString &statement)
{
    const QString kind = a.value(QStringLiteral("kind")).toString();
    // The parser gives "is distinct from" a kind of its own but the operator name "=", so one name
    // test serves both forms.
    const bool distinct = kind == QStringLiteral("AEXPR_DISTINCT");
    if ((kind != QStringLiteral("AEXPR_OP") && !distinct)
        || names(a.value(QStringLiteral("name")).toArray()) != QStringList {QStringLiteral("=")})
        refuse(statement, QStringLiteral("a policy compares in a way this store cannot check"));
    QJsonObject l = a.value(QStringLiteral("lexpr")).toObject();
    QJsonObject r = a.value(QStringLiteral("rexpr")).toObject();
    // Moves the column to the left: auth.uid() = owner is read as owner = auth.uid(). Both
    // operators are symmetric, so the meaning holds. With no column on either side, the left one
    // fails the next check.
    if (isUidCall(l) || l.contains(QStringLiteral("A_Const")))
        std::swap(l, r);
    PolicyExpr e;
    e.column = columnOf(l);
    if (e.column.isEmpty())
        refuse(statement, QStringLiteral("a policy compares something other than a column"));
    if (isUidCall(r)) {
        e.kind = distinct ? PolicyExpr::Kind::OwnerDistinct : PolicyExpr::Kind::OwnerEq;
        return e;
    }
    if (!distinct && r.contains(QStringLiteral("A_Const"))) {
        e.kind = PolicyExpr::Kind::ColumnEq;
        e.value = constValue(r.value(QStringLiteral("A_Const")).toObject());
        // In SQL a comparison with null by "=" is never true, whereas a stored null value could be
        // matched against null columns, so it falls through to the refusal.
        if (!e.value.isNull())
            return e;
    }
    refuse(statement, QStringLiteral("a policy compares a column with an expression"));
}

// Splits a column reference into its parts, so x.owner gives x and owner. A node that is not a
// column reference gives an empty list.
QStringList fieldsOf(const QJsonObject &side)
{
    return names(side.value(QStringLiteral("ColumnRef"))
                     .toObject()
                     .value(QStringLiteral("fields"))
                     .toArray());
}

// exists (select 1 from public.<t> x where x.<key> = <table>.<column> and x.<owner> = auth.uid()),
// the two comparisons either way round and in either order.
PolicyExpr ownedRow(const QJsonObject &sublink, const QString &table, const QString &statement)
{
    // Since refuse throws, control never comes back from this lambda, and the code after each test
    // can count on that test having passed.
    const auto unfit = [&] {
        refuse(statement,
            QStringLiteral("a policy's subquery is not the caller's own row of another table"));
    };
    if (sublink.value(QStringLiteral("subLinkType")).toString() != QStringLiteral("EXISTS_SUBLINK"))
        unfit();
    const QJsonObject select = sublink.value(QStringLiteral("subselect"))
                                   .toObject()
                                   .value(QStringLiteral("SelectStmt"))
                                   .toObject();
    // Works as a list of what is allowed: a limit count, a grouping, a with clause or a set
    // operation shows up as a further key and is refused, rather than ignored with a change of
    // meaning. limitOption and op are accepted because the parser writes them for a plain select
    // too.
    for (const QString &key : select.keys())
        if (!QStringList {QStringLiteral("targetList"), QStringLiteral("fromClause"),
                QStringLiteral("whereClause"), QStringLiteral("limitOption"), QStringLiteral("op")}
                 .contains(key))
            unfit();
    const QJsonArray from = select.value(QStringLiteral("fromClause")).toArray();
    // Reading element 0 before the size test is harmless, as Qt gives an undefined value past the
    // end of an array. A join or a subselect in the from clause is no RangeVar and leaves range
    // empty.
    const QJsonObject range = from.at(0).toObject().value(QStringLiteral("RangeVar")).toObject();
    if (from.size() != 1 || range.isEmpty())
        unfit();
    PolicyExpr e;
    e.kind = PolicyExpr::Kind::OwnedRow;
    e.refTable = relName(range);
    // Without an alias the columns are qualified by the table's own name, so that name stands in
    // for it.
    const QString alias = range.value(QStringLiteral("alias"))
                              .toObject()
                              .value(QStringLiteral("aliasname"))
                              .toString(e.refTable);
    const QJsonObject where = select.value(QStringLiteral("whereClause")).toObject();
    const QJsonArray both = where.value(QStringLiteral("BoolExpr"))
                                .toObject()
                                .value(QStringLiteral("args"))
                                .toArray();
    // The parser flattens a chain of ands into one node, so a third condition shows up as a third
    // argument and is refused.
    if (where.value(QStringLiteral("BoolExpr")).toObject().value(QStringLiteral("boolop"))
            != QStringLiteral("AND_EXPR")
        || both.size() != 2)
        unfit();
    for (const QJsonValue &arg : both) {
        const QJsonObject a = arg.toObject().value(QStringLiteral("A_Expr")).toObject();
        if (a.value(QStringLiteral("kind")).toString() != QStringLiteral("AEXPR_OP")
            || names(a.value(QStringLiteral("name")).toArray())
                != QStringList {QStringLiteral("=")})
            unfit();
        QJsonObject inner = a.value(QStringLiteral("lexpr")).toObject();
        QJsonObject outer = a.value(QStringLiteral("rexpr")).toObject();
        // Puts the subquery's own column in inner. For auth.uid() = x.owner the left side has no
        // fields, so the sides are swapped and inner becomes x.owner.
        if (fieldsOf(inner).value(0) != alias)
            std::swap(inner, outer);
        const QStringList own = fieldsOf(inner);
        if (own.size() != 2 || own.first() != alias)
            unfit();
        // The first comparison with auth.uid() names the owner column. A second one goes on to the
        // test below and fails there, because a function call has no fields.
        if (isUidCall(outer) && e.refOwner.isEmpty()) {
            e.refOwner = own.last();
            continue;
        }
        const QStringList named = fieldsOf(outer);
        // The outer column must be qualified with the policy's own table, since an unqualified
        // name could belong to either table. A column found earlier means this is the second link,
        // which is refused.
        if (named.size() != 2 || named.first() != table || !e.column.isEmpty())
            unfit();
        e.refColumn = own.last();
        e.column = named.last();
    }
    // The loop has filled both parts by now, unless the name itself was empty, as it is for x.*.
    if (e.refOwner.isEmpty() || e.column.isEmpty())
        unfit();
    return e;
}

// Builds the tree for a policy's using or with check expression by recursion. Its result is either
// an exact reading or an exception, since a policy read loosely would let through other rows than
// the hosted one.
PolicyExpr policyExpr(const QJsonObject &node, const QString &table, const QString &statement)
{
    PolicyExpr e;
    if (node.contains(QStringLiteral("A_Const"))) {
        const QJsonObject c = node.value(QStringLiteral("A_Const")).toObject();
        if (!c.contains(QStringLiteral("boolval")) && !c.contains(QStringLiteral("isnull")))
            refuse(statement, QStringLiteral("a policy is a constant that is not a boolean"));
        // A null constant becomes False: a row policy admits a row on true alone, and with
        // negation refused, null cannot turn into true further up.
        e.kind = constValue(c).toBool() ? PolicyExpr::Kind::True : PolicyExpr::Kind::False;
        return e;
    }
    if (node.contains(QStringLiteral("BoolExpr"))) {
        const QJsonObject b = node.value(QStringLiteral("BoolExpr")).toObject();
        const QString op = b.value(QStringLiteral("boolop")).toString();
        // "not" would need the three-valued logic of nulls to read as the hosted one does.
        if (op != QStringLiteral("AND_EXPR") && op != QStringLiteral("OR_EXPR"))
            refuse(statement, QStringLiteral("a policy negates an expression"));
        e.kind = op == QStringLiteral("AND_EXPR") ? PolicyExpr::Kind::And : PolicyExpr::Kind::Or;
        // Arguments keep their order, and nested groups become nested nodes: a and (b or c) gives
        // an And with two children, the second an Or.
        for (const QJsonValue &arg : b.value(QStringLiteral("args")).toArray())
            e.children.push_back(policyExpr(arg.toObject(), table, statement));
        return e;
    }
    if (node.contains(QStringLiteral("A_Expr")))
        return comparison(node.value(QStringLiteral("A_Expr")).toObject(), statement);
    // A lone (select auth.uid()) is a value and not a condition, so it is kept from ownedRow and
    // refused below.
    if (node.contains(QStringLiteral("SubLink")) && !isUidCall(node))
        return ownedRow(node.value(QStringLiteral("SubLink")).toObject(), table, statement);
    refuse(statement, QStringLiteral("a policy uses an expression this store cannot check"));
}

// Throws PostgreSQL's undefined column error for the first name the table lacks. An empty list
// passes. resolveKeys hands in a key's name in place of a statement.
void columnsExist(const Table &table, const QStringList &columns, const QString &statement)
{
    for (const QString &c : columns)
        if (!table.column(c))
            throw CloudError(QStringLiteral("42703"),
                QStringLiteral("column \"%1\" of relation \"%2\" does not exist")
                    .arg(c, table.name),
                statement.simplified());
}

// Checks the columns of a whole policy tree. And, Or and constant nodes carry no column name and
// are passed by, while their children are visited.
void policyColumnsExist(const std::map<QString, Table> &tables, const Table &table,
    const PolicyExpr &e, const QString &statement)
{
    if (!e.column.isEmpty())
        columnsExist(table, {e.column}, statement);
    if (e.kind == PolicyExpr::Kind::OwnedRow) {
        // The other table has to be created earlier in the text than the policy, because this runs
        // while the statements are still being read.
        const auto ref = tables.find(e.refTable);
        if (ref == tables.end())
            throw CloudError(QStringLiteral("42P01"),
                QStringLiteral("relation \"%1\" does not exist").arg(e.refTable),
                statement.simplified());
        columnsExist(ref->second, {e.refColumn, e.refOwner}, statement);
    }
    for (const PolicyExpr &c : e.children)
        policyColumnsExist(tables, table, c, statement);
}

} // namespace

// Gives null for an unknown name. The pointer leads into the columns vector, so adding a column to
// the table can invalidate it.
const Column *Table::column(const QString &name) const
{
    const int i = columnIndex(name);
    return i < 0 ? nullptr : &columns[size_t(i)];
}

int Table::columnIndex(const QString &name) const
{
    // The position map is empty while statements are still being read, and the scan below serves
    // until then. Once filled it is trusted alone, so a column added later without a map entry
    // would not be found.
    if (!columnPositions.empty() || columns.empty()) {
        const auto found = columnPositions.find(QStringView(name));
        return found == columnPositions.end() ? -1 : found->second;
    }
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].name == name)
            return int(i);
    return -1;
}

// Relies on addUnique keeping the primary key first; gives null for a table without one.
const UniqueKey *Table::primaryKey() const
{
    return !uniqueKeys.empty() && uniqueKeys.front().primary ? &uniqueKeys.front() : nullptr;
}

// True for a primary key of exactly one integer column filled by identity. bigint, integer and
// smallint all count, as setType maps them to the same type; a composite key never does.
bool Table::identityKey() const
{
    const UniqueKey *pk = primaryKey();
    if (!pk || pk->columns.size() != 1)
        return false;
    const Column *c = column(pk->columns.first());
    return c && c->type == ColumnType::Integer
        && c->defaultValue.kind == ColumnDefault::Kind::Identity;
}

// The lookup is by exact name without a schema qualifier. The pointer leads into this Schema and
// must not outlive it; an unknown table gives null.
const Table *Schema::table(const QString &name) const
{
    const auto it = m_tables.find(name);
    return it == m_tables.end() ? nullptr : &it->second;
}

// Lists the foreign keys that point at a table, including its own keys to itself; a child with two
// such keys appears twice. The order follows the children's names, as the map is sorted, and the
// pointers are good only as long as this Schema.
std::vector<const ForeignKey *> Schema::referencing(const QString &table) const
{
    std::vector<const ForeignKey *> out;
    for (const auto &[name, t] : m_tables)
        for (const ForeignKey &fk : t.foreignKeys)
            if (fk.refTable == table)
                out.push_back(&fk);
    return out;
}

Schema Schema::parse(const QString &sql)
{
    // Parsing is the dearest part of opening a store; a process that opens several stores on one
    // schema text (a restart of the client, the tests) parses it once.
    static std::mutex mutex;
    static QString lastText;
    static Schema lastSchema;
    // Held during the parse as well, so threads that ask for the same text at once wait for one
    // parse instead of each running their own.
    std::lock_guard lock(mutex);
    if (lastText.isNull() || lastText != sql) {
        // The text is stored after the parse has succeeded. If parseText throws, the cache still
        // pairs the earlier text with its schema.
        lastSchema = parseText(sql);
        lastText = sql;
    }
    // The caller's copy is made before the lock is released, so another thread cannot replace the
    // cached schema in the middle of it.
    return lastSchema;
}

Schema Schema::parseText(const QString &sql)
{
    // The parser counts statement positions in bytes, so the statements are cut from this UTF-8
    // array and not from the QString, where a single letter such as é would already shift them by
    // one.
    const QByteArray text = sql.toUtf8();
    PgQueryParseResult result = pg_query_parse(text.constData());
    if (result.error) {
        // The message is copied first, because freeing the result releases it, and the result is
        // freed before the throw so that it does not leak.
        const QString message = QString::fromUtf8(result.error->message);
        pg_query_free_parse_result(result);
        throw CloudError(QStringLiteral("42601"), message);
    }
    // The tree is copied and read into Qt's own document, which leaves nothing pointing into the
    // result when it is freed.
    const QJsonDocument tree = QJsonDocument::fromJson(QByteArray(result.parse_tree));
    pg_query_free_parse_result(result);

    Schema schema;
    for (const QJsonValue &entry : tree.object().value(QStringLiteral("stmts")).toArray()) {
        const QJsonObject raw = entry.toObject();
        const QJsonObject stmt = raw.value(QStringLiteral("stmt")).toObject();
        // Recovers the statement's text for error reports. A missing location reads as 0, the
        // start of the text, and a missing length becomes -1, which makes mid run to the end, as
        // for a last statement without a semicolon.
        const QString statement
            = QString::fromUtf8(text.mid(raw.value(QStringLiteral("stmt_location")).toInt(),
                                    raw.contains(QStringLiteral("stmt_len"))
                                        ? raw.value(QStringLiteral("stmt_len")).toInt()
                                        : -1))
                  .trimmed();
        if (stmt.contains(QStringLiteral("CreateStmt"))) {
            const QJsonObject create = stmt.value(QStringLiteral("CreateStmt")).toObject();
            const QString name = relName(create.value(QStringLiteral("relation")).toObject());
            if (schema.m_tables.count(name))
                continue; // "if not exists": the first definition holds
            Table &table = schema.m_tables[name];
            table.name = name;
            // The map sorts tables by name, so the order of creation is recorded separately.
            schema.m_order << name;
            for (const QJsonValue &element : create.value(QStringLiteral("tableElts")).toArray()) {
                const QJsonObject e = element.toObject();
                if (e.contains(QStringLiteral("ColumnDef")))
                    addColumn(table, e.value(QStringLiteral("ColumnDef")).toObject());
                else if (e.contains(QStringLiteral("Constraint")))
                    addTableConstraint(table, e.value(QStringLiteral("Constraint")).toObject());
            }
        } else if (stmt.contains(QStringLiteral("AlterTableStmt"))) {
            const QJsonObject alter = stmt.value(QStringLiteral("AlterTableStmt")).toObject();
            const auto it
                = schema.m_tables.find(relName(alter.value(QStringLiteral("relation")).toObject()));
            // Altering a table that the text has not created is passed over, where a grant or
            // policy on one throws.
            if (it == schema.m_tables.end())
                continue;
            for (const QJsonValue &cmdValue : alter.value(QStringLiteral("cmds")).toArray()) {
                const QJsonObject cmd
                    = cmdValue.toObject().value(QStringLiteral("AlterTableCmd")).toObject();
                // Subcommands other than the ones below leave the model unchanged. Enabling and
                // forcing row security set the same flag, and the last statement to touch it
                // decides.
                const QString subtype = cmd.value(QStringLiteral("subtype")).toString();
                const QJsonObject def = cmd.value(QStringLiteral("def")).toObject();
                if (subtype == QStringLiteral("AT_AddColumn"))
                    addColumn(it->second, def.value(QStringLiteral("ColumnDef")).toObject());
                else if (subtype == QStringLiteral("AT_AddConstraint"))
                    addTableConstraint(
                        it->second, def.value(QStringLiteral("Constraint")).toObject());
                else if (subtype == QStringLiteral("AT_EnableRowSecurity")
                    || subtype == QStringLiteral("AT_ForceRowSecurity"))
                    it->second.rowSecurity = true;
                else if (subtype == QStringLiteral("AT_DisableRowSecurity"))
                    it->second.rowSecurity = false;
            }
        } else if (stmt.contains(QStringLiteral("IndexStmt"))) {
            const QJsonObject index = stmt.value(QStringLiteral("IndexStmt")).toObject();
            const auto it
                = schema.m_tables.find(relName(index.value(QStringLiteral("relation")).toObject()));
            if (it == schema.m_tables.end())
                continue;
            QStringList columns;
            for (const QJsonValue &p : index.value(QStringLiteral("indexParams")).toArray())
                columns << p.toObject()
                               .value(QStringLiteral("IndexElem"))
                               .toObject()
                               .value(QStringLiteral("name"))
                               .toString();
            // An expression has no column name and leaves an empty string in the list. One such
            // element is enough to leave out the whole index.
            if (columns.contains(QString()))
                continue; // an index on an expression
            QString name = index.value(QStringLiteral("idxname")).toString();
            // Follows PostgreSQL's naming, such as orders_owner_day_idx. A unique index gets its
            // name here too, so the fallback in addUnique is not reached for it.
            if (name.isEmpty())
                name = it->first + u'_' + columns.join(u'_') + QStringLiteral("_idx");
            const bool unique = index.value(QStringLiteral("unique")).toBool();
            QString onlySet;
            if (index.contains(QStringLiteral("whereClause"))) {
                // Only "<column> is not null" is understood; an index on other rows is left out.
                const QJsonObject test = index.value(QStringLiteral("whereClause"))
                                             .toObject()
                                             .value(QStringLiteral("NullTest"))
                                             .toObject();
                const QStringList f = names(test.value(QStringLiteral("arg"))
                                                .toObject()
                                                .value(QStringLiteral("ColumnRef"))
                                                .toObject()
                                                .value(QStringLiteral("fields"))
                                                .toArray());
                // A unique index on part of the rows is left out as well: kept as a full key, it
                // would promise uniqueness for rows it does not cover, and a foreign key could
                // then be resolved against it.
                if (unique || f.isEmpty()
                    || test.value(QStringLiteral("nulltesttype")).toString()
                        != QStringLiteral("IS_NOT_NULL"))
                    continue;
                onlySet = f.last();
            }
            if (unique)
                addUnique(it->second, name, columns, false);
            else
                it->second.indexes.push_back({name, columns, onlySet});
        } else if (stmt.contains(QStringLiteral("DropStmt"))) {
            const QJsonObject drop = stmt.value(QStringLiteral("DropStmt")).toObject();
            // Of the drop statements, those for indexes alone are applied.
            if (drop.value(QStringLiteral("removeType")).toString()
                != QStringLiteral("OBJECT_INDEX"))
                continue;
            for (const QJsonValue &object : drop.value(QStringLiteral("objects")).toArray()) {
                const QStringList parts = names(object.toObject()
                                                    .value(QStringLiteral("List"))
                                                    .toObject()
                                                    .value(QStringLiteral("items"))
                                                    .toArray());
                if (parts.isEmpty())
                    continue;
                const QString name = parts.last();
                // The statement names no table, so the index is looked for in each of them.
                // Statements take effect in order: an index created again after its drop is back
                // in the model.
                for (auto &[tableName, table] : schema.m_tables)
                    std::erase_if(table.indexes, [&](const Index &i) { return i.name == name; });
                // The name is recorded even when no table in the model had such an index.
                schema.m_droppedIndexes << name;
            }
        } else if (stmt.contains(QStringLiteral("GrantStmt"))) {
            schema.readGrant(stmt.value(QStringLiteral("GrantStmt")).toObject(), statement);
        } else if (stmt.contains(QStringLiteral("CreatePolicyStmt"))) {
            const QJsonObject p = stmt.value(QStringLiteral("CreatePolicyStmt")).toObject();
            const auto it
                = schema.m_tables.find(relName(p.value(QStringLiteral("table")).toObject()));
            if (it == schema.m_tables.end())
                throw CloudError(QStringLiteral("42P01"),
                    QStringLiteral("relation \"%1\" does not exist")
                        .arg(relName(p.value(QStringLiteral("table")).toObject())),
                    statement.simplified());
            Policy policy;
            policy.name = p.value(QStringLiteral("policy_name")).toString();
            // A policy without a for clause covers all commands.
            policy.command = p.value(QStringLiteral("cmd_name")).toString(QStringLiteral("all"));
            policy.permissive = p.value(QStringLiteral("permissive")).toBool(false);
            for (const QJsonValue &r : p.value(QStringLiteral("roles")).toArray()) {
                const QJsonObject role = r.toObject().value(QStringLiteral("RoleSpec")).toObject();
                // PUBLIC is a role type without a role name, so it is spelled out here; otherwise
                // it would be stored as an empty name.
                policy.roles << (role.value(QStringLiteral("roletype")).toString()
                            == QStringLiteral("ROLESPEC_PUBLIC")
                        ? QStringLiteral("public")
                        : role.value(QStringLiteral("rolename")).toString());
            }
            if (policy.roles.isEmpty())
                policy.roles << QStringLiteral("public");
            // A clause that was not written leaves its expression unset, which differs from one
            // that was written as true.
            if (p.contains(QStringLiteral("qual")))
                policy.usingExpr
                    = policyExpr(p.value(QStringLiteral("qual")).toObject(), it->first, statement);
            if (p.contains(QStringLiteral("with_check")))
                policy.checkExpr = policyExpr(
                    p.value(QStringLiteral("with_check")).toObject(), it->first, statement);
            // Runs against the tables as they stand at this statement, so a column added further
            // down the text is not yet known to the policy.
            for (const auto &e : {policy.usingExpr, policy.checkExpr})
                if (e)
                    policyColumnsExist(schema.m_tables, it->second, *e, statement);
            it->second.policies.push_back(policy);
        }
    }
    // Done after the last statement, when the column lists are final. Filled earlier, the map
    // would take over from the scan in columnIndex and hide columns added afterwards.
    for (auto &[name, table] : schema.m_tables)
        for (size_t i = 0; i < table.columns.size(); ++i)
            table.columnPositions.emplace(table.columns[i].name, int(i));
    schema.resolveKeys();
    return schema;
}

// Every key and index names columns that exist, and every foreign key a parent column that is
// unique there, so no reader ever looks past a row.
void Schema::resolveKeys()
{
    // Works on the complete set of tables, so the order in which parent and child were created
    // does not matter.
    for (auto &[name, table] : m_tables) {
        for (const UniqueKey &key : table.uniqueKeys)
            columnsExist(table, key.columns, key.name);
        for (const Index &index : table.indexes)
            columnsExist(table, index.columns, index.name);
        for (ForeignKey &fk : table.foreignKeys) {
            columnsExist(table, {fk.column}, fk.name);
            const auto parent = m_tables.find(fk.refTable);
            if (parent == m_tables.end())
                throw CloudError(QStringLiteral("42P01"),
                    QStringLiteral("relation \"%1\" does not exist").arg(fk.refTable), fk.name);
            const UniqueKey *pk = parent->second.primaryKey();
            // "references orders" without a column means the parent's primary key. One of several
            // columns cannot be matched by the single column held here, so it is reported like a
            // missing one.
            if (fk.refColumn.isEmpty()) {
                if (!pk || pk->columns.size() != 1)
                    throw CloudError(QStringLiteral("42830"),
                        QStringLiteral("there is no primary key for referenced table \"%1\"")
                            .arg(fk.refTable),
                        fk.name);
                fk.refColumn = pk->columns.first();
            }
            columnsExist(parent->second, {fk.refColumn}, fk.name);
            // A key must consist of exactly this column: unique (owner, code) does not make code
            // unique by itself, so it does not count.
            const bool unique
                = std::any_of(parent->second.uniqueKeys.begin(), parent->second.uniqueKeys.end(),
                    [&](const UniqueKey &k) { return k.columns == QStringList {fk.refColumn}; });
            if (!unique)
                throw CloudError(QStringLiteral("42830"),
                    QStringLiteral("there is no unique constraint matching given keys for "
                                   "referenced table \"%1\"")
                        .arg(fk.refTable),
                    fk.name);
        }
    }
}

// Applies a grant or revoke on tables as a change to what is forbidden: revoking adds a command to
// revoked and granting takes it out again. Statements run in order, so the later one wins.
void Schema::readGrant(const QJsonObject &g, const QString &statement)
{
    if (g.value(QStringLiteral("objtype")).toString() != QStringLiteral("OBJECT_TABLE"))
        return; // functions, schemas and sequences: the procedures check their own callers
    const bool grant = g.value(QStringLiteral("is_grant")).toBool();
    bool signedInRoles = false;
    for (const QJsonValue &r : g.value(QStringLiteral("grantees")).toArray()) {
        const QJsonObject role = r.toObject().value(QStringLiteral("RoleSpec")).toObject();
        const QString name = role.value(QStringLiteral("rolename")).toString();
        // One role that signed-in or anonymous callers act under is enough for the statement to
        // count. For other roles the tables are still looked up, but their privileges are not
        // changed.
        signedInRoles = signedInRoles
            || role.value(QStringLiteral("roletype")).toString()
                == QStringLiteral("ROLESPEC_PUBLIC")
            || name == QStringLiteral("authenticated") || name == QStringLiteral("anon");
    }
    for (const QJsonValue &o : g.value(QStringLiteral("objects")).toArray()) {
        const QString tableName
            = relName(o.toObject().value(QStringLiteral("RangeVar")).toObject());
        const auto it = m_tables.find(tableName);
        if (it == m_tables.end())
            throw CloudError(QStringLiteral("42P01"),
                QStringLiteral("relation \"%1\" does not exist").arg(tableName),
                statement.simplified());
        Table &table = it->second;
        const QJsonArray privileges = g.value(QStringLiteral("privileges")).toArray();
        if (!signedInRoles)
            continue;
        // The parser gives an empty privilege list for "all". The four row commands are then set
        // together, and the column limit for updates goes with them: no limit after a grant, an
        // empty list after a revoke.
        if (privileges.isEmpty()) { // all privileges
            for (const char *command : {"select", "insert", "update", "delete"}) {
                if (grant)
                    table.revoked.remove(QLatin1String(command));
                else
                    table.revoked.insert(QLatin1String(command));
            }
            if (grant)
                table.updatableColumns.reset();
            else
                table.updatableColumns = QStringList();
            continue;
        }
        for (const QJsonValue &pv : privileges) {
            const QJsonObject priv = pv.toObject().value(QStringLiteral("AccessPriv")).toObject();
            const QString command = priv.value(QStringLiteral("priv_name")).toString();
            const QStringList cols = names(priv.value(QStringLiteral("cols")).toArray());
            // Checked for every command before it is applied, so a misspelt column is reported as
            // missing.
            columnsExist(table, cols, statement);
            if (command == QStringLiteral("update")) {
                // Unset means that updates are not limited to certain columns, and an empty list
                // means that no column may be updated. Thus revoke update followed by grant update
                // (name, note) leaves those two, and a later plain grant update lifts the limit.
                auto &allowed = table.updatableColumns;
                if (!grant)
                    allowed = QStringList();
                else if (cols.isEmpty())
                    allowed.reset();
                else if (allowed)
                    *allowed << cols;
                continue;
            }
            // revoked holds whole commands, so a select or insert granted on some columns could
            // only be stored as one on the entire table; it is refused instead.
            if (!cols.isEmpty())
                refuse(statement, QStringLiteral("column grants are modelled for updates only"));
            if (grant)
                table.revoked.remove(command);
            else
                table.revoked.insert(command);
        }
    }
}

} // namespace torvane::cloud

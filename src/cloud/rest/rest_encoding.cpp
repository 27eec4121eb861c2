/*
 * Translates a QueryDraft into the method, path, query, headers and body of a request, without
 * sending anything or touching the backend's state. encode puts the parts together and calls
 * selectText for the columns and groupText for logic trees; both descend into nested items by
 * recursion. Quoting protects the separators of the query language and is applied while the parts
 * are built. Percent-encoding protects the URL and comes last, in queryString, so the two must not
 * be merged or swapped.
 */
#include "cloud/rest/rest_backend.h"

#include "cloud/rest/rest_wire.h"

#include "cloud/client/cloud_error.h"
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

// An invalid or null variant becomes the bare word null.
QString plain(const QVariant &value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (value.isNull())
        return QStringLiteral("null");
    return value.toString();
}

// Only three words can result: null for a null or invalid value, otherwise true or false by the
// value's conversion to bool.
QString isText(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QStringLiteral("null");
    return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
}

// Items are quoted one by one because commas separate them: 1 and a,b become (1,"a,b"). An empty
// list gives ().
QString listText(const QVariant &value)
{
    QStringList items;
    for (const QVariant &v : value.toList())
        items << RestBackend::quoteValue(plain(v));
    return u'(' + items.join(u',') + u')';
}

// "op.value" of one leaf; `quoted`: inside a logic tree, where reserved characters need quotes.
QString leafValue(const FilterNode &node, bool quoted)
{
    // The negation stands before the operator, so a negated "is" test for null ends up as not.
    // followed by the operator, a dot and null.
    QString text = node.negated ? QStringLiteral("not.") : QString();
    text += HostedSyntax::opName(node.op) + u'.';
    switch (node.op) {
    case FilterOp::In:
        return text + listText(node.value);
    case FilterOp::Is:
        return text + isText(node.value);
    default:
        // As a query parameter of its own the value runs to the end, so a comma in it is harmless.
        // Inside a group the same comma would start the next condition.
        return text + (quoted ? RestBackend::quoteValue(plain(node.value)) : plain(node.value));
    }
}

// Calls filterText for each child, which calls back here for nested groups, so trees of any depth
// come out as nested parentheses.
QString groupText(const FilterNode &node)
{
    QStringList parts;
    for (const FilterNode &child : node.children)
        parts << RestBackend::filterText(child);
    return u'(' + parts.join(u',') + u')';
}

// The union of the keys of all rows: {a, b} and {b, c} give a, b, c. A set has no fixed order, so
// sorting keeps the same draft producing the same request.
QStringList columnsOf(const RowList &rows)
{
    QSet<QString> keys;
    for (const Row &row : rows)
        for (auto it = row.keyBegin(); it != row.keyEnd(); ++it)
            keys.insert(*it);
    QStringList columns(keys.begin(), keys.end());
    columns.sort();
    return columns;
}
} // namespace

QString RestBackend::Request::queryString() const
{
    QStringList parts;
    // Key and value are encoded before = and & are added, so a value a&b travels as a%26b and does
    // not split the parameter. Repeated keys are kept, as when two filters name the same column.
    for (const auto &[key, value] : query)
        parts << QString::fromLatin1(
            QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value));
    return parts.join(u'&');
}

namespace {

// `value` in double quotes when it holds one of `reserved` or a blank (or is empty).
QString quotedWhenItHolds(const QString &value, QStringView reserved)
{
    // An empty value needs its quotes, or nothing would be left to see between two separators.
    bool needs = value.isEmpty();
    for (const QChar c : value)
        needs = needs || reserved.contains(c) || c.isSpace();
    if (!needs)
        return value;
    QString out = QStringLiteral("\"");
    // Quotes and backslashes inside are escaped, so the value cannot end early: a"b becomes
    // "a\"b".
    for (const QChar c : value) {
        if (c == u'"' || c == u'\\')
            out += u'\\';
        out += c;
    }
    return out + u'"';
}

// A column or alias of a select list keeps its quotes, so "a,b" stays one column.
QString selectName(const QString &name)
{
    // Names reserve the exclamation mark in addition, because selectText uses it to introduce a
    // hint.
    return name == u'*' ? name : quotedWhenItHolds(name, u",.:()!\"\\");
}

} // namespace

// 12 stays as it is, but 1.5 is quoted, since the dot separates column, operator and value.
QString RestBackend::quoteValue(const QString &value)
{
    return quotedWhenItHolds(value, u",.:()\"\\");
}

// Inside a tree a leaf carries its column in the text; at the top level encode makes the column
// the parameter's key instead. Any group that is not Or is written as and.
QString RestBackend::filterText(const FilterNode &node)
{
    if (node.kind == FilterNode::Kind::Leaf)
        return node.column + u'.' + leafValue(node, true);
    const QString name
        = node.kind == FilterNode::Kind::Or ? QStringLiteral("or") : QStringLiteral("and");
    return (node.negated ? QStringLiteral("not.") : QString()) + name + groupText(node);
}

// An embedded table named customer with alias c, hint fk, the inner flag and no children becomes
// c:customer!fk!inner(*).
QString RestBackend::selectText(const std::vector<SelectItem> &items)
{
    QStringList parts;
    for (const SelectItem &item : items) {
        QString text = item.alias.isEmpty() ? QString() : selectName(item.alias) + u':';
        text += selectName(item.name);
        if (item.embedded) {
            if (!item.hint.isEmpty())
                text += u'!' + item.hint;
            if (item.inner)
                text += QStringLiteral("!inner");
            text += u'(' + (item.children.empty() ? QStringLiteral("*") : selectText(item.children))
                + u')';
        }
        parts << text;
    }
    return parts.join(u',');
}

RestBackend::Request RestBackend::encode(const QueryDraft &draft)
{
    Request r;
    r.path = QStringLiteral("/rest/v1/") + draft.table;
    QStringList prefer;
    const bool write = draft.action != QueryDraft::Action::Select;
    // A write that returns nothing needs no column list.
    if (!write || draft.returning)
        r.query.append({QStringLiteral("select"),
            draft.select.empty() ? QStringLiteral("*") : selectText(draft.select)});
    // Each top-level filter becomes its own parameter, and the server applies them together as an
    // "and".
    for (const FilterNode &f : draft.filters) {
        if (f.kind == FilterNode::Kind::Leaf) {
            r.query.append({f.column, leafValue(f, false)});
        } else {
            const QString name
                = f.kind == FilterNode::Kind::Or ? QStringLiteral("or") : QStringLiteral("and");
            r.query.append({(f.negated ? QStringLiteral("not.") : QString()) + name, groupText(f)});
        }
    }
    if (!draft.order.empty()) {
        QStringList keys;
        for (const OrderKey &k : draft.order)
            keys << k.column
                    + (k.direction == Order::Asc ? QStringLiteral(".asc") : QStringLiteral(".desc"))
                    + (k.nulls == Nulls::First ? QStringLiteral(".nullsfirst")
                                               : QStringLiteral(".nullslast"));
        r.query.append({QStringLiteral("order"), keys.join(u',')});
    }
    // Limit 0 brings no rows, only the total in Content-Range, where runDirect reads it. The
    // draft's own limit and offset are not sent.
    if (draft.countOnly) {
        prefer << QStringLiteral("count=exact");
        r.query.append({QStringLiteral("limit"), QStringLiteral("0")});
    } else {
        if (draft.limit)
            r.query.append({QStringLiteral("limit"), QString::number(*draft.limit)});
        if (draft.offset)
            r.query.append({QStringLiteral("offset"), QString::number(*draft.offset)});
    }
    switch (draft.action) {
    case QueryDraft::Action::Select:
        r.method = "GET";
        break;
    case QueryDraft::Action::Insert:
    case QueryDraft::Action::Upsert: {
        r.method = "POST";
        QVariantList rows;
        for (const Row &row : draft.rows)
            rows << row;
        // The body is an array even for a single row.
        r.body = jsonBody(rows);
        if (draft.action == QueryDraft::Action::Upsert) {
            prefer << (draft.ignoreDuplicates ? QStringLiteral("resolution=ignore-duplicates")
                                              : QStringLiteral("resolution=merge-duplicates"));
            // Without conflict columns the server goes by the primary key, and runInUnit looks for
            // existing rows by the same rule.
            if (!draft.onConflict.isEmpty())
                r.query.append({QStringLiteral("on_conflict"), draft.onConflict.join(u',')});
        }
        // Rows of one batch may carry different keys; the hosted server takes them only when
        // told every column, and gives a row's missing ones their defaults as this store does.
        r.query.append({QStringLiteral("columns"), columnsOf(draft.rows).join(u',')});
        prefer << QStringLiteral("missing=default");
        break;
    }
    // Update and delete reach exactly the rows the filters above select; without a filter the
    // request addresses the whole table.
    case QueryDraft::Action::Update:
        r.method = "PATCH";
        r.body = jsonBody(draft.values);
        break;
    case QueryDraft::Action::Delete:
        r.method = "DELETE";
        break;
    }
    if (write)
        prefer << (draft.returning ? QStringLiteral("return=representation")
                                   : QStringLiteral("return=minimal"));
    // Replaces the default Accept header in sendOnce and asks for one bare object instead of an
    // array.
    if (draft.singleObject)
        r.headers.append(
            {QByteArrayLiteral("Accept"), QByteArrayLiteral("application/vnd.pgrst.object+json")});
    // The preferences collected above travel together in a single header, separated by commas.
    if (!prefer.isEmpty())
        r.headers.append({"Prefer", prefer.join(u',').toUtf8()});
    return r;
}

} // namespace torvane::cloud

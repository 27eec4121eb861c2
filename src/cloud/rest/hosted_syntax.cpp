/*
 * Parses select lists and logic trees from text into SelectItem and FilterNode trees, and maps
 * operator names to FilterOp and back. Both parsers first split their text at top-level commas and
 * then read each part, calling themselves again for embedded lists and nested groups. That first
 * split walks the whole text and checks nesting and quotes, so the recursion below it is bounded.
 * Quotes and escapes stay in the parts until a name or value is finally unquoted. Parsed select
 * lists are cached per thread.
 */
#include "cloud/rest/hosted_syntax.h"

#include "cloud/client/cloud_error.h"

#include <QHash>

namespace torvane::cloud {

namespace {

// Both texts are filled in by one arg call, so a "%2" inside the request text stays as it is.
[[noreturn]] void fail(const QString &what, const QString &text)
{
    throw CloudError(QStringLiteral("PGRST100"),
        QStringLiteral("\"failed to parse %1\" (%2)").arg(what, text), {}, {}, 400);
}

// Deeper text is refused before it is read, so no request can exhaust the stack.
constexpr int kMaxDepth = 32;

// Splits at commas outside parentheses and double quotes.
QStringList splitTopLevel(const QString &text, const QString &what)
{
    QStringList parts;
    QString current;
    int depth = 0;
    bool quoted = false;
    // Starting as a comma lets a quote at the very beginning of the text open a quoted name.
    QChar before = u','; // the last character that is not a blank
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            current += c;
            // The escaped character is taken along with its backslash, so \" does not end the
            // quoted part. The backslash is kept for unquote to remove.
            if (c == u'\\' && i + 1 < text.size())
                current += text.at(++i);
            else if (c == u'"')
                quoted = false;
            before = c;
            continue;
        }
        // A quote opens a quoted name or value where one starts, blanks before it aside.
        if (c == u'"' && QStringView(u".,(:!").contains(before))
            quoted = true;
        else if (c == u'(' && ++depth > kMaxDepth)
            throw CloudError(QStringLiteral("PGRST100"),
                QStringLiteral("\"failed to parse %1\" (%2): nested deeper than %3 levels")
                    .arg(what, text.left(80))
                    .arg(kMaxDepth),
                {}, {}, 400);
        else if (c == u')' && --depth < 0)
            fail(what, text);
        // Only a comma at depth 0 ends a part: "a,b(c,d)" gives "a" and "b(c,d)".
        if (c == u',' && depth == 0) {
            parts << current;
            current.clear();
        } else {
            current += c;
        }
        // Blanks are not remembered, so in a, "b c" the quote still counts as following the comma.
        if (c != u' ')
            before = c;
    }
    if (depth != 0 || quoted)
        fail(what, text);
    // Empty text gives one empty part, not none, and a trailing comma adds an empty one. The item
    // parsers refuse such a part.
    parts << current;
    return parts;
}

QString unquote(const QString &value)
{
    // Text without a quote at both ends is returned unchanged, so callers can pass quoted and bare
    // values alike.
    if (value.size() < 2 || !value.startsWith(u'"') || !value.endsWith(u'"'))
        return value;
    QString out;
    for (qsizetype i = 1; i + 1 < value.size(); ++i) {
        // A backslash directly before the closing quote has nothing to escape and is kept as a
        // character.
        if (value.at(i) == u'\\' && i + 2 < value.size())
            ++i;
        out += value.at(i);
    }
    return out;
}

// Where `what` first occurs outside double quotes, from `from` on; -1 when it does not.
qsizetype indexOutsideQuotes(const QString &text, QStringView what, qsizetype from = 0)
{
    // The scan assumes that `from` lies outside quotes; a start inside a quoted name would swap
    // inside and outside.
    bool quoted = false;
    for (qsizetype i = from; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted && c == u'\\')
            ++i;
        else if (c == u'"')
            quoted = !quoted;
        else if (!quoted && QStringView(text).mid(i).startsWith(what))
            return i;
    }
    return -1;
}

// A column or alias of a select list: quoted ones are taken whole, blanks and all.
QString selectName(const QString &text, const QString &whole)
{
    const QString name = text.trimmed();
    if (name.startsWith(u'"')) {
        if (name.size() < 2 || !name.endsWith(u'"'))
            fail(QStringLiteral("select parameter"), whole);
        return unquote(name);
    }
    // A bare name may hold neither blanks nor quotes: my col is refused, "my col" in quotes is
    // taken.
    if (name.contains(u' ') || name.contains(u'"'))
        fail(QStringLiteral("select parameter"), whole);
    return name;
}

// The pieces are cut off in a fixed order: children, alias, cast, then hints.
// "parent:accounts!inner(name)" gives children "name", alias "parent", name "accounts" and the
// inner flag. Cutting the children first keeps their own colons and bangs out of the later
// searches.
SelectItem parseSelectItem(QString text, const QString &whole)
{
    text = text.trimmed();
    if (text.isEmpty())
        fail(QStringLiteral("select parameter"), whole);
    SelectItem item;
    QString children;
    const qsizetype open = indexOutsideQuotes(text, u"(");
    if (open >= 0) {
        if (!text.endsWith(u')'))
            fail(QStringLiteral("select parameter"), whole);
        children = text.mid(open + 1, text.size() - open - 2);
        text = text.left(open).trimmed();
        item.embedded = true;
    }
    const qsizetype colon = indexOutsideQuotes(text, u":");
    // A single colon ends an alias, a double one starts a cast: "total::text" has no alias,
    // "t:total::text" has alias "t".
    if (colon >= 0 && !(colon + 1 < text.size() && text.at(colon + 1) == u':')) {
        item.alias = selectName(text.left(colon), whole);
        text = text.mid(colon + 1).trimmed();
    }
    const qsizetype cast = indexOutsideQuotes(text, u"::");
    // The cast is dropped and not recorded in the item.
    if (cast >= 0)
        text = text.left(cast);
    QStringList bangs;
    qsizetype start = 0;
    for (qsizetype at = indexOutsideQuotes(text, u"!"); at >= 0;
         at = indexOutsideQuotes(text, u"!", start)) {
        bangs << text.mid(start, at - start);
        start = at + 1;
    }
    bangs << text.mid(start);
    // Taking the first piece leaves only the hints in the list: "accounts!fk!inner" leaves "fk"
    // and "inner".
    item.name = selectName(bangs.takeFirst(), whole);
    for (const QString &bang : bangs) {
        const QString b = bang.trimmed();
        if (b == QStringLiteral("inner"))
            item.inner = true;
        else if (b != QStringLiteral("left"))
            item.hint = b;
    }
    // Hints belong to embeds only, so "name!inner" without parentheses is refused.
    if (item.name.isEmpty() || (!item.embedded && !bangs.isEmpty()))
        fail(QStringLiteral("select parameter"), whole);
    // Empty parentheses ask for all columns: "accounts()" reads like "accounts(*)".
    if (item.embedded)
        item.children = HostedSyntax::parseSelect(
            children.trimmed().isEmpty() ? QStringLiteral("*") : children);
    return item;
}

// Declared ahead because groups and items call each other.
FilterNode parseLogicItem(QString text, const QString &whole);

FilterNode parseGroup(FilterNode::Kind kind, const QString &inside, const QString &whole)
{
    FilterNode node;
    node.kind = kind;
    // Empty parentheses give one empty part, which parseLogicItem refuses, so a parsed group has
    // at least one child.
    for (const QString &part : splitTopLevel(inside, QStringLiteral("logic tree")))
        node.children.push_back(parseLogicItem(part, whole));
    return node;
}

QVariant parseValue(FilterOp op, const QString &raw, const QString &whole)
{
    if (op == FilterOp::In) {
        if (!raw.startsWith(u'(') || !raw.endsWith(u')'))
            fail(QStringLiteral("logic tree"), whole);
        QVariantList values;
        const QString inside = raw.mid(1, raw.size() - 2);
        // Without this check "()" would split into one empty string, and the list would hold a
        // value instead of being empty.
        if (!inside.isEmpty())
            for (const QString &v : splitTopLevel(inside, QStringLiteral("logic tree")))
                values << unquote(v);
        return values;
    }
    if (op == FilterOp::Is) {
        const QString v = raw.toLower();
        // An invalid QVariant stands for null; true and false become a bool. Other operators leave
        // their value as text.
        if (v == QStringLiteral("null"))
            return QVariant();
        if (v == QStringLiteral("true") || v == QStringLiteral("false"))
            return v == QStringLiteral("true");
        fail(QStringLiteral("logic tree"), whole);
    }
    QString value = unquote(raw);
    // `*` is the wildcard in requests and `%` the one in SQL: "ab*" becomes "ab%".
    if (op == FilterOp::Like || op == FilterOp::ILike)
        value.replace(u'*', u'%');
    return value;
}

FilterNode parseLogicItem(QString text, const QString &whole)
{
    text = text.trimmed();
    bool negated = false;
    if (text.startsWith(QStringLiteral("not."))) {
        const QString rest = text.mid(4);
        // A leading "not." is taken off only before a group. For a single condition it follows the
        // column, as in "status.not.eq.A".
        if (rest.startsWith(QStringLiteral("and(")) || rest.startsWith(QStringLiteral("or("))) {
            negated = true;
            text = rest;
        }
    }
    for (const auto &[prefix, kind] : {std::pair {QStringLiteral("and("), FilterNode::Kind::And},
             std::pair {QStringLiteral("or("), FilterNode::Kind::Or}}) {
        if (text.startsWith(prefix)) {
            if (!text.endsWith(u')'))
                fail(QStringLiteral("logic tree"), whole);
            FilterNode node
                = parseGroup(kind, text.mid(prefix.size(), text.size() - prefix.size() - 1), whole);
            node.negated = negated;
            return node;
        }
    }
    // Only the dots after the column, an optional "not" and the operator separate anything; the
    // value keeps its own. "amount.gt.1.5" gives amount, gt and "1.5". A missing or leading dot is
    // refused.
    const qsizetype firstDot = text.indexOf(u'.');
    if (firstDot <= 0)
        fail(QStringLiteral("logic tree"), whole);
    const QString column = text.left(firstDot);
    QString rest = text.mid(firstDot + 1);
    if (rest.startsWith(QStringLiteral("not."))) {
        negated = true;
        rest = rest.mid(4);
    }
    const qsizetype opDot = rest.indexOf(u'.');
    if (opDot <= 0)
        fail(QStringLiteral("logic tree"), whole);
    const auto op = HostedSyntax::opFromName(rest.left(opDot));
    if (!op)
        fail(QStringLiteral("logic tree"), whole);
    return FilterNode::leaf(column, *op, parseValue(*op, rest.mid(opDot + 1), whole), negated);
}

} // namespace

FilterNode FilterNode::leaf(QString column, FilterOp op, QVariant value, bool negated)
{
    FilterNode node;
    node.column = std::move(column);
    node.op = op;
    node.value = std::move(value);
    node.negated = negated;
    return node;
}

std::vector<SelectItem> HostedSyntax::parseSelect(const QString &text)
{
    // Services name the same few column lists on every call: each thread keeps the lists it
    // parsed, a few hundred at most.
    thread_local QHash<QString, std::vector<SelectItem>> parsed;
    // Returns a copy, so callers may change their list without touching the cache. Embedded lists
    // come through here too and get entries of their own.
    if (const auto it = parsed.constFind(text); it != parsed.constEnd())
        return *it;
    std::vector<SelectItem> items;
    for (const QString &part : splitTopLevel(text, QStringLiteral("select parameter")))
        items.push_back(parseSelectItem(part, text));
    // The whole cache is dropped once it is full, which keeps it at 512 lists or fewer. Text that
    // fails to parse has thrown before this point and is not stored.
    if (parsed.size() >= 512)
        parsed.clear();
    parsed.insert(text, items);
    return items;
}

// A single condition still gives an Or node, with one child.
FilterNode HostedSyntax::parseOr(const QString &text)
{
    return parseGroup(FilterNode::Kind::Or, text, text);
}

// Names match exactly, so "EQ" gives no operator. A new operator needs an entry here and in
// opName.
std::optional<FilterOp> HostedSyntax::opFromName(const QString &name)
{
    static const QList<std::pair<QString, FilterOp>> names {{QStringLiteral("eq"), FilterOp::Eq},
        {QStringLiteral("neq"), FilterOp::Neq}, {QStringLiteral("gt"), FilterOp::Gt},
        {QStringLiteral("gte"), FilterOp::Gte}, {QStringLiteral("lt"), FilterOp::Lt},
        {QStringLiteral("lte"), FilterOp::Lte}, {QStringLiteral("like"), FilterOp::Like},
        {QStringLiteral("ilike"), FilterOp::ILike}, {QStringLiteral("in"), FilterOp::In},
        {QStringLiteral("is"), FilterOp::Is}};
    for (const auto &[n, op] : names)
        if (n == name)
            return op;
    return std::nullopt;
}

QString HostedSyntax::opName(FilterOp op)
{
    switch (op) {
    case FilterOp::Eq:
        return QStringLiteral("eq");
    case FilterOp::Neq:
        return QStringLiteral("neq");
    case FilterOp::Gt:
        return QStringLiteral("gt");
    case FilterOp::Gte:
        return QStringLiteral("gte");
    case FilterOp::Lt:
        return QStringLiteral("lt");
    case FilterOp::Lte:
        return QStringLiteral("lte");
    case FilterOp::Like:
        return QStringLiteral("like");
    case FilterOp::ILike:
        return QStringLiteral("ilike");
    case FilterOp::In:
        return QStringLiteral("in");
    case FilterOp::Is:
        return QStringLiteral("is");
    }
    return {};
}

} // namespace torvane::cloud

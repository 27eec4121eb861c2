/*
 * Feeds select lists and or-filters, written as request text, to HostedSyntax and checks the trees
 * that come back. Two outline() overloads flatten a tree of SelectItem or FilterNode into one
 * line, so that each case is a pair of strings in a table. The remaining tests check that
 * malformed or too deeply nested text is refused with a CloudError.
 */
#include "cloud/client/cloud_error.h"
#include "cloud/rest/hosted_syntax.h"

#include "support/qt_print.h"

#include <gtest/gtest.h>

#include <functional>

using namespace torvane::cloud;

namespace {

// A readable outline of a select list: "alias=name!inner[children]".
QString outline(const std::vector<SelectItem> &items)
{
    QStringList parts;
    for (const SelectItem &i : items) {
        QString p = i.alias.isEmpty() ? i.name : i.alias + u'=' + i.name;
        if (i.inner)
            p += QStringLiteral("!inner");
        // A hint is printed behind the same mark as inner, so "bills!bills_party_id_fkey" in an
        // outline is a relation with its hint.
        if (!i.hint.isEmpty())
            p += u'!' + i.hint;
        // The embedded flag decides on the brackets, not the presence of children, so an embedding
        // without children would still print as "[]".
        if (i.embedded)
            p += u'[' + outline(i.children) + u']';
        parts << p;
    }
    return parts.join(u' ');
}

// Writes a filter tree from the root down. Groups recurse and put "; " between their parts, a leaf
// prints column, operator and value, and a negated node of either kind gets "not " in front.
QString outline(const FilterNode &n)
{
    QString out = n.negated ? QStringLiteral("not ") : QString();
    if (n.kind != FilterNode::Kind::Leaf) {
        QStringList parts;
        for (const FilterNode &c : n.children)
            parts << outline(c);
        return out + (n.kind == FilterNode::Kind::And ? "and(" : "or(")
            + parts.join(QStringLiteral("; ")) + u')';
    }
    // List items are joined with a bar so that a comma inside an item stays distinguishable: the
    // items "a,b" and "c" print as "a,b|c".
    QString value = n.value.typeId() == QMetaType::QVariantList ? n.value.toStringList().join(u'|')
        : n.value.isNull()                                      ? QStringLiteral("NULL")
                                                                : n.value.toString();
    return out + n.column + u' ' + HostedSyntax::opName(n.op) + u' ' + value;
}

} // namespace

// A name before a single colon is an alias, while a "::text" cast is accepted and leaves no trace
// in the outline. Inside double quotes the comma, blank, parentheses, colon and exclamation mark
// are part of the name.
TEST(HostedSyntax, ReadsSelectListsWithEmbeddings)
{
    struct Case
    {
        const char *text;
        const char *outline;
    } cases[] = {
        {"*", "*"},
        {"id, name", "id name"},
        {"*, sale_items(*)", "* sale_items[*]"},
        {"parent:accounts(name)", "parent=accounts[name]"},
        {"*, transactions!inner(voucher_no, voucher_type, transaction_date)",
            "* transactions!inner[voucher_no voucher_type transaction_date]"},
        {"id, bills!bills_party_id_fkey(bill_no, bill_lines(*))",
            "id bills!bills_party_id_fkey[bill_no bill_lines[*]]"},
        {"total:amount, created_at::text", "total=amount created_at"},
        {"\"a,b\", \"sum (x)\":\"c:d\"::text, \"e!f\"", "a,b sum (x)=c:d e!f"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(outline(HostedSyntax::parseSelect(c.text)), c.outline) << c.text;
}

// The top level is always a group joined by or, even around one condition. A quoted value may hold
// commas and parentheses, a quote in the middle of an unquoted value is plain data, and the stars
// of an ilike value become percent signs. A "not" may stand before an operator or before a group.
TEST(HostedSyntax, ReadsLogicTreesKeepingValuesAsData)
{
    struct Case
    {
        const char *text;
        const char *outline;
    } cases[] = {
        {"status.eq.A,status.eq.B", "or(status eq A; status eq B)"},
        {"status.eq.A,and(x.gt.1,y.is.null)", "or(status eq A; and(x gt 1; y is NULL))"},
        {"name.eq.\"Comma, (Paren) Co\"", "or(name eq Comma, (Paren) Co)"},
        {"name.in.(\"a,b\",c)", "or(name in a,b|c)"},
        {"name.ilike.*ab*", "or(name ilike %ab%)"},
        {"rating.not.eq.3,not.and(a.eq.1,b.eq.2)", "or(not rating eq 3; not and(a eq 1; b eq 2))"},
        {"note.eq.it\"s", "or(note eq it\"s)"},
        {"done.is.true", "or(done is true)"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(outline(HostedSyntax::parseOr(c.text)), c.outline) << c.text;
}

TEST(HostedSyntax, RefusesMalformedText)
{
    // In turn: a group left open, a column without an operator, an unknown operator, and a value
    // that "is" does not accept.
    for (const char *text : {"status.eq.A,and(x.gt.1", "status", "x.near.1", "a.is.maybe"})
        EXPECT_THROW(HostedSyntax::parseOr(text), CloudError) << text;
    // An empty item, an embedding left open, and a closing parenthesis without an opening one.
    for (const char *text : {"a,,b", "bills(*", "a)"})
        EXPECT_THROW(HostedSyntax::parseSelect(text), CloudError) << text;
}

TEST(HostedSyntax, RefusesNestingDeeperThanThirtyTwoLevels)
{
    // Builds balanced text: depth 2 with "a(" and "*" gives "a(a(*))". Only the depth can
    // therefore be the reason for a refusal.
    const auto nested = [](int depth, const QString &open, const QString &leaf) {
        return open.repeated(depth) + leaf + QString(")").repeated(depth);
    };
    EXPECT_NO_THROW(HostedSyntax::parseSelect(nested(32, "a(", "*")));
    EXPECT_NO_THROW(HostedSyntax::parseOr(nested(32, "and(", "x.eq.1")));
    // 33 is the first depth past the limit. The depth of 100000 shows that the parser stops at the
    // limit and does not first recurse to the bottom, which could exhaust the stack.
    for (const auto &call : std::vector<std::function<void()>> {
             [&] { HostedSyntax::parseSelect(nested(33, "a(", "*")); },
             [&] { HostedSyntax::parseOr(nested(100000, "or(", "x.eq.1")); },
             [&] { HostedSyntax::parseSelect(nested(100000, "a(", "*")); }}) {
        try {
            call();
            ADD_FAILURE() << "accepted";
        } catch (const CloudError &e) {
            // PGRST100 is the code PostgREST gives for a query string it cannot parse.
            EXPECT_EQ(e.code(), "PGRST100");
            EXPECT_TRUE(e.message().contains("nested deeper than 32 levels"))
                << e.message().toStdString();
        }
    }
}

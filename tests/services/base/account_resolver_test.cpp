#include "services/base/account_resolver.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

Row account(qint64 id, const QString &name, double balance = 0)
{
    return {{QStringLiteral("id"), id}, {QStringLiteral("account_name"), name},
        {QStringLiteral("balance"), balance}};
}

// The same books with `padding` unrelated accounts after them: a voucher's few accounts and a
// whole book's many are looked up in different ways, and both must tie entries alike.
RowList books(int padding)
{
    RowList rows {account(7, QStringLiteral("Cash")), account(3, QStringLiteral("Cash")),
        account(5, QStringLiteral("Bank &amp; Co")), account(9, QStringLiteral("Bank & Co")),
        account(4, QStringLiteral("Sales  Account")), account(8, QStringLiteral("Rent"), 10),
        account(8, QStringLiteral("Rent"), 20)};
    for (int i = 0; i < padding; ++i)
        rows.append(account(100 + i, QStringLiteral("Party %1").arg(i)));
    return rows;
}

TEST(AccountResolver, TiesEntriesAlikeForFewAndManyAccounts)
{
    for (const int padding : {0, 50}) {
        SCOPED_TRACE(padding);
        const AccountResolver resolver(books(padding));
        // Between two accounts of one name the lower id; an entity-decoded name matches as
        // given; otherwise the normalised name.
        EXPECT_EQ(resolver.idOfName(QStringLiteral("Cash")), 3);
        EXPECT_EQ(resolver.idOfName(QStringLiteral("Bank &amp; Co")), 9);
        EXPECT_EQ(resolver.idOfName(QStringLiteral("  sales account")), 4);
        EXPECT_EQ(resolver.idOfName(QStringLiteral("cash")), 3);
        EXPECT_EQ(resolver.idOfName(QStringLiteral("Nobody")), std::nullopt);
        EXPECT_EQ(
            resolver.keyOfName(QStringLiteral("Nobody  Here")), QStringLiteral("~nobody here"));
        EXPECT_EQ(
            resolver.keyOf(QStringLiteral("8"), QStringLiteral("Cash")), QStringLiteral("#8"));
        // The last row given for an id stands.
        ASSERT_NE(resolver.account(8), nullptr);
        EXPECT_EQ(resolver.account(8)->value(QStringLiteral("balance")).toDouble(), 20);
        EXPECT_EQ(resolver.account(11), nullptr);
    }
}

} // namespace
} // namespace torvane

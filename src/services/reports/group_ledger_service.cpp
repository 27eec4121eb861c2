#include "group_ledger_service.h"

#include "cloud/supabase_service.h"
#include "core/console.h"
#include "core/money.h"
#include "core/row.h"
#include "services/ledger/account_resolver.h"
#include "services/ledger/account_service.h"

#include <QSet>

#include <exception>

namespace torvane {

namespace {

struct GroupTree
{
    QHash<QString, QStringList> members; // group -> account names, in row order
    QHash<QString, QStringList> subGroups; // group -> sub-group names, in row order
};

void walk(const GroupTree &tree, const QString &group, QSet<QString> &entered, QStringList &names,
    QSet<QString> &seen)
{
    if (entered.contains(group))
        return;
    entered.insert(group);
    for (const QString &name : tree.members.value(group)) {
        if (!seen.contains(name)) {
            seen.insert(name);
            names.append(name);
        }
    }
    for (const QString &sub : tree.subGroups.value(group))
        walk(tree, sub, entered, names, seen);
}

// The group and every group beneath it; a cycle ends at the group met again.
QSet<QString> groupTree(const QString &group, const RowList &groups)
{
    QHash<QString, QStringList> children;
    for (const Row &row : groups)
        children[row.value("parent_group").toString()].append(row.value("group_name").toString());
    QSet<QString> tree {group};
    QStringList pending {group};
    while (!pending.isEmpty()) {
        for (const QString &child : children.value(pending.takeLast())) {
            if (!child.isEmpty() && !tree.contains(child)) {
                tree.insert(child);
                pending.append(child);
            }
        }
    }
    return tree;
}

} // namespace

QStringList GroupLedgerService::getAccountsInGroupRecursive(const QString &groupName)
{
    if (!AccountService::getCurrentUserId())
        return {};
    try {
        // One read of each table serves the whole walk.
        GroupTree tree;
        for (const Row &account : AccountService::getAccounts()) {
            const QString name = account.value("account_name").toString();
            if (!name.isEmpty())
                tree.members[account.value("group_account").toString()].append(name);
        }
        for (const Row &group : AccountService::loadGroupAccounts()) {
            const QString name = group.value("group_name").toString();
            if (!name.isEmpty())
                tree.subGroups[group.value("parent_group").toString()].append(name);
        }
        QSet<QString> entered;
        QSet<QString> seen;
        QStringList names;
        walk(tree, groupName, entered, names, seen);
        return names;
    } catch (const std::exception &error) {
        Console::failure(QStringLiteral("Error getting accounts in group %1: %2")
                             .arg(groupName, QString::fromUtf8(error.what())));
        return {};
    }
}

double GroupLedgerService::calculateGroupBalanceFromCache(
    const QString &groupName, const QHash<QString, double> &balances)
{
    try {
        Money total;
        for (const QString &name : getAccountsInGroupRecursive(groupName))
            total += Money::fromDouble(balances.value(name, 0.0));
        return total.toDouble();
    } catch (const std::exception &error) {
        Console::failure(QStringLiteral("Error calculating group balance from cache: ")
            + QString::fromUtf8(error.what()));
        return 0.0;
    }
}

QList<AccountBalanceKeeper::Totals> GroupLedgerService::totalsInGroup(const QString &groupName)
{
    const auto userId = SupabaseService::getCurrentUserId();
    if (!userId)
        return {};
    const RowList accounts = db().from(QStringLiteral("accounts"))
                                 .select(QStringLiteral("id, account_name, group_account"))
                                 .eq(QStringLiteral("user_id"), *userId)
                                 .execute();
    const QSet<QString> groups = groupTree(groupName,
        db().from(QStringLiteral("group_accounts"))
            .select(QStringLiteral("group_name, parent_group"))
            .eq(QStringLiteral("user_id"), *userId)
            .execute());
    const AccountResolver resolver(accounts);
    const QHash<QString, AccountBalanceKeeper::Totals> totals
        = AccountBalanceKeeper::bookTotals(resolver);
    QList<AccountBalanceKeeper::Totals> out;
    for (const Row &account : accounts) {
        if (groups.contains(account.value(QStringLiteral("group_account")).toString()))
            out.append(totals.value(resolver.keyOf(account.value(QStringLiteral("id")), {})));
    }
    return out;
}

} // namespace torvane

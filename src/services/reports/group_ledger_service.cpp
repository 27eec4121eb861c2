#include "group_ledger_service.h"

#include "core/console.h"
#include "core/money.h"
#include "core/row.h"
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

} // namespace torvane

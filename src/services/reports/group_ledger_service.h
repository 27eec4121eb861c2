#pragma once

#include "services/ledger/account_balance_keeper.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace torvane {

// The accounts of an account group through any depth of sub-groups, and their total.
class GroupLedgerService
{
public:
    // Account names of the group and all its sub-groups, each once, in the order first met:
    // the group's own accounts, then each sub-group's in turn. Names compare exactly. A cycle
    // in the group tree ends the walk at the group met again. Empty when signed out.
    static QStringList getAccountsInGroupRecursive(const QString &groupName);
    // Sum of the cached balances of those accounts; a name without a balance counts 0.
    static double calculateGroupBalanceFromCache(
        const QString &groupName, const QHash<QString, double> &balances);
    // The entry totals over the whole books of every account of the group and its sub-groups,
    // one per account (zero for an account without entries), summed by the store. Empty when
    // signed out; raises on a failed read.
    static QList<AccountBalanceKeeper::Totals> totalsInGroup(const QString &groupName);
};

} // namespace torvane

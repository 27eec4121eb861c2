#pragma once

#include "core/row.h"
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
    // The same from accounts and group accounts already read, as AccountService gives them.
    static QStringList accountsInGroupRecursive(
        const QString &groupName, const RowList &accounts, const RowList &groups);
    // Sum of the cached balances of those accounts; a name without a balance counts 0.
    static double calculateGroupBalanceFromCache(
        const QString &groupName, const QHash<QString, double> &balances);

    // The lines of a group's drill-down: its direct sub-groups first (by name, each with the
    // balance of its whole sub-tree, "accountName" "📁 <name>", "isGroup" true, "groupName"),
    // then its own accounts (name descending), each with "balance", "debit" and "credit" and
    // the account's contact and bank texts. Balances come from one read of the books; the
    // stock postings' account "Stock" holds the stock on hand at average cost. Raises
    // "User not authenticated" when signed out, and a failed read.
    struct View
    {
        RowList rows;
        double total = 0.0;
    };
    static View getGroupView(const QString &groupName);
    // The views of several groups, in their order, from that one read.
    static QList<View> getGroupViews(const QStringList &groupNames);

    // Which lines the view shows: the name holds `query` (ignoring case); a zero balance only
    // with `showZero`; `accountType` "Groups" or "Accounts" keeps that kind; `balanceType`
    // "Debit" keeps balances above 0, "Credit" below 0, "Zero" exactly 0.
    struct Filter
    {
        QString query;
        bool showZero = false;
        QString accountType = QStringLiteral("All");
        QString balanceType = QStringLiteral("All");
    };
    static bool passes(const Row &row, const Filter &filter);
    static RowList visibleRows(const RowList &rows, const Filter &filter);
    // The entry totals over the whole books of every account of the group and its sub-groups,
    // one per account (zero for an account without entries), summed by the store. Empty when
    // signed out; raises on a failed read.
    static QList<AccountBalanceKeeper::Totals> totalsInGroup(const QString &groupName);
};

} // namespace torvane

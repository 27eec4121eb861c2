/*
 * Works out what lies beneath an account group: its account names, their balances and the lines of
 * its drill-down. Name lists and views build a GroupTree from the rows and walk it depth first,
 * while totalsInGroup only needs the set of group names. getGroupViews reads groups, accounts and
 * totals once for however many groups are asked, and visibleRows can then filter the lines without
 * another read. Errors end in an empty list or 0 for the name list and the cached balance, but
 * reach the caller from the views and totalsInGroup.
 */
#include "group_ledger_service.h"

#include "cloud/client/supabase_service.h"
#include "core/console.h"
#include "core/money.h"
#include "core/row.h"
#include "services/base/account_resolver.h"
#include "services/base/ledger_error.h"
#include "services/base/signed_in_owner.h"
#include "services/ledger/account_balance_keeper.h"
#include "services/ledger/account_service.h"
#include "services/stock/centralized_stock_service.h"

#include <QSet>

#include <exception>

namespace torvane {

namespace {

// Both maps are keyed by group name as spelt in the rows, and rows without a parent or group sit
// under the empty name. A name missing from a map reads as an empty list, which is how a branch
// ends.
struct GroupTree
{
    QHash<QString, QStringList> members; // group -> account names, in row order
    QHash<QString, QStringList> subGroups; // group -> sub-group names, in row order
};

// Appends the group's own accounts, then finishes each sub-group before the next. `entered` holds
// groups and `seen` holds account names: if A has account x and sub-groups B (y, x) and C (z), the
// result is x, y, z.
void walk(const GroupTree &tree, const QString &group, QSet<QString> &entered, QStringList &names,
    QSet<QString> &seen)
{
    if (entered.contains(group))
        return;
    // Must come before the descent: a group that is its own ancestor would otherwise recurse
    // without end.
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
    // A child is queued only when it first enters the set, so each group is expanded once. The
    // order of expansion does not matter, because only the set is returned.
    while (!pending.isEmpty()) {
        for (const QString &child : children.value(pending.takeLast())) {
            // The empty name is the key under which groups without a parent are filed. Letting it
            // in would pull every such group into the tree, and accounts without a group would
            // match as well.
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
        return accountsInGroupRecursive(
            groupName, AccountService::getAccounts(), AccountService::loadGroupAccounts());
    } catch (const std::exception &error) {
        // The caller gets the same empty list as for a group without accounts; only the console
        // tells the two apart.
        Console::failure(QStringLiteral("Error getting accounts in group %1: %2")
                             .arg(groupName, QString::fromUtf8(error.what())));
        return {};
    }
}

// Reads nothing and does not check the sign-in, so a caller holding the rows can ask for several
// groups. Rows without a name are skipped.
QStringList GroupLedgerService::accountsInGroupRecursive(
    const QString &groupName, const RowList &accounts, const RowList &groups)
{
    GroupTree tree;
    for (const Row &account : accounts) {
        const QString name = account.value("account_name").toString();
        if (!name.isEmpty())
            tree.members[account.value("group_account").toString()].append(name);
    }
    for (const Row &group : groups) {
        const QString name = group.value("group_name").toString();
        if (!name.isEmpty())
            tree.subGroups[group.value("parent_group").toString()].append(name);
    }
    QSet<QString> entered;
    QSet<QString> seen;
    QStringList names;
    walk(tree, groupName, entered, names, seen);
    return names;
}

// Only the balances are cached: the member names are read anew on each call. A failed read there
// has already become an empty list, so it gives 0 here, as being signed out does.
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

namespace {

const QString kStockGroup = QStringLiteral("Stock-in-hand");
const QString kStockAccount = QStringLiteral("Stock");

QString parentOf(const Row &group)
{
    // Rows may carry the parent under either column name; the second is consulted only when the
    // first is missing or empty.
    const QString parent = group.value(QStringLiteral("parent_group")).toString();
    return parent.isEmpty() ? group.value(QStringLiteral("parent_group_name")).toString() : parent;
}

QString groupOf(const Row &account)
{
    const QString group = account.value(QStringLiteral("group_account")).toString();
    return group.isEmpty() ? account.value(QStringLiteral("groupAccount")).toString() : group;
}

// The sign picks the column: -250 gives debit 0 and credit 250, and zero gives 0 in both.
// "balance" keeps its sign, which passes relies on.
Row viewLine(const QString &name, Money balance)
{
    return {{QStringLiteral("accountName"), name}, {QStringLiteral("balance"), balance.toDouble()},
        {QStringLiteral("debit"), balance > Money() ? balance.toDouble() : 0.0},
        {QStringLiteral("credit"), balance < Money() ? (-balance).toDouble() : 0.0}};
}

} // namespace

// Taking the first view is sound because getGroupViews either raises or returns one view per name
// asked for.
GroupLedgerService::View GroupLedgerService::getGroupView(const QString &groupName)
{
    return getGroupViews({groupName}).constFirst();
}

QList<GroupLedgerService::View> GroupLedgerService::getGroupViews(const QStringList &groupNames)
{
    const QString userId = SignedInOwner::requireUserId();
    const RowList groups = AccountService::loadGroupAccounts();
    const RowList accounts = AccountService::getAccounts();
    GroupTree tree;
    for (const Row &account : accounts) {
        const QString name = account.value(QStringLiteral("account_name")).toString();
        if (!name.isEmpty())
            tree.members[groupOf(account)].append(name);
    }
    for (const Row &group : groups) {
        const QString name = group.value(QStringLiteral("group_name")).toString();
        if (!name.isEmpty())
            tree.subGroups[parentOf(group)].append(name);
    }
    const AccountResolver resolver(accounts);
    const auto totals = AccountBalanceKeeper::bookTotals(resolver);
    // Filled the first time a line needs the stock account and reused for every later view, so the
    // valuation runs at most once per call and not at all when no group asked for reaches that
    // account.
    std::optional<Money> stock;
    const auto balanceOf = [&](const QString &name, const QString &group) {
        // Group and account name must both match; an account called "Stock" in another group keeps
        // its balance from the books.
        if (group == kStockGroup && name == kStockAccount) {
            if (!stock)
                stock = CentralizedStockService::valuation(userId).value;
            return *stock;
        }
        return totals.value(resolver.keyOfName(name)).balance();
    };
    // walk returns bare names, but balanceOf also needs the group to recognise the stock account.
    // A repeated name keeps the group of its last row.
    QHash<QString, QString> groupOfName;
    for (const Row &account : accounts)
        groupOfName.insert(
            account.value(QStringLiteral("account_name")).toString(), groupOf(account));

    QList<View> views;
    for (const QString &groupName : groupNames) {
        View view;
        Money total;
        for (const QString &sub : tree.subGroups.value(groupName)) {
            // The viewed group counts as already entered, so a cycle leading back to it cannot add
            // its own accounts to a sub-group's line and count them again in the total. The sets
            // start afresh for each sub-group.
            QSet<QString> entered {groupName}, seen;
            QStringList names;
            walk(tree, sub, entered, names, seen);
            Money balance;
            for (const QString &name : names)
                balance += balanceOf(name, groupOfName.value(name));
            Row line = viewLine(QStringLiteral("📁 ") + sub, balance);
            line.insert(QStringLiteral("isGroup"), true);
            line.insert(QStringLiteral("groupName"), sub);
            view.rows.append(line);
            total += balance;
        }
        for (const Row &account : accounts) {
            const QString name = account.value(QStringLiteral("account_name")).toString();
            if (name.isEmpty() || groupOf(account) != groupName)
                continue;
            const Money balance = balanceOf(name, groupName);
            Row line = viewLine(name, balance);
            for (const char *column : {"phone_number", "email", "city", "state", "account_number",
                     "ifsc_code", "branch_name", "gstin"})
                line.insert(QString::fromLatin1(column),
                    account.value(QString::fromLatin1(column)).toString());
            line.insert(QStringLiteral("isGroup"), false);
            view.rows.append(line);
            // Sub-group lines and account lines share one signed total: a sub-group at 300 with
            // accounts at -100 and 50 gives 250.
            total += balance;
        }
        view.total = total.toDouble();
        views.append(view);
    }
    return views;
}

// A line must pass every test. An empty query matches any name, and a type other than those
// tested, such as "All", filters nothing.
bool GroupLedgerService::passes(const Row &row, const Filter &filter)
{
    const Money balance = Money::fromDouble(row.value(QStringLiteral("balance")).toDouble());
    const bool isGroup = row.value(QStringLiteral("isGroup")).toBool();
    if (!row.value(QStringLiteral("accountName"))
             .toString()
             .contains(filter.query, Qt::CaseInsensitive))
        return false;
    // This runs before the balance type is looked at, so "Zero" lists lines only when `showZero`
    // is set too.
    if (!filter.showZero && balance.isZero())
        return false;
    if ((filter.accountType == QLatin1String("Groups") && !isGroup)
        || (filter.accountType == QLatin1String("Accounts") && isGroup))
        return false;
    if (filter.balanceType == QLatin1String("Debit"))
        return balance > Money();
    if (filter.balanceType == QLatin1String("Credit"))
        return balance < Money();
    if (filter.balanceType == QLatin1String("Zero"))
        return balance.isZero();
    return true;
}

RowList GroupLedgerService::visibleRows(const RowList &rows, const Filter &filter)
{
    RowList out;
    for (const Row &row : rows) {
        if (passes(row, filter))
            out.append(row);
    }
    return out;
}

QList<AccountBalanceKeeper::Totals> GroupLedgerService::totalsInGroup(const QString &groupName)
{
    const auto userId = SupabaseService::getCurrentUserId();
    if (!userId)
        return {};
    const RowList accounts = SignedInOwner::from(QStringLiteral("accounts"), *userId)
                                 .select(QStringLiteral("id, account_name, group_account"))
                                 .execute();
    const QSet<QString> groups = groupTree(groupName,
        SignedInOwner::from(QStringLiteral("group_accounts"), *userId)
            .select(QStringLiteral("group_name, parent_group"))
            .execute());
    const AccountResolver resolver(accounts);
    const QHash<QString, AccountBalanceKeeper::Totals> totals
        = AccountBalanceKeeper::bookTotals(resolver);
    QList<AccountBalanceKeeper::Totals> out;
    for (const Row &account : accounts) {
        // Accounts are matched by their group and looked up by id, so two accounts sharing a name
        // still give two entries. The result follows the order of the account rows, not of the
        // groups.
        if (groups.contains(account.value(QStringLiteral("group_account")).toString()))
            out.append(totals.value(resolver.keyOf(account.value(QStringLiteral("id")), {})));
    }
    return out;
}

} // namespace torvane

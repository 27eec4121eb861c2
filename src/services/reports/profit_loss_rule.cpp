/*
 * Files each named account under one profit line in the constructor and answers from that table
 * afterwards. The child-to-parent group rows are first turned into a parent-to-children map, which
 * is walked from the two trading roots; the resulting sets then split the income and the expenses
 * that ChartCategories tells apart. totals() looks each balance up in the finished table, turns
 * its sign through shown() and adds it to its line.
 */
#include "profit_loss_rule.h"

#include "services/reports/balance_sheet_service.h"

#include <QSet>
#include <QStringList>

namespace torvane {

namespace {

// The groups under `root` at any depth, `root` too; a circle in the tree ends the walk.
QSet<QString> groupsUnder(const QString &root, const QHash<QString, QStringList> &subGroups)
{
    QSet<QString> seen;
    QStringList pending {root};
    while (!pending.isEmpty()) {
        const QString next = pending.takeLast();
        if (seen.contains(next))
            continue;
        // Marked before its sub-groups are queued: with A under B and B under A, the second visit
        // to A is skipped and the loop ends.
        seen.insert(next);
        pending.append(subGroups.value(next));
    }
    return seen;
}

} // namespace

ProfitLossRule::ProfitLossRule(const RowList &accounts, const RowList &groups)
{
    QHash<QString, QStringList> subGroups;
    for (const Row &group : groups) {
        const QString name = group.value("group_name").toString();
        const QString parent = group.value("parent_group").toString();
        if (!name.isEmpty() && !parent.isEmpty())
            subGroups[parent].append(name);
    }
    const QSet<QString> sales
        = groupsUnder(QString::fromLatin1(BalanceSheetService::salesGroup), subGroups);
    const QSet<QString> purchases
        = groupsUnder(QString::fromLatin1(BalanceSheetService::purchaseGroup), subGroups);
    const ChartCategories chart(groups);
    for (const Row &account : accounts) {
        const QString name = account.value("account_name").toString();
        if (name.isEmpty())
            continue;
        const QString group = account.value("group_account").toString();
        const AccountCategory category = chart.ofAccount(account);
        Line line = Line::None;
        // The category decides first and the group only splits it, so an account in a sales group
        // that the chart does not count as income never becomes Sales.
        if (category == AccountCategory::Income)
            line = sales.contains(group) ? Line::Sales : Line::OtherIncome;
        else if (category == AccountCategory::Expenses)
            line = purchases.contains(group) ? Line::Purchases : Line::Expenses;
        m_lines.insert(name, line);
    }
}

Money ProfitLossRule::shown(Line line, Money balance)
{
    // A sales balance of -500 (credit) shows as 500 and one of 200 (debit) as -200; a purchase
    // balance of 300 stays 300.
    return line == Line::Sales || line == Line::OtherIncome ? -balance : balance;
}

ProfitLossRule::Totals ProfitLossRule::totals(const QHash<QString, Money> &balances) const
{
    Totals out;
    for (auto it = balances.cbegin(); it != balances.cend(); ++it) {
        // A name the constructor did not file comes back as None, the enum's first value, and adds
        // to no total.
        const Line line = lineOf(it.key());
        const Money amount = shown(line, it.value());
        switch (line) {
        case Line::Sales:
            out.sales += amount;
            break;
        case Line::Purchases:
            out.purchases += amount;
            break;
        case Line::OtherIncome:
            out.otherIncome += amount;
            break;
        case Line::Expenses:
            out.expenses += amount;
            break;
        case Line::None:
            break;
        }
    }
    return out;
}

} // namespace torvane

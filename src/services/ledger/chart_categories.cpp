/*
 * Keeps the chart of groups as a map from each group's name to its parent's and answers questions
 * by walking up it. ofGroup, ofAccount and rootAmong all rest on firstUp and differ only in where
 * the walk stops. The map is filled in the constructor and not changed by the lookups.
 */
#include "chart_categories.h"

#include "cloud/client/supabase_service.h"
#include "services/base/signed_in_owner.h"

#include <QSet>

namespace torvane {

// Nameless rows are skipped, because an empty name marks the end of a walk. If a name occurs
// twice, the later row's parent replaces the earlier one.
ChartCategories::ChartCategories(const RowList &groups)
{
    for (const Row &group : groups) {
        const QString name = group.value(QStringLiteral("group_name")).toString();
        if (!name.isEmpty())
            m_parents.insert(name, group.value(QStringLiteral("parent_group")).toString());
    }
}

// Matches the exact spelling, case included; any other name gives None.
AccountCategory ChartCategories::primary(const QString &group)
{
    static const QHash<QString, AccountCategory> table {
        {QStringLiteral("Capital Account"), AccountCategory::Capital},
        {QStringLiteral("Self"), AccountCategory::Capital},
        {QStringLiteral("Current Liabilities"), AccountCategory::Liabilities},
        {QStringLiteral("Loans (Liability)"), AccountCategory::Liabilities},
        {QStringLiteral("Current Assets"), AccountCategory::Assets},
        {QStringLiteral("Fixed Assets"), AccountCategory::Assets},
        {QStringLiteral("Investments"), AccountCategory::Assets},
        {QStringLiteral("Income"), AccountCategory::Income},
        {QStringLiteral("Expenses"), AccountCategory::Expenses},
    };
    return table.value(group, AccountCategory::None);
}

ChartCategories ChartCategories::ofSignedInOwner()
{
    const auto userId = SupabaseService::getCurrentUserId();
    if (!userId)
        return ChartCategories(RowList());
    return ChartCategories(SignedInOwner::from(QStringLiteral("group_accounts"), *userId)
                               .select(QStringLiteral("group_name, parent_group"))
                               .execute());
}

QString ChartCategories::firstUp(
    const QString &group, const std::function<bool(const QString &)> &stops) const
{
    // Names already visited end the walk, so A under B under A stops after two steps instead of
    // looping forever.
    QSet<QString> seen;
    QString name = group;
    while (!name.isEmpty() && !seen.contains(name)) {
        // Tested before the parent is looked up, so a group can match even when it has no row of
        // its own, as a primary group named only as a parent may.
        if (stops(name))
            return name;
        seen.insert(name);
        const auto parent = m_parents.constFind(name);
        if (parent == m_parents.constEnd())
            break;
        name = *parent;
    }
    return {};
}

AccountCategory ChartCategories::ofGroup(const QString &group) const
{
    // A walk without a match returns an empty name, which isn't in the table and so becomes None.
    return primary(
        firstUp(group, [](const QString &name) { return primary(name) != AccountCategory::None; }));
}

QString ChartCategories::rootAmong(const QString &group, const QStringList &roots) const
{
    // The match nearest to the group wins, whatever the order of roots.
    return firstUp(group, [&roots](const QString &name) { return roots.contains(name); });
}

AccountCategory ChartCategories::ofAccount(const Row &account) const
{
    return ofGroup(account.value(QStringLiteral("group_account")).toString());
}

QString ChartCategories::nameOf(AccountCategory category)
{
    switch (category) {
    case AccountCategory::Capital:
        return QStringLiteral("capital");
    case AccountCategory::Liabilities:
        return QStringLiteral("liabilities");
    case AccountCategory::Assets:
        return QStringLiteral("assets");
    case AccountCategory::Income:
        return QStringLiteral("income");
    case AccountCategory::Expenses:
        return QStringLiteral("expenses");
    case AccountCategory::None:
        break;
    }
    return {};
}

} // namespace torvane

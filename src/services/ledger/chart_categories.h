#pragma once

#include "core/row.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

namespace torvane {

enum class AccountCategory { None, Capital, Liabilities, Assets, Income, Expenses };

// Where a group or an account sits in the chart: the first primary group met walking up the
// `parent_group` links from it. The primary groups are those the reports are built on:
// "Capital Account" and "Self" (capital), "Current Liabilities" and "Loans (Liability)"
// (liabilities), "Current Assets", "Fixed Assets" and "Investments" (assets), "Income" and
// "Expenses". A walk that ends elsewhere, or runs in a circle, reaches no category.
class ChartCategories
{
public:
    // Group rows with `group_name` and `parent_group`.
    explicit ChartCategories(const RowList &groups);
    // The signed-in owner's groups; empty when signed out. Raises on a failed read.
    static ChartCategories ofSignedInOwner();

    AccountCategory ofGroup(const QString &group) const;
    // By the account's `group_account`.
    AccountCategory ofAccount(const Row &account) const;
    // The first of `roots` met walking up from `group` (itself first), so a sub-group's accounts
    // count under the group above it; empty when the walk meets none.
    QString rootAmong(const QString &group, const QStringList &roots) const;

    static AccountCategory primary(const QString &group);
    static QString nameOf(AccountCategory category); // "capital", ..., "" for none

private:
    // The first group from `group` upwards that `stops`; empty when none does.
    QString firstUp(const QString &group, const std::function<bool(const QString &)> &stops) const;

    QHash<QString, QString> m_parents;
};

} // namespace torvane

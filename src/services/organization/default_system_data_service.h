#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace torvane {

// Gives a new organization its starting master data: the chart of accounts (parent groups,
// groups, accounts), units, material centres, GST rates and roles, one batched insert per table,
// all in one unit so that a failure leaves none of it behind.
class DefaultSystemDataService
{
public:
    // Rows written per table, in writing order ("parent_group_accounts" first).
    using Counts = QList<QPair<QString, int>>;

    // For the newest organization row of the signed-in account ("system" when it has none).
    // Raises "User not authenticated" or the cloud's error.
    static Counts insertDefaultSystemData();
    static Counts insertDefaultSystemData(const QString &kbzId);

    // Only the parent groups not yet present for this account and organization (exact names).
    static int insertParentGroupAccounts(const QString &userId, const QString &kbzId);
};

} // namespace torvane

/*
 * Builds the sorted choice of expense accounts for a form from the signed-in user's account rows.
 * The load queries the cloud and hands its rows to fromRows, which needs no connection.
 */
#include "services/masters/account_expense_list.h"

#include "cloud/client/query.h"
#include "cloud/client/supabase_service.h"
#include "services/base/signed_in_owner.h"

#include <algorithm>

namespace torvane {

AccountExpenseList AccountExpenseList::fromRows(const RowList &rows)
{
    AccountExpenseList list;
    for (const Row &row : rows) {
        const QString name = row.value(QStringLiteral("account_name")).toString();
        if (name.isEmpty())
            continue;
        list.names.append(name);
        // The type is missing only in rows from elsewhere, since load asks for Expense rows alone.
        const QVariant type = row.value(QStringLiteral("account_type"));
        list.types.insert(name, type.isNull() ? QStringLiteral("Expense") : type.toString());
    }
    // The comparison is case-sensitive, so "Zinc" comes before "apple".
    std::stable_sort(list.names.begin(), list.names.end(),
        [](const QString &a, const QString &b) { return QString::compare(a, b) < 0; });
    return list;
}

AccountExpenseList AccountExpenseList::load()
{
    // Both a valid session and a user id are needed, because the query is limited to that owner.
    const auto userId = SupabaseService::getCurrentUserId();
    if (!SupabaseService::isAuthenticated() || !userId)
        return {};
    return fromRows(SignedInOwner::from(QStringLiteral("accounts"), *userId)
                        .select(QStringLiteral("account_name, account_type"))
                        .eq(QStringLiteral("account_type"), QStringLiteral("Expense"))
                        .execute());
}

} // namespace torvane

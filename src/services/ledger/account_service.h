#pragma once

#include "core/row.h"

#include <QString>
#include <QVariantMap>

#include <optional>

namespace torvane {

// The signed-in user's chart of accounts and account groups.
class AccountService
{
public:
    // Every account, `account_name` descending (Z first), unnamed last; empty when signed out
    // or when the read fails (screens only; postings read for themselves and raise).
    static RowList getAccounts();
    static std::optional<QString> getCurrentUserId();
    // The id of the user's account named exactly `accountName`; nothing when there is none or
    // the read fails.
    static std::optional<qint64> accountIdByName(const QString &accountName);
    // Every group, `group_name` ascending; empty when signed out or on failure.
    static RowList loadGroupAccounts();

    // Creates an account from the camelCase form map, unless the user already has one whose
    // name matches under normalisation. Raises "Account name cannot be empty",
    // "User not authenticated", or the cloud's error. `taxRate` and `description` are stored
    // when given. Returns whether it added the account.
    static bool addAccount(const QVariantMap &input);
    // Deletes the accounts named exactly `accountName`; raises as addAccount does.
    static void deleteAccount(const QVariantMap &input);
};

} // namespace torvane

#pragma once

#include "core/row.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace torvane {

// The signed-in user's expense accounts as a form offers them for a default expense account:
// names sorted by character code (a repeated name kept twice) and each name's account type.
struct AccountExpenseList
{
    QStringList names;
    QHash<QString, QString> types;

    // From `accounts` rows with `account_name` and `account_type`, in the order read; a row
    // without a name is left out and a later row of the same name gives its type.
    static AccountExpenseList fromRows(const RowList &rows);
    // Empty when nobody is signed in; raises the cloud's error.
    static AccountExpenseList load();
};

} // namespace torvane

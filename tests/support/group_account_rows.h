#pragma once

#include "cloud/client/supabase_service.h"
#include "core/row.h"

#include <QString>
#include <QStringList>

namespace torvane::test {

// Writes a group straight into the signed-in user's books, past the group master's rules.
inline void insertGroup(
    const QString &name, const QString &parent, bool editable = true, const QString &type = "User")
{
    db().from("group_accounts")
        .insert(Row {{"group_name", name}, {"parent_group", parent}, {"editable", editable},
            {"account_type", type}, {"is_enabled", true}})
        .execute();
}

// The stored parent of the group `name`.
inline QString storedParentOf(const QString &name)
{
    return db()
        .from("group_accounts")
        .select("parent_group")
        .eq("group_name", name)
        .single()
        .value("parent_group")
        .toString();
}

// The "groupName" of each display row, in order.
inline QStringList groupNames(const RowList &rows)
{
    QStringList out;
    for (const Row &row : rows)
        out << row.value("groupName").toString();
    return out;
}

} // namespace torvane::test

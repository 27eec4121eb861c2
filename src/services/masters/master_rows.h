#pragma once

#include "cloud/query_draft.h"
#include "core/row.h"

#include <QString>

#include <optional>

namespace torvane {

// The one read shape the small master lists share: the signed-in owner's rows of one table.
class MasterRows
{
public:
    // The signed-in user's id, or nothing.
    static std::optional<QString> ownerId();
    // Throws "User not authenticated" when nobody is signed in.
    static QString requireOwner();

    // Rows of `owner` in `table`, ordered by `orderColumn` (none: unordered) with nulls last.
    // Cloud errors reach the caller.
    static RowList read(const QString &owner, const QString &table, const QString &orderColumn = {},
        cloud::Order direction = cloud::Order::Desc);
    // As read, for the lists that are empty when signed out or on any error.
    static RowList readOrEmpty(const QString &table, const QString &orderColumn = {},
        cloud::Order direction = cloud::Order::Desc);
};

} // namespace torvane

#pragma once

#include "cloud/client/query_draft.h"
#include "core/row.h"

#include <QString>

#include <functional>
#include <optional>

namespace torvane {

// The one read shape the small master lists share: the signed-in owner's rows of one table.
class MasterRows
{
public:
    // The signed-in user's id, or nothing.
    static std::optional<QString> ownerId();

    // Throws "You are signed out, so <outcome>." when nobody is signed in.
    static QString requireSignedIn(const QString &outcome);

    // Updates row `id` of `owner` in `table`. Throws "This <noun> has no id, so <outcome>." for
    // an empty id and "This <noun> no longer exists, so <outcome>." when no row was written.
    static void updateOwned(const QString &owner, const QString &table, const QString &id,
        const Row &values, const QString &noun, const QString &outcome);
    // Deletes row `id` of `owner` in `table`; throws as updateOwned, "so it was not deleted." for
    // an empty id and "so nothing was deleted." when no row went.
    static void removeOwned(
        const QString &owner, const QString &table, const QString &id, const QString &noun);
    // Whether a product of `owner` names `name` (case-insensitively) in `column`.
    static bool namedByProducts(const QString &owner, const QString &column, const QString &name);

    // Deletes `name` with `remove` unless `inUse` says it is used; false when it is. A check
    // that fails refuses the deletion ("could not check whether ... so it was not deleted").
    static bool removeUnlessInUse(const QString &name, const std::function<bool()> &inUse,
        const std::function<void()> &remove);

    // Rows of `owner` in `table`, ordered by `orderColumn` (none: unordered) with nulls last.
    // Cloud errors reach the caller.
    static RowList read(const QString &owner, const QString &table, const QString &orderColumn = {},
        cloud::Order direction = cloud::Order::Desc);
    // As read, for the lists that are empty when signed out or on any error.
    static RowList readOrEmpty(const QString &table, const QString &orderColumn = {},
        cloud::Order direction = cloud::Order::Desc);
};

} // namespace torvane

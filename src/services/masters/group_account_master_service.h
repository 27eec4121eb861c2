#pragma once

#include "core/row.h"

#include <QString>

#include <optional>

namespace torvane {

// The group account master of the signed-in user: the user's and the protected groups of
// `group_accounts` as the list shows them, and the writes of the master. Saves and deletes are
// all-or-nothing units; every write by key also filters on the owner.
class GroupAccountMasterService
{
public:
    struct Groups
    {
        RowList user; // editable groups, in the order read
        RowList system; // protected groups (`editable` 0), in the order read
    };

    // Splits `group_accounts` rows into display rows; rows without a name are neither.
    static Groups split(const RowList &rows);
    // Every group of the user by name; raises when the read fails.
    static Groups load();

    static bool isProtected(const Row &display);
    // User groups then system groups, narrowed by type ("All", "User", "System"), status ("All",
    // "Active", "Disabled") and search, sorted by "Name A-Z", "Name Z-A", "Created Date" or
    // "Parent Group" (texts by character code, stable).
    static RowList filtered(const RowList &user, const RowList &system, const QString &type,
        const QString &status, const QString &search, const QString &sortBy);
    // "07/04/2025" for "2025-04-07T10:15:00+00:00"; "N/A" for nothing or what does not parse.
    static QString formatDate(const QVariant &value);
    // The message a failed save shows, chosen by what the error says.
    static QString saveErrorMessage(const QString &error);

    // Adds a user group; the store refuses a name the user already has.
    static void createGroup(const QString &name, const QString &parent);
    // Renames or moves the group `oldName`, carrying a new name to its accounts and its child
    // groups. Returns the refusal to show when another group has the new name.
    static std::optional<QString> saveEditedGroup(
        const QString &oldName, const QString &newName, const QString &newParent);
    // Deletes the group unless accounts or child groups sit under it (the refusal is returned);
    // a failed check raises and deletes nothing.
    static std::optional<QString> deleteGroup(const QString &name);
};

} // namespace torvane

#pragma once

#include "core/attempt_throttle.h"
#include "core/row.h"
#include "services/organization/team_member_draft.h"

#include <optional>

namespace torvane {

// The signed-in account's roles and the team members of its organizations, each one
// `access_keys` row. A member's key is shown once, by addMember or rotateKey; the cloud keeps only
// its digest, and no operation here returns or logs it.
class RoleService
{
public:
    static constexpr const char *kEmployeeManager = "Employee Manager";
    static constexpr const char *kEmployeeKeyPrefix = "ZEXP/";

    // Ordered by name, Z before A.
    static RowList getRoles();
    // Newest first, every organization of the account; digests removed.
    static RowList getAccessKeys();
    // {role_name, permissions, description} of the enabled roles (1 or true), in getRoles order,
    // the first row of a name only.
    static RowList roleList();

    // Member entries of one organization, newest first: id, name, account_id, role_type,
    // key_expire_date, permissions, selected_employee, expense_group, expense_account, the four
    // can_ flags (0 when unset), is_active (1 when unset), key_type, key_name, created_at, status
    // ("active", "inactive" when switched off, "expired" past key_expire_date).
    static RowList getMembers(const QString &kbzId);
    // The organization's member keys as the key list shows them: id, key_name, key_type, status
    // (as getMembers gives it), created_at, expire_date, assigned_to.
    static RowList getOrganizationKeys(const QString &kbzId);

    // Stores the member and answers the new key. Throws std::runtime_error with the text to show:
    // "Please fill in the name field", "Organization id is missing", "Please choose a role",
    // "User not authenticated", or the cloud's error.
    static QString addMember(const TeamMemberDraft &draft);
    // False when nothing was changed (no such member of the account, or a cloud failure).
    static bool setMemberActive(qint64 id, bool active);
    static bool deleteMember(qint64 id);
    // Gives the member a fresh key; the old one stops working. Nothing when nothing changed.
    static std::optional<QString> rotateKey(qint64 id);

    // The member behind `key` in organization `kbzId`: id, name, role_type, account_id and the
    // four can_ flags; only for an active key that has not expired. After repeated wrong keys
    // attempts are refused unchecked for a growing wait (accessKeyThrottle()).
    static std::optional<Row> verifyAccessKey(const QString &kbzId, const QString &key);
    static AttemptThrottle &accessKeyThrottle();

    // "View Ledger [Self]", "Add Record", "Delete Records", "Update Records" as chosen, joined by
    // "," in that order.
    static QString permissionsText(const TeamMemberDraft &draft);
};

} // namespace torvane

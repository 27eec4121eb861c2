#pragma once

#include "core/row.h"

#include <QString>

namespace torvane {

// Setting a new organization password after the signed-in owner confirms the account's own
// credentials. Confirming never switches to another account, so the session in use stays.
class OrganizationPasswordRecovery
{
public:
    // The signed-in account's organizations once `email` and `password` (trimmed) are confirmed
    // as that account's. Throws "Please enter both email and password" or "Invalid credentials".
    static RowList confirmAccount(const QString &email, const QString &password);
    // Stores the hash of the 8 digits on the signed-in account's row of `kbz_id` and records the
    // change. Throws when the digits are not 8 or no row of this account was changed.
    static void setNewPassword(const Row &organization, const QString &digits);
};

} // namespace torvane

#pragma once

#include <QString>

namespace torvane {

// Gives the signed-in account's organizations that predate financial years a first, current
// year (from the organization's stored start, dd-MM-yyyy, "01-04-2024" when missing), and stamps
// vouchers without a year with the current one. Nothing here raises.
class MigrationService
{
public:
    static bool needsMigration();
    static void migrateExistingOrganizations();
    static void migrateExistingTransactions(const QString &organizationId);
};

} // namespace torvane

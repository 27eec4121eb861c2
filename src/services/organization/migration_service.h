#pragma once

#include <QString>

namespace torvane {

// Gives the signed-in account's organizations that predate financial years a first, current
// year (from the organization's stored start, dd-MM-yyyy, "01-04-2024" when missing), and stamps
// vouchers without a year with the current one, and brings the books of organizations made by
// earlier releases up to what this one keeps. Nothing here raises.
class MigrationService
{
public:
    static bool needsMigration();
    static void migrateExistingOrganizations();
    static void migrateExistingTransactions(const QString &organizationId);
    // In one unit for the signed-in account: gives a default chart the default groups it lacks
    // (so every default account reaches a primary category), moves the input GST accounts that
    // purchases made in an expense group to "Duties & Taxes", sums the running stock figures
    // from the movements when there are none yet, and sets the "Stock" balance back to what
    // its entries give. Returns whether it went through.
    static bool migrateBooks();
};

} // namespace torvane

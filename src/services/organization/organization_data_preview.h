#pragma once

#include "core/row.h"

#include <functional>

namespace torvane {

// What the cloud holds for a newly made organization, read for the read-only preview: the
// organization record as a company map, its owners (never their password hashes), roles, chart
// of accounts and master data, each list in the order its reader gives.
class OrganizationDataPreview
{
public:
    struct Data
    {
        Row company;
        RowList owners, roles, accounts, groupAccounts, parentGroupAccounts, units, billSundries,
            materialCenters, gstRates, taxAccounts, bankAccounts;
    };

    // Reads everything in order, calling `step` with each step's message before it runs.
    // Throws "Failed to load company data from Supabase for ID: <id>" without a record, or the
    // error of the unit or GST-rate read.
    static Data load(
        const QString &organizationId, const std::function<void(const QString &)> &step);

    // The organization row as the preview's company map (organizationName, telNo, ...).
    static Row companyMap(const Row &organizationRow);
    // The signed-in account's GST rates as display maps, defaults first, then highest rate.
    static RowList gstRateMaps();
};

} // namespace torvane

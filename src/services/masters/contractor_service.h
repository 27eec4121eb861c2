#pragma once

#include "core/row.h"

namespace torvane {

// The signed-in owner's outside contractors.
class ContractorService
{
public:
    // Inserts one `contractors` row from the contractor screen's camelCase map; the owner is
    // always the signed-in user. Throws "User not authenticated" when signed out; cloud errors
    // reach the caller.
    static void addContractor(const Row &contractor);
    // Z to A by name; empty when signed out or on any error.
    static RowList getContractors();

    // The row addContractor writes, without owner and time.
    static Row contractorRow(const Row &contractor);
};

} // namespace torvane

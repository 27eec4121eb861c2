#pragma once

#include "core/row.h"

#include <QString>

namespace torvane {

struct SalesFormState;

// How the automatic GST rows of a sale are named and rated: output tax, split by the states of
// the organization and the party. The other bill-sundry rules are the trade form's.
class SalesBillSundryRules
{
public:
    // The first "<number>%" in a GST nature ("GST SALE (18%)" gives 18); 0 without one.
    static double extractGstRate(const QString &gstNature);
    // Whether the sale goes to another state, by the organization's and the party's states
    // (else their GSTINs).
    static bool isInterState(const SalesFormState &state, const Row &organization);
    // Appends IGST at `rate`, or CGST and SGST at half of it, named after the enabled output
    // accounts among `accounts` ("IGST Output" and the like when there is none).
    static void addGstItems(
        SalesFormState &state, bool interState, double rate, const RowList &accounts);
    // The GST rows for `gstNature` in place of the old ones, then every amount recomputed; a
    // nature without a rate leaves no GST row.
    static void rebuildGstRows(SalesFormState &state, const Row &organization,
        const QString &gstNature, const RowList &accounts);
};

} // namespace torvane

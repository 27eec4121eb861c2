#pragma once

#include "core/row.h"

#include <QString>

namespace torvane {

struct PurchaseFormState;

// How the purchase form's input GST rows follow the nature and the two states. The item and
// other bill-sundry rules are the trade form's.
class PurchaseRules
{
public:
    // The bracketed rate of a nature: "Purchase 18% (18%)" gives 18, "GST 18%" gives 0.
    static double extractGstRate(const QString &gstNature);
    // "9" for 9, "2.5" for 2.5.
    static QString rateText(double rate);
    // Whether the party (found among `accounts` by its trimmed name) lies in another state
    // than the organization, by state name, else GSTIN.
    static bool isInterState(
        const PurchaseFormState &state, const Row &organization, const RowList &accounts);
    // The input GST rows of the nature in place of every CGST, SGST and IGST row, then every
    // amount recomputed; a nature without a rate leaves no GST row.
    static void rebuildGstRows(PurchaseFormState &state, const Row &organization,
        const RowList &accounts, const QString &gstNature);
};

} // namespace torvane

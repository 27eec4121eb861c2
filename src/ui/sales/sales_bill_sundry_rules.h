#pragma once

#include "core/money.h"
#include "core/row.h"
#include "ui/trade/bill_sundry_rows.h"

#include <QString>

#include <optional>

namespace torvane {

struct SalesFormState;

// How the bill-sundry rows of a sale follow the items total, how the automatic GST rows are
// named and rated, and the three totals of the Total Summary. Totals add each row as it is
// stored (in paise), so the Grand Total is the total the saved sale carries.
class SalesBillSundryRules
{
public:
    // The form's bill-sundry rows with the items total and signs their rules read.
    static BillSundryRows rowsOf(SalesFormState &state);
    static Money itemsTotal(const SalesFormState &state);
    static Money billSundryTotal(const SalesFormState &state);
    static Money grandTotal(const SalesFormState &state);

    // "Positive", "Negative" or empty for an empty name.
    static QString valueType(const SalesFormState &state, const QString &name);
    // A named charge that is no tax account and that the master marks as a deduction.
    static bool isNegativeCharge(const SalesFormState &state, const QString &label);

    // Amount = items total × percent ÷ 100, made negative for a deduction; the Amount box
    // shows it unless `keepBox` (the box being typed in).
    static void calculateBillSundryAmount(SalesFormState &state, int index, bool keepBox = false);
    // The rule above for every row with a percentage above 0; `typing` names a row whose
    // Amount box is being typed in and keeps its text.
    static void calculateGstAmounts(SalesFormState &state, int typing = -1);
    static void applyPercentageText(SalesFormState &state, int index, const QString &text);
    // Returns the warning to show when a deduction was capped at the items total.
    static std::optional<QString> applyAmountText(
        SalesFormState &state, int index, const QString &text);
    static void chooseLabel(SalesFormState &state, int index, const QString &name);
    static void addBillSundryRow(SalesFormState &state);
    static void deleteBillSundryRow(SalesFormState &state, int index);

    // The first "<number>%" in a GST nature ("GST SALE (18%)" gives 18); 0 without one.
    static double extractGstRate(const QString &gstNature);
    // Whether the sale goes to another state, by the organization's and the party's states
    // (else their GSTINs).
    static bool isInterState(const SalesFormState &state, const Row &organization);
    // Removes every row whose label names CGST, SGST or IGST in any case.
    static void removeGstRows(SalesFormState &state);
    // Appends IGST at `rate`, or CGST and SGST at half of it, named after the enabled output
    // accounts among `accounts` ("IGST Output" and the like when there is none).
    static void addGstItems(
        SalesFormState &state, bool interState, double rate, const RowList &accounts);
    // The amount rule for every row, whatever its percentage.
    static void recalculateAll(SalesFormState &state);
    // The GST rows for `gstNature` in place of the old ones, then every amount recomputed; a
    // nature without a rate leaves no GST row.
    static void rebuildGstRows(SalesFormState &state, const Row &organization,
        const QString &gstNature, const RowList &accounts);
};

} // namespace torvane

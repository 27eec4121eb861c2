#pragma once

#include "core/models/product_model.h"
#include "core/row.h"
#include "ui/trade/trade_item.h"

#include <QString>

namespace torvane {

struct PurchaseFormState;

// How the purchase form's item rows follow what is typed and chosen, and how its input GST rows
// follow the nature and the two states. Every change of an item figure ends by recomputing the
// percentage-based bill sundries, so charges and GST follow the items.
class PurchaseRules
{
public:
    static void addItem(PurchaseFormState &state);
    // Any row may go, the last one too; the others keep their numbers.
    static bool removeItem(PurchaseFormState &state, const PurchaseItem &row);
    // The product's name, id (empty without one), purchase price (its cost per item) and unit.
    static void applyProduct(
        PurchaseFormState &state, PurchaseItem &row, const ProductModel &product);
    // "Current stock: 12.0 PCS" ("units" for a product without a unit).
    static QString stockMessage(const ProductModel &product, double stock);
    static QString quantitySheetValue(const PurchaseItem &row);
    // The sheet's value is worked out as a quantity expression and shown with two decimals.
    static void applyQuantitySheet(PurchaseFormState &state, PurchaseItem &row,
        const QString &terms, const QString &value, const QString &description);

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

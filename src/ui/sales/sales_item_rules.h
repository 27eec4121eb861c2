#pragma once

#include "core/models/product_model.h"
#include "ui/trade/trade_item.h"

#include <QString>
#include <QStringList>

namespace torvane {

struct SalesFormState;

// How an item row of the sales form follows what is typed and chosen. Every change of a figure
// ends by recomputing the percentage-based bill sundries, so charges and GST follow the items.
class SalesItemRules
{
public:
    static void chooseUnit(SaleItem &row, const QString &unit);
    // The unit names offered: the loaded units, else PCS, KG, LITER and METER.
    static QStringList unitChoices(const SalesFormState &state);
    static void addItem(SalesFormState &state);
    // Removes the row and numbers the rest from 1; the only row stays. True when removed.
    static bool removeItem(SalesFormState &state, const SaleItem &row);

    // The chosen product's name, unit and price (its sale price, else `averagePrice`).
    static void applyProduct(
        SalesFormState &state, SaleItem &row, const ProductModel &product, double averagePrice);
    // "Available: 12.0 PCS | Avg Price: ₹8.00", or "OUT OF STOCK! Available: 0.0 PCS".
    static QString stockMessage(const ProductModel &product, double stock, double averagePrice);

    // The text the quantity sheet opens with.
    static QString quantitySheetValue(const SaleItem &row);
    // The sheet's three texts: the value is worked out as a quantity expression.
    static void applyQuantitySheet(SalesFormState &state, SaleItem &row, const QString &terms,
        const QString &value, const QString &description);
};

} // namespace torvane

/*
 * Sets out what differs between sales and purchases as flags and small functions, so that
 * TradeFormState can follow either without testing the kind. Both sets are built together on the
 * first call of `of` and live until the program ends, which lets a form state keep a reference to
 * its own. The functions capture nothing, as plain function pointers require, and work from their
 * arguments alone.
 */
#include "ui/trade/trade_form_traits.h"

#include "core/number_text.h"
#include "ui/trade/trade_item.h"

#include <cmath>

namespace torvane {

namespace {

using Traits = TradeFormTraits;

QString unitOf(const ProductModel &product)
{
    return product.unit && !product.unit->isEmpty() ? *product.unit : QStringLiteral("units");
}

Traits sales()
{
    // The fields have no defaults, so a field added to the struct must be set here and in
    // purchases().
    Traits s;
    s.kind = TradeKind::Sale;
    s.keepsLastItem = true;
    s.productPrice = [](const ProductModel &product, double averagePrice) {
        // The average stands in only when no sale price is set; a sale price of 0 is used as it
        // is.
        return product.onSalePrice.value_or(averagePrice);
    };
    s.productIdOnRow = false;
    s.stockLine = [](const ProductModel &product, double stock, double averagePrice) {
        // Stock of 0 or below gets the warning, without the average price.
        if (stock > 0)
            return QStringLiteral("Available: %1 %2 | Avg Price: %3")
                .arg(NumberText::shortForm(stock), unitOf(product),
                    NumberText::rupees(averagePrice));
        return QStringLiteral("OUT OF STOCK! Available: %1 %2")
            .arg(NumberText::shortForm(stock), unitOf(product));
    };
    s.sheetOpening = [](const TradeItem &row) {
        // A quantity above 0 is shown from the number; otherwise the box's own text comes back,
        // with "0" for an empty box.
        if (row.qty > 0)
            return NumberText::shortForm(row.qty);
        const QString shown = row.qtyController.text();
        return shown.isEmpty() ? QStringLiteral("0") : shown;
    };
    // A whole quantity without decimals; one at or below 0 as it was typed.
    s.sheetQuantityText = [](double quantity, const QString &typed) {
        if (!(quantity > 0))
            return typed;
        // 12 shows as "12" and 2.5 as "2.50".
        return quantity == std::floor(quantity) ? QString::number(quantity, 'f', 0)
                                                : NumberText::twoDecimals(quantity);
    };
    s.numbersBillSundries = true;
    s.sundryChangeRecalculatesAll = false;
    return s;
}

Traits purchases()
{
    Traits s;
    s.kind = TradeKind::Purchase;
    s.keepsLastItem = false;
    // Goods are bought at their cost, not at the price they are sold for.
    s.productPrice
        = [](const ProductModel &product, double) { return product.costPerItem.value_or(0.0); };
    s.productIdOnRow = true;
    s.stockLine = [](const ProductModel &product, double stock, double) {
        return QStringLiteral("Current stock: %1 %2")
            .arg(NumberText::shortForm(stock), unitOf(product));
    };
    s.sheetOpening = [](const TradeItem &row) { return row.qtyController.text(); };
    // Ignores what was typed and shows two decimals throughout, so 12 becomes "12.00".
    s.sheetQuantityText
        = [](double quantity, const QString &) { return NumberText::twoDecimals(quantity); };
    s.numbersBillSundries = false;
    s.sundryChangeRecalculatesAll = true;
    return s;
}

} // namespace

const TradeFormTraits &TradeFormTraits::of(TradeKind kind)
{
    // The kind's value is the index, so the order here must match TradeKind, and a new kind needs
    // its entry in the same place.
    static const Traits allTraits[] = {sales(), purchases()};
    return allTraits[static_cast<int>(kind)];
}

} // namespace torvane

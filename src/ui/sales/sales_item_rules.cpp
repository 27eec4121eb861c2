/*
 * Applies chosen products, units and quantities to a sale's item rows, keeping a row's plain
 * values in step with the text controllers beside them. A new product or quantity ends in
 * setItemAmount() with quantity times price, which has to come last because it needs both figures
 * settled. Units are passed on to TradeFormState and the form's state.
 */
#include "ui/sales/sales_item_rules.h"

#include "core/number_text.h"
#include "ui/sales/sales_form_state.h"

#include <cmath>

namespace torvane {

void SalesItemRules::chooseUnit(SaleItem &row, const QString &unit)
{
    TradeFormState::chooseUnit(row, unit);
}

QStringList SalesItemRules::unitChoices(const SalesFormState &state)
{
    return state.unitChoices();
}

void SalesItemRules::addItem(SalesFormState &state)
{
    state.saleItems.append(SalesFormState::emptyItem(int(state.saleItems.size()) + 1));
}

bool SalesItemRules::removeItem(SalesFormState &state, const SaleItem &row)
{
    if (state.saleItems.size() <= 1)
        return false;
    const auto found = std::find_if(state.saleItems.begin(), state.saleItems.end(),
        [&row](const std::shared_ptr<SaleItem> &item) { return item.get() == &row; });
    if (found == state.saleItems.end())
        return false;
    // The list may hold the last reference to the item, so row must not be used after this.
    state.saleItems.erase(found);
    // addItem() takes the next number from the list's size, so the numbers have to run from 1
    // without gaps. Removing 2 from 1, 2, 3 would otherwise leave 1 and 3, and the next row would
    // be a second 3.
    for (int i = 0; i < state.saleItems.size(); ++i)
        state.saleItems.at(i)->sn = i + 1;
    return true;
}

void SalesItemRules::applyProduct(
    SalesFormState &state, SaleItem &row, const ProductModel &product, double averagePrice)
{
    row.item = product.productName;
    row.itemController.setText(row.item);
    // A sale price that is set wins even when it is 0; only an absent one falls back to the
    // average.
    row.price = product.onSalePrice.value_or(averagePrice);
    row.priceController.setText(NumberText::shortForm(row.price));
    chooseUnit(row, product.unit.value_or(QString()));
    state.setItemAmount(row, row.qty * row.price);
}

QString SalesItemRules::stockMessage(const ProductModel &product, double stock, double averagePrice)
{
    const QString unit
        = product.unit && !product.unit->isEmpty() ? *product.unit : QStringLiteral("units");
    if (stock > 0)
        return QStringLiteral("Available: %1 %2 | Avg Price: %3")
            .arg(NumberText::shortForm(stock), unit, NumberText::rupees(averagePrice));
    return QStringLiteral("OUT OF STOCK! Available: %1 %2").arg(NumberText::shortForm(stock), unit);
}

QString SalesItemRules::quantitySheetValue(const SaleItem &row)
{
    if (row.quantityExpression && !row.quantityExpression->isEmpty())
        return *row.quantityExpression;
    if (row.qty > 0)
        return NumberText::shortForm(row.qty);
    const QString shown = row.qtyController.text();
    return shown.isEmpty() ? QStringLiteral("0") : shown;
}

void SalesItemRules::applyQuantitySheet(SalesFormState &state, SaleItem &row, const QString &terms,
    const QString &value, const QString &description)
{
    const double result = NumberText::calculateExpression(value);
    row.qty = result;
    // A whole result is shown without decimals, so "3*4" reads 12. For zero or less the typed text
    // stays in the field, while qty still takes the result.
    if (result > 0)
        row.qtyController.setText(result == std::floor(result) ? QString::number(result, 'f', 0)
                                                               : NumberText::twoDecimals(result));
    else
        row.qtyController.setText(value);
    row.quantityExpression = value;
    row.quantityTerms = terms;
    row.quantityDescription = description;
    state.setItemAmount(row, row.qty * row.price);
}

} // namespace torvane

/*
 * Turns the product form's typed texts into the numbers and columns a save writes, reading each
 * numeric text through `number` so that the opening rate and the stored columns agree.
 */
#include "product_draft.h"

#include "core/number_text.h"

#include <cmath>

namespace torvane {

namespace {

// An unset choice and an empty one both become a null column.
QVariant nameOrNull(const std::optional<QString> &name)
{
    return name && !name->isEmpty() ? QVariant(*name) : QVariant();
}

} // namespace

double ProductDraft::number(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

QString ProductDraft::decimalText(double value)
{
    return NumberText::shortForm(value);
}

double ProductDraft::openingRate() const
{
    const double quantity = openingQuantity();
    const double value = number(openingStockValue);
    // Testing the quantity first also keeps the division away from zero. For example, 10 units
    // worth 2500 give 250 each, while 10 units with no value typed take the price.
    if (quantity > 0 && value > 0)
        return value / quantity;
    return number(price);
}

Row ProductDraft::formColumns(
    const QVariant &categoryId, const QVariant &materialCenterId, const QVariant &unitId) const
{
    return {
        {QStringLiteral("product_name"), trimmedName()},
        {QStringLiteral("category"), nameOrNull(category)},
        {QStringLiteral("category_id"), categoryId},
        {QStringLiteral("material_center"), nameOrNull(materialCenter)},
        {QStringLiteral("material_center_id"), materialCenterId},
        {QStringLiteral("unit"), nameOrNull(unit)},
        {QStringLiteral("unit_id"), unitId},
        {QStringLiteral("price"), number(price)},
        {QStringLiteral("sale_price"), number(salePrice)},
        {QStringLiteral("cost_per_item"), number(costPerItem)},
        {QStringLiteral("description"), description.trimmed()},
        {QStringLiteral("hsn_code"), hsnCode.trimmed()},
        {QStringLiteral("opening_stock_units"), openingQuantity()},
        {QStringLiteral("opening_stock_units_value"), number(openingStockValue)},
        {QStringLiteral("enable_low_stock_reminder"), enableLowStockReminder ? 1 : 0},
        {QStringLiteral("minimum_stock"), number(minimumStock)},
    };
}

} // namespace torvane

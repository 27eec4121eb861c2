/*
 * Reads a product from a stored row or from a camelCase map, and writes the camelCase form. In
 * fromMap the column name is tried first, so it wins when both spellings hold a value. toMap's
 * keys are among those fromMap accepts, which lets a written product be read again.
 */
#include "product_model.h"

#include "core/row_values.h"
#include "model_fields.h"

namespace torvane {

ProductModel ProductModel::fromMap(const Row &map)
{
    using F = ModelFields;
    ProductModel m;
    m.productName = F::text(map, {"product_name", "productName"}, {});
    m.description = F::text(map, {"description"});
    const QVariant stored = RowValues::first(map, {"image_paths"});
    // The two keys hold different shapes: image_paths is one comma-separated text, so
    // "a.png,b.png" gives two paths, while imagePaths is a list. The list is looked at just when
    // the text is absent or null.
    if (stored.isValid()) {
        if (!F::isText(stored))
            F::fail("image_paths", "a text");
        m.imagePaths = stored.toString().split(QLatin1Char(','));
    } else if (const QVariant listed = RowValues::first(map, {"imagePaths"}); listed.isValid()) {
        // toMap stores imagePaths as a QStringList, so that kind must be accepted here too.
        if (listed.typeId() != QMetaType::QVariantList && listed.typeId() != QMetaType::QStringList)
            F::fail("imagePaths", "a list");
        for (const QVariant &path : listed.toList())
            m.imagePaths.append(path.toString());
    }
    m.createdAt = F::dateTimeLenient(RowValues::first(map, {"created_at", "createdAt"}));
    m.onMrpPrice = F::asReal(map, {"price", "onMrpPrice"});
    m.onSalePrice = F::asReal(map, {"sale_price", "onSalePrice"});
    m.unit = F::asText(map, {"unit"});
    // Taken in any kind, so an integer unit id 3 is kept as "3".
    m.unitId = F::asText(map, {"unit_id", "unitId"});
    m.category = F::asText(map, {"category"});
    m.ownerId = F::asText(map, {"owner_id", "ownerId"});
    m.hsnCode = F::asText(map, {"hsn_code", "hsnCode"});
    m.openingStockUnits = F::asReal(map, {"opening_stock_units", "openingStockUnits"});
    m.openingStockUnitsValue
        = F::asReal(map, {"opening_stock_units_value", "openingStockUnitsValue"});
    m.currentStockUnits = F::asReal(map, {"current_stock_units", "currentStockUnits"});
    m.currentStockUnitsValue
        = F::asReal(map, {"current_stock_units_value", "currentStockUnitsValue"});
    m.costPerItem = F::asReal(map, {"cost_per_item", "costPerItem"});
    const QVariant id = map.value("id");
    // An id of another kind is ignored, not refused, and leaves the product without one.
    if (F::isInteger(id))
        m.id = id.toLongLong();
    return m;
}

Row ProductModel::toMap() const
{
    // These three keys are written for any product, with a null for a missing description; the
    // optional fields below are left out when unset.
    Row row {
        {"productName", productName},
        {"description", description ? QVariant(*description) : QVariant()},
        {"imagePaths", imagePaths},
    };
    if (createdAt)
        row.insert("createdAt", ModelFields::isoText(*createdAt));
    // Tests whether a value is set, not whether it is zero, so a stock of 0 is still written.
    const auto real = [&row](const char *key, const std::optional<double> &value) {
        if (value)
            row.insert(key, *value);
    };
    const auto text = [&row](const char *key, const std::optional<QString> &value) {
        if (value)
            row.insert(key, *value);
    };
    real("onMrpPrice", onMrpPrice);
    real("onSalePrice", onSalePrice);
    text("unit", unit);
    text("unitId", unitId);
    text("category", category);
    text("ownerId", ownerId);
    text("hsnCode", hsnCode);
    real("openingStockUnits", openingStockUnits);
    real("openingStockUnitsValue", openingStockUnitsValue);
    real("currentStockUnits", currentStockUnits);
    real("currentStockUnitsValue", currentStockUnitsValue);
    real("costPerItem", costPerItem);
    if (id)
        row.insert("id", *id);
    return row;
}

} // namespace torvane

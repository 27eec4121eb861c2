/*
 * Converts between a stored row and a fixed asset. fromMap pulls out one column after another
 * through ModelFields, which checks the kind of the value and throws on a mismatch, so a caller
 * gets a complete record or none. toMap writes the same column names, with dates turned into ISO
 * text. A null column counts as absent on reading, so an optional field that toMap wrote as null
 * comes back unset.
 */
#include "asset_model.h"

#include "model_fields.h"

namespace torvane {

AssetModel AssetModel::fromMap(const Row &map)
{
    using F = ModelFields;
    AssetModel m;
    m.id = F::integer(map, {"id"});
    m.assetCode = F::text(map, {"asset_code"}, {});
    m.assetName = F::text(map, {"asset_name"}, {});
    m.category = F::text(map, {"category"}, {});
    m.subCategory = F::text(map, {"sub_category"}, {});
    // The fallback covers an absent or null column, not one of another kind: a number stored here
    // throws.
    m.groupAccount = F::text(map, {"group_account"}, QStringLiteral("Fixed Assets"));
    m.purchaseDate = F::requiredDateTime(map, "purchase_date");
    // asReal takes integers as well, so a stored 1000 becomes 1000.0, while the text "1000"
    // throws. An absent amount becomes 0.
    m.purchaseValue = F::asReal(map, {"purchase_value"}).value_or(0);
    m.salvageValue = F::asReal(map, {"salvage_value"}).value_or(0);
    // Integer kinds are required here: a stored 5.0 throws instead of becoming 5.
    m.usefulLife = F::integer(map, {"useful_life"}).value_or(0);
    m.depreciationMethod = F::text(map, {"depreciation_method"}, QStringLiteral("SLM"));
    m.depreciationRate = F::asReal(map, {"depreciation_rate"}).value_or(0);
    m.location = F::text(map, {"location"}, {});
    m.materialCenter = F::text(map, {"material_center"}, {});
    m.supplier = F::text(map, {"supplier"}, {});
    m.invoiceNumber = F::text(map, {"invoice_number"}, {});
    // Absence leaves the field unset, but a date that is present and cannot be read still throws.
    m.invoiceDate = F::optionalDateTime(map, "invoice_date");
    m.warranty = F::text(map, {"warranty"}, {});
    m.serialNumber = F::text(map, {"serial_number"}, {});
    m.description = F::text(map, {"description"}, {});
    m.status = F::text(map, {"status"}, QStringLiteral("ACTIVE"));
    m.currentValue = F::asReal(map, {"current_value"}).value_or(0);
    m.accumulatedDepreciation = F::asReal(map, {"accumulated_depreciation"}).value_or(0);
    m.disposalDate = F::optionalDateTime(map, "disposal_date");
    // There is no value_or here, so an unset disposal value stays distinct from a disposal at 0;
    // toMap writes the first as null and the second as 0.
    m.disposalValue = F::asReal(map, {"disposal_value"});
    m.disposalReason = F::text(map, {"disposal_reason"});
    m.accountType = F::text(map, {"account_type"}, QStringLiteral("User"));
    m.createdAt = F::requiredDateTime(map, "created_at");
    m.updatedAt = F::optionalDateTime(map, "updated_at");
    return m;
}

Row AssetModel::toMap() const
{
    // Both arms of each conditional must be a QVariant; the empty one keeps the key in the row
    // with a null value.
    return Row {
        {"id", id ? QVariant(*id) : QVariant()},
        {"asset_code", assetCode},
        {"asset_name", assetName},
        {"category", category},
        {"sub_category", subCategory},
        {"group_account", groupAccount},
        {"purchase_date", ModelFields::isoText(purchaseDate)},
        {"purchase_value", purchaseValue},
        {"salvage_value", salvageValue},
        {"useful_life", usefulLife},
        {"depreciation_method", depreciationMethod},
        {"depreciation_rate", depreciationRate},
        {"location", location},
        {"material_center", materialCenter},
        {"supplier", supplier},
        {"invoice_number", invoiceNumber},
        {"invoice_date", ModelFields::isoTextOrNull(invoiceDate)},
        {"warranty", warranty},
        {"serial_number", serialNumber},
        {"description", description},
        {"status", status},
        {"current_value", currentValue},
        {"accumulated_depreciation", accumulatedDepreciation},
        {"disposal_date", ModelFields::isoTextOrNull(disposalDate)},
        {"disposal_value", disposalValue ? QVariant(*disposalValue) : QVariant()},
        {"disposal_reason", disposalReason ? QVariant(*disposalReason) : QVariant()},
        {"account_type", accountType},
        {"created_at", ModelFields::isoText(createdAt)},
        {"updated_at", ModelFields::isoTextOrNull(updatedAt)},
    };
}

} // namespace torvane

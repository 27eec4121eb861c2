/*
 * Converts between a stored row and one asset transfer, using ModelFields for the type checks and
 * date text. The two directions are not symmetric: fromMap takes an id when the row has one, while
 * toMap leaves it out, so a record rebuilt from toMap's result has no id.
 */
#include "asset_transfer_model.h"

#include "model_fields.h"

namespace torvane {

AssetTransferModel AssetTransferModel::fromMap(const Row &map)
{
    using F = ModelFields;
    AssetTransferModel m;
    m.id = F::integer(map, {"id"});
    const auto assetId = F::integer(map, {"asset_id"});
    // The field's default of 0 would pass for a real asset id, so a missing or null column is
    // refused here; a value of another kind has already thrown inside integer.
    if (!assetId)
        throw ModelTypeError("\"asset_id\" is required");
    m.assetId = *assetId;
    m.assetCode = F::text(map, {"asset_code"}, {});
    m.fromLocation = F::text(map, {"from_location"}, {});
    m.toLocation = F::text(map, {"to_location"}, {});
    m.fromMaterialCenter = F::text(map, {"from_material_center"}, {});
    m.toMaterialCenter = F::text(map, {"to_material_center"}, {});
    m.transferDate = F::requiredDateTime(map, "transfer_date");
    m.reason = F::text(map, {"reason"}, {});
    m.transferredBy = F::text(map, {"transferred_by"}, {});
    m.receivedBy = F::text(map, {"received_by"}, {});
    m.status = F::text(map, {"status"}, QStringLiteral("COMPLETED"));
    m.createdAt = F::requiredDateTime(map, "created_at");
    return m;
}

Row AssetTransferModel::toMap() const
{
    return {
        {"asset_id", assetId},
        {"asset_code", assetCode},
        {"from_location", fromLocation},
        {"to_location", toLocation},
        {"from_material_center", fromMaterialCenter},
        {"to_material_center", toMaterialCenter},
        {"transfer_date", ModelFields::isoText(transferDate)},
        {"reason", reason},
        {"transferred_by", transferredBy},
        {"received_by", receivedBy},
        {"status", status},
        {"created_at", ModelFields::isoText(createdAt)},
    };
}

} // namespace torvane

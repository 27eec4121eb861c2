/*
 * Converts one year's depreciation entry for an asset between a row and a struct, using the same
 * column names both ways. Reading insists on the asset, the year and both dates, and gives the
 * remaining fields defaults. Writing leaves out the id, so a row read back from toMap has none.
 */
#include "asset_depreciation_model.h"

#include "model_fields.h"

namespace torvane {

AssetDepreciationModel AssetDepreciationModel::fromMap(const Row &map)
{
    using F = ModelFields;
    AssetDepreciationModel m;
    m.id = F::integer(map, {"id"});
    const auto assetId = F::integer(map, {"asset_id"});
    const auto year = F::integer(map, {"year"});
    // The test must come before the two optionals are dereferenced below. A zero passes, as only a
    // missing value is refused.
    if (!assetId || !year)
        throw ModelTypeError("\"asset_id\" and \"year\" are required");
    m.assetId = *assetId;
    m.year = static_cast<int>(*year);
    m.assetCode = F::text(map, {"asset_code"}, {});
    m.depreciationDate = F::requiredDateTime(map, "depreciation_date");
    // Missing figures become 0, and closing_value is taken as stored, not worked out from the
    // opening value and the depreciation.
    m.openingValue = F::asReal(map, {"opening_value"}).value_or(0);
    m.depreciationAmount = F::asReal(map, {"depreciation_amount"}).value_or(0);
    m.closingValue = F::asReal(map, {"closing_value"}).value_or(0);
    m.method = F::text(map, {"method"}, QStringLiteral("SLM"));
    m.rate = F::asReal(map, {"rate"}).value_or(0);
    m.status = F::text(map, {"status"}, QStringLiteral("CALCULATED"));
    m.createdAt = F::requiredDateTime(map, "created_at");
    return m;
}

Row AssetDepreciationModel::toMap() const
{
    // Both dates are written as text through isoText, while the amounts stay numbers.
    return {
        {"asset_id", assetId},
        {"asset_code", assetCode},
        {"year", year},
        {"depreciation_date", ModelFields::isoText(depreciationDate)},
        {"opening_value", openingValue},
        {"depreciation_amount", depreciationAmount},
        {"closing_value", closingValue},
        {"method", method},
        {"rate", rate},
        {"status", status},
        {"created_at", ModelFields::isoText(createdAt)},
    };
}

} // namespace torvane

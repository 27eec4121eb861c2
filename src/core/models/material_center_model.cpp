/*
 * Builds a material centre from a row, reading its texts in any kind and its flags as 1 or true.
 */
#include "material_center_model.h"

#include "core/zamko_logger.h"
#include "model_fields.h"

namespace torvane {

MaterialCenterModel MaterialCenterModel::fromMap(const Row &map)
{
    using F = ModelFields;
    MaterialCenterModel m;
    m.name = F::asText(map, {"center_name", "name"}).value_or(QString());
    m.description = F::asText(map, {"description"});
    m.location = F::asText(map, {"location"}).value_or(QString());
    m.managerName = F::asText(map, {"manager_name"}).value_or(QString());
    m.contactNumber = F::asText(map, {"contact_number"}).value_or(QString());
    m.editable = F::oneOrTrue(map.value("editable"));
    // Either spelling can switch the centre on; with both absent it is disabled.
    m.isEnabled = F::oneOrTrue(map.value("is_enabled")) || F::oneOrTrue(map.value("isEnabled"));
    if (const auto created = F::asText(map, {"createdAt", "created_at"})) {
        try {
            // Parsed just to check it: the result is dropped, and the exception is caught here so
            // that a bad date does not stop the record.
            F::parseStrict(*created, "createdAt");
        } catch (const ModelTypeError &error) {
            ZamkoLogger::warning(QString("Error parsing date: %1 - %2").arg(*created, error.what()),
                "MaterialCenterModel");
        }
    }
    return m;
}

} // namespace torvane

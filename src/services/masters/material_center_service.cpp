/*
 * Reads material centres and inserts new ones for the signed-in user. An insert takes a loosely
 * keyed map, reduces it to a fixed set of columns in centerRow, stamps owner and creation time on
 * the result and sends it to `material_centers`. Reading goes straight through MasterRows and
 * hands the rows on unmapped.
 */
#include "material_center_service.h"

#include "cloud/client/supabase_service.h"
#include "core/date_format.h"
#include "core/row_values.h"
#include "core/text_sanitizer.h"
#include "master_rows.h"
#include "services/base/signed_in_owner.h"

#include <initializer_list>
#include <stdexcept>

namespace torvane {

namespace {

// A missing or null flag counts as true. Anything else must be a real boolean: the number 1 or the
// text "true" throws instead of being converted.
bool flag(const Row &map, const char *key)
{
    const QVariant value = map.value(key);
    if (value.isNull())
        return true;
    if (value.typeId() != QMetaType::Bool)
        throw std::invalid_argument(
            QStringLiteral("%1 must be true or false").arg(key).toStdString());
    return value.toBool();
}

} // namespace

RowList MaterialCenterService::getAllMaterialCenters()
{
    return MasterRows::readOrEmpty("material_centers");
}

// Just the columns listed here are carried over, so an `id` or `user_id` inside `center` does not
// reach the insert.
Row MaterialCenterService::centerRow(const Row &center)
{
    // The same placeholder an empty address gets.
    const QString missing = TextSanitizer::sanitizeAddress(QString());
    return Row {
        {"center_name",
            RowValues::first(center, {"center_name", "name"}, QStringLiteral("Unnamed Center"))},
        {"description", RowValues::first(center, {"description"}, QString(""))},
        {"location", RowValues::first(center, {"location"}, missing)},
        {"manager_name", RowValues::first(center, {"manager_name", "managerName"}, missing)},
        {"contact_number", RowValues::first(center, {"contact_number", "contactNumber"}, missing)},
        {"mat_center_image",
            RowValues::first(center, {"mat_center_image", "matCenterImage"}, QVariant())},
        {"editable", flag(center, "editable")},
        {"is_enabled", flag(center, "isEnabled")},
        {"center_type",
            RowValues::first(center, {"centerType", "accountType"}, QStringLiteral("User"))},
        {"created_by", RowValues::first(center, {"createdBy"}, QStringLiteral("user"))},
    };
}

void MaterialCenterService::addMaterialCenter(const Row &center)
{
    const QString userId = SignedInOwner::requireUserId();
    // Built before the insert starts, so a bad flag throws while nothing has been written.
    Row row = centerRow(center);
    row.insert("user_id", userId);
    row.insert("created_at", DateFormat::isoLocalNow());
    db().from("material_centers").insert(row).execute();
}

} // namespace torvane

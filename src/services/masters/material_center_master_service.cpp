/*
 * Loads, filters and writes the signed-in owner's material centers. Rows from the store pass
 * through recordFromRow, and the resulting records are what filterRecords, updateCenter and
 * setEnabled take back, so the key names there must stay in step. Create and update share the
 * columns built by formColumns. Each write and the in-use check call requireSignedIn first, while
 * loading gives an empty list when there is no user. deleteCenter does not consult isInUse; that
 * is a separate call for its caller.
 */
#include "services/masters/material_center_master_service.h"

#include "cloud/client/supabase_service.h"
#include "core/date_format.h"
#include "core/row_values.h"
#include "services/base/signed_in_owner.h"
#include "services/masters/master_rows.h"
#include "services/masters/material_center_capacity.h"

#include <stdexcept>

namespace torvane {

namespace {

const QString kTable = QStringLiteral("material_centers");

// Accepts the boolean true, the texts "true" and "1", and the number 1. The text match is
// case-sensitive, so "TRUE" is not set, and a missing or null value is not set either.
bool isSet(const QVariant &value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    if (value.typeId() == QMetaType::QString)
        return value.toString() == "true" || value.toString() == "1";
    return value.isValid() && !value.isNull() && value.toInt() == 1;
}

// Holds what creating and updating write alike. The description is left out because the two store
// a blank one differently, and the status columns because they do not come from the form.
Row formColumns(const MaterialCenterForm &form)
{
    return {{"center_name", form.name.trimmed()}, {"location", form.location.trimmed()},
        {"city", form.city.trimmed()}, {"state", form.state.trimmed()},
        {"manager_name", form.managerName.trimmed()},
        {"contact_number", form.contactNumber.trimmed()},
        {"storage_capacity", form.storageCapacity},
        {"current_utilization", form.currentUtilization},
        {"capacity_unit",
            form.capacityUnit.isEmpty() ? MaterialCenterCapacity::kDefaultUnit : form.capacityUnit},
        {"warning_threshold", form.warningThreshold},
        {"critical_threshold", form.criticalThreshold}};
}

} // namespace

// Turns a stored row into the record the other methods work with. Name, manager and contact appear
// under both camelCase and column-style keys; setEnabled and filterRecords read the column-style
// ones, so dropping those would blank columns on a status change and break the search.
Row MaterialCenterMasterService::recordFromRow(const Row &row)
{
    // Falls back to the name column when center_name is absent or null; an empty center_name is
    // kept as it is.
    const QString name = row.contains("center_name") && !row.value("center_name").isNull()
        ? row.value("center_name").toString()
        : RowValues::text(row, "name", "");
    const QString manager = RowValues::text(row, "manager_name", "");
    const QString contact = RowValues::text(row, "contact_number", "");
    // center_id is used whenever the row has that column, and id only when it does not.
    const QVariant key = row.contains("center_id") ? row.value("center_id") : row.value("id");
    return {
        {"centerName", name},
        {"center_name", name},
        {"name", name},
        {"description", RowValues::text(row, "description", "")},
        {"location", RowValues::text(row, "location", "")},
        {"city", RowValues::text(row, "city", "")},
        {"state", RowValues::text(row, "state", "")},
        {"managerName", manager},
        {"manager_name", manager},
        {"contactNumber", contact},
        {"contact_number", contact},
        {"storageCapacity", RowValues::numberOr(row.value("storage_capacity"), 0.0)},
        {"currentUtilization", RowValues::numberOr(row.value("current_utilization"), 0.0)},
        {"capacityUnit",
            RowValues::text(row, "capacity_unit", MaterialCenterCapacity::kDefaultUnit)},
        {"warningThreshold", RowValues::numberOr(row.value("warning_threshold"), 80.0)},
        {"criticalThreshold", RowValues::numberOr(row.value("critical_threshold"), 95.0)},
        {"centerType", RowValues::text(row, "center_type", "User")},
        {"accountType", RowValues::text(row, "account_type", "User")},
        {"isEnabled", isSet(row.value("is_enabled"))},
        {"editable", isSet(row.value("editable"))},
        {"createdAt", RowValues::text(row, "created_at", DateFormat::isoLocalNow())},
        {"id", key.isNull() ? QString() : key.toString()},
    };
}

// Prefers center_name by presence alone, so a record with an empty center_name gives an empty name
// even if "name" is filled.
QString MaterialCenterMasterService::storedName(const Row &record)
{
    return record.contains("center_name") ? record.value("center_name").toString()
                                          : record.value("name").toString();
}

RowList MaterialCenterMasterService::loadRecords()
{
    // Being signed out gives an empty list, but a failed read below throws to the caller.
    const auto userId = SupabaseService::getCurrentUserId();
    if (!userId)
        return {};
    RowList records;
    // No order column is passed, so the records come in whatever order the store returns.
    for (const Row &row : MasterRows::read(*userId, kTable))
        records << recordFromRow(row);
    return records;
}

RowList MaterialCenterMasterService::filterRecords(
    const RowList &records, const QString &search, const QString &accountType)
{
    const QString needle = search.toLower();
    RowList out;
    for (const Row &record : records) {
        // "All" switches this filter off; other values must match the account type exactly, case
        // included.
        if (accountType != "All" && record.value("accountType").toString() != accountType)
            continue;
        // A record is dropped only when the name, the location and the manager all lack the search
        // text. With "del", a center located in "Delhi" stays whatever its name.
        if (!needle.isEmpty() && !storedName(record).toLower().contains(needle)
            && !record.value("location").toString().toLower().contains(needle)
            && !record.value("manager_name").toString().toLower().contains(needle))
            continue;
        out << record;
    }
    return out;
}

void MaterialCenterMasterService::createCenter(const MaterialCenterForm &form)
{
    Row row = formColumns(form);
    // Throws when signed out, before anything is sent. The insert below goes through db(), so the
    // owner must be a column of the row.
    row["user_id"] = MasterRows::requireSignedIn("the material center was not saved");
    const QString description = form.description.trimmed();
    // A blank description is stored as null here, whereas updateCenter writes an empty text.
    row["description"] = description.isEmpty() ? QVariant() : QVariant(description);
    row.insert({{"is_enabled", true}, {"editable", true}, {"account_type", "User"}});
    db().from(kTable).insert(row).execute();
}

void MaterialCenterMasterService::updateCenter(const Row &editing, const MaterialCenterForm &form)
{
    const QString userId = MasterRows::requireSignedIn("the material center was not saved");
    const QString id = editing.value("id").toString();
    // Checked here because this method runs its own query instead of updateOwned, to give its
    // failures their own wording.
    if (id.isEmpty())
        throw std::runtime_error("This material center has no id, so it was not saved.");
    Row values = formColumns(form);
    values["description"] = form.description.trimmed();
    // Enabled, editable and account type come from the record being edited and not from the form,
    // so saving an edit keeps a disabled center disabled.
    values["is_enabled"] = isSet(editing.value("isEnabled"));
    values["editable"] = isSet(editing.value("editable"));
    const QString accountType = editing.value("accountType").toString();
    values["account_type"] = accountType.isEmpty() ? QStringLiteral("User") : accountType;
    RowList written;
    // Only the query is inside the try block; the "no longer exists" error is thrown after it and
    // so is not wrapped in a second "Failed to update" text.
    try {
        written = SignedInOwner::from(kTable, userId)
                      .update(values)
                      .eq("id", id)
                      .select("id")
                      .execute();
    } catch (const std::exception &error) {
        throw std::runtime_error(
            QStringLiteral("Failed to update material center: %1").arg(error.what()).toStdString());
    }
    if (written.isEmpty())
        throw std::runtime_error("Failed to update material center: it no longer exists.");
}

void MaterialCenterMasterService::setEnabled(const Row &record, bool enabled)
{
    const QString userId = MasterRows::requireSignedIn("the status was not changed");
    const QString accountType = record.value("accountType").toString();
    // Besides the switch, this writes back name, description, location, manager and contact from
    // the record. Pass a complete record from recordFromRow: a missing key would overwrite its
    // column with an empty text. City, state and the capacity columns are not listed and keep
    // their stored values.
    const Row values {{"is_enabled", enabled}, {"center_name", record.value("name").toString()},
        {"description", record.value("description").toString()},
        {"location", record.value("location").toString()},
        {"manager_name", record.value("manager_name").toString()},
        {"contact_number", record.value("contact_number").toString()},
        {"account_type", accountType.isEmpty() ? QStringLiteral("User") : accountType},
        {"editable", isSet(record.value("editable"))}};
    MasterRows::updateOwned(userId, kTable, record.value("id").toString(), values,
        "material center", "its status was not changed");
}

// Products refer to a center by name, so the check takes the name and not the id, ignoring case.
// Signed out it throws, so a check that could not be made is not mistaken for "not in use".
bool MaterialCenterMasterService::isInUse(const QString &centerName)
{
    return MasterRows::namedByProducts(
        MasterRows::requireSignedIn("the material center's use could not be checked"),
        "material_center", centerName);
}

void MaterialCenterMasterService::deleteCenter(const QString &id)
{
    // removeOwned throws for an empty id and when no row was deleted, so a normal return means the
    // center is gone.
    MasterRows::removeOwned(MasterRows::requireSignedIn("the material center was not deleted"),
        kTable, id, "material center");
}

} // namespace torvane

/*
 * Manages the signed-in user's rows in `units` and leaves a trail of changes in
 * `recent_activities`. Stored rows pass through entryFromRow into display entries, and filtering
 * and the duplicate check work on those entries in memory without another query. Creating,
 * updating and deleting each check the sign-in, write the unit and then record an activity, in
 * that order, so a unit write that throws leaves no trail. Switching the status records no
 * activity.
 */
#include "services/masters/unit_master_service.h"

#include "cloud/client/supabase_service.h"
#include "core/console.h"
#include "core/date_format.h"
#include "core/zamko_logger.h"
#include "services/masters/master_rows.h"

#include <stdexcept>

namespace torvane {

namespace {

const QString kUnitTable = QStringLiteral("units");

// Returns the first non-empty text among the keys, in the order given. A key holding empty text is
// passed over just like a missing one.
QString firstText(const Row &map, const QStringList &keys, const QString &fallback)
{
    for (const QString &key : keys) {
        const QString value = map.value(key).toString();
        if (!value.isEmpty())
            return value;
    }
    return fallback;
}

// Accepts the several ways a flag may be stored: 1, "1", true and "true" are on; 0 and "false" are
// off. A missing or null value counts as on.
bool flagOf(const Row &row, const QString &key)
{
    const QVariant value = row.value(key);
    if (!value.isValid() || value.isNull())
        return true;
    return value.toInt() == 1 || value.toString() == "true";
}

// Shared by create and update. Owner, account type and the two flags are left out, so editing a
// unit does not reset them.
Row unitFormColumns(const UnitForm &form)
{
    return {{"unit_name", form.name.trimmed()}, {"unit_symbol", form.symbol.trimmed()},
        {"unit_type", form.unitType}, {"description", form.description.trimmed()},
        {"conversion_factor", form.conversionFactor}, {"base_unit", form.baseUnit.trimmed()}};
}

// Call this after the unit write has succeeded. A standard exception raised here ends up in the
// console and the log, not with the caller.
void writeActivity(const QString &activityName, const QString &changeType, const Row &organization)
{
    try {
        Row row = UnitMasterService::activityRow(activityName, changeType, organization);
        // Inside the try on purpose: being signed out by this point loses the trail row but does
        // not fail the save.
        row["user_id"] = MasterRows::requireSignedIn("no trail row was written");
        // Read once so that both time columns hold the same value.
        const QString now = DateFormat::isoLocalNow();
        row["login_time"] = now;
        row["created_at"] = now;
        db().from("recent_activities").insert(row).execute();
    } catch (const std::exception &error) {
        // The unit itself is written; a missing trail row must not report the save as failed.
        Console::failure(QStringLiteral("Error adding unit activity: %1").arg(error.what()));
        ZamkoLogger::error(
            QStringLiteral("Unit activity not recorded (%1): %2").arg(activityName, error.what()),
            QStringLiteral("UnitsManagement"));
    }
}

} // namespace

// Maps column names to the keys the other methods here read. A row without an account type becomes
// "User", one without a unit type "count", and a null conversion factor 1.0.
Row UnitMasterService::entryFromRow(const Row &row)
{
    QString accountType = row.value("account_type").toString();
    if (accountType.isEmpty())
        accountType = QStringLiteral("User");
    // The units a new organization starts with are stored as "Tax"; they are the system's own.
    if (accountType == QLatin1String("Tax"))
        accountType = QStringLiteral("System");
    const QVariant factor = row.value("conversion_factor");
    return {
        {"id", row.value("id").toString()},
        {"name", row.value("unit_name").toString()},
        {"symbol", row.value("unit_symbol").toString()},
        {"description", row.value("description").toString()},
        {"unitType", firstText(row, {"unit_type"}, "count")},
        {"conversionFactor", factor.isNull() || !factor.isValid() ? QVariant(1.0) : factor},
        {"baseUnit", row.value("base_unit").toString()},
        {"accountType", accountType},
        {"isSystemUnit", accountType == "System"},
        {"isEnabled", flagOf(row, "is_enabled")},
        {"editable", flagOf(row, "editable")},
        {"createdAt", firstText(row, {"created_at"}, DateFormat::isoLocalNow())},
    };
}

RowList UnitMasterService::loadEntries()
{
    // Signed out gives an empty list here, unlike the writers, which demand a user.
    const auto userId = SupabaseService::getCurrentUserId();
    if (!userId)
        return {};
    RowList entries;
    // Names come back in descending order, and the entries keep it.
    for (const Row &row : MasterRows::read(*userId, kUnitTable, "unit_name", cloud::Order::Desc))
        entries << entryFromRow(row);
    return entries;
}

// Both conditions must hold for an entry to stay. An unset account type or an empty search
// switches off its own condition, and the order of the entries is kept.
RowList UnitMasterService::filterEntries(
    const RowList &entries, const QString &search, const std::optional<QString> &accountType)
{
    const QString needle = search.toLower();
    RowList out;
    for (const Row &entry : entries) {
        // Compares the mapped account type, so "System" also finds units stored as "Tax", and
        // "Tax" finds none of them.
        if (accountType && entry.value("accountType").toString() != *accountType)
            continue;
        // The type is searched by its stored value, such as "count", not by the label from
        // typeDisplay.
        if (!needle.isEmpty() && !entry.value("name").toString().toLower().contains(needle)
            && !entry.value("symbol").toString().toLower().contains(needle)
            && !entry.value("unitType").toString().toLower().contains(needle))
            continue;
        out << entry;
    }
    return out;
}

// Works on the entries passed in and asks the server nothing, so the answer is as fresh as that
// list.
bool UnitMasterService::isDuplicateName(
    const RowList &entries, const QString &name, const std::optional<QString> &editingName)
{
    const QString wanted = name.toLower();
    for (const Row &entry : entries) {
        const QString listed = entry.value("name").toString();
        // The unit being edited is recognised by its exact name, letter case included. Renaming
        // "Box" to "BOX" is therefore allowed, since the listed "Box" is skipped, but a separate
        // unit listed as "box" still counts as a duplicate.
        if (listed.toLower() == wanted && !(editingName && listed == *editingName))
            return true;
    }
    return false;
}

QString UnitMasterService::typeDisplay(const QString &unitType)
{
    static const QMap<QString, QString> labels {{"weight", "Weight"}, {"count", "Count"},
        {"volume", "Volume"}, {"length", "Length"}, {"area", "Area"}, {"packaging", "Packaging"}};
    if (unitType.isEmpty())
        return QStringLiteral("Not Available");
    // "WEIGHT" gives "Weight"; a type outside the table comes back as it was passed in.
    return labels.value(unitType.toLower(), unitType);
}

void UnitMasterService::createUnit(const UnitForm &form, const Row &organization)
{
    const QString userId = MasterRows::requireSignedIn("the unit was not saved");
    Row row = unitFormColumns(form);
    const QString now = DateFormat::isoLocalNow();
    // A unit made here belongs to the user and starts enabled and editable. Both flags are written
    // as 1, which flagOf reads as on.
    row.insert({{"user_id", userId}, {"account_type", "User"}, {"is_enabled", 1}, {"editable", 1},
        {"created_at", now}, {"updated_at", now}});
    db().from(kUnitTable).insert(row).execute();
    writeActivity(
        QStringLiteral("Created Unit: %1").arg(form.name.trimmed()), "CREATE", organization);
}

void UnitMasterService::updateUnit(const QString &id, const UnitForm &form, const Row &organization)
{
    const QString userId = MasterRows::requireSignedIn("the unit was not saved");
    Row values = unitFormColumns(form);
    values["updated_at"] = DateFormat::isoLocalNow();
    // The owner's id goes along with the unit's id to restrict the update to that user's row. The
    // two texts at the end are wording for the error message.
    MasterRows::updateOwned(userId, kUnitTable, id, values, "unit", "it was not saved");
    writeActivity(
        QStringLiteral("Updated Unit: %1").arg(form.name.trimmed()), "UPDATE", organization);
}

void UnitMasterService::setEnabled(const QString &id, bool enabled)
{
    const QString userId = MasterRows::requireSignedIn("the status was not changed");
    MasterRows::updateOwned(userId, kUnitTable, id,
        {{"is_enabled", enabled ? 1 : 0}, {"updated_at", DateFormat::isoLocalNow()}}, "unit",
        "its status was not changed");
}

// deleteUnit does not make this check itself, so it belongs before that call. Products are matched
// by the unit's name, not its id.
bool UnitMasterService::isInUse(const QString &unitName)
{
    return MasterRows::namedByProducts(
        MasterRows::requireSignedIn("the unit's use could not be checked"), "unit", unitName);
}

void UnitMasterService::deleteUnit(const QString &id, const QString &name, const Row &organization)
{
    const QString userId = MasterRows::requireSignedIn("the unit was not deleted");
    MasterRows::removeOwned(userId, kUnitTable, id, "unit");
    // The name comes from the caller because the row is already gone by now.
    writeActivity(QStringLiteral("Deleted Unit: %1").arg(name), "DELETE", organization);
}

// Leaves out the user and the times, which writeActivity adds just before the insert. Organization
// and owner names are each looked up under two keys, and "Unknown" stands in when both are empty.
Row UnitMasterService::activityRow(
    const QString &activityName, const QString &changeType, const Row &organization)
{
    return {{"activity_name", activityName}, {"change_type", changeType},
        {"activity_type", "UNIT_MANAGEMENT"}, {"screen_name", "Units Management"},
        {"organization_name",
            firstText(organization, {"companyName", "organizationName"}, "Unknown")},
        {"owner_name", firstText(organization, {"ownerName", "owner_name"}, "Unknown")}};
}

} // namespace torvane

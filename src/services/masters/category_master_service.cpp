/*
 * Lists, checks and changes the signed-in user's product categories. The duplicate test and the
 * search work on a list already loaded, not on the cloud, so they see only what that list holds.
 * Each write first makes sure of the sign-in, then changes `categories`, and only after that
 * succeeds adds a row to `recent_activities`. The two writes are separate, so a category can be
 * saved without its trail row.
 */
#include "services/masters/category_master_service.h"

#include "cloud/client/supabase_service.h"
#include "core/console.h"
#include "core/date_format.h"
#include "services/masters/category_service.h"
#include "services/masters/master_rows.h"

#include <stdexcept>

namespace torvane {

namespace {

const QString kTable = QStringLiteral("categories");

// A description of blanks only is stored as null; the name is trimmed but not tested for being
// empty.
Row formColumns(const QString &name, const QString &description)
{
    const QString trimmed = description.trimmed();
    return {{"category_name", name.trimmed()},
        {"description", trimmed.isEmpty() ? QVariant() : QVariant(trimmed)}};
}

// Called after the category itself has been written. An exception let through here would make a
// finished save look like a failed one, so it ends in a printed line.
void saveActivity(const QString &changeType, const QString &activityType,
    const QString &accountName, const Row &organization)
{
    try {
        Row row = CategoryMasterService::activityRow(
            changeType, activityType, accountName, organization);
        // User and time are added here, which leaves activityRow free of the session and the
        // clock.
        row["user_id"] = MasterRows::requireSignedIn("no trail row was written");
        row["login_time"] = DateFormat::isoLocalNow();
        db().from("recent_activities").insert(row).execute();
    } catch (const std::exception &error) {
        Console::print(QStringLiteral("Error saving activity: %1").arg(error.what()));
    }
}

} // namespace

QList<CategoryModel> CategoryMasterService::loadCategories()
{
    QList<CategoryModel> out;
    for (const Row &row : CategoryService::getAllCategories()) {
        // Null becomes an empty text before fromMap sees it, so the model is built from texts
        // alone.
        const auto text = [&row](const char *key) {
            const QVariant v = row.value(key);
            return v.isNull() ? QString() : v.toString();
        };
        out << CategoryModel::fromMap({{"id", text("id")}, {"category_name", text("category_name")},
            {"description", text("description")}, {"created_at", text("created_at")}});
    }
    return out;
}

bool CategoryMasterService::isDuplicate(const QList<CategoryModel> &categories,
    const QString &trimmedName, const std::optional<QString> &editingId)
{
    // Letter case is levelled on both sides but blanks are not, so the caller must pass the name
    // already trimmed.
    const QString wanted = trimmedName.toLower();
    // The edited category is skipped by id: changing its own "Steel" to "steel" is no duplicate,
    // but the same name under another id is.
    for (const CategoryModel &category : categories)
        if (category.name.toLower() == wanted && !(editingId && category.id == *editingId))
            return true;
    return false;
}

QList<CategoryModel> CategoryMasterService::filter(
    const QList<CategoryModel> &categories, const QString &search)
{
    // Only an empty search returns everything; a single blank is searched for like any other text.
    if (search.isEmpty())
        return categories;
    const QString needle = search.toLower();
    QList<CategoryModel> out;
    for (const CategoryModel &category : categories)
        if (category.name.toLower().contains(needle)
            || category.description.value_or(QString()).toLower().contains(needle))
            out << category;
    return out;
}

void CategoryMasterService::createCategory(
    const QString &name, const QString &description, const Row &organization)
{
    Row row = formColumns(name, description);
    // Throws before the insert when nobody is signed in, so neither the category nor a trail row
    // is written.
    row["user_id"] = MasterRows::requireSignedIn("the category was not saved");
    db().from(kTable).insert(row).execute();
    saveActivity("CREATE", "Category created", name.trimmed(), organization);
}

void CategoryMasterService::updateCategory(
    const QString &id, const QString &name, const QString &description, const Row &organization)
{
    MasterRows::updateOwned(MasterRows::requireSignedIn("the category was not saved"), kTable, id,
        formColumns(name, description), "category", "it was not saved");
    saveActivity("UPDATE", "Category updated", name.trimmed(), organization);
}

void CategoryMasterService::deleteCategory(
    const QString &id, const QString &name, const Row &organization)
{
    // The trail row below uses the name passed by the caller, since the stored row is gone by
    // then.
    MasterRows::removeOwned(
        MasterRows::requireSignedIn("the category was not deleted"), kTable, id, "category");
    saveActivity("DELETE", "Category deleted", name, organization);
}

// A missing or empty `organizationName` is recorded as "Unknown".
Row CategoryMasterService::activityRow(const QString &changeType, const QString &activityType,
    const QString &accountName, const Row &organization)
{
    const QString organizationName = organization.value("organizationName").toString();
    return {{"account_name", accountName}, {"change_type", changeType},
        {"activity_type", activityType}, {"screen_name", "category_management"},
        {"organization_name",
            organizationName.isEmpty() ? QStringLiteral("Unknown") : organizationName},
        {"owner_name", "System"}};
}

} // namespace torvane

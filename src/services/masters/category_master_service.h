#pragma once

#include "core/models/category_model.h"
#include "core/row.h"

#include <QList>
#include <QString>

#include <optional>

namespace torvane {

// The category master's work on `categories`: the list, the duplicate test, saves and deletion,
// each with its row in the activity trail. Writes work on the signed-in account's rows and throw,
// with a text a user can read, when they could not do what they name; a trail row that fails is
// only printed.
class CategoryMasterService
{
public:
    // The account's categories as the cloud returns them, every value as text (a missing
    // description reads ""); empty when nobody is signed in or the read fails.
    static QList<CategoryModel> loadCategories();
    // Some listed category other than the one being edited has this name, letter case ignored.
    static bool isDuplicate(const QList<CategoryModel> &categories, const QString &trimmedName,
        const std::optional<QString> &editingId = std::nullopt);
    // Name or description contains the search text (as typed), letter case ignored.
    static QList<CategoryModel> filter(
        const QList<CategoryModel> &categories, const QString &search);

    static void createCategory(
        const QString &name, const QString &description, const Row &organization);
    static void updateCategory(const QString &id, const QString &name, const QString &description,
        const Row &organization);
    static void deleteCategory(const QString &id, const QString &name, const Row &organization);

    // The trail row of a save or deletion (without user and time).
    static Row activityRow(const QString &changeType, const QString &activityType,
        const QString &accountName, const Row &organization);
};

} // namespace torvane

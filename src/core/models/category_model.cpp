/*
 * Builds a product category from a row, taking values of other kinds as text, so an integer id 7
 * becomes "7".
 */
#include "category_model.h"

#include "model_fields.h"

#include <QHash>

namespace torvane {

CategoryModel CategoryModel::fromMap(const Row &map)
{
    CategoryModel m;
    m.id = ModelFields::asText(map, {"id"}).value_or(QString());
    m.name = ModelFields::asText(map, {"category_name", "categoryName"}).value_or(QString());
    m.description = ModelFields::asText(map, {"description"});
    m.createdAt = ModelFields::asText(map, {"created_at"});
    return m;
}

// Mixes just the fields operator== compares; adding the description would give equal categories
// different hashes.
size_t qHash(const CategoryModel &category, size_t seed)
{
    return ::qHash(category.id, seed) ^ ::qHash(category.name, seed);
}

} // namespace torvane

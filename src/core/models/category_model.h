#pragma once

#include "core/row.h"

#include <QString>

#include <optional>

namespace torvane {

// A product category. Two categories are the same when id and name agree.
struct CategoryModel
{
    QString id;
    QString name;
    std::optional<QString> description;
    std::optional<QString> createdAt; // as stored, not parsed

    static CategoryModel fromMap(const Row &map);
    bool operator==(const CategoryModel &other) const
    {
        return id == other.id && name == other.name;
    }
};

size_t qHash(const CategoryModel &category, size_t seed = 0);

} // namespace torvane

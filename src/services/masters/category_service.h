#pragma once

#include "core/row.h"

#include <QString>

namespace torvane {

// The signed-in owner's product categories, and categories created by the import.
class CategoryService
{
public:
    // Rows as stored; empty when signed out or on any error.
    static RowList getAllCategories();
    // {success, message}; never throws.
    static Row createCategory(const QString &categoryName);

    // A thirteen-digit millisecond id, strictly above every id handed out before in this
    // process, so an import creating several categories in one millisecond never repeats one.
    static QString nextCategoryId();
};

} // namespace torvane

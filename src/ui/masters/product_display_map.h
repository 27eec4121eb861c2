#pragma once

#include "core/row.h"

#include <QString>

namespace torvane {

// The map the product list holds for one `products` row: every key present, numbers as
// doubles, `imagePaths` as a list, and the row's `id`, by which edits, QR codes and deletions
// address the product.
class ProductDisplayMap
{
public:
    static Row fromRow(const Row &row);
    // The products whose name, category or description contains `query` ignoring case, in
    // their order; all of them for an empty query. The query is taken as typed.
    static RowList filter(const RowList &products, const QString &query);
};

} // namespace torvane

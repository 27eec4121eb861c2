#pragma once

#include "core/row.h"

#include <QString>

namespace torvane {

// The signed-in user's products: the list with stock on hand, creation, deletion by name and a
// rename carried into the rows that name the product.
class ProductService
{
public:
    // Every named product row with `currentStock` added; empty when signed out or on failure.
    static RowList getAllProducts();
    // {success, message}.
    static Row createProduct(const QString &category, const QString &categoryId,
        const QString &description, const QString &hsnCode, const QString &ownerId,
        const QString &productName, double price, double salePrice, const QString &unit);
    // The user's products of that name; their movements go with them and the stock value
    // follows.
    static Row deleteProduct(const QString &productName);
    // Sale items, purchase items and movements that name `oldName` take `newName`, all or none.
    static void updateProductNameEverywhere(const QString &newName, const QString &oldName);
};

} // namespace torvane

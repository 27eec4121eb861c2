#include "product_service.h"

#include "centralized_stock_service.h"
#include "cloud/supabase_service.h"
#include "core/console.h"
#include "core/date_format.h"

#include <stdexcept>

namespace torvane {

RowList ProductService::getAllProducts()
{
    const auto userId = SupabaseService::getCurrentUserId();
    if (!userId)
        return {};
    try {
        RowList out;
        for (Row row : db().from(QStringLiteral("products"))
                           .select(QStringLiteral("*"))
                           .eq(QStringLiteral("user_id"), *userId)
                           .execute()) {
            const QString name = row.value(QStringLiteral("product_name")).toString();
            if (name.isEmpty())
                continue;
            row.insert(QStringLiteral("currentStock"),
                CentralizedStockService::getCurrentStockBalance(name));
            out.append(row);
        }
        return out;
    } catch (const std::exception &) {
        return {};
    }
}

Row ProductService::createProduct(const QString &category, const QString &categoryId,
    const QString &description, const QString &hsnCode, const QString &ownerId,
    const QString &productName, double price, double salePrice, const QString &unit)
{
    try {
        const auto userId = SupabaseService::getCurrentUserId();
        if (!userId)
            throw std::runtime_error("User not authenticated");
        db().from(QStringLiteral("products"))
            .insert(Row {
                {QStringLiteral("user_id"), *userId},
                {QStringLiteral("product_name"), productName},
                {QStringLiteral("category"), category},
                {QStringLiteral("category_id"), categoryId},
                {QStringLiteral("material_center"), QString()},
                {QStringLiteral("material_center_id"), QString()},
                {QStringLiteral("unit"), unit},
                {QStringLiteral("unit_id"), QString()},
                {QStringLiteral("price"), price},
                {QStringLiteral("sale_price"), salePrice},
                {QStringLiteral("description"), description},
                {QStringLiteral("hsn_code"), hsnCode},
                {QStringLiteral("image_paths"), QString()},
                {QStringLiteral("opening_stock_units"), 0.0},
                {QStringLiteral("opening_stock_units_value"), 0.0},
                {QStringLiteral("current_stock_units"), 0.0},
                {QStringLiteral("current_stock_units_value"), 0.0},
                {QStringLiteral("cost_per_item"), 0.0},
                {QStringLiteral("enable_low_stock_reminder"), 0},
                {QStringLiteral("minimum_stock"), 0.0},
                {QStringLiteral("owner_id"),
                    ownerId.isEmpty() ? QStringLiteral("default_owner") : ownerId},
                {QStringLiteral("created_at"), DateFormat::isoLocalNow()},
            })
            .execute();
        return {{QStringLiteral("success"), true},
            {QStringLiteral("message"), QStringLiteral("Product created successfully")}};
    } catch (const std::exception &error) {
        return {{QStringLiteral("success"), false},
            {QStringLiteral("message"),
                QStringLiteral("Error creating product: %1").arg(error.what())}};
    }
}

Row ProductService::deleteProduct(const QString &productName)
{
    try {
        const auto userId = SupabaseService::getCurrentUserId();
        if (!userId)
            throw std::runtime_error("User not authenticated");
        db().atomically([&] {
            db().from(QStringLiteral("products"))
                .remove()
                .eq(QStringLiteral("user_id"), *userId)
                .eq(QStringLiteral("product_name"), productName)
                .execute();
            CentralizedStockService::revalueStockAccount();
        });
        return {{QStringLiteral("success"), true},
            {QStringLiteral("message"), QStringLiteral("Product deleted successfully")}};
    } catch (const std::exception &error) {
        Console::failure(
            QStringLiteral("Exception in ProductService.deleteProduct: %1").arg(error.what()));
        return {{QStringLiteral("success"), false},
            {QStringLiteral("message"),
                QStringLiteral("Error deleting product: %1").arg(error.what())}};
    }
}

void ProductService::updateProductNameEverywhere(const QString &newName, const QString &oldName)
{
    const auto userId = SupabaseService::getCurrentUserId();
    if (newName.isEmpty() || oldName.isEmpty() || !userId)
        return;
    Console::progress(
        QStringLiteral("Starting product name update: %1 → %2").arg(oldName, newName));
    try {
        db().atomically([&] {
            for (const QString &table :
                {QStringLiteral("sale_items"), QStringLiteral("purchase_items")}) {
                for (const QString &column :
                    {QStringLiteral("product_name"), QStringLiteral("item")}) {
                    db().from(table)
                        .update({{QStringLiteral("product_name"), newName},
                            {QStringLiteral("item"), newName}})
                        .eq(QStringLiteral("user_id"), *userId)
                        .eq(column, oldName)
                        .execute();
                }
            }
            db().from(QStringLiteral("stock_transactions"))
                .update({{QStringLiteral("product_name"), newName}})
                .eq(QStringLiteral("user_id"), *userId)
                .eq(QStringLiteral("product_name"), oldName)
                .execute();
        });
        Console::done(QStringLiteral("Product name update completed"));
    } catch (const std::exception &error) {
        Console::failure(
            QStringLiteral("Error updating product name references: %1").arg(error.what()));
    }
}

} // namespace torvane

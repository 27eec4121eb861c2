/*
 * Translates stored product rows into the maps the product form loads, and searches lists of such
 * maps. fromRow renames columns, for instance price to onMrpPrice, and settles the value types, so
 * that filter and ProductFormState::load can rely on fixed keys. Neither function keeps state or
 * changes its input.
 */
#include "ui/masters/product_display_map.h"

#include "core/date_format.h"
#include "core/row_values.h"

#include <QStringList>

namespace torvane {

namespace {

// Reads a stored flag strictly: a bool counts as it is, and a number only when it equals 1. So 1
// is on, while 0, 2 and the text "1" are off.
bool isOn(const QVariant &value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    if (value.typeId() == QMetaType::QString || value.isNull())
        return false;
    bool ok = false;
    return value.toDouble(&ok) == 1.0 && ok;
}

} // namespace

Row ProductDisplayMap::fromRow(const Row &row)
{
    QStringList images;
    // Splitting an empty text still yields one empty piece, so the test keeps a product without
    // images at an empty list. "a.jpg,,b.jpg" gives two paths.
    for (const QString &piece : RowValues::text(row, "image_paths").split(u','))
        if (!piece.isEmpty())
            images << piece;
    const QString created = RowValues::text(row, "created_at");
    return {
        {QStringLiteral("id"), row.value(QStringLiteral("id"))},
        {QStringLiteral("name"), RowValues::text(row, "product_name")},
        {QStringLiteral("materialCenter"), RowValues::text(row, "material_center")},
        {QStringLiteral("category"), RowValues::text(row, "category")},
        {QStringLiteral("unit"), RowValues::text(row, "unit")},
        {QStringLiteral("onMrpPrice"), RowValues::number(row, "price")},
        {QStringLiteral("onSalePrice"), RowValues::number(row, "sale_price")},
        {QStringLiteral("description"), RowValues::text(row, "description")},
        {QStringLiteral("hsnCode"), RowValues::text(row, "hsn_code")},
        {QStringLiteral("qrCode"), RowValues::text(row, "qr_code")},
        {QStringLiteral("imagePaths"), images},
        {QStringLiteral("openingStockBalance"), RowValues::number(row, "opening_stock_units")},
        {QStringLiteral("openingStockValue"), RowValues::number(row, "opening_stock_units_value")},
        {QStringLiteral("currentStockBalance"), RowValues::number(row, "current_stock_units")},
        {QStringLiteral("currentStockValue"), RowValues::number(row, "current_stock_units_value")},
        {QStringLiteral("costPerItem"), RowValues::number(row, "cost_per_item")},
        {QStringLiteral("enableLowStockReminder"),
            isOn(row.value(QStringLiteral("enable_low_stock_reminder")))},
        {QStringLiteral("minimumStockLimit"), RowValues::number(row, "minimum_stock")},
        {QStringLiteral("createdAt"), created.isEmpty() ? DateFormat::isoLocalNow() : created},
        {QStringLiteral("ownerId"), RowValues::text(row, "owner_id")},
    };
}

RowList ProductDisplayMap::filter(const RowList &products, const QString &query)
{
    if (query.isEmpty())
        return products;
    // Both sides are lowered, so "TEA" finds "Green Tea".
    const QString wanted = query.toLower();
    RowList out;
    for (const Row &product : products) {
        for (const char *key : {"name", "category", "description"}) {
            if (product.value(QLatin1String(key)).toString().toLower().contains(wanted)) {
                out << product;
                // One matching key is enough; without the break, a product matching in both name
                // and category would be listed twice.
                break;
            }
        }
    }
    return out;
}

} // namespace torvane

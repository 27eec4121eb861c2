#include "ui/masters/product_display_map.h"

#include "core/date_format.h"

#include <QStringList>

namespace torvane {

namespace {

QString text(const Row &row, const char *column)
{
    const QVariant value = row.value(QLatin1String(column));
    return value.isNull() ? QString() : value.toString();
}

double number(const Row &row, const char *column)
{
    return row.value(QLatin1String(column)).toDouble();
}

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
    for (const QString &piece : text(row, "image_paths").split(u','))
        if (!piece.isEmpty())
            images << piece;
    const QString created = text(row, "created_at");
    return {
        {QStringLiteral("id"), row.value(QStringLiteral("id"))},
        {QStringLiteral("name"), text(row, "product_name")},
        {QStringLiteral("materialCenter"), text(row, "material_center")},
        {QStringLiteral("category"), text(row, "category")},
        {QStringLiteral("unit"), text(row, "unit")},
        {QStringLiteral("onMrpPrice"), number(row, "price")},
        {QStringLiteral("onSalePrice"), number(row, "sale_price")},
        {QStringLiteral("description"), text(row, "description")},
        {QStringLiteral("hsnCode"), text(row, "hsn_code")},
        {QStringLiteral("qrCode"), text(row, "qr_code")},
        {QStringLiteral("imagePaths"), images},
        {QStringLiteral("openingStockBalance"), number(row, "opening_stock_units")},
        {QStringLiteral("openingStockValue"), number(row, "opening_stock_units_value")},
        {QStringLiteral("currentStockBalance"), number(row, "current_stock_units")},
        {QStringLiteral("currentStockValue"), number(row, "current_stock_units_value")},
        {QStringLiteral("costPerItem"), number(row, "cost_per_item")},
        {QStringLiteral("enableLowStockReminder"),
            isOn(row.value(QStringLiteral("enable_low_stock_reminder")))},
        {QStringLiteral("minimumStockLimit"), number(row, "minimum_stock")},
        {QStringLiteral("createdAt"), created.isEmpty() ? DateFormat::isoLocalNow() : created},
        {QStringLiteral("ownerId"), text(row, "owner_id")},
    };
}

RowList ProductDisplayMap::filter(const RowList &products, const QString &query)
{
    if (query.isEmpty())
        return products;
    const QString wanted = query.toLower();
    RowList out;
    for (const Row &product : products) {
        for (const char *key : {"name", "category", "description"}) {
            if (product.value(QLatin1String(key)).toString().toLower().contains(wanted)) {
                out << product;
                break;
            }
        }
    }
    return out;
}

} // namespace torvane

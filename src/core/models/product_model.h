#pragma once

#include "core/row.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace torvane {

// One product as the product master and the importers handle it. fromMap tries the column name
// first; toMap writes camelCase keys (it is not a cloud row).
struct ProductModel
{
    QString productName;
    std::optional<QString> description;
    QStringList imagePaths;
    std::optional<QDateTime> createdAt;
    std::optional<double> onMrpPrice;
    std::optional<double> onSalePrice;
    std::optional<QString> unit;
    std::optional<QString> unitId;
    std::optional<QString> category;
    std::optional<QString> ownerId;
    std::optional<QString> hsnCode;
    std::optional<double> openingStockUnits;
    std::optional<double> openingStockUnitsValue;
    std::optional<double> currentStockUnits;
    std::optional<double> currentStockUnitsValue;
    std::optional<double> costPerItem;
    std::optional<qint64> id; // only an integer id is kept

    static ProductModel fromMap(const Row &map);
    Row toMap() const;
};

} // namespace torvane

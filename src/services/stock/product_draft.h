#pragma once

#include "core/row.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace torvane {

// What the product form hands the save: the typed texts as they stand and the choices made.
// Numbers stay text here; `number` reads them the one way every product save does.
struct ProductDraft
{
    QString productName;
    QString hsnCode;
    QString description;
    std::optional<QString> category;
    std::optional<QString> materialCenter;
    std::optional<QString> unit;
    QString price;
    QString salePrice;
    QString costPerItem;
    QString openingStock;
    QString openingStockValue;
    QString minimumStock;
    bool enableLowStockReminder = false;
    QStringList pickedImages; // files as picked, in order

    // Trimmed text read as a decimal number; empty or unreadable text is 0.
    static double number(const QString &text);
    // Shortest text that reads back to the same value, ".0" for whole numbers (250 -> "250.0").
    static QString decimalText(double value);

    QString trimmedName() const { return productName.trimmed(); }
    double openingQuantity() const { return number(openingStock); }
    // Rate of the opening movement: value ÷ quantity when both are above 0, else the MRP, else 0.
    double openingRate() const;

    // The columns a save writes from the form (no key, owner, times, stock or QR columns).
    // `*_id` values are the ids found for the chosen names, null when none matched.
    Row formColumns(
        const QVariant &categoryId, const QVariant &materialCenterId, const QVariant &unitId) const;
};

} // namespace torvane

#pragma once

#include "ui/foundation/text_controller.h"

#include <QString>

#include <optional>

namespace torvane {

// One item row of the sales entry form: its figures and the texts of its five boxes. The
// figures, not the texts, are what the totals and the save read. Rows are held by pointer so
// that an answer arriving late finds the very row it was asked for.
class SaleItem
{
public:
    SaleItem(
        int sn, const QString &item, double qty, const QString &unit, double price, double amount);
    SaleItem(const SaleItem &) = delete;
    SaleItem &operator=(const SaleItem &) = delete;

    // Value equality over the six figures; the quantity texts and the boxes take no part.
    bool operator==(const SaleItem &other) const;
    // "SaleItem(sn: 1, item: Soap, qty: 2.0, unit: PCS, price: 10.0, amount: 20.0)"
    QString toString() const;
    // True when the quantity sheet left terms, an expression or a description on the row.
    bool hasQuantityDetails() const;

    int sn;
    QString item;
    // The chosen product's id; empty for a typed or unknown product (the purchase form sends it,
    // the sales form looks ids up by name).
    QString productId;
    double qty;
    QString unit;
    double price;
    double amount;
    std::optional<QString> quantityTerms;
    std::optional<QString> quantityDescription;
    std::optional<QString> quantityExpression;

    TextController itemController;
    TextController qtyController;
    TextController unitController;
    TextController priceController;
    TextController amountController;
};

size_t qHash(const SaleItem &item, size_t seed = 0) noexcept;

// The purchase form's item rows are the same record in the same item table.
using PurchaseItem = SaleItem;

} // namespace torvane

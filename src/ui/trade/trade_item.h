#pragma once

#include "ui/foundation/text_controller.h"

#include <QString>

#include <optional>

namespace torvane {

// One item row of a trade voucher form: its figures and the texts of its five boxes. The
// figures, not the texts, are what the totals and the save read. Rows are held by pointer so
// that an answer arriving late finds the very row it was asked for.
class TradeItem
{
public:
    TradeItem(
        int sn, const QString &item, double qty, const QString &unit, double price, double amount);
    TradeItem(const TradeItem &) = delete;
    TradeItem &operator=(const TradeItem &) = delete;

    // Value equality over the six figures; the quantity texts and the boxes take no part.
    bool operator==(const TradeItem &other) const;
    // "SaleItem(sn: 1, item: Soap, qty: 2.0, unit: PCS, price: 10.0, amount: 20.0)"
    QString toString() const;
    // True when the quantity sheet left terms, an expression or a description on the row.
    bool hasQuantityDetails() const;

    int sn;
    QString item;
    // The chosen product's id; empty for a typed or unknown product (the purchase form sends it,
    // a sale's is looked up by name when it is posted).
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

size_t qHash(const TradeItem &item, size_t seed = 0) noexcept;

// The sales and purchase forms' rows are the same record.
using SaleItem = TradeItem;
using PurchaseItem = TradeItem;

} // namespace torvane

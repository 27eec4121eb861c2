#pragma once

#include "core/row.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace torvane {

// The kinds of stock movement, in the order lists of types show them.
enum class StockTransactionType {
    purchase,
    sale,
    rent,
    rental_return,
    opening,
    adjustment,
    return_in,
    return_out,
};

// One stock movement in memory; never changed after construction.
struct StockTransactionModel
{
    QString id;
    QString productId;
    QString productName;
    StockTransactionType transactionType = StockTransactionType::adjustment;
    double quantity = 0.0;
    double rate = 0.0;
    double amount = 0.0;
    QDateTime transactionDate;
    std::optional<QString> referenceId;
    std::optional<QString> referenceNumber;
    std::optional<QString> notes;

    // Tolerant of other shapes; a map that cannot be read still gives a movement (type
    // adjustment, zero figures, notes "Error parsing transaction data: ...").
    static StockTransactionModel fromMap(const Row &map);
    // A `stock_transactions` row as the map fromMap reads (productName, quantity, amount, ...);
    // a row that cannot be read gives an "Error Loading Data" map. Its date may be given read
    // already, as a QDateTime.
    static Row mapOfStoredRow(const Row &row);

    // "sell", " SALE " and so on; anything unknown is an adjustment.
    static StockTransactionType parseType(const QString &text);
    static QString valueName(StockTransactionType type); // "rental_return"
    static QString storedText(StockTransactionType type); // "RENTAL_RETURN"
    static QString textForm(StockTransactionType type); // "StockTransactionType.sale"
    static bool isStockIn(StockTransactionType type); // purchase, opening, return_in
};

} // namespace torvane

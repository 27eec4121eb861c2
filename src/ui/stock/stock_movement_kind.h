#pragma once

#include "core/models/stock_transaction_model.h"
#include "ui/foundation/app_theme.h"

#include <QColor>
#include <QString>

namespace torvane {

// How the stock screens name, colour and mark a movement. Rental movements are shown by their
// direction, whatever type they were stored under: going out (below 0) is "Rent", coming back
// (above 0) "Return Rental".
class StockMovementKind
{
public:
    static StockTransactionType of(const StockTransactionModel &movement);
    // Where the type stands among the types ordered by their labels, as the list sorts them.
    static int labelRank(StockTransactionType type);

    static QString label(StockTransactionType type); // "Return Rental"
    static QColor color(StockTransactionType type);
    // The role of the type's name as text.
    static AppTheme::Role ink(StockTransactionType type);
    static QString symbol(StockTransactionType type); // "↩"
    // The type's value name with its first letter capital: "Rental_return".
    static QString capitalized(StockTransactionType type);
};

} // namespace torvane

#pragma once

#include "core/models/stock_transaction_model.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <variant>

namespace torvane {

// What the stock movement list keeps of the movements and in what order, for a list held whole
// and for the store's pages of a long one: the product's name or the reference holding the
// searched text (ignoring case), the kind chosen, and a column's order, stable over the order
// the movements come in (by date, newest first, then as entered).
class StockMovementList
{
public:
    struct Query
    {
        QString search;
        std::optional<StockTransactionType> kind;
        // productName, quantity, rate, amount, transactionType, referenceNumber; anything else
        // is the date.
        QString sortKey = QStringLiteral("transactionDate");
        bool ascending = true;
        // Where a kind stands when sorting by type: the list sorts by the kind's label.
        std::function<int(StockTransactionType)> kindRank;
    };
    using SortKey = std::variant<QString, double, QDateTime, int>;

    // A rental movement's kind is its direction, whatever type it was stored under: going out
    // (below 0) it is rent, coming back (above 0) a rental return.
    static StockTransactionType kindOf(const StockTransactionModel &movement);
    static bool keeps(const StockTransactionModel &movement, const Query &query);
    static SortKey sortKey(const StockTransactionModel &movement, const Query &query);
    // -1, 0 or 1, as the column compares: texts by code unit, numbers and dates by value.
    static int compare(const SortKey &a, const SortKey &b);
    static QList<StockTransactionModel> filteredAndSorted(
        const QList<StockTransactionModel> &movements, const Query &query);
};

} // namespace torvane

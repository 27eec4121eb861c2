#pragma once

#include "core/models/product_model.h"
#include "services/trade/trade_kind.h"

#include <QString>

namespace torvane {

class TradeItem;

// What sets the sales form's rows apart from the purchase form's: which rows may go, what a
// chosen product brings, the stock line, the quantity sheet's texts and how the bill-sundry rows
// are numbered and follow a change. The rules themselves are TradeFormState's.
struct TradeFormTraits
{
    TradeKind kind;

    // The only item row stays and the rest are numbered from 1 again after a removal; else any
    // row may go, the last one too, and the others keep their numbers.
    bool keepsLastItem;
    // The price a chosen product brings to its row.
    double (*productPrice)(const ProductModel &product, double averagePrice);
    bool productIdOnRow; // the chosen product's id goes on the row
    QString (*stockLine)(const ProductModel &product, double stock, double averagePrice);
    // The quantity sheet opens with the row's expression, else with this.
    QString (*sheetOpening)(const TradeItem &row);
    // What the quantity box shows of the quantity the sheet worked out of `typed`.
    QString (*sheetQuantityText)(double quantity, const QString &typed);

    bool numbersBillSundries; // a new bill-sundry row takes the next number, else 0
    // A removed bill-sundry row or a chosen label works out every row again; else only the GST
    // rows follow the taxable value (and a chosen label takes its sign first).
    bool sundryChangeRecalculatesAll;

    static const TradeFormTraits &of(TradeKind kind);
};

} // namespace torvane

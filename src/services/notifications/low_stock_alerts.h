#pragma once

#include "core/row.h"

#include <QHash>
#include <QString>

#include <functional>

namespace torvane {

// The header's stock alerts: which products sit at or below their minimum, and how they read.
// Stock on hand comes from the stock ledger through a reader (product name -> units), never from
// a stored column that postings do not keep.
class LowStockAlerts
{
public:
    using StockReader = std::function<QHash<QString, double>()>;

    // A product is low when its minimum is above 0 and its stock on hand is at or below it.
    static bool isLow(double current, double minimum);
    static QString status(double current, double minimum);
    // The filled fraction of the bar, as a whole percentage cut (not rounded), within 0..100.
    static int percent(double current, double minimum);
    // The bell's badge: "" for none, the count up to 99, "99+" above.
    static QString badgeText(int count);

    // Rows of `products` with reminders on (product_name, minimum_stock) that are low on stock,
    // each with "current_stock" added from `onHand`; in the given order.
    static RowList collect(const RowList &products, const QHash<QString, double> &onHand);

    // The signed-in account's low-stock products. Throws on a cloud or reader failure; an empty
    // list when nobody is signed in.
    static RowList load();
    static void setStockReader(StockReader reader);

private:
    static StockReader &reader();
};

} // namespace torvane

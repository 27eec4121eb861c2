#pragma once

#include "core/money.h"
#include "core/row.h"
#include "core/unit_quantities.h"
#include "services/stock/stock_figures.h"

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace torvane {

// The stock of every product of the product master at average cost, and the products that have
// run low: stock at or above 0 and below the product's reorder level. One read of the products
// and one of their running stock figures, whatever the number of products.
struct StockSummary
{
    struct Alert
    {
        QString productName;
        double currentStock = 0.0;
        double reorderLevel = 0.0;
        double averagePrice = 0.0;
        double stockValue = 0.0;
    };

    static constexpr double kDefaultReorderLevel = 10.0;
    static constexpr int kCacheMinutes = 10;

    QList<Alert> alerts;
    UnitQuantities quantities; // stock on hand unit by unit
    Money totalValue;
    int totalProducts = 0;

    // The product master's `minimum_stock` where the product sets one above 0, else 10.
    static double reorderLevelOf(const Row &product);
    static bool isAlert(double stock, double reorderLevel);
    // Products (`product_name`, `minimum_stock`, `unit`) in the given order, unnamed ones left
    // out.
    static StockSummary summarize(
        const RowList &products, const QHash<QString, StockFigure> &figures);
    // The signed-in account's summary; empty when signed out. Raises on a failed read.
    static StockSummary load();
    // The summary the dashboard shows: the organization's cached one while it is younger than
    // ten minutes, else a fresh load that is then cached under `now`.
    static StockSummary forDashboard(const QString &organizationId, const QDateTime &now);

    QJsonObject toJson() const;
    // Missing totals read as 0.
    static StockSummary fromJson(const QJsonObject &json);
};

} // namespace torvane

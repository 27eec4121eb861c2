#pragma once

#include "core/row.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace torvane {

// One card of the threshold screen: a product, a category or a material centre against its
// minimum stock.
struct ThresholdRecord
{
    QString name;
    double minThreshold = 0.0;
    double maxThreshold = 0.0;
    double currentStock = 0.0;
    QString status; // "Critical Alert", "Optimal" or "Above Target"
    QString trend; // "up", "stable" or "down"
    double efficiency = 0.0; // percent, 0 to 100
    // When the product, or the newest of the group's products, last changed; none when never.
    std::optional<QDateTime> lastUpdated;
    QString unit; // products only

    bool operator==(const ThresholdRecord &) const = default;
};

// The threshold records of the signed-in owner's products, categories and material centres,
// from the product minimums and the running stock figures, and the figures over all of them.
class StockThresholds
{
public:
    struct Records
    {
        QList<ThresholdRecord> products;
        QList<ThresholdRecord> categories;
        QList<ThresholdRecord> centers;
    };
    struct Summary
    {
        int records = 0;
        int criticalAlerts = 0;
        double meanEfficiency = 0.0;
        int centers = 0;
    };

    // One read of the products (with their stock), the categories and the centres. Raises when
    // a read fails or a product's minimum or date cannot be read.
    static Records load();

    // A product row with `currentStock`, `minimum_stock`, `unit`, `updated_at`, `created_at`.
    static ThresholdRecord productRecord(const Row &product);
    // A category (maximum 5 times the minimums) or centre (8 times) over its member products.
    static ThresholdRecord groupRecord(
        const QString &name, const RowList &members, double maximumFactor);
    static Summary summarize(const Records &records);

    // "<whole hours> hours ago" from `then` to `now`.
    static QString hoursAgo(const QDateTime &then, const QDateTime &now);
};

} // namespace torvane

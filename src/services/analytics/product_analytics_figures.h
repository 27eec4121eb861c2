#pragma once

#include "core/date_range.h"
#include "core/row.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace torvane {

// What the product analytics screen shows: the stock analytics of the products of a category
// with the sales of a period (CentralizedStockService), the products themselves, twelve months
// of sales and gross profit, and what the books say of categories and products. Nothing is read
// while nobody is signed in.
//
//   auto f = ProductAnalyticsFigures::load(period, "Tea", today); // on a worker
class ProductAnalyticsFigures
{
public:
    struct Month
    {
        QString label; // "Mar 24"
        double revenue = 0; // the items' amount of the month's sales
        double profit = 0; // less their cost at the stock ledger
        double units = 0; // quantity sold
        std::optional<double> margin; // profit ÷ revenue, percent
        std::optional<double> growth; // revenue against the month before, percent
    };
    struct Share
    {
        QString name;
        double amount = 0;
    };

    bool signedIn = false;
    Row analytics; // summary, productAnalytics, reportDate
    RowList products; // display maps: name, category, unit, onMrpPrice, onSalePrice,
                      // openingStockBalance
    QStringList categories; // "All Categories", then the products' in the order first met
    int distinctProducts = 0;
    QList<Month> months; // twelve, oldest first, ending with today's month
    std::optional<double> salesGrowth; // the period's sales against the period before
    std::optional<double> turnover; // cost of goods sold ÷ stock value
    QString stockLevel; // "Optimal", "Low" or "Restock"
    QList<Share> categorySales; // sales amount by category, largest first
    QVariantList topProducts; // the five product analytics of the largest sales amount
    std::optional<Share> fastestGrowing; // amount: growth in percent against the period before
    std::optional<Share> lowestStock; // amount: the stock on hand
    int customers = 0; // parties of the period's sales
    std::optional<double> lifetimeValue; // the period's sales ÷ customers

    static ProductAnalyticsFigures load(
        const std::optional<DateRange> &period, const QString &category, const QDate &today);

    // One products row as the screen keeps it; raises when a price or the opening stock is
    // present but no number.
    static Row displayMap(const Row &product);
    static QStringList categoriesOf(const RowList &displayMaps);
    // "Trending" above 20 %, "Stable" above 10 %, else "Growing".
    static QString statusWord(double profitMargin);
};

} // namespace torvane

#pragma once

#include "core/money.h"
#include "core/row.h"
#include "core/unit_quantities.h"

#include <QList>
#include <QString>

namespace torvane {

// The stock analytics of CentralizedStockService: one record per product of the product master
// and their summary. Amounts are paise (a sale's amount is its quantity times its rate, rounded
// once), so the summary's sums are the sums of the records; quantities, prices per unit and
// margins stay numbers. The empty analytics stand for none, a failed read included.
struct StockAnalysis
{
    struct Product
    {
        QString name;
        double currentStock = 0; // every movement's signed quantity
        double avgPrice = 0; // the average cost of the stock figures
        Money stockValue; // at average cost
        QString category;
        QString unit;
        QString stockStatus; // "In Stock", "Low Stock", "Out of Stock"
        double salesQuantity = 0; // sold or rented out
        Money salesAmount;
        double avgSalePrice = 0;
        qint64 salesCount = 0;
        double purchaseQuantity = 0; // bought, opening or returned in
        Money purchaseAmount;
        double avgPurchasePrice = 0;
        qint64 purchaseCount = 0;
        Money cost; // the sold quantity at the average purchase price
        Money grossProfit() const { return salesAmount - cost; }
        double profitMargin() const; // percent of the sales amount; 0 without sales

        // The product's record of CentralizedStockService::getStockAnalytics.
        Row toRow() const;
    };
    struct Summary
    {
        int products = 0;
        double stockQuantity = 0;
        UnitQuantities stockByUnit; // metres and pieces never add up
        Money stockValue;
        int lowStock = 0; // above 0 and below 10
        int outOfStock = 0; // 0 or less
        Money cogs;
        Money sales;
        Money grossProfit() const { return sales - cogs; }
        double grossProfitMargin() const; // percent of the sales; 0 without sales
        double averageStockValue() const; // per product; 0 without products
    };

    Summary summary;
    QList<Product> products; // in the order of the product rows
    QString reportDate; // local time, ISO-8601

    // Adds `product` to the records and its figures to the summary.
    void add(const Product &product);
    // The map of CentralizedStockService::getStockAnalytics: summary, productAnalytics,
    // reportDate.
    Row toRow() const;
};

} // namespace torvane

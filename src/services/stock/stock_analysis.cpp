/*
 * Gathers per-product stock records and their running summary, then lays both out as one map.
 * add() is the way in: it appends the product and folds its figures into the summary, so a product
 * put straight into the list would be missing from the totals. Margins and averages are not stored
 * but worked out from the totals whenever they are asked for.
 */
#include "stock_analysis.h"

#include "core/row_shape.h"

namespace torvane {

namespace {

// Each product's record: the same keys for every product, in this order.
const RowShape &analyticsRecordShape()
{
    static const RowShape shape = RowShape::inOrder({QStringLiteral("productName"),
        QStringLiteral("currentStock"), QStringLiteral("avgPrice"), QStringLiteral("stockValue"),
        QStringLiteral("category"), QStringLiteral("unit"), QStringLiteral("stockStatus"),
        QStringLiteral("totalSalesQuantity"), QStringLiteral("totalSalesAmount"),
        QStringLiteral("avgSalePrice"), QStringLiteral("salesCount"),
        QStringLiteral("totalPurchaseQuantity"), QStringLiteral("totalPurchaseAmount"),
        QStringLiteral("avgPurchasePrice"), QStringLiteral("purchaseCount"),
        QStringLiteral("grossProfit"), QStringLiteral("profitMargin")});
    return shape;
}

// Paise are divided by paise, so the scale cancels: 2500 of 10000 gives 25. A whole of zero or
// less gives 0 instead of a division by zero.
double percentOf(Money part, Money whole)
{
    return whole > Money() ? double(part.paise()) / double(whole.paise()) * 100.0 : 0.0;
}

} // namespace

double StockAnalysis::Product::profitMargin() const
{
    return percentOf(grossProfit(), salesAmount);
}

Row StockAnalysis::Product::toRow() const
{
    // These 17 values stand in the key order of analyticsRecordShape(), because make() asks for
    // them by index. A column added or moved has to change in both lists.
    QVariant values[] = {name, currentStock, avgPrice, stockValue.toDouble(), category, unit,
        stockStatus, salesQuantity, salesAmount.toDouble(), avgSalePrice, salesCount,
        purchaseQuantity, purchaseAmount.toDouble(), avgPurchasePrice, purchaseCount,
        grossProfit().toDouble(), profitMargin()};
    return analyticsRecordShape().make([&](int i) { return std::move(values[i]); });
}

// The margin of the totals, not the mean of the products' margins: profits of 50 on sales of 100
// and 0 on 300 give 12.5, not 25.
double StockAnalysis::Summary::grossProfitMargin() const
{
    return percentOf(grossProfit(), sales);
}

double StockAnalysis::Summary::averageStockValue() const
{
    return products > 0 ? stockValue.toDouble() / products : 0.0;
}

void StockAnalysis::add(const Product &product)
{
    products.append(product);
    ++summary.products;
    summary.stockQuantity += product.currentStock;
    summary.stockByUnit.add(product.unit, product.currentStock);
    summary.stockValue += product.stockValue;
    summary.sales += product.salesAmount;
    summary.cogs += product.cost;
    // Negative stock counts as out of stock, and exactly 10 is neither out nor low. The bare
    // number decides, whatever the unit; stockStatus is not consulted.
    if (product.currentStock <= 0)
        ++summary.outOfStock;
    else if (product.currentStock < 10)
        ++summary.lowStock;
}

Row StockAnalysis::toRow() const
{
    QVariantList records;
    records.reserve(products.size());
    for (const Product &product : products)
        records.append(product.toRow());
    return {
        {QStringLiteral("summary"),
            Row {
                {QStringLiteral("totalProducts"), summary.products},
                {QStringLiteral("totalStockQuantity"), summary.stockQuantity},
                {QStringLiteral("stockByUnit"), summary.stockByUnit.toList()},
                {QStringLiteral("totalStockValue"), summary.stockValue.toDouble()},
                {QStringLiteral("averageStockValue"), summary.averageStockValue()},
                {QStringLiteral("lowStockProducts"), summary.lowStock},
                {QStringLiteral("outOfStockProducts"), summary.outOfStock},
                {QStringLiteral("totalCOGS"), summary.cogs.toDouble()},
                {QStringLiteral("totalSales"), summary.sales.toDouble()},
                {QStringLiteral("grossProfit"), summary.grossProfit().toDouble()},
                {QStringLiteral("grossProfitMargin"), summary.grossProfitMargin()},
            }},
        {QStringLiteral("productAnalytics"), records},
        {QStringLiteral("reportDate"), reportDate},
    };
}

} // namespace torvane

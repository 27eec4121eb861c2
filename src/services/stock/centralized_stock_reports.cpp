// The read-only reports of CentralizedStockService.
#include "centralized_stock_service.h"

#include "cloud/supabase_service.h"
#include "core/console.h"
#include "core/date_format.h"
#include "core/zamko_logger.h"
#include "stock_figures.h"

#include <QHash>
#include <QStringList>

#include <cmath>

namespace torvane {

using cloud::Order;

namespace {

const QString kTag = QStringLiteral("StockService");

Row emptyAnalytics()
{
    return {
        {QStringLiteral("summary"),
            Row {
                {QStringLiteral("totalProducts"), 0},
                {QStringLiteral("totalStockQuantity"), 0.0},
                {QStringLiteral("totalStockValue"), 0.0},
                {QStringLiteral("averageStockValue"), 0.0},
                {QStringLiteral("lowStockProducts"), 0},
                {QStringLiteral("outOfStockProducts"), 0},
                {QStringLiteral("totalCOGS"), 0.0},
                {QStringLiteral("totalSales"), 0.0},
                {QStringLiteral("grossProfit"), 0.0},
                {QStringLiteral("grossProfitMargin"), 0.0},
            }},
        {QStringLiteral("productAnalytics"), QVariantList()},
        {QStringLiteral("reportDate"), DateFormat::isoLocalNow()},
    };
}

bool isAnalysisOut(StockTransactionType t)
{
    return t == StockTransactionType::sale || t == StockTransactionType::rent
        || t == StockTransactionType::rental_return || t == StockTransactionType::return_out;
}

QString statusOf(double stock)
{
    if (stock >= 10)
        return QStringLiteral("In Stock");
    if (stock > 0)
        return QStringLiteral("Low Stock");
    return QStringLiteral("Out of Stock");
}

} // namespace

QList<StockTransactionModel> CentralizedStockService::loadStockTransactions()
{
    QList<StockTransactionModel> out;
    const auto userId = SupabaseService::getCurrentUserId();
    if (!userId) {
        ZamkoLogger::warning(QStringLiteral("User not authenticated"), kTag);
        return out;
    }
    try {
        ZamkoLogger::info(
            QStringLiteral("Loading stock transactions for user: %1").arg(*userId), kTag);
        const RowList rows = db().from(QStringLiteral("stock_transactions"))
                                 .select(QStringLiteral("*"))
                                 .eq(QStringLiteral("user_id"), *userId)
                                 .order(QStringLiteral("transaction_date"), Order::Desc)
                                 .execute();
        ZamkoLogger::info(
            QStringLiteral("Found %1 stock transactions in database").arg(rows.size()), kTag);
        for (const Row &row : rows)
            out.append(StockTransactionModel::fromMap(convertFromDbMap(row)));
        ZamkoLogger::info(QStringLiteral("Successfully converted %1 out of %2 transactions")
                              .arg(out.size())
                              .arg(rows.size()),
            kTag);
    } catch (const std::exception &error) {
        ZamkoLogger::error(
            QStringLiteral("Error loading stock transactions: %1").arg(error.what()), kTag);
        out.clear();
    }
    return out;
}

RowList CentralizedStockService::getCurrentStockStatus(const RowList &products)
{
    QHash<QString, StockFigure> figures;
    try {
        if (const auto userId = SupabaseService::getCurrentUserId())
            for (const StockFigure &figure : StockFigures::readAll(*userId))
                figures.insert(figure.productName, figure);
    } catch (const std::exception &error) {
        Console::failure(QStringLiteral("Error getting current stock: %1").arg(error.what()));
    }
    RowList out;
    for (const Row &product : products) {
        QString name = product.value(QStringLiteral("product_name")).toString();
        if (name.isEmpty())
            name = product.value(QStringLiteral("name")).toString();
        if (name.isEmpty())
            continue;
        const StockFigure figure = figures.value(name);
        const double value = figure.stockValue().toDouble();
        Row copy = product;
        copy.insert(QStringLiteral("currentStock"), figure.onHand());
        copy.insert(QStringLiteral("avgPrice"), figure.averageCost());
        copy.insert(QStringLiteral("stockValue"), value);
        Console::print(
            QStringLiteral("📊 StockService: Product %1 - Stock: %2, AvgPrice: %3, Value: %4")
                .arg(name)
                .arg(figure.onHand())
                .arg(figure.averageCost())
                .arg(value));
        out.append(copy);
    }
    return out;
}

Row CentralizedStockService::getStockAnalytics()
{
    Console::print(QStringLiteral("🔍 StockAnalyticsService - Getting analytics"));
    const auto userId = SupabaseService::getCurrentUserId();
    if (!userId) {
        Console::failure(QStringLiteral("No authenticated user found"));
        return emptyAnalytics();
    }
    try {
        const RowList products = db().from(QStringLiteral("products"))
                                     .select(QStringLiteral("*"))
                                     .eq(QStringLiteral("user_id"), *userId)
                                     .execute();
        const RowList movements
            = db().from(QStringLiteral("stock_transactions"))
                  .select(
                      QStringLiteral("product_name, total_units_quantity, rate, transaction_type"))
                  .eq(QStringLiteral("user_id"), *userId)
                  .execute();
        Console::print(QStringLiteral("📊 Loaded %1 products and %2 transactions")
                           .arg(products.size())
                           .arg(movements.size()));
        if (products.isEmpty()) {
            Console::warning(QStringLiteral("No products found"));
            return emptyAnalytics();
        }
        QHash<QString, StockFigure> figures;
        for (const StockFigure &figure : StockFigures::readAll(*userId))
            figures.insert(figure.productName, figure);
        QHash<QString, QList<qsizetype>> byName;
        for (qsizetype i = 0; i < movements.size(); ++i)
            byName[movements.at(i).value(QStringLiteral("product_name")).toString()].append(i);

        QVariantList list;
        int count = 0, low = 0, out = 0;
        double totalValue = 0, totalQuantity = 0, totalSales = 0, totalCogs = 0;
        for (const Row &product : products) {
            const QString name = product.value(QStringLiteral("product_name")).toString();
            if (name.isEmpty())
                continue;
            double stock = 0, inQ = 0, inA = 0, outQ = 0, outA = 0;
            int inCount = 0, outCount = 0;
            for (qsizetype i : byName.value(name)) {
                const Row &m = movements.at(i);
                const double q = m.value(QStringLiteral("total_units_quantity")).toDouble();
                const double rate = m.value(QStringLiteral("rate")).toDouble();
                stock += q;
                const QString type
                    = m.value(QStringLiteral("transaction_type")).toString().toLower();
                if (type == u"purchase" || type == u"opening" || type == u"return_in") {
                    ++inCount;
                    inQ += std::abs(q);
                    inA += std::abs(q) * rate;
                } else if (type == u"sale" || type == u"rent") {
                    ++outCount;
                    outQ += std::abs(q);
                    outA += std::abs(q) * rate;
                }
            }
            const double avgPurchase = inQ > 0 ? inA / inQ : 0.0;
            const double avgSale = outQ > 0 ? outA / outQ : 0.0;
            // At average cost, as every stock figure; a product bought at no cost is worth 0.
            const StockFigure figure = figures.value(name);
            const double value = figure.stockValue().toDouble();
            const double profit = outA - outQ * avgPurchase;
            list.append(Row {
                {QStringLiteral("productName"), name},
                {QStringLiteral("currentStock"), stock},
                {QStringLiteral("avgPrice"), figure.averageCost()},
                {QStringLiteral("stockValue"), value},
                {QStringLiteral("category"), product.value(QStringLiteral("category")).toString()},
                {QStringLiteral("unit"), product.value(QStringLiteral("unit")).toString()},
                {QStringLiteral("stockStatus"), statusOf(stock)},
                {QStringLiteral("totalSalesQuantity"), outQ},
                {QStringLiteral("totalSalesAmount"), outA},
                {QStringLiteral("avgSalePrice"), avgSale},
                {QStringLiteral("salesCount"), outCount},
                {QStringLiteral("totalPurchaseQuantity"), inQ},
                {QStringLiteral("totalPurchaseAmount"), inA},
                {QStringLiteral("avgPurchasePrice"), avgPurchase},
                {QStringLiteral("purchaseCount"), inCount},
                {QStringLiteral("grossProfit"), profit},
                {QStringLiteral("profitMargin"), outA > 0 ? profit / outA * 100.0 : 0.0},
            });
            totalValue += value;
            totalQuantity += stock;
            ++count;
            totalSales += outA;
            totalCogs += outQ * avgPurchase;
            if (stock <= 0)
                ++out;
            else if (stock < 10)
                ++low;
        }
        Console::print(
            QStringLiteral("💰 Total Stock Value: %1, Products: %2").arg(totalValue).arg(count));
        const double profit = totalSales - totalCogs;
        return {
            {QStringLiteral("summary"),
                Row {
                    {QStringLiteral("totalProducts"), count},
                    {QStringLiteral("totalStockQuantity"), totalQuantity},
                    {QStringLiteral("totalStockValue"), totalValue},
                    {QStringLiteral("averageStockValue"), count > 0 ? totalValue / count : 0.0},
                    {QStringLiteral("lowStockProducts"), low},
                    {QStringLiteral("outOfStockProducts"), out},
                    {QStringLiteral("totalCOGS"), totalCogs},
                    {QStringLiteral("totalSales"), totalSales},
                    {QStringLiteral("grossProfit"), profit},
                    {QStringLiteral("grossProfitMargin"),
                        totalSales > 0 ? profit / totalSales * 100.0 : 0.0},
                }},
            {QStringLiteral("productAnalytics"), list},
            {QStringLiteral("reportDate"), DateFormat::isoLocalNow()},
        };
    } catch (const std::exception &error) {
        Console::failure(QStringLiteral("StockAnalyticsService - Error: %1").arg(error.what()));
        return emptyAnalytics();
    }
}

Row CentralizedStockService::getStockMovementAnalysis()
{
    QStringList order;
    QHash<QString, Row> byName;
    for (const auto &m : loadStockTransactions()) {
        if (!byName.contains(m.productName)) {
            order.append(m.productName);
            byName.insert(m.productName,
                Row {{QStringLiteral("productName"), m.productName},
                    {QStringLiteral("totalIn"), 0.0}, {QStringLiteral("totalOut"), 0.0},
                    {QStringLiteral("netMovement"), 0.0},
                    {QStringLiteral("transactions"), QVariantList()}});
        }
        Row &p = byName[m.productName];
        auto add = [&p](const char *key, double by) {
            const QString k = QString::fromLatin1(key);
            p.insert(k, p.value(k).toDouble() + by);
        };
        const double q = m.quantity;
        if (StockTransactionModel::isStockIn(m.transactionType)) {
            add("totalIn", q);
            add("netMovement", q);
        } else if (isAnalysisOut(m.transactionType)
            && !(m.transactionType == StockTransactionType::rental_return && q > 0)) {
            // A rental coming back is stored positive and is stock in, not out.
            add("totalOut", std::abs(q));
            add("netMovement", -std::abs(q));
        } else {
            // Adjustments and rentals coming back count by their sign.
            add("netMovement", q);
            add(q > 0 ? "totalIn" : "totalOut", std::abs(q));
        }
        QVariantList lines = p.value(QStringLiteral("transactions")).toList();
        lines.append(Row {
            {QStringLiteral("date"), DateFormat::isoLocal(m.transactionDate)},
            {QStringLiteral("type"), StockTransactionModel::valueName(m.transactionType)},
            {QStringLiteral("quantity"), q},
            {QStringLiteral("rate"), m.rate},
            {QStringLiteral("amount"), m.amount},
            {QStringLiteral("referenceNumber"),
                m.referenceNumber ? QVariant(*m.referenceNumber) : QVariant()},
        });
        p.insert(QStringLiteral("transactions"), lines);
    }
    QVariantList movements;
    for (const QString &name : order)
        movements.append(byName.value(name));
    return {
        {QStringLiteral("movements"), movements},
        {QStringLiteral("fromDate"), QVariant()},
        {QStringLiteral("toDate"), QVariant()},
        {QStringLiteral("reportDate"), DateFormat::isoLocalNow()},
    };
}

Row CentralizedStockService::getCOGSReport()
{
    const auto movements = loadStockTransactions();
    // The dated average of each sale from the one read above, not a read per sale.
    QHash<QString, QList<StockTransactionModel>> inByName;
    for (const auto &m : movements) {
        if (StockTransactionModel::isStockIn(m.transactionType))
            inByName[m.productName].append(m);
    }
    double totalCogs = 0, totalSales = 0;
    int count = 0;
    Row perProduct;
    for (const auto &m : movements) {
        if (m.transactionType != StockTransactionType::sale)
            continue;
        double cost = 0.0;
        if (!m.productName.isEmpty()) {
            double q = 0, a = 0;
            for (const auto &in : inByName.value(m.productName)) {
                if (in.transactionDate <= m.transactionDate) {
                    q += in.quantity;
                    a += in.amount;
                }
            }
            const double average = q > 0 ? a / q : 0.0;
            cost = average * std::abs(m.quantity);
        }
        totalCogs += cost;
        perProduct.insert(m.productName, perProduct.value(m.productName).toDouble() + cost);
        totalSales += m.amount;
        ++count;
    }
    return {
        {QStringLiteral("totalCOGS"), totalCogs},
        {QStringLiteral("totalSales"), totalSales},
        {QStringLiteral("totalSalesCount"), count},
        {QStringLiteral("averageCOGS"), count > 0 ? totalCogs / count : 0.0},
        {QStringLiteral("productCOGS"), perProduct},
        {QStringLiteral("fromDate"), QVariant()},
        {QStringLiteral("toDate"), QVariant()},
        {QStringLiteral("reportDate"), DateFormat::isoLocalNow()},
    };
}

} // namespace torvane

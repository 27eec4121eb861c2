#include "services/analytics/purchase_analytics_figures.h"

#include "core/date_format.h"
#include "core/models/model_fields.h"
#include "core/row_values.h"
#include "services/analytics/purchase_analytics_ffi.h"
#include "services/stock/product_service.h"
#include "services/trade/purchase_service.h"

#include <QLocale>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace torvane {

namespace {

QDate dateOf(const Row &purchase)
{
    return DateFormat::parseIsoDate(purchase.value(QStringLiteral("voucher_date")).toString());
}

QDate timeframeStart(const QString &timeframe, const QDate &today)
{
    if (timeframe == QLatin1String("Daily"))
        return today;
    if (timeframe == QLatin1String("Weekly"))
        return today.addDays(-6);
    if (timeframe == QLatin1String("Monthly"))
        return today.addMonths(-1).addDays(1);
    if (timeframe == QLatin1String("Quarterly"))
        return today.addMonths(-3).addDays(1);
    if (timeframe == QLatin1String("Yearly"))
        return today.addYears(-1).addDays(1);
    return {};
}

// The latest twelve means of `window` purchases, each named by its last purchase's date.
QList<PurchaseAnalyticsFigures::Point> windows(
    const RowList &purchases, const QList<double> &totals, int window)
{
    if (totals.size() < PurchaseAnalyticsFigures::kMinimumForCharts)
        return {};
    const auto means = PurchaseAnalyticsFFI::getMovingAverage(totals, window);
    if (!means)
        return {};
    QList<PurchaseAnalyticsFigures::Point> out;
    const qsizetype from = std::max<qsizetype>(0, means->size() - 12);
    for (qsizetype i = from; i < means->size(); ++i) {
        const QDate last = dateOf(purchases.at(i + window - 1));
        out.append({means->at(i) / 1000,
            last.isValid() ? QLocale::c().toString(last, QStringLiteral("d MMM"))
                           : QStringLiteral("#%1").arg(i + window)});
    }
    return out;
}

QList<PurchaseAnalyticsFigures::Share> largestFirst(const QHash<QString, double> &amounts, int keep)
{
    QList<PurchaseAnalyticsFigures::Share> out;
    for (auto it = amounts.constBegin(); it != amounts.constEnd(); ++it)
        out.append({it.key(), it.value()});
    std::sort(out.begin(), out.end(), [](const auto &a, const auto &b) {
        return a.amount != b.amount ? a.amount > b.amount : a.name < b.name;
    });
    return keep > 0 ? out.mid(0, keep) : out;
}

} // namespace

PurchaseAnalyticsFigures::Books PurchaseAnalyticsFigures::load()
{
    Books books;
    // Only what the figures read: ten thousand purchases of every column cost more to read
    // than all the figures take to work out.
    books.purchases = PurchaseService::loadExistingPurchase(
        {QStringLiteral("id, voucher_number, voucher_date, party"),
            QStringLiteral("item, qty, amount"), QStringLiteral("amount, is_positive")});
    for (const Row &product : ProductService::getAllProducts()) {
        const QString category = product.value(QStringLiteral("category")).toString().trimmed();
        if (!category.isEmpty())
            books.categoryOfProduct.insert(
                product.value(QStringLiteral("product_name")).toString(), category);
    }
    return books;
}

QString PurchaseAnalyticsFigures::vendorOf(const Row &purchase)
{
    const QString name = RowValues::firstText(purchase, {"party", "vendor", "account"});
    return name.isEmpty() ? QStringLiteral("Unknown") : name;
}

QString PurchaseAnalyticsFigures::productOf(const Row &purchase)
{
    const QVariantList items = MLPurchasePredictor::itemsOf(purchase);
    if (items.isEmpty())
        return QStringLiteral("No Product");
    const QString name
        = RowValues::firstText(items.first().toMap(), {"item", "product", "description"});
    return name.isEmpty() ? QStringLiteral("Unknown Product") : name;
}

double PurchaseAnalyticsFigures::billSundryOf(const Row &purchase)
{
    double total = 0;
    for (const QVariant &value : purchase.value(QStringLiteral("bill_sundry_items")).toList()) {
        const Row sundry = value.toMap();
        const double amount = std::abs(sundry.value(QStringLiteral("amount")).toDouble());
        const QVariant positive = sundry.value(QStringLiteral("is_positive"));
        total += positive.isNull() || ModelFields::oneOrTrue(positive) ? amount : -amount;
    }
    return total;
}

QStringList PurchaseAnalyticsFigures::uniqueVendors(const RowList &purchases)
{
    QStringList out;
    QSet<QString> met;
    for (const Row &purchase : purchases) {
        const QString vendor = vendorOf(purchase);
        if (!met.contains(vendor)) {
            met.insert(vendor);
            out.append(vendor);
        }
    }
    return out;
}

QStringList PurchaseAnalyticsFigures::categoryNames(const Books &books)
{
    QStringList names = books.categoryOfProduct.values();
    names.removeDuplicates();
    names.sort(Qt::CaseInsensitive);
    return names;
}

RowList PurchaseAnalyticsFigures::narrow(
    const Books &books, const Filter &filter, const QDate &today)
{
    const QDate from = timeframeStart(filter.timeframe, today);
    const bool anyCategory = filter.category == QLatin1String("All");
    RowList out;
    for (const Row &purchase : books.purchases) {
        if (from.isValid()) {
            const QDate date = dateOf(purchase);
            if (!date.isValid() || date < from || date > today)
                continue;
        }
        if (!anyCategory) {
            const QVariantList items = MLPurchasePredictor::itemsOf(purchase);
            if (std::none_of(items.begin(), items.end(), [&](const QVariant &item) {
                    return books.categoryOfProduct.value(
                               item.toMap().value(QStringLiteral("item")).toString())
                        == filter.category;
                }))
                continue;
        }
        out.append(purchase);
    }
    return out;
}

PurchaseAnalyticsFigures PurchaseAnalyticsFigures::compute(
    const Books &books, const Filter &filter, const QDate &today)
{
    PurchaseAnalyticsFigures f;
    f.purchases = narrow(books, filter, today);
    const RowList &rows = f.purchases;
    QHash<QString, double> byCategory, byProduct;
    f.purchasesPerDay = QList<int>(35, 0);
    const QDate yearAgo = today.addYears(-1);
    // Each purchase's day and total are read here once for every forecast and rule below.
    QList<MLPurchasePredictor::Dated> dated;
    dated.reserve(rows.size());
    f.totals.reserve(rows.size());
    for (const Row &purchase : rows) {
        double total = 0.0; // as MLPurchasePredictor::purchaseTotal adds it up
        const QVariantList items = MLPurchasePredictor::itemsOf(purchase);
        for (const QVariant &value : items) {
            const Row item = value.toMap();
            const QString name = item.value(QStringLiteral("item")).toString();
            const double amount = item.value(QStringLiteral("amount")).toDouble();
            total += amount;
            byProduct[name] += amount;
            byCategory[books.categoryOfProduct.value(name, QStringLiteral("Uncategorised"))]
                += amount;
        }
        f.totals.append(total);
        const QDate date = dateOf(purchase);
        dated.append({date, total});
        if (date.isValid() && date > yearAgo && date <= today)
            f.pastTwelveMonthsValue += total;
        const qint64 daysAgo = date.isValid() ? date.daysTo(today) : -1;
        if (daysAgo >= 0 && daysAgo < 35)
            ++f.purchasesPerDay[34 - daysAgo];
    }
    f.orders = int(rows.size());
    f.vendors = uniqueVendors(rows);
    if (!rows.isEmpty()) {
        const auto s = PurchaseAnalyticsFFI::getStatistics(f.totals);
        f.averageOrder = s.mean;
        f.totalValue = s.mean * double(rows.size());
        f.costSavings = (s.max - s.min) * 0.15;
        const double spread = s.mean == 0 ? 0 : s.stdDev / s.mean;
        f.qualityScore = s.mean == 0 ? 10 : std::clamp(10 - 5 * spread, 5.0, 10.0);
        f.averageDeliveryDays = std::clamp(int(10 * spread), 3, 15);
    }
    if (rows.size() >= 2)
        f.growthRate = PurchaseAnalyticsFFI::getTrendAnalysis(f.totals).growthRate;
    f.trend = windows(rows, f.totals, 3);
    f.comparison = windows(rows, f.totals, 5);
    f.predictionCurve = f.trend;
    if (!f.trend.isEmpty())
        f.predictionCurve.append(
            {PurchaseAnalyticsFFI::getPrediction(f.totals) / 1000, QStringLiteral("Next")});
    f.categories = largestFirst(byCategory, 0);
    f.topProducts = largestFirst(byProduct, 5);
    for (const Row &purchase : rows.mid(0, 8)) {
        const QString product = productOf(purchase);
        const QString date = purchase.value(QStringLiteral("voucher_date")).toString();
        f.table.append({date.isEmpty() ? today.toString(Qt::ISODate) : date.left(10),
            RowValues::firstText(purchase, {"party", "vendor", "account"}), product,
            MLPurchasePredictor::purchaseTotal(purchase), billSundryOf(purchase),
            books.categoryOfProduct.value(product, QStringLiteral("Uncategorised"))});
    }
    if (!rows.isEmpty()) {
        f.prediction = MLPurchasePredictor::predictNextMonthPurchases(dated);
        f.inventory = MLPurchasePredictor::predictInventoryNeeds(rows);
        f.seasonal = MLPurchasePredictor::predictSeasonalTrends(dated);
        for (const auto &[month, average] : f.seasonal.monthlyAverages)
            f.seasonalBars.append({month, average / 1000});
        f.insights = AdvancedMLEngine::generateInsights(rows, dated);
        f.recommendations = AdvancedMLEngine::generateRecommendations();
        if (filter.vendor != QLatin1String("All"))
            f.vendorRisk = MLPurchasePredictor::predictVendorRisk(filter.vendor, rows, dated);
    }
    return f;
}

} // namespace torvane

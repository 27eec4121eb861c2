#pragma once

#include "core/row.h"
#include "services/analytics/advanced_ml_engine.h"
#include "services/analytics/ml_purchase_predictor.h"
#include "services/analytics/purchase_records.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace torvane {

// Everything the purchase analytics screen shows, worked out once from the purchases it loaded
// (and again when its filters change), so that drawing the screen computes nothing. The
// statistics come from the native engine through PurchaseAnalyticsFFI, or from the same C++
// statistics where the library is missing.
//
//   auto records = PurchaseAnalyticsFigures::load();          // on a worker thread
//   auto figures = PurchaseAnalyticsFigures::fromRecords(records, {.vendor = "ACME"}, today);
class PurchaseAnalyticsFigures
{
public:
    // Purchases given as rows, each with its "items" and "bill_sundry_items".
    struct Books
    {
        RowList purchases; // oldest first
        QHash<QString, QString> categoryOfProduct; // product name → category
    };
    struct Filter
    {
        QString timeframe = QStringLiteral("All"); // All, Daily, Weekly, Monthly, Quarterly, Yearly
        QString category = QStringLiteral("All");
        QString vendor = QStringLiteral("All"); // the vendor whose risk is worked out
    };
    struct Point
    {
        double value = 0; // thousands of rupees on the charts
        QString label;
    };
    struct Share
    {
        QString name;
        double amount = 0;
    };
    struct TableRow
    {
        QString date;
        QString vendor;
        QString product;
        double amount = 0;
        double billSundry = 0;
        QString category;
    };

    // Fewer purchases than this draw no trend.
    static constexpr int kMinimumForCharts = 3;

    QList<qsizetype> chosen; // the places in the records of the purchases the filter let through
    QList<double> totals;
    // Each let-through purchase's party ("Unknown" where it has none) and its day and total, as
    // the rules and the chat read them.
    QStringList parties;
    QList<MLPurchasePredictor::Dated> dated;
    // Header and quick-stat figures.
    int orders = 0;
    double totalValue = 0;
    double pastTwelveMonthsValue = 0;
    double averageOrder = 0;
    double growthRate = 0;
    QStringList vendors;
    // Sample figures: drawn from the spread of the amounts, not from the books.
    int averageDeliveryDays = 0;
    double qualityScore = 0;
    double costSavings = 0;
    // Charts: the latest twelve windows, each named by the day of its last purchase ("3 Jan").
    QList<Point> trend; // means of 3
    QList<Point> comparison; // means of 5
    QList<Point> predictionCurve; // the trend and, after it, the predicted next purchase
    QList<std::pair<int, double>> seasonalBars; // month 1-12, thousands
    QList<Share> categories; // item amounts by the product's category, largest first
    QList<int> purchasesPerDay; // the last 35 days, oldest first, today last
    QList<Share> topProducts; // the five products bought for most
    QList<TableRow> table; // the eight oldest purchases
    // Forecasts and rules.
    MLPurchasePredictor::PurchasePrediction prediction;
    MLPurchasePredictor::SeasonalPrediction seasonal;
    MLPurchasePredictor::InventoryPrediction inventory;
    std::optional<MLPurchasePredictor::VendorRiskPrediction> vendorRisk;
    QList<AdvancedMLEngine::Insight> insights;
    QList<AdvancedMLEngine::Recommendation> recommendations;

    // The signed-in user's purchases with their items and bill sundries, and the categories of
    // the products; empty when signed out or on failure.
    static PurchaseRecords load();
    static PurchaseAnalyticsFigures fromRecords(
        const PurchaseRecords &records, const Filter &filter, const QDate &today);
    // The same from purchases given as rows.
    static PurchaseAnalyticsFigures compute(
        const Books &books, const Filter &filter, const QDate &today);

    // The purchases of the timeframe ending today and holding an item of the category.
    static QList<qsizetype> narrow(
        const PurchaseRecords &records, const Filter &filter, const QDate &today);
    // Distinct vendor names by party, vendor, then account ("Unknown"), in order first met.
    static QStringList uniqueVendors(const PurchaseRecords &records);
    // Product categories met in the books, sorted, for the Category choice.
    static QStringList categoryNames(const PurchaseRecords &records);
    static QStringList categoryNames(const Books &books);
};

} // namespace torvane

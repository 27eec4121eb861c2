#pragma once

#include "core/row.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace torvane {

// Forecasts from the organization's purchases (oldest first, as PurchaseService gives them):
// next month's purchase amount from a least-squares line over the monthly totals, the pattern by
// calendar month, the need per product and the risk of depending on one vendor. Pure functions
// of the rows; a purchase's total is the sum of its items' amounts.
class MLPurchasePredictor
{
public:
    struct PurchasePrediction
    {
        double predictedAmount = 0; // never below 0
        double confidence = 0; // 0 to 1
        QString trend; // increasing, decreasing, stable, insufficient_data, no_data
        double growthRate = 0; // percent, first month to last
        QString recommendation;
    };
    struct SeasonalPrediction
    {
        int peakMonth = 1;
        int lowMonth = 1;
        double variation = 0; // percent
        QList<std::pair<int, double>> monthlyAverages; // month 1-12, in the order first met
        QString recommendation;
    };
    struct ProductNeed
    {
        QString productName;
        double monthlyNeed = 0;
        double reorderPoint = 0;
        double avgConsumption = 0;
        double avgRate = 0; // amount / qty over the product's lines
    };
    struct InventoryPrediction
    {
        QList<ProductNeed> products;
        double predictedStockValue = 0;
    };
    struct VendorRiskPrediction
    {
        QString riskLevel; // high, medium, low, unknown
        double riskScore = 0;
        double avgOrderValue = 0;
    };

    // A purchase's day (invalid when its date cannot be read) and total, read once for all the
    // forecasts of the same purchases; in the purchases' order.
    struct Dated
    {
        QDate date;
        double total = 0;
    };

    static PurchasePrediction predictNextMonthPurchases(const RowList &purchases);
    static PurchasePrediction predictNextMonthPurchases(const QList<Dated> &purchases);
    static SeasonalPrediction predictSeasonalTrends(const RowList &purchases);
    static SeasonalPrediction predictSeasonalTrends(const QList<Dated> &purchases);
    static InventoryPrediction predictInventoryNeeds(const RowList &purchases);
    // An item line by its product's place in a list of names.
    struct ItemLine
    {
        int product = 0;
        double qty = 0;
        double amount = 0;
    };
    // The same from the purchases' item lines in their order, each naming one of `products`.
    static InventoryPrediction predictInventoryNeeds(
        const QStringList &products, const QList<ItemLine> &lines);
    static VendorRiskPrediction predictVendorRisk(const QString &vendor, const RowList &purchases);
    // `parties` holds each purchase's party as written and `dated` its datedTotals entry.
    static VendorRiskPrediction predictVendorRisk(
        const QString &vendor, const QStringList &parties, const QList<Dated> &dated);

    // "2024-03" → total, months in the order of their first purchase.
    static QList<std::pair<QString, double>> groupPurchasesByMonth(const RowList &purchases);
    static QList<std::pair<QString, double>> groupPurchasesByMonth(const QList<Dated> &purchases);
    static double linearRegression(const QList<double> &values);
    static double calculateConfidence(const QList<double> &values);
    static QString determineTrend(const QList<double> &values);
    static double calculateGrowthRate(const QList<double> &values);
    static QString generateRecommendation(const QString &trend, double growthRate);
    static QString generateSeasonalRecommendation(int peakMonth, int lowMonth);

    static double purchaseTotal(const Row &purchase);
    static QList<Dated> datedTotals(const RowList &purchases);
    static QVariantList itemsOf(const Row &purchase);
    // "Jan" … "Dec" for 1 … 12.
    static QString monthName(int month);
};

} // namespace torvane

#pragma once

#include "core/date_range.h"
#include "core/models/stock_transaction_model.h"
#include "core/money.h"
#include "core/row.h"
#include "services/stock/stock_analysis.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace torvane {

struct StockFigure;

// The stock ledger of the signed-in user: one `stock_transactions` row per movement, signed
// quantities, and the running figures of each product (StockFigures) kept in step with them, so
// stock on hand, average cost and stock value are read rather than summed. Stock is valued at
// average cost; no ledger account carries the stock value. Recording raises; reads never do.
class CentralizedStockService
{
public:
    // Recording. Each is one all-or-nothing unit (joining the caller's) that writes the
    // movement, its entry lines where it has them, and the product's figures.
    static void addSaleTransaction(const QString &productId, const QString &productName,
        const QString &referenceId, const QString &referenceNumber, const QString &notes,
        const QDateTime &date, double quantity, double rate);
    static void addRentalTransaction(const QString &productId, const QString &productName,
        const QString &referenceId, const QString &referenceNumber, const QString &notes,
        double quantity, double rate);
    static void addOpeningStockTransaction(
        const QString &productName, double quantity, const QString &notes, double rate);
    static void addStockAdjustmentTransaction(const QString &productId, const QString &productName,
        const QString &notes, double quantity, double rate);
    // A transfer: `quantity` out of one product and into another (or the same one, between
    // material centres), both at `rate`, as two adjustments in one unit: neither or both.
    struct Transfer
    {
        QString fromProduct;
        QString toProduct;
        QString outNotes;
        QString inNotes;
        double quantity = 0.0;
        double rate = 0.0;
    };
    static void addStockTransfer(const Transfer &transfer);
    // The sold lines of one bill in one go, each as addSaleTransaction records it.
    struct SoldItem
    {
        QString productId;
        QString productName;
        double quantity = 0.0;
        double rate = 0.0;
    };
    static void addSaleTransactions(const QString &referenceId, const QString &referenceNumber,
        const QString &notes, const QDateTime &date, const QList<SoldItem> &items);
    // The purchased lines of one purchase: each quantity in at its line's amount, keyed by the
    // movement's reference number.
    static void addPurchaseTransactions(
        const QList<StockTransactionModel> &movements, const QString &purchaseId);
    static void addStockTransaction(const StockTransactionModel &movement);
    static void addStockTransactionWithVoucherId(
        const StockTransactionModel &movement, const QString &referenceId);
    static void addStockTransactionWithRentalId(
        const StockTransactionModel &movement, const QString &rentalReference);
    static void clearAllCache();

    // Removes movements (with their entry lines) of the user whose `column` equals `value`,
    // and takes them out of their products' figures.
    static void removeMovements(const QString &column, const QVariant &value);
    // Sums the figures afresh from the movements: of the given products, or of all.
    static void recalculateStockFigures(const QStringList &productNames = {});

    // Stock on hand, movements and average cost of one product.
    static double getCurrentStockBalance(const QString &productName);
    static QList<StockTransactionModel> getProductTransactions(const QString &productName);
    static double getAveragePrice(const QString &productName);
    static double getAveragePriceUpToDate(const QString &productName, const QDateTime &date);
    static RowList getStockTransactions();

    // The stock of the products of the product master at average cost: how many, their stock
    // on hand, its value, and the value their opening stock came in at. Raises.
    struct Valuation
    {
        int products = 0;
        double quantity = 0.0;
        Money value;
        Money openingValue;
    };
    static Valuation valuation(const QString &userId);
    // The same as the stock stood at the end of `day`. Raises.
    static Valuation valuationAt(const QString &userId, const QDate &day);
    // The same the day before `from`, then at the end of each month up to `to` (at `to` for the
    // last); with `since` before `from`, first the same the day before `since`. Raises.
    static QList<Valuation> valuationsAtMonthEnds(
        const QString &userId, const QDate &from, const QDate &to, const QDate &since = {});
    // The same as the stock value report; never raises.
    static Row getStockValuationReport();

    // Reports.
    static QList<StockTransactionModel> loadStockTransactions();
    static RowList getCurrentStockStatus(const RowList &products);
    // {summary, productAnalytics, reportDate}; the summary's `stockByUnit` holds the stock on
    // hand unit by unit (UnitQuantities::toList), as metres and pieces never add up.
    static Row getStockAnalytics();
    // The same with the sales, their cost and the movement counts of the days of `period` only
    // (every day without one), the stock on hand and its value as of now, over the products of
    // `category` (every product when empty).
    static Row getStockAnalytics(const std::optional<DateRange> &period, const QString &category);
    // The same figures, as StockAnalysis; the empty analytics when signed out or on a failure.
    static StockAnalysis analytics(const std::optional<DateRange> &period, const QString &category);
    // Each product's sales amount of the days of `period` as those analytics give it, summed by
    // name, from the period's movements alone; empty when signed out or on a failure.
    static QHash<QString, Money> salesByProduct(const DateRange &period, const QString &category);
    static Row getStockMovementAnalysis();
    // getStockAnalytics() and getStockMovementAnalysis() from one read of the movement totals,
    // for a screen that shows both.
    struct AnalyticsAndMovement
    {
        Row analytics;
        Row movement;
    };
    static AnalyticsAndMovement getStockAnalyticsAndMovement();
    static Row getCOGSReport();

    // A row of `stock_transactions` (or of other stock shapes) as the model's map form.
    static Row convertFromDbMap(const Row &row);

private:
    // The products of the product master valued by these figures.
    static Valuation valuationOf(const QString &userId, const QList<StockFigure> &figures);
    static Valuation valuationOf(const QStringList &products, const QList<StockFigure> &figures);
    static QStringList productNames(const QString &userId);
    struct Recording
    {
        StockTransactionModel movement;
        Row references; // columns the row carries besides the movement's own
    };
    static void record(const QList<Recording> &recordings, bool entryLines);
};

} // namespace torvane

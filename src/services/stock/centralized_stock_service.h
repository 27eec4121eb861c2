#pragma once

#include "core/models/stock_transaction_model.h"
#include "core/row.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace torvane {

// The stock ledger of the signed-in user: one `stock_transactions` row per movement, signed
// quantities, stock on hand and average cost recomputed on every read, and the stock value kept
// as the balance of the "Stock" account. Recording raises; reads never do.
class CentralizedStockService
{
public:
    // Recording. Each is one all-or-nothing unit (joining the caller's) and, unless `revalue`
    // is false, ends by rewriting the "Stock" balance; a posting that records several
    // movements revalues once at its end.
    static void addSaleTransaction(const QString &productId, const QString &productName,
        const QString &referenceId, const QString &referenceNumber, const QString &notes,
        const QDateTime &date, double quantity, double rate, bool revalue = true);
    static void addRentalTransaction(const QString &productId, const QString &productName,
        const QString &referenceId, const QString &referenceNumber, const QString &notes,
        double quantity, double rate, bool revalue = true);
    static void addOpeningStockTransaction(
        const QString &productName, double quantity, const QString &notes, double rate);
    static void addStockAdjustmentTransaction(const QString &productId, const QString &productName,
        const QString &notes, double quantity, double rate);
    static void addStockTransaction(const StockTransactionModel &movement, bool revalue = true);
    static void addStockTransactionWithVoucherId(
        const StockTransactionModel &movement, const QString &referenceId, bool revalue = true);
    static void addStockTransactionWithRentalId(
        const StockTransactionModel &movement, const QString &rentalReference, bool revalue = true);
    static void clearAllCache();

    // Removes movements (with their entry lines) of the user whose `column` equals `value`.
    static void removeMovements(const QString &column, const QVariant &value);

    // Stock on hand, movements and average cost of one product.
    static double getCurrentStockBalance(const QString &productName);
    static QList<StockTransactionModel> getProductTransactions(const QString &productName);
    static double getAveragePrice(const QString &productName);
    static double getAveragePriceUpToDate(const QString &productName, const QDateTime &date);
    static RowList getStockTransactions();

    // The stock value report and the "Stock" account that carries it. The first never raises;
    // revalueStockAccount raises, for postings that must not leave a stale value behind.
    static Row getStockValuationReport();
    static void updateStockAccountBalance();
    static void revalueStockAccount();

    // Reports.
    static QList<StockTransactionModel> loadStockTransactions();
    static RowList getCurrentStockStatus(const RowList &products);
    static Row getStockAnalytics();
    static Row getStockMovementAnalysis();
    static Row getCOGSReport();

    // A row of `stock_transactions` (or of other stock shapes) as the model's map form.
    static Row convertFromDbMap(const Row &row);

private:
    static void record(const StockTransactionModel &movement, const QVariant &saleId,
        const std::optional<QString> &rentalReference, bool entryLines, bool revalue);
    static double stockValue(const QString &userId);
};

} // namespace torvane

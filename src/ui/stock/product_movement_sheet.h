#pragma once

#include "core/models/stock_transaction_model.h"
#include "core/row.h"

#include <QWidget>

class QVBoxLayout;

namespace torvane {

class BottomSheet;
class CentralizedDataTable;

// The sheet a stock status row opens: the product's movements, newest first, under what came
// in, what went out and the balance they leave. It only reads.
class ProductMovementSheet : public QWidget
{
    Q_OBJECT

public:
    struct Totals
    {
        double in = 0.0; // quantities above 0, whatever their type
        double out = 0.0; // sizes of the quantities below 0
        double balance = 0.0;
    };

    // Opens the sheet over the window for a stock status row and returns at once.
    static BottomSheet *show(QWidget *context, const Row &stockRow);
    static Totals totalsOf(const QList<StockTransactionModel> &movements);
    // The table's rows: `date`, `type`, `quantity`, `rate`, `amount`, `cameIn`.
    static RowList tableRows(const QList<StockTransactionModel> &movements);

    explicit ProductMovementSheet(const Row &stockRow, QWidget *parent = nullptr);

    bool isLoading() const { return m_loading; }
    CentralizedDataTable *table() const { return m_table; }

signals:
    void loaded();

private:
    void showMovements(const QList<StockTransactionModel> &movements);

    bool m_loading = true;
    QVBoxLayout *m_body;
    CentralizedDataTable *m_table = nullptr;
};

} // namespace torvane

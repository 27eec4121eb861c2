#pragma once

#include "core/models/stock_movement_list.h"
#include "core/models/stock_transaction_model.h"
#include "core/row.h"

#include <QWidget>

#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace torvane {

class CentralizedDataTable;
class TransactionFlowView;
class WorkingScreenFrame;

// Every stock movement in a table that is searched, filtered by kind and sorted by its columns,
// or drawn as a flow per product. It only reads.
//
//   Navigator::of(this)->push(new StockTransactions(organization));
class StockTransactions : public QWidget
{
    Q_OBJECT

public:
    explicit StockTransactions(const Row &organization, QWidget *parent = nullptr);

    static void registerDestination();

    // The movements that pass the search and the kind filter, in the chosen order.
    static QList<StockTransactionModel> filteredAndSorted(
        const QList<StockTransactionModel> &movements, const QString &search,
        std::optional<StockTransactionType> kind, const QString &sortKey, bool ascending);
    // The list's query: the type column sorts by the kinds' labels.
    static StockMovementList::Query listQuery(const QString &search,
        std::optional<StockTransactionType> kind, const QString &sortKey, bool ascending);
    // One table row of a movement, under the column keys.
    static Row tableRow(const StockTransactionModel &movement);

    void loadTransactions();
    bool isLoading() const { return m_loading; }
    const QList<StockTransactionModel> &movements() const { return m_movements; }
    QList<StockTransactionModel> visibleMovements() const;
    void setFlowView(bool flow);
    bool isFlowView() const { return m_flowView; }

    CentralizedDataTable *table() const { return m_table; }
    TransactionFlowView *flowView() const { return m_flow; }
    WorkingScreenFrame *frame() const { return m_frame; }

signals:
    void loaded();

private:
    QWidget *buildFilters();
    void refresh();

    Row m_organization;
    QList<StockTransactionModel> m_movements;
    bool m_loading = true;
    int m_generation = 0;
    QString m_search;
    QString m_sortKey = QStringLiteral("transactionDate");
    bool m_ascending = true;
    std::optional<StockTransactionType> m_kind;
    bool m_flowView = false;

    WorkingScreenFrame *m_frame;
    QLineEdit *m_searchField;
    QComboBox *m_kindChoice;
    QComboBox *m_orderChoice;
    QPushButton *m_refresh;
    QPushButton *m_viewSwitch;
    QStackedWidget *m_views;
    CentralizedDataTable *m_table;
    QWidget *m_noTransactions;
    QStackedWidget *m_flowCard;
    TransactionFlowView *m_flow;
};

} // namespace torvane

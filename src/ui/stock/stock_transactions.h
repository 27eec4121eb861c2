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
class QTimer;

namespace torvane {

class CentralizedDataTable;
class LazyPage;
class TransactionFlowView;
class WorkingScreenFrame;

// Every stock movement in a table that is searched, filtered by kind and sorted by its columns,
// or drawn as a flow per product. It only reads. A list that fits in one page is held whole; a
// longer one shows its first page, reads the next as the table scrolls, and is searched,
// filtered and sorted by the store (StockMovementPages), which draws the flow of it whole.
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
    // Every movement of a list held whole; the pages read so far of a long one.
    const QList<StockTransactionModel> &movements() const { return m_movements; }
    QList<StockTransactionModel> visibleMovements() const;
    bool isPaged() const { return m_paged; }
    void setFlowView(bool flow);
    bool isFlowView() const { return m_flowView; }

    CentralizedDataTable *table() const { return m_table; }
    // The flow's view, made now if the flow has not shown yet.
    TransactionFlowView *flowView() const;
    WorkingScreenFrame *frame() const { return m_frame; }

signals:
    void loaded();

private:
    QWidget *buildFilters();
    void refresh();
    // A search, kind or order chosen: a long list reads its first page again.
    void requery();
    void readNextPage();
    void readFlow();

    Row m_organization;
    QList<StockTransactionModel> m_movements;
    bool m_loading = true;
    int m_generation = 0;
    bool m_paged = false;
    bool m_morePages = false;
    bool m_readingPage = false;
    bool m_readingFlow = false;
    bool m_appending = false; // the refresh under way adds a page to the rows shown
    qsizetype m_total = 0; // every movement of a long list
    std::optional<QList<StockTransactionModel>> m_flowMovements; // a long list's, drawn
    QString m_search;
    QString m_sortKey = QStringLiteral("transactionDate");
    bool m_ascending = true;
    std::optional<StockTransactionType> m_kind;
    bool m_flowView = false;

    WorkingScreenFrame *m_frame;
    QLineEdit *m_searchField;
    QTimer *m_searchPause;
    QComboBox *m_kindChoice;
    QComboBox *m_orderChoice;
    QPushButton *m_refresh;
    QPushButton *m_viewSwitch;
    QStackedWidget *m_views;
    CentralizedDataTable *m_table;
    QWidget *m_noTransactions;
    // The flow's card (a progress indicator, the empty view and the flow) is made when first
    // shown: most visits never leave the table.
    LazyPage *m_flowPage;
    QStackedWidget *m_flowCard = nullptr;
    TransactionFlowView *m_flow = nullptr;
};

} // namespace torvane

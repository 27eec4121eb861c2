#pragma once

#include "core/row.h"
#include "core/unit_quantities.h"

#include <QWidget>

class QHBoxLayout;

namespace torvane {

class CentralizedDataTable;
class StockStatusFilters;
class WorkingScreenFrame;

// Every product with its stock, price, value and status, as the stock analytics give them,
// under five summary cards and the advanced filters; a row opens the product's movements. F5
// reloads. It only reads.
//
//   Navigator::of(this)->push(new StockStatus(organization));
class StockStatus : public QWidget
{
    Q_OBJECT

public:
    explicit StockStatus(const Row &organization, QWidget *parent = nullptr);

    static void registerDestination();

    // Loads the rows again; a load that ends after a later one has started changes nothing.
    void loadStockData();
    bool isLoading() const { return m_loading; }
    const RowList &stockData() const { return m_rows; }
    RowList visibleRows() const;

    StockStatusFilters *filters() const { return m_filters; }
    CentralizedDataTable *table() const { return m_table; }
    QWidget *summaryCards() const { return m_cards; }

signals:
    void loaded();

private:
    void refresh();
    void refreshCards();

    Row m_organization;
    bool m_loading = true;
    int m_generation = 0;
    RowList m_rows;
    UnitQuantities m_stock; // on hand over all products, as the analytics summed it
    QString m_sortColumn = QStringLiteral("name");
    bool m_sortAscending = true;
    WorkingScreenFrame *m_frame;
    QWidget *m_cards;
    QHBoxLayout *m_cardRow;
    StockStatusFilters *m_filters;
    CentralizedDataTable *m_table;
    QWidget *m_empty;
};

} // namespace torvane

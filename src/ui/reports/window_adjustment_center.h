#pragma once

#include "core/row.h"
#include "services/reports/adjustment_center_service.h"
#include "ui/reports/adjustment_center_tables.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QStackedWidget;
class QTabWidget;

namespace torvane {

class CentralizedDataTable;

// The opening figures of the organization on one page: the entries on the adjustment account,
// the products' opening stock and the accounts holding opening balances, on three tabs under
// three total cards, with one search over all three lists. It only reads. A full page with its
// own back arrow; F5 reloads and Escape closes it.
class WindowAdjustmentCenter : public QWidget
{
    Q_OBJECT

public:
    explicit WindowAdjustmentCenter(const Row &organization, QWidget *parent = nullptr);

    // Registered under "WindowAdjustmentCenter".
    static void registerDestination();

    bool isLoading() const { return m_loading; }
    // Reloads, then says so once the lists are back.
    void refresh();
    void setSearchText(const QString &text);
    // The tab's table, made now if its tab has not shown yet.
    CentralizedDataTable *table(AdjustmentCenterTables::Tab tab);
    QTabWidget *tabs() const { return m_tabs; }

signals:
    void loaded();

private:
    struct Books
    {
        AdjustmentCenterService::Adjustments adjustments;
        AdjustmentCenterService::OpeningStock stock;
        RowList accounts;
    };

    QWidget *headerBar();
    QWidget *summaryCards();
    QWidget *tabArea();
    CentralizedDataTable *makeTable(AdjustmentCenterTables::Tab tab);
    RowList shownRows(AdjustmentCenterTables::Tab tab) const;
    QWidget *emptyState(AdjustmentCenterTables::Tab tab);
    void registerKeys();
    void load(bool announce);
    void showBooks();
    void showRows();

    Row m_organization;
    Books m_books;
    QString m_query;
    bool m_loading = true;
    int m_loadSerial = 0;
    QStackedWidget *m_pages = nullptr;
    QLineEdit *m_search = nullptr;
    QLabel *m_openingBalance = nullptr;
    QLabel *m_stockUnits = nullptr;
    QLabel *m_stockValue = nullptr;
    QTabWidget *m_tabs = nullptr;
    QList<CentralizedDataTable *> m_tables; // null until the tab's table is made
};

} // namespace torvane

#pragma once

#include "core/row.h"
#include "services/reports/group_ledger_service.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QStackedWidget;
class QTableWidget;

namespace torvane {

// One account group's drill-down: its sub-groups with the balances of their whole sub-trees,
// then its own accounts, with debit, credit and balance columns, a total line, a search and a
// filter sheet. A sub-group opens the same page one level down, an account its statement.
// Keys: Up/Down move the selection among the shown lines (wrapping), Enter opens it, F1 the
// account master, F5 reloads, Escape closes; the other function keys say they do nothing here.
class WindowGroupLedgerView : public QWidget
{
    Q_OBJECT

public:
    WindowGroupLedgerView(const Row &organization, const QString &groupName,
        const QString &parentGroup, const QString &title, QWidget *parent = nullptr);

    // Registered under "WindowGroupLedgerView", with "groupName", "parentGroup" and "title" in
    // args.arguments.
    static void registerDestination();

    bool isLoading() const { return m_loading; }
    const GroupLedgerService::View &view() const { return m_view; }
    RowList visibleRows() const;
    int selectedIndex() const { return m_selected; }
    const GroupLedgerService::Filter &filter() const { return m_filter; }
    bool showsGroupColumn() const { return m_showGroup; }
    bool showsRunningBalance() const { return m_showRunning; }
    QTableWidget *table() const { return m_table; }

    void setSearchText(const QString &text);
    // What the filter sheet's Apply hands back.
    void applyFilter(const GroupLedgerService::Filter &filter, bool showGroup, bool showRunning);
    void reload();
    void moveUp();
    void moveDown();
    void openSelected();
    void openRow(const Row &row);
    void openFilterSheet();

signals:
    void loaded();

private:
    QWidget *header();
    void registerKeys();
    void showRows();

    Row m_organization;
    QString m_groupName;
    QString m_parentGroup;
    QString m_title;
    GroupLedgerService::View m_view;
    GroupLedgerService::Filter m_filter;
    bool m_showGroup = false;
    bool m_showRunning = false;
    int m_selected = -1;
    bool m_loading = true;
    int m_loadSerial = 0;
    QLineEdit *m_search = nullptr;
    QLabel *m_count = nullptr;
    QLabel *m_total = nullptr;
    QStackedWidget *m_area = nullptr;
    QTableWidget *m_table = nullptr;
};

} // namespace torvane

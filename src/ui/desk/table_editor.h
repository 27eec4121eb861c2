#pragma once

#include "core/row.h"
#include "core/row_table.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QStackedWidget;
class QTableView;
class QVBoxLayout;

namespace torvane {

class CentralizedTabBarView;
class ClockAnimation;
class TableGridDelegate;
class TableGridModel;

// The table browser: the signed-in account's tables listed in a sidebar, the chosen one's rows
// in a grid with a search, record dialogs for some tables, and cell, row and column changes
// that live only until the next load.
class TableEditor : public QWidget
{
    Q_OBJECT

public:
    explicit TableEditor(QWidget *parent = nullptr);

    static void registerDestination();

    QString selectedTable() const { return m_selected; }
    bool isLoading() const { return m_loading; }
    const QStringList &columns() const;
    // The labels the sidebar lists.
    QStringList filteredTables() const;
    TableGridModel *gridModel() const { return m_model; }
    QTableView *grid() const { return m_grid; }
    // The cell whose edit was refused, while its shake runs ("<row>_<column>").
    QString restrictedCell() const;

    void selectTable(const QString &label);
    // What a tap on the cell shown at (`position`, `column`) does: edit it or select its row.
    void tapCell(int position, int column, bool onText);

signals:
    void loaded();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildTopBar();
    QWidget *buildTableViewTab();
    QWidget *buildSidebar();
    QWidget *buildEditModeTab();
    void rebuildColumnLines();
    void refreshSidebar();
    void loadTableData();
    void applyLoad(const QStringList &columns, const RowTable &rows, const QStringList &texts);
    void showTableState();
    void createNewTable();
    void addNewRow();
    void selectRow(int position);
    void editCell(int position, const QString &column);
    void showRestrictedCellEffect(const QString &key);
    void addColumn();
    void removeColumn(int position);
    void setHover(const QString &cell, int row);

    TableGridModel *m_model;
    TableGridDelegate *m_delegate;
    QStringList m_masterTables;
    QStringList m_transactionTables;
    bool m_showTransactionTables = false;
    QString m_selected = QStringLiteral("Organization");
    bool m_loading = false;
    int m_loadSerial = 0;

    CentralizedTabBarView *m_tabs = nullptr;
    QListWidget *m_tableList = nullptr;
    QLineEdit *m_tableSearch = nullptr;
    QCheckBox *m_switch = nullptr;
    QLabel *m_title = nullptr;
    QLineEdit *m_search = nullptr;
    QStackedWidget *m_area = nullptr;
    QTableView *m_grid = nullptr;
    QLabel *m_emptyNote = nullptr;
    QVBoxLayout *m_columnLines = nullptr;
    ClockAnimation *m_shake = nullptr;
};

} // namespace torvane

#pragma once

#include "core/clock.h"
#include "core/row_table.h"
#include "ui/tables/table_column_config.h"

#include <QPointer>
#include <QSet>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QPushButton;
class QStackedLayout;
class QTableView;
class QModelIndex;

namespace torvane {

class DataTableModel;

// The one list table: a "#" column (unless turned off), the configured columns sharing the width by
// flex, an optional "Actions" column and totals row, placeholder rows while loading and an empty
// view. It never loads, filters or sorts rows: the screen hands them in display order and hears
// back through the callbacks. Its own state (sort arrow, focused and hidden positions) survives
// setConfig().
//
//   CentralizedDataTable::Config c;
//   c.columns = {{"Name", "account_name", 3}, {"Balance", "balance", 2, true, money}};
//   c.rows = rows; c.sortable = true; c.onSort = [&](QString key, bool asc) { ... };
//   table->setConfig(c);
//
// Keys while it has focus: Up/Down move the focused row (wrapping), Enter opens it, H hides it,
// Alt+H and Escape show hidden rows again; these are consumed, every other key passes on.
class CentralizedDataTable : public QWidget
{
    Q_OBJECT
public:
    // A mark on one row: a tint under it and a sign before its first cell's text.
    struct RowMark
    {
        QColor tint;
        QString sign;
    };

    // How a row stands apart from the rest: its text one point smaller, or framed at the sides
    // with a top border where a group of rows begins.
    struct RowLook
    {
        bool smaller = false;
        bool framed = false;
        bool opensFrame = false;
    };

    struct Config
    {
        QList<TableColumnConfig> columns;
        RowList rows;
        // The rows of a long list as one table (column names once, no map per row), used in
        // place of `rows` when set: a column's key names a table column, and the callbacks get
        // the row as a map of those names.
        std::shared_ptr<const RowTable> rowTable;
        std::function<void(const Row &)> onRowTap;
        QList<TableAction> actions;
        bool showTotalRow = false;
        std::optional<Row> totalRowData;
        std::optional<QString> loadingRowId;
        std::optional<int> height;
        // Shown alone when there are no rows and nothing loads; the table owns it.
        QWidget *emptyWidget = nullptr;
        // Without it the rows carry no "#" position column.
        bool showIndexColumn = true;
        bool isLoading = false;
        int shimmerRowCount = 8;
        bool sortable = false;
        std::function<void(const QString &key, bool ascending)> onSort;
        // Marks rows by their position (the records a running import has reached); read at
        // every paint, so refreshMarks() moves them without rebuilding the rows.
        std::function<std::optional<RowMark>(int position)> rowMark;
        std::function<RowLook(int position)> rowLook;
        // Set while the store holds further rows: a "Load more" button under the rows asks for
        // them.
        std::function<void()> onLoadMore;
        // Set while the store holds rows after these that come as the user scrolls: asked for
        // once the view nears the last rows, or Down passes the last one, and handed in by a
        // later configuration of the same rows and more (rowsAppended).
        std::function<void()> onFetchMore;
        // The rows are those of the configuration before with more after them: the table keeps
        // its place, its focus and the cell widgets it has made.
        bool rowsAppended = false;
    };

    explicit CentralizedDataTable(QWidget *parent = nullptr);
    explicit CentralizedDataTable(const Config &config, QWidget *parent = nullptr);
    ~CentralizedDataTable() override;

    void setConfig(const Config &config);
    // Repaints the rows' marks after what rowMark answers has changed.
    void refreshMarks();
    const Config &config() const { return m_config; }
    // Whether rows still loading draw their flickering placeholders.
    bool showsPlaceholders() const;
    RowLook lookOf(int position) const;
    // The rows it was given, in `rows` or `rowTable`.
    int rowCount() const;

    // The value under `path` ("a.b.c" walks nested maps); empty text when any step is missing.
    static QVariant nestedValue(const Row &row, const QString &path);
    // The text a data or totals cell shows for `column`.
    static QString cellText(const TableColumnConfig &column, const QVariant &value);

    // Shows `key` as the sorted column (the screen sorted its rows so) without calling onSort.
    void setSortState(const QString &key, bool ascending);
    QString sortColumn() const { return m_sortColumn; }
    bool sortAscending() const { return m_sortAscending; }
    int focusedPosition() const { return m_focused; }
    // The row highlighted with Up/Down, if any.
    std::optional<Row> focusedRow() const;
    QSet<int> hiddenPositions() const { return m_hidden; }
    // Text shown in a header (label and arrow) and in a visible cell, for tests and readers.
    QString headerText(int section) const;
    QString text(int row, int section) const;
    QString totalText(int section) const;
    QTableView *view() const { return m_view; }
    // Clicks a column header as the user would (section counts the "#" column).
    void clickHeader(int section);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    // A view first on screen makes the cell widgets of the rows it shows.
    void showEvent(QShowEvent *event) override;

private:
    friend class DataTableModel;
    void rebuild();
    // setConfig() of the rows shown and more after them.
    void appendRows(const Config &config);
    void fetchMore();
    static int rowsOf(const Config &config);
    // Makes the cell widgets (custom cells, actions) of the rows in view and a
    // few beyond; rows further down get theirs as they scroll in.
    void buildVisibleCells();
    void buildCellWidgets(int upTo);
    void layoutColumns();
    void sortData(int section);
    void moveFocus(int delta);
    void applyHidden();
    void onClicked(const QModelIndex &index);
    bool isLoadingRow(int position) const;
    std::optional<RowMark> markOf(int position) const;
    Row rowAt(int position) const;
    QVariant cellValue(int position, int section) const;
    void fillTotals();
    void buildHeaderViews();
    void dropCellWidgets();
    bool isActionsColumn(int section) const;
    bool placeholdersShown() const;
    // What a loading row's cell draws in this frame, and in what colour.
    QString placeholderText(int row, int section) const;
    QColor placeholderInk(int section) const;
    void animatePlaceholders();

    Config m_config;
    QString m_sortColumn;
    bool m_sortAscending = true;
    int m_focused = -1;
    int m_hovered = -1;
    int m_builtRows = 0; // rows whose cell widgets exist
    // The cell widgets made for the rows: a view's reset forgets its index widgets without
    // removing them, so the table takes away its own.
    QList<QPointer<QWidget>> m_cells;
    bool m_fetching = false; // further rows asked for and not yet handed in
    int m_focusAfterFetch = -1; // where Down goes once the rows it asked for are in
    QSet<int> m_hidden;
    Clock::TimerId m_placeholderTimer = 0;
    quint32 m_placeholderFrame = 0;
    bool m_showsPlaceholders = false;

    QStackedLayout *m_stack;
    QWidget *m_tablePage;
    QTableView *m_view;
    DataTableModel *m_model;
    QWidget *m_totals;
    QPushButton *m_loadMore;
    QList<QWidget *> m_totalCells;
    QList<QWidget *> m_headerViews; // per section: the column's own header view, or null
    std::vector<int> m_tableColumns; // per configured column: its place in the row table
    int m_tableIdColumn = -1; // the row table's "id", which the loading row is found by
    QPointer<QWidget> m_empty;
    bool m_dark = false; // the look the totals were last painted in
};

} // namespace torvane

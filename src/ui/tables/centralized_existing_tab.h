#pragma once

#include "ui/tables/centralized_data_table.h"

#include <QIcon>
#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace torvane {

// What the list tab of a master or voucher screen shows; the table fields are handed on.
struct ExistingTabConfig
{
    QString title;
    QString subtitle;
    QIcon icon;
    QList<TableColumnConfig> columns;
    RowList rows;
    std::shared_ptr<const RowTable> rowTable; // in place of rows, as the table takes them
    std::function<void(const Row &)> onRowTap;
    QList<TableAction> actions;
    bool showTotalRow = false;
    std::optional<Row> totalRowData;
    std::optional<QString> loadingRowId;
    bool isLoading = false;
    // The screen's own empty view, made afresh on demand; without it "No Records Found" shows.
    std::function<QWidget *()> emptyWidget;
    std::function<void()> onRefresh;
    std::function<void()> onExport; // run by both "Share" and "Export"
    std::function<void()> onFilter;
    QString searchHint;
    std::function<void(const QString &)> onSearch;
    std::function<void(const QString &, bool)> onSort;
    std::function<void()> onLoadMore; // as CentralizedDataTable's
    std::function<void()> onFetchMore; // as CentralizedDataTable's
    bool rowsAppended = false; // as CentralizedDataTable's
};

// The list tab: a header card (icon, title, subtitle, search field and the Filter, Share, Export
// and Refresh buttons) over a sortable CentralizedDataTable with 8 placeholder rows, or the
// screen's empty view. setConfig() on every redraw keeps the table's state and the typed search.
class CentralizedExistingTab : public QWidget
{
    Q_OBJECT
public:
    using Config = ExistingTabConfig;
    static constexpr int kShimmerRows = 8;

    explicit CentralizedExistingTab(const Config &config, QWidget *parent = nullptr);
    void setConfig(const Config &config);

    CentralizedDataTable *table() const { return m_table; }
    QLineEdit *searchField() const { return m_search; }

private:
    QPushButton *addButton(const QString &objectName, const QString &text);
    QWidget *defaultEmptyView() const;

    Config m_config;
    QLabel *m_title;
    QLabel *m_subtitle;
    QLabel *m_icon;
    QLineEdit *m_search;
    QPushButton *m_filter;
    QPushButton *m_share;
    QPushButton *m_export;
    QPushButton *m_refresh;
    QVBoxLayout *m_body;
    QPointer<CentralizedDataTable> m_table;
    QPointer<QWidget> m_screenEmpty;
};

} // namespace torvane

#pragma once

#include "ui/sales/sales_list_row.h"
#include "ui/tables/centralized_existing_tab.h"

#include <functional>

class QWidget;

namespace torvane {

class BottomSheet;

// The "Sales List" tab's configuration: nine columns, the optional totals row, the empty view
// and the filter sheet. The rows, search and sort are the screen's; the rows handed to the row
// actions are the sales as loaded.
class SalesListTab
{
public:
    // What tells one voucher list from another: its texts and the party column's key.
    struct Texts
    {
        QString title = QStringLiteral("Sales Management");
        QString subtitle = QStringLiteral("Manage and track all your sales transactions");
        QString searchHint = QStringLiteral("Search sales by voucher, account, or notes...");
        QString partyKey = QStringLiteral("account");
        QString emptyTitle = QStringLiteral("No Sales Records Found");
        QString emptyLine = QStringLiteral("Create your first sales voucher to see it here");
        QString createText = QStringLiteral("+ Create Sale");
    };
    struct View
    {
        RowList shown; // the sales as loaded, in the order shown
        bool isLoading = false;
        bool showTotalRow = false;
        bool quantityExpressions = false; // the Qty column shows what was typed
        Texts texts;
        // The table's row of a voucher at a place in the list, and the totals row.
        SalesListRow::Maker listRow;
        std::function<Row(const RowList &)> totalRow;
    };
    struct Actions
    {
        std::function<void(const Row &)> open;
        QList<TableAction> rowActions; // called with the sale as loaded
        std::function<void()> refresh;
        std::function<void()> exportList;
        std::function<void()> filter;
        std::function<void(const QString &)> search;
        std::function<void(const QString &, bool)> sort;
        std::function<void()> swapQuantity;
        std::function<void()> createSale;
    };

    static ExistingTabConfig config(const View &view, const Actions &actions);
    static QList<TableColumnConfig> columns(bool quantityExpressions, std::function<void()> swap,
        const QString &partyKey = QStringLiteral("account"));
    // "Filter Options": one card, "Show Total Row", whose switch hands the new flag back.
    static BottomSheet *showFilterOptions(
        QWidget *context, bool showTotalRow, std::function<void(bool)> onChange);
};

} // namespace torvane

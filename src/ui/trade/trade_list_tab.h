#pragma once

#include "ui/tables/centralized_existing_tab.h"
#include "ui/trade/trade_list_row.h"

#include <functional>

class QWidget;

namespace torvane {

class BottomSheet;

// A trade voucher list tab's configuration: nine columns, the optional totals row, the empty
// view and the totals-row sheet. The rows, search and sort are the screen's; the rows handed to
// the row actions are the vouchers as loaded.
class TradeListTab
{
public:
    // What tells one voucher list from another: its texts and the party column's key.
    struct Texts
    {
        QString title;
        QString subtitle;
        QString searchHint;
        QString partyKey;
        QString emptyTitle;
        QString emptyLine;
        QString createText;
    };
    struct View
    {
        RowList shown; // the vouchers as loaded, in the order shown
        bool isLoading = false;
        bool showTotalRow = false;
        bool quantityExpressions = false; // the Qty column shows what was typed
        Texts texts;
        // The table's row of a voucher at a place in the list, and the totals row.
        TradeListRow::Maker listRow;
        std::function<Row(const RowList &)> totalRow;
    };
    struct Actions
    {
        std::function<void(const Row &)> open;
        QList<TableAction> rowActions; // called with the voucher as loaded
        std::function<void()> refresh;
        std::function<void()> exportList;
        std::function<void()> filter;
        std::function<void(const QString &)> search;
        std::function<void(const QString &, bool)> sort;
        std::function<void()> swapQuantity;
        std::function<void()> create;
    };

    static ExistingTabConfig config(const View &view, const Actions &actions);
    static QList<TableColumnConfig> columns(
        bool quantityExpressions, std::function<void()> swap, const QString &partyKey);
    // "Filter Options": one card, "Show Total Row", whose switch hands the new flag back.
    static BottomSheet *showFilterOptions(
        QWidget *context, bool showTotalRow, std::function<void(bool)> onChange);
};

} // namespace torvane

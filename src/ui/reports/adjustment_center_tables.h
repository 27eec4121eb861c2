#pragma once

#include "ui/tables/centralized_data_table.h"

#include <QString>

namespace torvane {

// The three lists of the adjustment centre: which rows one search lets through and how their
// columns read. Every list numbers its shown rows from 1 under "sNo".
class AdjustmentCenterTables
{
public:
    enum Tab { Adjustments, Stock, Accounts };

    // The rows that match the lower-cased query (all of them when it is empty): adjustments by
    // voucher number or narration, products by name, accounts by name.
    static RowList shown(Tab tab, const RowList &rows, const QString &query);
    static CentralizedDataTable::Config config(Tab tab, QWidget *emptyWidget);
    static QString emptyMessage(Tab tab);

    // "5/4/2025" for a voucher dated 5 April 2025; "-" without a date.
    static QString dateText(const QString &isoDate);
    // A debit balance (above zero) is "Debit", any other "Credit".
    static QString badge(double closingBalance);
};

} // namespace torvane

#pragma once

#include "core/row.h"
#include "core/row_table.h"

#include <QString>
#include <QStringList>

namespace torvane {

// The review rows of the read sales, sales returns and purchases. A sale or purchase gives a
// row per item line (or one row when it has none), each carrying its voucher's position in the
// list; a sales return gives one row.
class BusyTradeRows
{
public:
    static RowList salesRows(const RowList &sales);
    static RowList purchaseRows(const RowList &purchases);
    static RowList salesReturnRows(const RowList &returns);
    // The same rows as one table, as the review table lays them out: a row's columns it has no
    // value for read as null.
    static RowTable salesTable(const RowList &sales);
    static RowTable purchaseTable(const RowList &purchases);

    // "<n> Items", "Qty: <n>", "Amt: ₹<n>", "Final: ₹<n>" over the rows; a voucher's final
    // amount counts once however many line rows it has.
    static QStringList chips(const RowList &rows);
    static QStringList tableChips(const RowTable &rows);
    // A line row after the first of a voucher of several lines: its number, date and party
    // show empty.
    static bool isContinuation(const Row &row);
};

} // namespace torvane

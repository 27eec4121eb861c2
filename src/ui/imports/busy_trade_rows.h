#pragma once

#include "core/row.h"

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

    // "<n> Items", "Qty: <n>", "Amt: ₹<n>", "Final: ₹<n>" over the rows; a voucher's final
    // amount counts once however many line rows it has.
    static QStringList chips(const RowList &rows);
    // A line row after the first of a voucher of several lines: its number, date and party
    // show empty.
    static bool isContinuation(const Row &row);
};

} // namespace torvane

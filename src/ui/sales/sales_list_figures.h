#pragma once

#include "core/money.h"
#include "core/row.h"
#include "ui/trade/trade_list_row.h"

#include <QString>
#include <QVariant>

#include <optional>

namespace torvane {

// What the sales list shows of each saved sale, worked out from its rows as loaded (a `sales`
// row with `sale_items` and `bill_sundry_items`): the derived columns, the totals row, the
// search and the sort. Money adds in paise. Pure functions, so a list of ten thousand sales can
// be measured without widgets.
class SalesListFigures
{
public:
    static Money itemAmount(const Row &sale);
    static double totalQuantity(const Row &sale);
    // `total_bs_amount` when the row holds one, else the sum of its bill-sundry rows.
    static Money billSundryAmount(const Row &sale);
    // The items' amount per unit; none when they are in different units.
    static std::optional<double> averagePrice(const Row &sale);
    static Money rowTotal(const Row &sale);
    // "No items", "A", "A, B" or "A, B +1 more".
    static QString productSummary(const QVariantList &items);
    // The items' typed quantities ("3*4, 2.0"), or "N/A".
    static QString quantityExpressions(const Row &sale);

    // What the table shows of the sale at `position` of the rows shown: its id, date, number
    // and party, its position and the derived columns.
    static TradeListRow listRow(const Row &sale, qsizetype position = 0);
    // The same as a map: the party under "account", the derived columns under `derived`
    // (items, quantity, quantityExpressions, price, amount, bill_sundry, total_amount).
    static Row displayRow(const Row &sale, qsizetype position = 0);
    // The totals row over the rows shown, its figures as the plain texts the table shows.
    static Row totalRow(const RowList &shown);
    // The rows whose number, party, notes, total quantity or product summary contains the text
    // (ignoring case), in their order; all rows for an empty text.
    static RowList search(const RowList &rows, const QString &text);
    // A stable sort by a column key as the list sorts it: dates by time (an unreadable date as
    // 1 January 1970), numbers by value, anything else as text by character code.
    static void sort(RowList &rows, const QString &key, bool ascending);
};

} // namespace torvane

#pragma once

#include "core/money.h"
#include "core/row.h"
#include "ui/trade/trade_list_row.h"

#include <QString>
#include <QVariantList>

#include <optional>

namespace torvane {

class PurchaseRowFields;

// What the purchase list shows of each saved purchase, worked out from its rows as loaded (a
// `purchases` row with its item rows under `purchase_items` and `items` and its bill sundries
// under `billSundryItems`): the derived columns, the totals row, the search and the sort. Money
// adds in paise, and a bill sundry adds with the sign it is stored with. The display rows carry
// the same derived keys as the sales list, so both lists share their columns.
class PurchaseListFigures
{
public:
    // `purchase_items` when it is a list, else `items` as a list or as JSON text.
    static QVariantList itemsOf(const Row &purchase);
    static Money itemAmount(const Row &purchase);
    static double totalQuantity(const Row &purchase);
    // The items' amount per unit; none when they are in different units.
    static std::optional<double> averagePrice(const Row &purchase);
    // `billSundryAmount` when the row holds one; else the stored total less the items when
    // that is above 0; else the sum of the stored bill-sundry rows.
    static Money billSundryAmount(const Row &purchase);
    static Money rowTotal(const Row &purchase);
    static Money rowTotal(const PurchaseRowFields &purchase);
    // "No items", "A", "A, B" or "A, B +1 more".
    static QString itemsSummary(const Row &purchase);
    static QString itemsSummary(const PurchaseRowFields &purchase);

    // What the table shows of the purchase at `position` of the rows shown; displayRow() as a
    // map, the party under "party".
    static TradeListRow listRow(const Row &purchase, qsizetype position = 0);
    static Row displayRow(const Row &purchase, qsizetype position = 0);
    // The totals row over the rows shown, its figures as the plain texts the table shows.
    static Row totalRow(const RowList &shown);
    // The rows whose number, party, notes, total quantity or product summary contains the text
    // (ignoring case), in their order; all rows for an empty text.
    static RowList search(const RowList &rows, const QString &text);
    // A stable sort by a column key: dates by calendar day (an unreadable date as 1 January
    // 1970), voucher numbers in natural order, figures by value, anything else as text.
    static void sort(RowList &rows, const QString &key, bool ascending);
    // The list's own order: by calendar day, oldest first, then by number in natural order.
    static void sortInListOrder(RowList &rows);
};

} // namespace torvane

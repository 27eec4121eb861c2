#pragma once

#include "core/money.h"
#include "core/row.h"
#include "services/trade/trade_kind.h"
#include "ui/trade/trade_list_row.h"

#include <QString>
#include <QVariantList>

#include <optional>

namespace torvane {

class TradeRowFields;
struct TradeScreenTraits;

// What the sales or the purchase list shows of each saved voucher, worked out from its rows as
// loaded (a header row with its item rows and its bill sundries, read by TradeRowFields): the
// derived columns, the totals row, the search and the sort. Money adds in paise, and a bill
// sundry adds with the sign it is stored with. Where the kinds differ, their TradeScreenTraits
// say how. Pure functions of the rows, so a list of ten thousand vouchers can be measured
// without widgets.
class TradeListFigures
{
public:
    explicit TradeListFigures(TradeKind kind);

    Money itemAmount(const Row &voucher) const;
    double totalQuantity(const Row &voucher) const;
    // The items' amount per unit; none when they are in different units.
    std::optional<double> averagePrice(const Row &voucher) const;
    Money billSundryAmount(const Row &voucher) const;
    Money rowTotal(const Row &voucher) const;
    Money rowTotal(const TradeRowFields &voucher) const;
    // "No items", "A", "A, B" or "A, B +1 more"; "Parse error" for item rows held as text that
    // is no JSON.
    QString itemsSummary(const Row &voucher) const;
    static QString itemsSummary(const QVariantList &items);
    // The items' typed quantities ("3*4, 2.0"), or "N/A".
    QString quantityExpressions(const Row &voucher) const;

    // What the table shows of the voucher at `position` of the rows shown: its id, date, number
    // and party, its position and the derived columns.
    TradeListRow listRow(const Row &voucher, qsizetype position = 0) const;
    // The same as a map: the party under the list's party key, the derived columns under
    // `derived` (items, quantity, quantityExpressions, price, amount, bill_sundry, total_amount).
    Row displayRow(const Row &voucher, qsizetype position = 0) const;
    // The totals row over the rows shown, its figures as the plain texts the table shows.
    Row totalRow(const RowList &shown) const;
    // The rows whose number, party, notes, total quantity or items column contains the text
    // (ignoring case), in their order; all rows for an empty text.
    RowList search(const RowList &vouchers, const QString &text) const;
    // A stable sort by a column key as the list sorts it: dates by time or by calendar day (an
    // unreadable date as 1 January 1970), voucher numbers as text or in natural order, figures
    // by value, anything else as text by character code.
    void sort(RowList &vouchers, const QString &key, bool ascending) const;
    // By calendar day, oldest first, then by number in natural order.
    void sortInListOrder(RowList &vouchers) const;

private:
    TradeKind m_kind;
    const TradeScreenTraits &m_traits;
};

} // namespace torvane

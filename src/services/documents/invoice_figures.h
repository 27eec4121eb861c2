#pragma once

#include "core/money.h"
#include "core/row.h"

#include <QList>
#include <QString>

namespace torvane {

// What the tax invoice of a sale works out before it is laid out: the subtotal of the items'
// amounts, the bill's charges and discounts, the taxable value they make, its GST rows each
// named with its rate, the other sundries (a round-off), the grand total and its words, and the
// invoice and due dates.
//
// `voucher` is the sale row by its column names (bill_sundry_items, voucher_date, final_price,
// total_item_amount); a bill sundry is a map with `label`, `amount` and `percent`, or the
// printed form of one ("{label: CGST, percent: 9.0, amount: 90.0}").
struct InvoiceFigures
{
    struct BillSundry
    {
        QString label;
        Money amount;
        double percent = 0;
    };

    Money subtotal;
    // Those with an amount, in the sale's order, in three parts.
    QList<BillSundry> charges;
    QList<BillSundry> taxes; // labelled "CGST 9 %"
    QList<BillSundry> others;
    // As the sale stored it; a sale stored without one had its GST worked out on its items.
    Money taxableValue;
    Money grandTotal;
    QString words;
    QString invoiceDate; // "05-Apr-2025"; "N/A" without a date; an unreadable date as it is
    QString dueDate; // 30 days on; "N/A" without a readable date

    static InvoiceFigures of(const Row &voucher, const RowList &items);
    static QList<BillSundry> billSundriesOf(const QVariant &entries);
    // "CGST 9 %": the tax a GST row names with its rate, its percentage or else its share of
    // `taxableValue`; the tax alone when neither gives one.
    static QString taxLabel(const BillSundry &tax, Money taxableValue);
};

} // namespace torvane

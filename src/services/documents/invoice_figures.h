#pragma once

#include "core/money.h"
#include "core/row.h"

#include <QList>
#include <QString>

namespace torvane {

// What the tax invoice of a sale works out before it is laid out: the subtotal of the items'
// amounts, each bill sundry under its own label, the grand total and its words, and the
// invoice and due dates.
//
// `voucher` is the sale row by its column names (bill_sundry_items, voucher_date); a bill
// sundry is a map with `label` and `amount`, or the printed form of one
// ("{label: CGST, amount: 90.0}").
struct InvoiceFigures
{
    struct BillSundry
    {
        QString label;
        Money amount;
    };

    Money subtotal;
    QList<BillSundry> billSundries; // those with an amount, in the sale's order
    Money grandTotal;
    QString words;
    QString invoiceDate; // "05-Apr-2025"; "N/A" without a date; an unreadable date as it is
    QString dueDate; // 30 days on; "N/A" without a readable date

    static InvoiceFigures of(const Row &voucher, const RowList &items);
    static QList<BillSundry> billSundriesOf(const QVariant &entries);
};

} // namespace torvane

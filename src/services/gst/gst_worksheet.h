#pragma once

#include "core/money.h"

#include <QList>
#include <QString>

#include <optional>

namespace torvane {

// One voucher's GST on the return worksheet. Sale lines carry output tax, purchase lines input
// tax; each amount is signed, so a reversal (a credit or debit note) subtracts.
struct GstLine
{
    QString invoiceNo;
    QString voucherType;
    QString date; // "05 Apr 2024", or "N/A"
    QString partyName; // the bill's party; "—" for a voucher of no bill
    std::optional<Money> taxableValue; // only for a voucher of a sale or purchase
    std::optional<Money> billTotal; // the bill's total, tax included; only for a bill's voucher
    Money cgst;
    Money sgst;
    Money igst;
    Money total; // every tax account, cess too
    QString type; // "Sale" or "Purchase"

    bool isPurchase() const { return type == QLatin1String("Purchase"); }
    Money runningTaxBalance() const { return cgst + sgst + igst; }
    // Output tax counts up, input tax down.
    Money netGst() const { return isPurchase() ? -runningTaxBalance() : runningTaxBalance(); }
    // What the invoice is worth: the bill's total, else (a voucher of no bill) its tax.
    Money invoiceValue() const { return billTotal.value_or(total); }
};

// The worksheet's lines and the totals the screen shows.
struct GstWorksheet
{
    QList<GstLine> lines;

    struct Summary
    {
        int invoices = 0;
        Money taxable;
        Money cgst; // output less input
        Money sgst;
        Money igst;
        Money totalAmount; // the invoices' value
        Money totalTax() const { return cgst + sgst + igst; }
    };
    struct TableTotals
    {
        Money taxable;
        Money cgst;
        Money sgst;
        Money igst;
        Money total;
        Money running; // the net GST of the lines, output less input: the last running balance
    };

    // "All", "Sale" or "Purchase".
    QList<GstLine> filtered(const QString &typeFilter) const;
    Summary summary() const;
    static TableTotals tableTotals(const QList<GstLine> &lines);
    // Each line's running balance: the net GST (output less input) of that line and of every
    // line after it, since the lines come newest first.
    static QList<Money> runningBalances(const QList<GstLine> &lines);
};

} // namespace torvane

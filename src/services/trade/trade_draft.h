#pragma once

#include "core/money.h"
#include "core/row.h"
#include "services/trade/trade_kind.h"
#include "services/trade/trade_voucher_traits.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

namespace torvane {

// One item line as it is stored; `sn` is its place in the list handed in, so lines left out
// leave gaps.
struct TradeLine
{
    int sn = 0;
    QString name;
    QString productRef; // the product id as given, text; empty without one
    double qty = 0.0;
    QString unit;
    double price = 0.0;
    Money amount;
    QString quantityTerms;
    QString quantityDescription;
    QString quantityExpression;
};

struct TradeSundry
{
    int sn = 0;
    QString label;
    QVariant accountId;
    double percent = 0.0;
    Money amount; // a deduction is negative
    bool isPositive = true;
};

// A sale or purchase as the posting takes it, made in one place from the maps the services are
// handed: header values, the lines to store and the totals over every line handed in.
struct TradeDraft
{
    // The services' arguments. `transport` is the sale's transport and billing map, or the
    // purchase's transport details (only its `broker` is read).
    struct Maps
    {
        QString party;
        RowList items;
        RowList billSundries;
        Row organization;
        QString gstNature;
        QString materialCentre;
        QString notes;
        QDateTime voucherDate;
        QString voucherNumber;
        Row eInvoice;
        Row eWayBill;
        Row transport;
    };

    TradeKind kind = TradeKind::Sale;
    QString party;
    QString materialCentre;
    QString gstNature;
    QString notes;
    QDateTime voucherDate;
    QString typedNumber;
    QString number; // as stored
    QString organizationId;
    QList<TradeLine> lines;
    QList<TradeSundry> sundries;
    Money itemsTotal;
    Money sundryTotal; // signed: deductions lower it
    Money taxableValue; // what the GST is charged on: the items with the charges and discounts
    Row kindColumns; // the header columns only this kind has

    Money total() const { return itemsTotal + sundryTotal; }
    const TradeVoucherTraits &traits() const { return TradeVoucherTraits::of(kind); }

    // Raises when an amount cannot be held as money.
    static TradeDraft of(TradeKind kind, const Maps &maps);
};

} // namespace torvane

#pragma once

#include "core/money.h"

#include <QList>
#include <QString>

namespace torvane {

// The value a bill's GST is charged on: its items with every charge the bill adds (freight,
// packing) and every discount it gives, whether typed as a percentage or an amount. The GST
// rows themselves and the round-off to whole rupees are no part of it. Sales, purchases, the
// forms, the stored bill and the invoice all take it from here.
//
//   const Money value = GstTaxableValue::of(itemsTotal, {{"Freight", freight}, {"CGST", cgst}});
class GstTaxableValue
{
public:
    struct Sundry
    {
        QString label;
        Money amount; // a discount is negative
    };

    // "IGST", "CGST" or "SGST" for a label that names one in any letter case, in that order;
    // empty for any other.
    static QString natureOf(const QString &label);
    // A row of CGST, SGST or IGST.
    static bool isGstRow(const QString &label) { return !natureOf(label).isEmpty(); }
    // "Round Off", "Rounded Off", "Round-off", "RoundOff".
    static bool isRoundOff(const QString &label);
    // A charge or discount: every bill sundry but the two kinds above.
    static bool changesValue(const QString &label);
    static Money of(Money itemsTotal, const QList<Sundry> &sundries);
};

} // namespace torvane

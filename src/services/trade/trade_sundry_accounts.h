#pragma once

#include "core/row.h"
#include "services/trade/trade_draft.h"

#include <QList>
#include <QString>

namespace torvane {

// The ledger accounts of a purchase's bill sundries: the name a sundry is posted under, and
// the accounts made for sundries the user has none for yet.
class TradeSundryAccounts
{
public:
    static constexpr const char *kCreator = "purchase_import_system";

    // "CGST Input (9.0%)" -> "CGST Input (9%)".
    static QString ledgerNameOf(const QString &label);
    // Where an account made for a sundry belongs when its name names a GST kind ("CGST Input
    // (9%)"): the group, gst_nature and gst_type of a tax account, "Output" when the name says
    // so and "Input" otherwise; empty for any other sundry.
    static Row taxColumns(const QString &accountName);
    // Makes an account for each labelled sundry whose ledger name no account of the user has:
    // a deduction when its name speaks of a discount or rounding, an addition when it speaks
    // of a charge or a tax, else by the sign of its amount.
    static void ensure(
        const QList<TradeSundry> &sundries, const QString &organizationId, const QString &userId);
};

} // namespace torvane

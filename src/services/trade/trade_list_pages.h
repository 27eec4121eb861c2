#pragma once

#include "core/money.h"
#include "core/row.h"
#include "core/unit_quantities.h"
#include "services/trade/trade_kind.h"
#include "services/trade/trade_list_query.h"

#include <QStringList>

namespace torvane {

// A long sales or purchase list read from the store a page at a time: the vouchers of a query
// in its order, its totals and the texts its filters offer, so a screen holds only what it
// shows. The store does the search, the sorts and the filters (trade_list_page,
// trade_list_totals and trade_list_choices of supabase/schema.sql). Each raises when the read
// fails; signed out there is nothing to read.
class TradeListPages
{
public:
    static constexpr int kPage = 100;

    struct Page
    {
        RowList vouchers; // with their lines, as TradeLookups::withLines gives them
        bool more = false; // the store holds vouchers of the query after these
    };
    // `limit` vouchers of the query from `offset`.
    static Page page(TradeKind kind, const TradeListQuery &query, int offset, int limit = kPage);
    // Every voucher of the query in its order, read a page at a time: for a document of the
    // list, not for a screen.
    static RowList all(TradeKind kind, const TradeListQuery &query);

    // What the totals row of the query adds up.
    struct Totals
    {
        qsizetype vouchers = 0;
        Money items;
        Money sundries;
        UnitQuantities quantities;
    };
    static Totals totals(TradeKind kind, const TradeListQuery &query);

    // The distinct texts, none empty, of a voucher column (party, gst_nature, mat_centre) in
    // the list's order of first appearance.
    static QStringList choices(TradeKind kind, const QString &column);
};

} // namespace torvane
